// The artwork table: every picture loads at its stated size through the platform, faces
// carry their labels inside their bounds, and pressed or greyed faces look different.
#include "resources/artwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/panel/panel_access.h"

namespace {

const Artwork* findArtwork(int id) {
    for (const Artwork& art : artworkTable()) {
        if (art.id == id) return &art;
    }
    return nullptr;
}

// A bare window whose paint runs `paintWith`: artwork drawn, or text measured, with the
// panel's own Painter.
std::function<void(Painter&)> paintWith;

intptr_t canvasProc(Window, Msg msg, const MsgArg& arg) {
    if (msg != Msg::paint) return 0;
    paintWith(*arg.painter);
    return 1;
}

Window createCanvas(int width, int height) {
    return createWindow("ARTWORK_CANVAS", "", {0, 0, width, height}, styleVisible, nullptr);
}

void paintOn(Window canvas, std::function<void(Painter&)> paint) {
    paintWith = std::move(paint);
    invalidate(canvas);
    processPending();
}

class ArtworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetPanel();
        setPaintRecording(true);
        const auto table = artworkTable();
        setArtworkTable(table.data(), static_cast<int>(table.size()));
        registerWindowClass({"ARTWORK_CANVAS", canvasProc, {0, 0, 0}});
    }
};

TEST_F(ArtworkTest, IdsAreUniqueAndSizesPositive) {
    std::set<int> ids;
    for (const Artwork& art : artworkTable()) {
        EXPECT_TRUE(ids.insert(art.id).second) << "bitmap " << art.id << " listed twice";
        EXPECT_GT(art.width, 0) << art.id;
        EXPECT_GT(art.height, 0) << art.id;
        EXPECT_NE(art.draw, nullptr) << art.id;
    }
}

// The pixels of a picture as the panel shows it, copied over a canvas of colour `under`.
std::vector<Rgb> renderedPixels(int id, Rgb under = {0, 0, 0}) {
    Picture picture = loadPicture(id);
    const Point size = pictureSize(picture);
    const Window canvas = createCanvas(size.x, size.y);
    paintOn(canvas, [picture, under, size](Painter& painter) {
        painter.fillRect({0, 0, size.x, size.y}, under);
        painter.picture(picture, {0, 0});
    });
    std::vector<Rgb> pixels;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x)
            pixels.push_back(panelPixel({x, y}));
    }
    destroyWindow(canvas);
    releasePicture(picture);
    return pixels;
}

// Where two renderings of a picture first differ, as "x,y" ("" when they are the same).
std::string firstDifference(const std::vector<Rgb>& a, const std::vector<Rgb>& b, int width) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (!(a[i] == b[i])) return std::to_string(i % width) + "," + std::to_string(i / width);
    }
    return a.size() == b.size() ? "" : "size";
}

// Loaded through the platform, every picture has its stated size and paints every one of
// its pixels: nothing of what lies under it shows through.
TEST_F(ArtworkTest, EveryPictureLoadsAtItsStatedSizeAndCoversIt) {
    for (const Artwork& art : artworkTable()) {
        Picture picture = loadPicture(art.id);
        ASSERT_NE(picture, nullptr) << art.id;
        EXPECT_EQ(pictureSize(picture), (Point{art.width, art.height})) << art.id;
        releasePicture(picture);
        EXPECT_EQ(firstDifference(renderedPixels(art.id, {0, 0, 0}),
                                  renderedPixels(art.id, {255, 0, 255}), art.width),
                  "")
            << "bitmap " << art.id << " lets the background show through";
    }
}

TEST_F(ArtworkTest, PressedAndGreyedFacesLookDifferentFromNormal) {
    const struct {
        int normal, other;
    } pairs[] = {{111, 110}, {109, 108}, {107, 106}, {113, 112}, {105, 104}, {105, 320}, {137, 136},
                 {283, 282}, {285, 284}, {262, 261}, {279, 278}, {439, 438}, {526, 525}};
    for (const auto& pair : pairs) {
        EXPECT_FALSE(renderedPixels(pair.normal) == renderedPixels(pair.other))
            << "bitmaps " << pair.normal << " and " << pair.other << " look the same";
    }
}

