// Message boxes: answered in advance by a script, or modal on the panel while timers run.

#include "tests/panel_fixture.h"

namespace {

constexpr Rgb kGrey{192, 192, 192};

TEST_F(PanelTest, ScriptedBoxesTakeTheAnswersInOrderAndAreRecorded) {
    scriptMessageBoxAnswers({MbResult::yes, MbResult::cancel});
    const struct {
        const char* text;
        const char* caption;
        MbButtons buttons;
        MbIcon icon;
        MbResult answer;
    } boxes[] = {
        {"Reload DRY TIMER with 30 minutes and 05 seconds?", "RELOAD TIMER REQUEST",
         MbButtons::yesNo, MbIcon::question, MbResult::yes},
        {"The value entered is out of range.", "WARNING!", MbButtons::okCancel, MbIcon::stop,
         MbResult::cancel},
    };
    for (const auto& b : boxes)
        EXPECT_EQ(messageBox(nullptr, b.text, b.caption, b.buttons, b.icon), b.answer);
    EXPECT_FALSE(messageBoxOpen());

    const std::vector<ShownMessageBox>& shown = shownMessageBoxes();
    ASSERT_EQ(shown.size(), 2u);
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, boxes[i].text);
        EXPECT_EQ(shown[i].caption, boxes[i].caption);
        EXPECT_EQ(shown[i].buttons, boxes[i].buttons);
        EXPECT_EQ(shown[i].icon, boxes[i].icon);
        EXPECT_EQ(shown[i].answer, boxes[i].answer);
    }
}

// An answerer chooses by the box asked and comes before the script; ending it hands the boxes
// back to the script.
TEST_F(PanelTest, AnAnswererChoosesByTheBoxBeforeTheScript) {
    scriptMessageBoxAnswers({MbResult::no});
    setMessageBoxAnswerer([](const ShownMessageBox& box) {
        return box.buttons == MbButtons::ok ? MbResult::ok : MbResult::yes;
    });
    EXPECT_EQ(messageBox(nullptr, "Out of range.", "WARNING!", MbButtons::ok, MbIcon::stop),
              MbResult::ok);
    EXPECT_EQ(messageBox(nullptr, "Reload?", "RELOAD", MbButtons::yesNo, MbIcon::question),
              MbResult::yes);
    setMessageBoxAnswerer(nullptr);
    EXPECT_EQ(messageBox(nullptr, "Reload?", "RELOAD", MbButtons::yesNo, MbIcon::question),
              MbResult::no);
    const std::vector<ShownMessageBox>& shown = shownMessageBoxes();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].caption, "WARNING!");
    EXPECT_EQ(shown[1].answer, MbResult::yes);
    EXPECT_EQ(shown[2].answer, MbResult::no);
}

// What happened inside the nested loop of a real box.
struct InsideTheBox {
    bool open = false;
    bool timerFired = false;
    bool commandLeakedOut = false;
    std::vector<std::string> boxTexts;
};
InsideTheBox inside;
Window screen = nullptr;

intptr_t screenProc(Window, Msg msg, const MsgArg&) {
    if (msg == Msg::timer) inside.timerFired = true;
    if (msg == Msg::command) inside.commandLeakedOut = true;
    return 1;
}

TEST_F(PanelTest, ARealBoxIsModalKeepsTimersRunningAndIsAnsweredFromOutside) {
    inside = InsideTheBox{};
    registerWindowClass({"BEHIND_THE_BOX", screenProc, kGrey});
    screen = createWindow("BEHIND_THE_BOX", "", rectXywh(0, 0, 640, 480), styleVisible, nullptr);
    createControl(screen, 5, ControlKind::pushButton, "UNDER", rectXywh(0, 0, 640, 480));
    processPending();

    postToUiThread([] {
        processPending();
        inside.open = messageBoxOpen();
        const Window box = allWindows().back();
        inside.boxTexts = paintedTexts(box);
        fireTimer(screen, 0x9002);
        tapAt({5, 5});  // outside the box, on the button under it
        answerMessageBox(MbResult::retry);
    });
    const MbResult answer = messageBox(screen, "Line one\nLine\ttwo", "DEVICE NOT READY",
                                       MbButtons::retryCancel, MbIcon::exclamation);

    EXPECT_EQ(answer, MbResult::retry);
    EXPECT_TRUE(inside.open);
    EXPECT_TRUE(inside.timerFired);
    EXPECT_FALSE(inside.commandLeakedOut);
    ASSERT_FALSE(inside.boxTexts.empty());
    EXPECT_EQ(inside.boxTexts.back(), "Line one\nLine\ttwo");  // after the icon's mark
    EXPECT_FALSE(messageBoxOpen());
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].answer, MbResult::retry);
    EXPECT_EQ(allWindows().size(), 1u);  // the box is gone
}

TEST_F(PanelTest, ARealBoxAnswersWithTheButtonTapped) {
    postToUiThread([] {
        processPending();
        const Window box = allWindows().back();
        for (Window b : childWindows(box))
            if (windowText(b) == "No") tapAt(centreOf(b));
        if (messageBoxOpen()) answerMessageBox(MbResult::ok);  // a failure, not a hang
    });
    EXPECT_EQ(messageBox(nullptr, "Do you wish to set the metering rolls speed?", "QUESTION",
                         MbButtons::yesNoCancel, MbIcon::question),
              MbResult::no);
}

}  // namespace

namespace {

TEST_F(PanelTest, AnUnansweredBoxClosesWithTheHarmlessAnswerInsteadOfWaiting) {
    const struct {
        MbButtons buttons;
        MbResult answer;
    } cases[] = {
        {MbButtons::ok, MbResult::ok},
        {MbButtons::yesNo, MbResult::no},
        {MbButtons::yesNoCancel, MbResult::cancel},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(messageBox(nullptr, "Nobody answers.", "UNATTENDED", c.buttons, MbIcon::none),
                  c.answer);
        EXPECT_FALSE(messageBoxOpen());
    }
    EXPECT_EQ(shownMessageBoxes().size(), std::size(cases));
}

}  // namespace
