// The save and restore commands of the display options byte on the running display: every
// screen that sends the byte back starts from what the dryer reports without them, so a
// command the dryer still shows is not given again.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "setup/batch_setup_dialog.h"
#include "setup/cf_setup_dialog.h"
#include "setup/extended_setup_requests.h"
#include "setup/setup_screens.h"
#include "shell/main_window.h"
#include "shell/panel_layout.h"
#include "shell/view_selection.h"
#include "tests/frame_items.h"
#include "tests/shell_fixture.h"

namespace {

using Bytes = FieldValues;

constexpr StatusField kOptions = field::displayOptions;

class CommandBitsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        screenOpeners = defaultScreenOpeners();
    }
    void dryer(const Bytes& bytes) {
        writeValues(frameBytes, bytes);
        frame({});
    }
    void viewButton(int id) {
        press(screenWindow(Screen::buttonBar), cmdView);
        press(screenWindow(Screen::viewSelection), id);
    }
    // Through the setup selection screen's M/C Setup button, which opens the setup dialog of
    // the drying mode the dryer reports.
    Window openMcSetup(int dialogId) {
        press(screenWindow(Screen::buttonBar), cmdSetup);
        press(screenWindow(Screen::setupSelection), kMcSetupButtonId);
        return findDialog(dialogId);
    }
};

TEST_F(CommandBitsTest, SaveOrRestoreTheDryerStillShowsIsNotSentAgain) {
    struct Case {
        const char* name;
        Bytes dryer;  // restore (bit 0) or save (bit 1) still shown
        std::function<void()> act;
        std::optional<uint8_t> sent;  // displayOptions in the next frame, or no item
    };
    // Opens the setup dialog, presses its safety switch or not, lets the dryer report
    // `later`, and accepts.
    auto accept = [this](int dialogId, int safetyId, int acceptId, Bytes later, bool toggleSafety) {
        return [=, this] {
            const Window d = openMcSetup(dialogId);
            ASSERT_NE(d, nullptr);
            if (toggleSafety) press(d, safetyId);
            dryer(later);
            press(d, acceptId);
            EXPECT_FALSE(windowExists(d));
        };
    };
    auto cfAccept = [&](Bytes later, bool toggleSafety) {
        return accept(kCfSetupDialogId, kCfSafetySwitchId, kCfAcceptId, later, toggleSafety);
    };
    auto batchAccept = [&](Bytes later, bool toggleSafety) {
        return accept(kBatchSetupDialogId, kBatchSafetyId, kBatchAcceptId, later, toggleSafety);
    };
    const Bytes cf{{field::dryingMode, 0}, {field::mcControl, 0x01}},
        batch{{field::dryingMode, 1}, {field::dryingControl, 0x10}};  // batch: TIME
    auto with = [](Bytes b, uint8_t options) {
        b.push_back({kOptions, options});
        return b;
    };
    const Case cases[] = {
        {"Graph View", {{kOptions, 0x81}}, [this] { viewButton(cmdGraphView); }, 0xC0},
        {"Table View", {{kOptions, 0xC2}}, [this] { viewButton(cmdChartView); }, 0x80},
        // ENABLE sets bits 5 and 4.
        {"Continuous Flow ACCEPT, safety enabled", with(cf, 0x81), cfAccept({}, true), 0xB0},
        {"Continuous Flow ACCEPT, nothing changed while the dryer ends the restore", with(cf, 0x81),
         cfAccept({{kOptions, 0x80}}, false), std::nullopt},
        // ENABLE with TIME chosen sets bits 5 and 4.
        {"Staged Batch ACCEPT, safety enabled", with(batch, 0x82), batchAccept({}, true), 0xB0},
        {"Staged Batch ACCEPT, nothing changed while the dryer ends the save", with(batch, 0x82),
         batchAccept({{kOptions, 0x80}}, false), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetDryerState(theDryer());
        std::fill(std::begin(frameBytes), std::end(frameBytes), 0);
        dryer(c.dryer);
        c.act();
        const FrameItems items = nextFrameItems();
        const auto options = items.find(kOptions.offset);
        if (c.sent) {
            ASSERT_NE(options, items.end());
            EXPECT_EQ(options->second, std::vector<uint8_t>{*c.sent});
        } else {
            EXPECT_EQ(options, items.end());
        }
        ShowMainScreen();
    }
}

// A unit switch already sent and not yet shown by the dryer is part of a view chosen within
// the same poll cycle: the view does not take the old unit back to the dryer.
TEST_F(CommandBitsTest, ViewChosenBeforeTheDryerShowsANewUnitKeepsIt) {
    dryer({{kOptions, 0x00}});
    requestUnits(theDryer(), true);
    EXPECT_EQ(nextFrameItems(), (FrameItems{{kOptions.offset, {0x80}}}));
    dryer({});  // the answer to that poll still shows the old unit
    viewButton(cmdGraphView);
    EXPECT_EQ(nextFrameItems(), (FrameItems{{kOptions.offset, {0xC0}}}));
    EXPECT_EQ(nextFrameItems(), FrameItems{}) << "each change goes out once";
}

}  // namespace
