// Starts the offscreen panel once for every panel test of the process, with timers that fire
// only when a test fires them, or real ones where the tests are built to run the loop.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/panel/panel_access.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    PanelOptions options;
#ifdef DRYER_TEST_REAL_TIMERS
    options.manualTimers = false;  // the display's ticks fire while a test runs the loop
#else
    options.manualTimers = true;
#endif
    options.showOnScreen = false;
    if (!startPanel(argc, argv, options)) return 1;
    return RUN_ALL_TESTS();
}
