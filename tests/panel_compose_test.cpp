// The panel recomposes a changed area from the highest opaque window, or child, that covers
// it: what lies below is passed over, and every pixel still shows the window on top.
#include "tests/panel_fixture.h"

namespace {

Rgb lowerColour{255, 0, 0};

intptr_t lowerProc(Window, Msg msg, const MsgArg& arg) {
    if (msg != Msg::paint) return 0;
    Painter& p = *arg.painter;
    p.fillRect({0, 0, p.width(), p.height()}, lowerColour);
    return 1;
}

TEST_F(PanelTest, ARecomposedAreaShowsTheWindowsOnTopOfIt) {
    const Rgb green{0, 200, 0}, blue{0, 0, 220};
    // A captioned window with a child, partly under a captioned window above it.
    const Window lower =
        window("LOWER", rectXywh(0, 0, 300, 200), lowerColour, lowerProc, styleCaption);
    registerWindowClass({"CHILD", nullptr, green});
    const Window child =
        createWindow("CHILD", "", rectXywh(10, 10, 100, 50), styleChild | styleVisible, lower);
    const Window upper = window("UPPER", rectXywh(60, 0, 300, 200), blue, nullptr, styleCaption);
    processPending();

    lowerColour = Rgb{255, 255, 0};
    invalidate(lower, nullptr, true);
    invalidate(child, nullptr, true);
    processPending();

    const Point lowerShows = onPanel(lower, {20, 150});
    const Point childShows = onPanel(child, {5, 5});
    const Point upperClient = onPanel(upper, {100, 100});
    EXPECT_EQ(panelPixel(lowerShows), lowerColour);
    EXPECT_EQ(panelPixel(childShows), green);
    EXPECT_EQ(panelPixel(upperClient), blue);

    // The upper window goes: the lower one shows whole again, its new colour included.
    destroyWindow(upper);
    processPending();
    EXPECT_EQ(panelPixel(upperClient), lowerColour);
    EXPECT_EQ(panelPixel(childShows), green);
    lowerColour = Rgb{255, 0, 0};
}

}  // namespace
