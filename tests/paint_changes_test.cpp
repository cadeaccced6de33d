// A window that repaints only what changed gives, after every repaint, the same pixels as
// the same window repainted whole: pictures that move, texts that change, shapes, a paint
// that covers its window without being erased and one that draws over what was there.
#include <string>

#include "tests/panel_fixture.h"

namespace {

// What both windows draw; the steps of the test change it.
struct Scene {
    int fanX = 10;
    std::string value = "12.5";
    Rgb valueColour{255, 255, 0};
    int shapeY = 40;
    bool coverBackground = true;
    bool drawValue = true;
    std::string label = "OVERFLOWING LABEL";  // wider than its box, not fitted
};
Scene scene;
Picture fan = nullptr;

void drawFan(Painter& p, void*) {
    p.fillRect({0, 0, 12, 12}, Rgb{200, 0, 0});
    p.line({0, 0}, {11, 11});
}

intptr_t sceneProc(Window, Msg msg, const MsgArg& arg) {
    if (msg != Msg::paint) return 0;
    Painter& p = *arg.painter;
    if (scene.coverBackground) p.fillRect({0, 0, p.width(), p.height()}, Rgb{0, 0, 0});
    p.picture(fan, {scene.fanX, 8});
    if (scene.drawValue)
        p.text(scene.value, {30, 4, 110, 30}, Font{20, 700}, scene.valueColour,
               alignRight | alignFit);
    p.text(scene.label, {4, 34, 40, 50}, Font{14, 400}, Rgb{255, 255, 255});
    p.textOnBackground("PLENUM", {4, 60, 70, 76}, Font{14, 400}, Rgb{0, 0, 255},
                       Rgb{255, 255, 255});
    p.setPen(2, Rgb{0, 255, 0});
    p.ellipse({80, scene.shapeY, 100, scene.shapeY + 14}, Rgb{0, 128, 255});
    return 1;
}

// Every client pixel of `a` equals the one of `b`; the first that differs otherwise.
std::string firstDifference(Window a, Window b, int width, int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb pa = panelPixel(onPanel(a, {x, y})), pb = panelPixel(onPanel(b, {x, y}));
            if (!(pa == pb)) return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    return "";
}

TEST_F(PanelTest, RepaintingOnlyWhatChangedGivesThePixelsOfAWholeRepaint) {
    setPaintRecording(false);  // a recorded paint is always drawn whole
    fan = createPicture(12, 12, drawFan, nullptr);
    scene = Scene{};
    registerWindowClass({"SCENE", sceneProc, Rgb{192, 192, 192}});
    constexpr int kW = 120, kH = 80;
    const Window changesOnly =
        createWindow("SCENE", "", rectXywh(0, 0, kW, kH), styleVisible, nullptr);
    const Window whole = createWindow("SCENE", "", rectXywh(200, 0, kW, kH), styleVisible, nullptr);
    setPaintChangesOnly(changesOnly, true);

    const struct {
        const char* what;
        void (*change)();
        bool erase;
    } steps[] = {
        {"first paint", [] {}, true},
        {"nothing changed", [] {}, true},
        {"the fan moves", [] { scene.fanX = 14; }, true},
        {"a value changes", [] { scene.value = "9.75"; }, true},
        {"a longer value is fitted", [] { scene.value = "1234567.89"; }, true},
        {"a colour changes",
         [] {
             scene.valueColour = Rgb{255, 0, 0};
         },
         true},
        {"a shape moves", [] { scene.shapeY = 50; }, true},
        {"a label past its box changes", [] { scene.label = "SHORT"; }, true},
        {"a value goes", [] { scene.drawValue = false; }, true},
        {"it comes back", [] { scene.drawValue = true; }, true},
        {"not erased, covering", [] { scene.fanX = 3; }, false},
        {"not erased, drawn over", [] { scene.coverBackground = false; }, false},
        {"erased again", [] { scene.fanX = 20; }, true},
    };
    for (const auto& step : steps) {
        step.change();
        invalidate(changesOnly, nullptr, step.erase);
        invalidate(whole, nullptr, step.erase);
        processPending();
        EXPECT_EQ(firstDifference(changesOnly, whole, kW, kH), "") << step.what;
    }
    releasePicture(fan);
}

// A window shown stale draws its texts grey and everything else as before, and repainting
// only what changed follows it both ways.
TEST_F(PanelTest, StaleTextsAreGreyUntilTheWindowIsFreshAgain) {
    fan = createPicture(12, 12, drawFan, nullptr);
    scene = Scene{};
    registerWindowClass({"SCENE", sceneProc, Rgb{192, 192, 192}});
    const Window w = createWindow("SCENE", "", rectXywh(0, 0, 120, 80), styleVisible, nullptr);
    setPaintChangesOnly(w, true);
    const auto colours = [&] {
        std::string text;
        for (const DrawOp& op : lastPaint(w))
            if (op.kind == DrawOp::Kind::text || op.kind == DrawOp::Kind::fill)
                text += std::to_string(op.colour.r) + "," + std::to_string(op.colour.g) + " ";
        return text;
    };
    setPaintRecording(true);
    processPending();
    EXPECT_EQ(colours(), "0,0 255,255 255,255 0,0 ");
    setStaleTexts(w, true);
    processPending();
    EXPECT_EQ(colours(), "0,0 128,128 128,128 128,128 ");

    // Without the recording the window repaints only what changed: the pixels of a value
    // drawn stale, then fresh, are those of the texts' colours.
    setPaintRecording(false);
    const auto inkOf = [&](Rgb want) {
        for (int y = 4; y < 30; ++y)
            for (int x = 30; x < 110; ++x)
                if (panelPixel(onPanel(w, {x, y})) == want) return true;
        return false;
    };
    invalidate(w, nullptr, true);
    processPending();
    EXPECT_TRUE(inkOf(kStaleText));
    setStaleTexts(w, false);
    processPending();
    EXPECT_FALSE(inkOf(kStaleText));
    EXPECT_TRUE(inkOf(scene.valueColour));
    releasePicture(fan);
}

}  // namespace
