// A list box shows whole rows only: its height becomes a whole number of rows within its
// edge, so the row below the last whole one is never drawn cut.

#include <string>

#include "tests/panel_fixture.h"

namespace {

constexpr Rgb kGreen{0, 160, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr int kRow = 16, kEdge = 2;

TEST_F(PanelTest, AListBoxShowsWholeRowsOnly) {
    const struct {
        int asked;  // pixels
        int rows;   // whole rows shown
    } cases[] = {{2 * kEdge + 3 * kRow + 9, 3}, {2 * kEdge + 3 * kRow, 3}, {10, 1}};
    const Window w = window("LISTS", rectXywh(0, 0, 400, 200), kGreen);
    int left = 10;
    for (const auto& c : cases) {
        const int id = 100 + left;
        const Window list =
            createControl(w, id, ControlKind::listBox, "", rectXywh(left, 10, 80, c.asked));
        for (int i = 0; i < 10; ++i)
            listBoxAdd(w, id, "row " + std::to_string(i));
        processPending();
        const Rect r = windowRect(list);
        EXPECT_EQ(r.bottom - r.top, 2 * kEdge + c.rows * kRow) << "asked " << c.asked;
        // Below the list the window's own colour shows; the last row's band is the list's.
        const Point below = onPanel(w, {left + 40, 10 + 2 * kEdge + c.rows * kRow + 1});
        if (c.rows * kRow + 2 * kEdge < c.asked) {
            EXPECT_EQ(panelPixel(below), kGreen) << "asked " << c.asked;
        }
        EXPECT_EQ(panelPixel(onPanel(w, {left + 50, 10 + kEdge + c.rows * kRow - 1})), kWhite)
            << "asked " << c.asked;
        left += 100;
    }
}

}  // namespace
