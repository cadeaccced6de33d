// Message boxes: answered in advance by a script, or modal on the panel while timers run.

#include <csignal>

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
        fireTimer(screen, 36866);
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

namespace {

MbResult unattendedAnswer = MbResult::yes;

// A stop asked for while a box opened by work posted before the loop waits: the box closes
// and the loop ends with 0 at once. (The later timer answers the box and quits with 99: a
// stop that was lost shows as 99 instead of a hang.)
TEST_F(PanelTest, AStopWhileABoxWaitsBeforeTheLoopEndsTheLoopWithZero) {
    unattendedAnswer = MbResult::yes;
    setManualTimers(false);
    ASSERT_TRUE(quitOnTerminationSignals());
    postToUiThread([] {
        unattendedAnswer = messageBox(nullptr, "Nobody answers this.", "SHUTDOWN HISTORY",
                                      MbButtons::yesNo, MbIcon::exclamation);
    });
    static int stopOnce = 0;  // one stop, as a service manager sends it
    stopOnce = startTimer(
        100,
        [](void*) {
            stopTimer(stopOnce);
            std::raise(SIGTERM);
        },
        nullptr);
    startTimer(
        3000,
        [](void*) {
            answerMessageBox(MbResult::yes);
            postQuit(99);
        },
        nullptr);
    EXPECT_EQ(runMessageLoop(), 0);
    setManualTimers(true);
    EXPECT_EQ(unattendedAnswer, MbResult::no);
}

// Ticks of two real timers of one window; the first asks a question nobody answers.
struct TickLog {
    int asking = 0, askingWhileOpen = 0;
    int other = 0, otherWhileOpen = 0;
    bool asked = false;
    MbResult answer = MbResult::yes;
};
TickLog tickLog;

intptr_t askingProc(Window w, Msg msg, const MsgArg& arg) {
    if (msg != Msg::timer) return 0;
    const bool open = messageBoxOpen();
    if (arg.id == 1) {
        ++tickLog.asking;
        tickLog.askingWhileOpen += open;
        if (!tickLog.asked) {
            tickLog.asked = true;
            tickLog.answer = messageBox(w, "Nobody answers this.", "QUESTION", MbButtons::yesNo,
                                        MbIcon::question);
        }
    } else {
        ++tickLog.other;
        tickLog.otherWhileOpen += open;
    }
    return 1;
}

TEST_F(PanelTest, ABoxOpenedByATimerKeepsThatTimerAndTheOthersFiring) {
    tickLog = TickLog{};
    setManualTimers(false);
    const Window w = window("TICKING", rectXywh(0, 0, 100, 100), kGrey, askingProc);
    setTimer(w, 1, 20);
    setTimer(w, 2, 30);
    // Ends once both timers have fired five times with the box open, or after 10 s.
    static int checks = 0;
    checks = 0;
    startTimer(
        20,
        [](void*) {
            if ((tickLog.askingWhileOpen >= 5 && tickLog.otherWhileOpen >= 5) || ++checks > 500)
                postQuit(0);
        },
        nullptr);
    EXPECT_EQ(runMessageLoop(), 0);
    setManualTimers(true);

    EXPECT_TRUE(tickLog.asked);
    EXPECT_GE(tickLog.askingWhileOpen, 5) << tickLog.asking;
    EXPECT_GE(tickLog.otherWhileOpen, 5) << tickLog.other;
    EXPECT_EQ(tickLog.answer, MbResult::no);  // the quit closed it with the harmless answer
    EXPECT_FALSE(messageBoxOpen());
}

bool pushedInsideTheBox = true;

TEST_F(PanelTest, APressUnderWayWhenABoxOpensEndsWithoutAClick) {
    const Window w = window("HELD", rectXywh(0, 0, 640, 480), kGrey, recordingProc);
    const Window button =
        createControl(w, 7, ControlKind::pushButton, "HOLD", rectXywh(10, 10, 100, 40));
    for (const bool scripted : {true, false}) {
        delivered().clear();
        pushedInsideTheBox = true;
        pressAt(centreOf(button));
        ASSERT_TRUE(isButtonPushed(w, 7));
        if (scripted) {
            scriptMessageBoxAnswers({MbResult::ok});
            pushedInsideTheBox = false;
        } else {
            postToUiThread([] {
                pushedInsideTheBox = isButtonPushed(allWindows().front(), 7);
                answerMessageBox(MbResult::ok);
            });
        }
        messageBox(w, "Asked while the finger is down.", "QUESTION", MbButtons::ok, MbIcon::none);
        EXPECT_FALSE(pushedInsideTheBox) << scripted;
        EXPECT_FALSE(isButtonPushed(w, 7)) << scripted;
        releaseAt(centreOf(button));  // the finger lifts after the answer
        processPending();
        EXPECT_TRUE(deliveredOf(Msg::command).empty()) << scripted;
    }
    tapAt(centreOf(button));  // the next press is a click again
    EXPECT_EQ(deliveredOf(Msg::command).size(), 1u);
}

}  // namespace
