// Every window of every gallery state as it was painted: each text lies within the width of
// its box and of the window, no two texts of a window lie on each other, and button faces
// take the colour they stand on. New screens come under these checks by a row in the
// gallery's tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gallery/gallery_states.h"
#include "tests/shell_fixture.h"

namespace {

class GalleryScreensTest : public ShellTest {
protected:
    void beforeStart() override { copyHelpContent(dir / "disk"); }

    // Runs `check` on every visible window (controls included) of every gallery state.
    static void forEachWindow(const std::function<void(const std::string&, Window)>& check) {
        scriptMessageBoxAnswers(std::vector<MbResult>(64, MbResult::no));
        for (const GalleryState& state : galleryStates()) {
            state.enter();
            std::vector<Window> windows;
            for (Window w : allWindows())
                collectVisible(w, windows);
            for (Window w : windows)
                check(state.name + ", " + windowClassName(w), w);
            state.leave();
        }
    }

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

}  // namespace
