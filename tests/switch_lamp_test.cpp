// The light-output and switch tests against status frames with one bit set at a time: the
// one indicator of that bit is checked, every other one is clear, and a later frame clears
// it again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "service/diagnostics_dialogs.h"
#include "tests/shell_fixture.h"

namespace {

class SwitchLampTest : public ShellTest {
protected:
    Window openTest(Window (*open)(Window), int dialogId) {
        open(screenWindow(Screen::extendedSetup));
        processPending();
        return findDialog(dialogId);
    }
    // The checked indicators of a dialog, as "id label".
    static std::vector<std::string> checked(Window dialog) {
        std::vector<std::string> on;
        for (Window child : childWindows(dialog)) {
            const int id = controlId(child);
            if (id > 0 && isChecked(dialog, id))
                on.push_back(std::to_string(id) + " " + windowText(child));
        }
        return on;
    }
    // For every bit of `f`: a frame with only that bit set checks the one indicator
    // `expected` names (by "id label" or by label; "" for none), and a frame without it
    // clears it again.
    void eachBit(Window dialog, StatusField f, const std::vector<std::string>& expected) {
        for (int bit = 0; bit < 8; ++bit) {
            SCOPED_TRACE("byte " + std::to_string(f.offset) + " bit " + std::to_string(bit));
            frame({{f, 1 << bit}});
            const std::vector<std::string> on = checked(dialog);
            const std::string& want = expected[static_cast<size_t>(bit)];
            if (want.empty()) {
                EXPECT_TRUE(on.empty());
            } else {
                ASSERT_EQ(on.size(), 1u);
                EXPECT_TRUE(on[0] == want || endsWith(on[0], " " + want)) << on[0];
            }
            frame({{f, 0}});
            EXPECT_TRUE(checked(dialog).empty());
        }
    }
    static bool endsWith(const std::string& text, const std::string& end) {
        return text.size() >= end.size() &&
               text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
};

TEST_F(SwitchLampTest, LightOutputsShowShortedAndActivatedBitsOfEachOutput) {
    const Window dialog = openTest(openLightOutputsDialog, kLightOutputsDialogId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), "Display I/O Switch Light Outputs - 28");
    EXPECT_EQ(checked(dialog), std::vector<std::string>{});
    // Bits 0 to 7 of each byte.
    eachBit(dialog, field::switchLightOutputs[0],
            {"1045 SHORTED", "1046 SHORTED", "1048 SHORTED", "1049 SHORTED", "1050 SHORTED",
             "1051 SHORTED", "1052 SHORTED", "1053 SHORTED"});
    eachBit(dialog, field::lightOutputsState[0],
            {"1047 ACTIVATED", "1062 ACTIVATED", "1063 ACTIVATED", "1064 ACTIVATED",
             "1065 ACTIVATED", "1066 ACTIVATED", "1067 ACTIVATED", "1068 ACTIVATED"});
    eachBit(dialog, field::switchLightOutputs[1],
            {"1061 SHORTED", "1060 SHORTED", "1059 SHORTED", "1058 SHORTED", "1057 SHORTED",
             "1056 SHORTED", "1055 SHORTED", "1054 SHORTED"});
    eachBit(dialog, field::lightOutputsState[1],
            {"1076 ACTIVATED", "1075 ACTIVATED", "1074 ACTIVATED", "1073 ACTIVATED",
             "1072 ACTIVATED", "1071 ACTIVATED", "1070 ACTIVATED", "1069 ACTIVATED"});

    scriptMessageBoxAnswers({MbResult::ok});
    press(dialog, kLightOutputsHelpId);
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].caption, "Diagnostics/ Check light outputs Help");
    press(dialog, kLightOutputsExitId);
    EXPECT_EQ(findDialog(kLightOutputsDialogId), nullptr);
}

TEST_F(SwitchLampTest, SwitchTestShowsEachSwitchInputBit) {
    const Window dialog = openTest(openSwitchTestDialog, kSwitchTestDialogId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), "Display I/O Switch Test - 31");
    struct Row {
        StatusField field;
        std::vector<std::string> names;  // bit 0 first; "" for a bit that shows nothing
    };
    const Row rows[] = {
        {field::controlFlags,
         {"STOP", "UNLOAD 1 SPEED", "UNLOAD 2 SPEED", "LOAD ON", "LOAD AUTO", "FAN 1 AUTO",
          "FAN 1 ON", "SPARE #1"}},
        {field::switchInputs[0],
         {"BURNER 1 AUTO", "BURNER 1 ON", "FAN 2 AUTO", "FAN 2 ON", "BURNER 2 AUTO", "BURNER 2 ON",
          "FAN 3 AUTO", "FAN 3 ON"}},
        {field::switchInputs[1],
         {"SPARE #2", "BURNER 3 AUTO", "BURNER 3 ON", "FAN 4 AUTO", "FAN 4 ON", "BURNER 4 AUTO",
          "BURNER 4 ON", "FAN 5 AUTO"}},
        {field::switchInputs[2],
         {"BURNER 6 ON", "FAN 5 ON", "SPARE #3", "BURNER 5 AUTO", "BURNER 5 ON", "FAN 6 AUTO",
          "FAN 6 ON", "BURNER 6 AUTO"}},
        {field::dryerConfigFlags,
         {"START", "MANUAL", "AUX", "DEFAULTS", "MR PUSH BUTON", "MR LEFT", "MR RIGHT", ""}},
        {field::dryerModelCode,
         {"AUX 2", "AUX 1", "COMP", "M/C", "TOWER", "TYPE A", "TYPE B", "PORT"}},
    };
    for (const Row& r : rows)
        eachBit(dialog, r.field, r.names);
    press(dialog, kSwitchTestExitId);
    EXPECT_EQ(findDialog(kSwitchTestDialogId), nullptr);
}

}  // namespace
