// The painter's fit rule: a text too wide for its box (or for the part of the box inside the
// image) keeps box and colour and is drawn in a lower font, down to a floor; below that it
// is clipped. The recording names the font the text was drawn in.

#include <string>
#include <vector>

#include "tests/panel_fixture.h"

namespace {

constexpr Rgb kGrey{192, 192, 192};
constexpr Rgb kInk{0, 0, 0};
constexpr Font kAsked{16, 900};
constexpr int kFloor = kAsked.height * kFitFloorPercent / 100;

const std::string kLong = "WARNING: BEFORE ENTERING EMERGENCY COOLING";

struct FitCase {
    const char* what;
    std::string text;
    Rect box;
    uint32_t align;
};
const std::vector<FitCase> kCases = {
    {"fits as asked", "SHORT", {10, 10, 200, 30}, alignCenter | alignFit},
    {"too wide: lower font", kLong, {10, 40, 310, 60}, alignCenter | alignFit},
    {"box past the image's edge", kLong, {150, 70, 600, 90}, alignLeft | alignFit},
    {"too wide at the floor: clipped", kLong + kLong, {10, 100, 200, 120}, alignLeft | alignFit},
    {"no fit asked", kLong, {10, 130, 200, 150}, alignLeft},
};

// Per case, whether the next font up would still have fitted.
std::vector<bool> nextUpFits;

intptr_t fitPaint(Window, Msg msg, const MsgArg& arg) {
    if (msg != Msg::paint) return 0;
    Painter& p = *arg.painter;
    nextUpFits.clear();
    for (const FitCase& c : kCases) {
        p.text(c.text, c.box, kAsked, kInk, c.align);
        const Font drawn = p.fittedFont(c.text, c.box, kAsked, c.align);
        const Rect visible{c.box.left, c.box.top, std::min(c.box.right, p.width()), c.box.bottom};
        nextUpFits.push_back(p.textWidth(c.text, {drawn.height + 1, drawn.weight}) <=
                             visible.width());
    }
    return 1;
}

TEST_F(PanelTest, TextTooWideForItsBoxIsDrawnInALowerFontDownToTheFloor) {
    const Window w = window("FIT", rectXywh(20, 20, 400, 200), kGrey, fitPaint);
    processPending();
    const std::vector<DrawOp>& ops = lastPaint(w);
    ASSERT_EQ(ops.size(), kCases.size());
    const Rect client = clientRect(w);
    const auto within = [&](const DrawOp& op) {
        return op.extent.left >= op.rect.left &&
               op.extent.right <= std::min(op.rect.right, client.right);
    };

    // Fits as asked, or at a lower font.
    for (size_t i : {0u, 1u, 2u}) {
        const DrawOp& op = ops[i];
        EXPECT_EQ(op.font, kAsked) << kCases[i].what;
        EXPECT_TRUE(within(op)) << kCases[i].what;
        EXPECT_EQ(op.drawnFont.weight, kAsked.weight) << kCases[i].what;
        EXPECT_EQ(op.colour, kInk) << kCases[i].what;
    }
    EXPECT_EQ(ops[0].drawnFont, kAsked);
    for (size_t i : {1u, 2u}) {
        EXPECT_LT(ops[i].drawnFont.height, kAsked.height) << kCases[i].what;
        EXPECT_GT(ops[i].drawnFont.height, kFloor) << kCases[i].what;
        EXPECT_FALSE(nextUpFits[i]) << kCases[i].what << ": the highest font that fits";
    }
    // Not fitting at the floor, or not asked to fit: the text is cut at its box.
    EXPECT_EQ(ops[3].drawnFont.height, kFloor);
    EXPECT_FALSE(within(ops[3]));
    EXPECT_EQ(ops[4].drawnFont, kAsked);

    // The fitted text is inked whole, from one end of its box to the other.
    const DrawOp& fitted = ops[1];
    const auto inkedColumn = [&](int x) {
        for (int y = fitted.rect.top; y < fitted.rect.bottom; ++y)
            if (panelPixel(onPanel(w, {x, y})) != kGrey) return true;
        return false;
    };
    bool nearLeft = false, nearRight = false;
    for (int x = 0; x < 8; ++x) {
        nearLeft = nearLeft || inkedColumn(fitted.rect.left + x);
        nearRight = nearRight || inkedColumn(fitted.rect.right - 1 - x);
    }
    EXPECT_TRUE(nearLeft && nearRight);
    // Nothing is drawn beyond the clipped text's box.
    for (int y = ops[3].rect.top; y < ops[3].rect.bottom; ++y)
        for (int x = ops[3].rect.right; x < ops[3].rect.right + 20; ++x)
            ASSERT_EQ(panelPixel(onPanel(w, {x, y})), kGrey) << x << "," << y;
}

}  // namespace
