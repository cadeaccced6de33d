// High contrast: a text is drawn in a readable shade of its colour on the ground its paint
// drew under it, or on a plate of its own where no shade stands out from that ground; in the
// usual look every text keeps the colour asked for.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/panel/colours.h"
#include "platform/panel/contrast.h"
#include "tests/panel_fixture.h"

namespace {

constexpr Rgb kGrey100{100, 100, 100};
constexpr Rgb kGrey192{192, 192, 192};

TEST(Contrast, RatiosOfKnownPairs) {
    EXPECT_NEAR(contrastRatio(kWhite, kBlack), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(kBlack, kWhite), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(kGrey192, kGrey192), 1.0, 1e-9);
    EXPECT_NEAR(contrastRatio(kRed, kGrey100), 1.48, 0.01);  // the warning headline
    EXPECT_NEAR(contrastRatio(kBlue, kBlack), 2.44, 0.01);   // a blue title on black
    EXPECT_NEAR(contrastRatio(kWhite, kGrey100), 5.92, 0.01);
}

// The largest channel of a colour: its hue in the palette of the screens.
int leading(Rgb c) {
    return c.r >= c.g && c.r >= c.b ? 0 : (c.g >= c.b ? 1 : 2);
}

TEST(Contrast, ReadableShadesKeepTheColourAndReachTheRatio) {
    const struct {
        Rgb colour, ground;
        bool lighter;
    } cases[] = {
        {kDarkBlue, kBlack, true},   {kBlue, kBlack, true},
        {{175, 0, 0}, kBlack, true}, {{0, 80, 0}, kBlack, true},
        {kRed, kGrey192, false},     {kGreen, kGrey192, false},
        {kYellow, kWhite, false},    {{128, 128, 128}, kGrey192, false},
    };
    for (const auto& c : cases) {
        const std::optional<Rgb> shade = readableShade(c.colour, c.ground, c.ground);
        ASSERT_TRUE(shade);
        EXPECT_GE(contrastRatio(*shade, c.ground), kReadableContrast);
        EXPECT_EQ(leading(*shade), leading(c.colour));
        EXPECT_EQ(relativeLuminance(*shade) > relativeLuminance(c.colour), c.lighter);
    }
    // A colour that reads already stays as it is.
    EXPECT_EQ(readableShade(kWhite, kBlack, kBlack), kWhite);
    EXPECT_EQ(readableShade(kBlack, kGrey192, kGrey192), kBlack);
    // A ground from black to white leaves no shade that stands out from all of it.
    EXPECT_FALSE(readableShade(kRed, kBlack, kWhite));
}

struct Text {
    std::string text;
    Rect box;
    Rgb colour;
};
// Left half black, right half light grey; a text on each and one across both.
const Text kTexts[] = {
    {"ON BLACK", {10, 10, 140, 30}, kDarkBlue},
    {"ON GREY", {210, 10, 390, 30}, kRed},
    {"ACROSS BOTH", {130, 50, 270, 70}, kGreen},
};

intptr_t halvesPaint(Window, Msg msg, const MsgArg& arg) {
    if (msg != Msg::paint) return 0;
    Painter& p = *arg.painter;
    p.fillRect({0, 0, 200, 100}, kBlack);
    p.fillRect({200, 0, 400, 100}, kGrey192);
    for (const Text& t : kTexts)
        p.text(t.text, t.box, {16, 700}, t.colour, alignCenter);
    return 1;
}

std::vector<DrawOp> texts(Window w) {
    std::vector<DrawOp> out;
    for (const DrawOp& op : lastPaint(w))
        if (op.kind == DrawOp::Kind::text) out.push_back(op);
    return out;
}

TEST_F(PanelTest, InHighContrastTextsTakeReadableShadesOrAPlate) {
    setHighContrast(true);
    const Window w = window("HALVES", rectXywh(0, 0, 400, 100), kGrey100, halvesPaint);
    processPending();
    const std::vector<DrawOp> ops = texts(w);
    ASSERT_EQ(ops.size(), std::size(kTexts));
    // On one ground: the shade of the colour that reads there, no plate.
    EXPECT_FALSE(ops[0].hasBackground);
    EXPECT_GE(contrastRatio(ops[0].colour, kBlack), kReadableContrast);
    EXPECT_EQ(leading(ops[0].colour), leading(kDarkBlue));
    EXPECT_FALSE(ops[1].hasBackground);
    EXPECT_GE(contrastRatio(ops[1].colour, kGrey192), kReadableContrast);
    EXPECT_EQ(leading(ops[1].colour), leading(kRed));
    // Across black and light grey: on a plate of its own, readable on it.
    EXPECT_TRUE(ops[2].hasBackground);
    EXPECT_GE(contrastRatio(ops[2].colour, ops[2].background), kReadableContrast);
    EXPECT_EQ(leading(ops[2].colour), leading(kGreen));
    const Point plate{clientOrigin(w).x + ops[2].inked.left, clientOrigin(w).y + ops[2].inked.top};
    EXPECT_EQ(panelPixel(plate), ops[2].background);

    // Switched off, every window is painted again in the colours asked for.
    setHighContrast(false);
    processPending();
    const std::vector<DrawOp> usual = texts(w);
    ASSERT_EQ(usual.size(), std::size(kTexts));
    for (size_t i = 0; i < usual.size(); ++i) {
        EXPECT_EQ(usual[i].colour, kTexts[i].colour) << kTexts[i].text;
        EXPECT_FALSE(usual[i].hasBackground) << kTexts[i].text;
    }
}

// Artwork: a dark blue label on black, shown by a window and by a picture control.
constexpr int kLabelArt = 9001;
void drawLabelArt(Painter& p) {
    p.fillRect({0, 0, p.width(), p.height()}, kBlack);
    p.text("LABEL", {0, 0, p.width(), p.height()}, {14, 700}, kDarkBlue, alignCenter);
}
constexpr Artwork kLabelArtwork[] = {{kLabelArt, 60, 20, drawLabelArt}};

Picture labelPicture = nullptr;
intptr_t picturePaint(Window, Msg msg, const MsgArg& arg) {
    if (msg == Msg::paint) arg.painter->picture(labelPicture, {0, 0});
    return 1;
}

// The blue of the label as the window shows it: its bluest pixel.
Rgb bluest(Window w) {
    const Point o = clientOrigin(w);
    Rgb best{};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            const Rgb c = panelPixel({o.x + x, o.y + y});
            if (c.b > best.b) best = c;
        }
    return best;
}

TEST_F(PanelTest, SwitchingTheLookDrawsTheArtworkAgain) {
    setArtworkTable(kLabelArtwork, 1);
    labelPicture = loadPicture(kLabelArt);
    const Window w = window("ART", rectXywh(0, 0, 100, 40), kBlack, picturePaint);
    processPending();
    const Rgb usual = bluest(w);
    setHighContrast(true);
    processPending();
    const Rgb readable = bluest(w);
    EXPECT_GT(relativeLuminance(readable), relativeLuminance(usual));
    EXPECT_GE(contrastRatio(readable, kBlack), kReadableContrast);
    setHighContrast(false);
    processPending();
    EXPECT_EQ(bluest(w), usual);
    releasePicture(labelPicture);
    setArtworkTable(nullptr, 0);
}

}  // namespace
