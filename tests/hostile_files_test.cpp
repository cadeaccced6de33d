// Hostile entries where the display reads a help picture, a help text or its settings: it
// neither waits on them nor follows them out of their folder nor decodes more than a
// picture's worth, and it keeps painting and polling the link.
#include "tests/hostile_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "logging/display_settings.h"
#include "platform/panel/dialog.h"
#include "platform/panel/painter.h"
#include "platform/panel/panel_access.h"
#include "shell/main_window.h"
#include "shell/ticks.h"
#include "tests/bmp_file.h"
#include "tests/shell_fixture.h"
#include "warnings/help_viewer.h"

namespace {

namespace fs = std::filesystem;

// Which file the display is made to read, and what stands at its path in its place.
enum class Target : uint8_t { picture, text, settings };
enum class Hostile : uint8_t { fifo, linkOut, directory, device, oversized, nested };

// Not every pair is listed: oversized applies only to the picture and nested only to the settings.
constexpr struct {
    Target target;
    Hostile hostile;
    const char* name;
} kCases[] = {
    {Target::picture, Hostile::fifo, "picture: FIFO"},
    {Target::picture, Hostile::linkOut, "picture: link out of the disk"},
    {Target::picture, Hostile::directory, "picture: directory"},
    {Target::picture, Hostile::device, "picture: endless device"},
    {Target::picture, Hostile::oversized, "picture: larger than the bound"},
    {Target::text, Hostile::fifo, "text: FIFO"},
    {Target::text, Hostile::linkOut, "text: link out of the disk"},
    {Target::text, Hostile::directory, "text: directory"},
    {Target::text, Hostile::device, "text: endless device"},
    {Target::settings, Hostile::fifo, "settings: FIFO"},
    {Target::settings, Hostile::linkOut, "settings: link out of the folder"},
    {Target::settings, Hostile::directory, "settings: directory"},
    {Target::settings, Hostile::device, "settings: endless device"},
    {Target::settings, Hostile::nested, "settings: nested serialized value"},
};

// A settings file that sets the graph's scale to 3.
const std::string kScaleThree = "[General]\nGRAPH_HORIZONTAL_SCALE=@ByteArray(\\x3)\n";

// A global, so that the lambda given to signalLinkPoll, which captures nothing, can reach it; it
// is reset before each case.
int polls = 0;

class HostileFilesTest : public ShellTest {
protected:
    fs::path helpFolder() { return dir / "disk" / "WarningBitmaps"; }
    // The picture and text of node 1, warning 1, which is the pair that openHelpViewer(1, 1, ...)
    // asks for below.
    fs::path targetPath(Target t) {
        switch (t) {
            case Target::picture:
                return helpFolder() / "NID_01_WARNING_ID_01.bmp";
            case Target::text:
                return helpFolder() / "NID_01_WARNING_ID_01.txt";
            case Target::settings:
                break;
        }
        // Settings has no path under the help folder; it uses the fixture's settings file.
        return settingsFile;
    }
    // Puts the hostile entry in place of `p`; false when this process cannot make it.
    bool plant(Hostile h, Target t, const fs::path& p) {
        // Clears the copy restored by the previous case, so that the new entry can be made at the
        // same path.
        fs::remove(p);
        // The link target is a readable copy outside the folder, so only following the link out of
        // the folder would yield good content.
        const fs::path outside = dir / "outside" / p.filename();
        switch (h) {
            case Hostile::fifo:
                return makeFifo(p);
            case Hostile::linkOut:
                fs::create_directories(outside.parent_path());
                // If the display followed this link it would read a scale of 3; the test expects 0
                // for this case.
                if (t == Target::settings)
                    std::ofstream(outside) << kScaleThree;
                else
                    fs::copy_file(fs::path(DRYER_HELP_DIR) / "WarningBitmaps" / p.filename(),
                                  outside);
                // Unlike makeFifo and makeEndlessDevice, a failure here throws instead of
                // returning false.
                fs::create_symlink(outside, p);
                return true;
            case Hostile::directory:
                return fs::create_directory(p);
            case Hostile::device:
                return makeEndlessDevice(p);
            case Hostile::oversized:
                // One pixel wider and taller than kBmpMaxSize; the display must refuse it as
                // larger than the bound.
                std::ofstream(p, std::ios::binary)
                    << bmpFile(kBmpMaxSize.x + 1, kBmpMaxSize.y + 1, 1, [](int, int) {
                           return Rgb{0, 0, 200};
                       });
                return true;
            case Hostile::nested:
                // 45000 levels at 16 characters each make a value of 720,000 characters, placed
                // after a valid scale line that must still be read.
                std::ofstream(p) << kScaleThree << nestedVariantLine("SCREEN_VIEW_SELECTION", 45000)
                                 << "\n";
                return true;
        }
        return false;
    }
    std::vector<std::string> viewerRows(Window viewer) {
        std::vector<std::string> rows;
        for (int i = 0; i < listBoxCount(viewer, kHelpTextListId); ++i)
            rows.push_back(listBoxRow(viewer, kHelpTextListId, i));
        return rows;
    }
};

TEST_F(HostileFilesTest, TheDisplayKeepsPaintingAndPollingAndTrustsNothingItReads) {
    // The help folder is copied once; each case restores its own target at the end of its loop.
    fs::copy(DRYER_HELP_DIR, dir / "disk", fs::copy_options::recursive);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const fs::path p = targetPath(c.target);
        if (!plant(c.hostile, c.target, p)) {
            std::printf("not run here (cannot make it): %s\n", c.name);
            continue;
        }
        // One watchdog per case, watching the planted path, so that a step caught in an open or a
        // read is freed after 3 seconds and counted instead of hanging the test.
        HangWatchdog watchdog(p);
        shownMessageBoxes().clear();
        // Cancel answers the "No help file" box expected for a picture, which also closes the
        // viewer.
        scriptMessageBoxAnswers({MbResult::cancel});
        ::testing::internal::CaptureStderr();
        Window viewer = nullptr;
        watchdog.step([&] {
            if (c.target == Target::settings) {
                restartDisplay();
            } else {
                viewer = openHelpViewer(1, 1, screenWindow(Screen::warning), true);
                processPending();
            }
        });
        const std::string said = ::testing::internal::GetCapturedStderr();

        polls = 0;
        signalLinkPoll = [] { ++polls; };
        // The display must still be alive after loading: these timer ticks must give two link
        // polls and at least one new paint of the right status bar.
        const int paints = paintCount(screenWindow(Screen::rightStatusBar));
        watchdog.step([&] {
            fire(timerFast, 4);
            fire(timerTenths, 2);
        });
        // Unset before the next case, so nothing calls this counter between cases.
        signalLinkPoll = nullptr;
        // A nonzero count means the watchdog had to free one of the steps.
        EXPECT_EQ(watchdog.hangs(), 0) << "the display waited on it";
        EXPECT_EQ(polls, 2);
        EXPECT_GT(paintCount(screenWindow(Screen::rightStatusBar)), paints);

        switch (c.target) {
            case Target::picture:
                EXPECT_EQ(shownMessageBoxes().size(), 1u);
                for (const ShownMessageBox& box : shownMessageBoxes())
                    EXPECT_EQ(box.text, "No help file available for this topic.");
                EXPECT_EQ(findDialog(kHelpViewerDialogId), nullptr);  // Cancel closed it
                break;
            case Target::text:
                EXPECT_TRUE(shownMessageBoxes().empty());
                // The viewer stays open but shows only the placeholder row, so it is closed by
                // hand.
                EXPECT_EQ(viewerRows(viewer), std::vector<std::string>{"NO TEXT FILE AVAILABLE."});
                press(viewer, kHelpViewerCloseId);
                break;
            case Target::settings:
                // The nested value is refused alone; the scale beside it is read.
                EXPECT_EQ(displaySettings.graphScale, c.hostile == Hostile::nested ? 3 : 0);
                EXPECT_EQ(displaySettings.screenViewSelection, 0);
                // Exactly one line of complaint, and it names the settings file.
                EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
                EXPECT_NE(said.find(settingsFile), std::string::npos) << said;
                break;
        }
        // remove_all, because the planted entry may be a folder; a link is removed without
        // touching its target, and the settings file is not restored.
        fs::remove_all(p);
        if (c.target != Target::settings)
            fs::copy_file(fs::path(DRYER_HELP_DIR) / "WarningBitmaps" / p.filename(), p);
    }
}

}  // namespace
