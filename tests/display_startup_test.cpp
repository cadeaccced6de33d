// How the display program ends when its start-up fails.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>

#include "shell/startup.h"

namespace {

// The program with only a non-graphical application in the process: the panel cannot
// start.
[[noreturn]] void runWithoutGraphics() {
    char program[] = "dryer-display";
    char portOption[] = "--port";
    char port[] = "/dev/null";
    char diskOption[] = "--disk";
    char usbOption[] = "--usb";
    char folder[] = "/tmp";
    char* argv[] = {program, portOption, port, diskOption, folder, usbOption, folder, nullptr};
    int argc = 7;
    QCoreApplication application(argc, argv);
    std::exit(runDisplay(argc, argv));
}

TEST(DisplayStartupDeathTest, FailureEndsNonZeroWithOneLineSayingWhat) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runWithoutGraphics(), ::testing::ExitedWithCode(1),
                "^dryer-display: start-up failed: [^\n]+\n$");
}

}  // namespace
