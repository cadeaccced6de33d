// Every window of every gallery state as it was painted: each text lies within the width of
// its box and of the window, no two texts of a window lie on each other, button faces take
// the colour they stand on, and in high contrast every text (the artwork's labels too)
// stands out from its ground. New screens come under these checks by a row in the gallery's
// tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gallery/gallery_states.h"
#include "platform/panel/contrast.h"
#include "tests/shell_fixture.h"

namespace {

// A text that stands out too little from the pixels under it.
struct LowContrastText {
    std::string where, text;
    double ratio;
};

class GalleryScreensTest : public ShellTest {
protected:
    void beforeStart() override { copyHelpContent(dir / "disk"); }

    // Runs `check` on every visible window (controls included) of every gallery state;
    // `withoutLetters`: after a repaint in which texts leave out their letters.
    static void forEachWindow(const std::function<void(const std::string&, Window)>& check,
                              bool withoutLetters = false) {
        scriptMessageBoxAnswers(std::vector<MbResult>(64, MbResult::no));
        for (const GalleryState& state : galleryStates()) {
            state.enter();
            std::vector<Window> windows;
            for (Window w : allWindows())
                collectVisible(w, windows);
            if (withoutLetters) {
                setTextLettersHidden(true);
                invalidateEveryWindow();
                processPending();
            }
            for (Window w : windows)
                check(state.name + ", " + windowClassName(w), w);
            setTextLettersHidden(false);
            state.leave();
        }
    }

