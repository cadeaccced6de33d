// Starts the offscreen panel once for every panel test of the process.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/panel_access.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    PanelOptions options;
    options.manualTimers = true;
    options.showOnScreen = false;
    if (!startPanel(argc, argv, options)) return 1;
    return RUN_ALL_TESTS();
}