TEST_F(ArtworkTest, FacesCarryTheirLabelsWithinTheirBounds) {
    const struct {
        int id;
        const char* label;
    } cases[] = {
        {111, "Timers"},                 // main button
        {320, "M/C"},                    // greyed main button
        {136, "Exit"},                   // face with a symbol, pressed
        {439, "SYSTEM INFORMATION"},     // too wide for one line at the face's font
        {526, "Software Version Info"},  // likewise, mixed case
    };
    for (const auto& c : cases) {
        const Artwork* art = findArtwork(c.id);
        ASSERT_NE(art, nullptr) << c.id;
        const Window canvas = createCanvas(art->width, art->height);
        paintOn(canvas, [art](Painter& p) { art->draw(p); });
        const std::vector<DrawOp> ops = lastPaint(canvas);

        std::vector<const DrawOp*> texts;
        std::string shown;
        for (const DrawOp& op : ops) {
            if (op.kind != DrawOp::Kind::text) continue;
            // A line drawn twice in a row is one line (an etched label).
            if (texts.empty() || texts.back()->text != op.text) {
                shown += (shown.empty() ? "" : " ") + op.text;
            }
            texts.push_back(&op);
        }
        EXPECT_EQ(shown, c.label) << c.id;

        std::vector<int> widths;
        paintOn(canvas, [&](Painter& p) {
            for (const DrawOp* op : texts)
                widths.push_back(p.textWidth(op->text, op->font));
        });
        destroyWindow(canvas);
        for (size_t i = 0; i < texts.size(); ++i) {
            const Rect box = texts[i]->rect;
            EXPECT_GE(box.left, 0) << c.id << " " << texts[i]->text;
            EXPECT_GE(box.top, 0) << c.id << " " << texts[i]->text;
            EXPECT_LE(box.right, art->width) << c.id << " " << texts[i]->text;
            EXPECT_LE(box.bottom, art->height) << c.id << " " << texts[i]->text;
            EXPECT_LE(widths[i], box.width()) << c.id << " " << texts[i]->text;
        }
    }
}

// Each animated picture of the dryer picture window moves: its three frames all differ.
TEST_F(ArtworkTest, AnimationFramesDiffer) {
    const struct {
        const char* what;
        int frames[3];
    } cases[] = {
        {"large fan OFF", {292, 293, 294}},     {"large fan RUN", {295, 296, 297}},
        {"large fan HEAT", {304, 305, 306}},    {"large fan FLAME", {301, 302, 303}},
        {"medium fan OFF", {341, 342, 343}},    {"medium fan RUN", {344, 345, 346}},
        {"medium fan HEAT", {350, 351, 352}},   {"medium fan FLAME", {347, 348, 349}},
        {"small fan OFF", {325, 326, 327}},     {"small fan RUN", {328, 329, 330}},
        {"small fan HEAT", {331, 332, 333}},    {"small fan FLAME", {334, 335, 336}},
        {"large auger", {310, 311, 316}},       {"medium auger", {360, 361, 362}},
        {"small auger", {354, 355, 356}},       {"large meter roll", {317, 318, 319}},
        {"medium meter roll", {363, 364, 365}}, {"small meter roll", {357, 358, 359}},
        {"burner housing", {418, 419, 420}},    {"flame", {408, 409, 410}},
        {"load spout", {422, 423, 424}},        {"unload conveyor", {430, 431, 432}},
        {"metering wheel", {425, 426, 427}},
    };
    for (const auto& c : cases) {
        std::vector<Rgb> frames[3];
        for (int f = 0; f < 3; ++f)
            frames[f] = renderedPixels(c.frames[f]);
        for (int a = 0; a < 3; ++a) {
            const int b = (a + 1) % 3;
            EXPECT_FALSE(frames[a] == frames[b]) << c.what << ": frames " << c.frames[a] << " and "
                                                 << c.frames[b] << " look the same";
        }
    }
}

// The four states of a fan/heater, OFF, RUN, HEAT and FLAME, tell apart at every size, and
// so do the lamps off and on.
TEST_F(ArtworkTest, FanStatesAndLampsLookDifferent) {
    const struct {
        const char* what;
        std::vector<int> ids;
    } cases[] = {
        {"large fan states", {292, 295, 304, 301}},
        {"medium fan states", {341, 344, 350, 347}},
        {"small fan states", {325, 328, 331, 334}},
        {"lamp", {428, 429}},
        {"wide lamp", {433, 434}},
    };
    for (const auto& c : cases) {
        std::vector<std::vector<Rgb>> looks;
        for (int id : c.ids)
            looks.push_back(renderedPixels(id));
        for (size_t a = 0; a < looks.size(); ++a) {
            for (size_t b = a + 1; b < looks.size(); ++b) {
                EXPECT_FALSE(looks[a] == looks[b])
                    << c.what << ": " << c.ids[a] << " and " << c.ids[b] << " look the same";
            }
        }
    }
}

}  // namespace