    static std::vector<LowContrastText> lowContrastTexts(int& checked);

private:
    static void collectVisible(Window w, std::vector<Window>& out) {
        if (!isWindowVisible(w)) return;
        out.push_back(w);
        for (Window child : childWindows(w))
            collectVisible(child, out);
    }
};

std::vector<DrawOp> textsOf(Window w) {
    std::vector<DrawOp> texts;
    for (const DrawOp& op : lastPaint(w))
        if (op.kind == DrawOp::Kind::text && !op.text.empty()) texts.push_back(op);
    return texts;
}

// The text as laid out lies within its box and within the window.
bool fits(const DrawOp& op, const Rect& client) {
    return op.extent.left >= std::max(op.rect.left, client.left) &&
           op.extent.right <= std::min(op.rect.right, client.right);
}

bool overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string describe(const DrawOp& op) {
    return "\"" + op.text + "\" in " + std::to_string(op.rect.left) + ".." +
           std::to_string(op.rect.right) + " at font " + std::to_string(op.drawnFont.height) + "/" +
           std::to_string(op.drawnFont.weight) + " takes " + std::to_string(op.extent.left) + ".." +
           std::to_string(op.extent.right);
}

TEST_F(GalleryScreensTest, EveryTextFitsItsBoxAndNoTwoTextsOverlap) {
    int checked = 0;
    forEachWindow([&](const std::string& where, Window w) {
        const std::vector<DrawOp> texts = textsOf(w);
        for (size_t i = 0; i < texts.size(); ++i) {
            const DrawOp& a = texts[i];
            ++checked;
            EXPECT_TRUE(fits(a, clientRect(w))) << where << ": " << describe(a);
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(overlap(a.inked, texts[j].inked))
                    << where << ": \"" << a.text << "\" and \"" << texts[j].text << "\"";
        }
    });
    EXPECT_GT(checked, 0);
}

// An owner-drawn button: its last paint copied a face picture over it.
bool hasFace(Window w) {
    const std::vector<DrawOp>& ops = lastPaint(w);
    return std::any_of(ops.begin(), ops.end(),
                       [](const DrawOp& op) { return op.kind == DrawOp::Kind::picture; });
}

// A face's rounded corner shows the colour the button stands on: the colour just left of it.
TEST_F(GalleryScreensTest, ButtonFacesTakeTheColourAroundThem) {
    int checked = 0;
    forEachWindow([&](const std::string& where, Window w) {
        const Rect r = windowRect(w);
        const Point corner{r.left, r.top}, beside{r.left - 1, r.top};
        if (!hasFace(w) || r.left == 0 || topWindowAt(corner) != topWindowAt(beside)) return;
        // A dialog lying over the button hides it: only a button that shows is compared.
        Window shown = w;
        while (shown && shown != topWindowAt(corner))
            shown = windowParent(shown);
        if (!shown) return;
        ++checked;
        EXPECT_EQ(panelPixel(corner), panelPixel(beside)) << where << " " << windowText(w);
    });
    EXPECT_GT(checked, 0);
}

// The lowest contrast of a colour with the pixels of a picture under `area` (the picture's
// pixels `at`(x, y) for 0 <= x < width, 0 <= y < height); 21 when none lies there.
// A text's ink within its box, to which it is clipped, and within `bounds`.
Rect clipped(const DrawOp& op, Rect bounds) {
    return {std::max({op.inked.left, op.rect.left, bounds.left}),
            std::max({op.inked.top, op.rect.top, bounds.top}),
            std::min({op.inked.right, op.rect.right, bounds.right}),
            std::min({op.inked.bottom, op.rect.bottom, bounds.bottom})};
}

// The lowest contrast of a colour with the pixels `at`(x, y) of `area` that are seen (21
// when none is).
double lowestContrast(Rgb colour, Rect area,
                      const std::function<std::optional<Rgb>(int, int)>& at) {
    double lowest = 21;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (const std::optional<Rgb> ground = at(x, y))
                lowest = std::min(lowest, contrastRatio(colour, *ground));
    return lowest;
}

bool within(const std::vector<Rect>& rects, Point p) {
    return std::any_of(rects.begin(), rects.end(), [&](const Rect& r) { return r.contains(p); });
}

// The texts of every gallery state's windows, and of the artwork pictures they show, whose
// colour stands below the readable contrast against a pixel under their ink, as painted
// without the letters and seen on the panel.
std::vector<LowContrastText> GalleryScreensTest::lowContrastTexts(int& checked) {
    std::vector<LowContrastText> low;
    std::set<int> artworkSeen;
    const auto check = [&](const std::string& where, const DrawOp& op, double ratio) {
        ++checked;
        if (ratio < kReadableContrast) low.push_back({where, op.text, ratio});
    };
    const auto checkArtwork = [&](const std::string& where, int id) {
        const ArtworkPaint art = paintArtwork(id);
        for (const DrawOp& op : art.ops)
            if (op.kind == DrawOp::Kind::text && !op.text.empty())
                check(where, op,
                      lowestContrast(op.colour, clipped(op, {0, 0, art.width, art.height}),
                                     [&](int x, int y) -> std::optional<Rgb> {
                                         return art.pixels[y * art.width + x];
                                     }));
    };
    forEachWindow(
        [&](const std::string& where, Window w) {
            // Where the window shows: within its client area and those of its parents, under
            // no top-level window drawn above its own and under none of its children.
            const std::vector<Window> topLevel = allWindows();
            Window top = w;
            Rect shown{0, 0, kPanelWidth, kPanelHeight};
            for (Window a = w; a; a = windowParent(a)) {
                top = a;
                const Point o = clientOrigin(a);
                const Rect c = clientRect(a);
                shown = {std::max(shown.left, o.x), std::max(shown.top, o.y),
                         std::min(shown.right, o.x + c.right),
                         std::min(shown.bottom, o.y + c.bottom)};
                if (std::find(topLevel.begin(), topLevel.end(), a) != topLevel.end()) break;
            }
            std::vector<Rect> covered;
            for (auto it = std::find(topLevel.begin(), topLevel.end(), top);
                 it != topLevel.end() && ++it != topLevel.end();)
                if (isWindowVisible(*it)) covered.push_back(windowRect(*it));
            for (Window child : childWindows(w))
                if (isWindowVisible(child)) covered.push_back(windowRect(child));
            const Point origin = clientOrigin(w);
            for (const DrawOp& op : lastPaint(w)) {
                int id = 0;
                if (op.kind == DrawOp::Kind::picture &&
                    std::sscanf(op.text.c_str(), "bitmap %d", &id) == 1 &&
                    artworkSeen.insert(id).second)
                    checkArtwork(where + ", " + op.text, id);
                if (op.kind != DrawOp::Kind::text || op.text.empty()) continue;
                const Rect area = clipped(op, {shown.left - origin.x, shown.top - origin.y,
                                               shown.right - origin.x, shown.bottom - origin.y});
                if (area.width() <= 0 || area.height() <= 0) continue;
                const std::vector<Rgb> pixels =
                    panelPixels({origin.x + area.left, origin.y + area.top, origin.x + area.right,
                                 origin.y + area.bottom});
                check(where, op,
                      lowestContrast(op.colour, area, [&](int x, int y) -> std::optional<Rgb> {
                          if (within(covered, {origin.x + x, origin.y + y})) return std::nullopt;
                          return pixels[(y - area.top) * area.width() + (x - area.left)];
                      }));
            }
        },
        true);
    return low;
}

std::string describe(const LowContrastText& t) {
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "%.2f", t.ratio);
    return t.where + ": \"" + t.text + "\" at " + ratio + " : 1";
}

TEST_F(GalleryScreensTest, InHighContrastEveryTextStandsOutFromItsGround) {
    setHighContrast(true);
    int checked = 0;
    for (const LowContrastText& t : lowContrastTexts(checked))
        ADD_FAILURE() << describe(t);
    EXPECT_GT(checked, 0);
}

// The same check in the usual look finds the texts that are hard to read there (each listed
// once, at its lowest figure), the ones operators named among them.
TEST_F(GalleryScreensTest, InTheUsualLookTheCheckFindsTheHardTexts) {
    int checked = 0;
    std::map<std::string, LowContrastText> lowest;
    for (const LowContrastText& t : lowContrastTexts(checked)) {
        auto [it, added] = lowest.emplace(t.text, t);
        if (!added && t.ratio < it->second.ratio) it->second = t;
    }
    for (const auto& [text, t] : lowest)
        std::printf("low contrast: %s\n", describe(t).c_str());
    for (const char* text : {"PRESS START FOR EMERGENCY COOLING", "WARNING!", "LOW FIRE",
                             "PLENUM 1 (LOWER)", "UNLOADING...  6:00", "[-3 HR]"})
        EXPECT_TRUE(lowest.count(text)) << text;
}

}  // namespace
