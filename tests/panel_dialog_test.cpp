// Dialogs from templates and their controls, driven as a finger would drive them.

#include "tests/panel_fixture.h"

namespace {

// Background colour for the dialog template and for the owner window classes registered below; the
// owner-drawn tests compare pixels against other colours, not against this one.
constexpr Rgb kGrey{192, 192, 192};

// Control ids numbered upward from 10 (kHidden is 11, kProgress 18). Each names one entry of
// kControls, and tests reach controls through these ids.
enum Id {
    kButton = 10,
    kHidden,
    kDisabled,
    kCheck,
    kRadio,
    kList,
    kView,
    kBar,
    kProgress,
};

// Positions and sizes are in template units; the layout test turns them into pixels with
// duToPixelsX and duToPixelsY. Only kHidden sets the hidden flag, and the layout test expects each
// control's visibility to be the opposite of that flag. kDisabled is disabled at create time by
// dialogProc, not here. kProgress is last, so dialogProc checks it to see whether every control
// exists before create is handled.
constexpr ControlTemplate kControls[] = {
    {kButton, ControlKind::pushButton, "OK", 7, 9, 50, 14},
    {kHidden, ControlKind::pushButton, "HIDDEN", 60, 9, 50, 14, true},
    {kDisabled, ControlKind::pushButton, "OFF", 113, 9, 50, 14},
    {kCheck, ControlKind::checkBox, "ONE SPEED", 7, 27, 60, 10},
    {kRadio, ControlKind::radioIndicator, "ON", 70, 27, 40, 10},
    {kList, ControlKind::listBox, "", 7, 41, 100, 50},
    {kView, ControlKind::listView, "", 113, 41, 150, 60, false, true},
    {kBar, ControlKind::vScrollBar, "", 270, 9, 12, 92},
    {kProgress, ControlKind::progressBar, "", 7, 105, 100, 10},
};

// Dialog 42 asks for a client area of 290 by 120 template units with a caption. findDialog(42)
// finds it while it is open.
constexpr DialogTemplate kDialog{42, "TEST DIALOG - 99", 290, 120, styleCaption, kGrey, kControls};

// What the dialog saw when it was initialised.
bool controlsExistedAtCreate = false;

// On create, this records whether the controls already exist, asks for the panel position (700,
// 20) and disables kDisabled. Every message, create included, then goes on to recordingProc, so
// tests can read what was delivered.
intptr_t dialogProc(Window dialog, Msg msg, const MsgArg& arg) {
    if (msg == Msg::create) {
        controlsExistedAtCreate = controlById(dialog, kProgress) != nullptr;
        placeOnPanel(dialog, 700, 20);  // kept on the panel
        enableControl(dialog, kDisabled, false);
    }
    return recordingProc(dialog, msg, arg);
}

// Each test starts with a fresh, ownerless kDialog that has been fully processed.
class DialogTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        dialog = createDialog(kDialog, nullptr, dialogProc);
        ASSERT_NE(dialog, nullptr);
        processPending();
        // Cleared after the initial processing, so the create and paint traffic of setup never
        // counts in a test's command checks.
        delivered().clear();
    }
    // Ids of the delivered command messages, in the order they arrived.
    std::vector<int> commandIds() {
        std::vector<int> ids;
        for (const MsgArg& a : deliveredOf(Msg::command))
            ids.push_back(a.id);
        return ids;
    }
    Window dialog = nullptr;
};

// The layout test expects a frame of 290 by 120 converted units wrapped in a caption more than 16
// pixels tall. It also expects the frame to end exactly at kPanelWidth, even though 700 was asked.
TEST_F(DialogTest, TemplateUnitsBecomePixelsAroundAClientAreaOfTheTemplateSize) {
    EXPECT_TRUE(controlsExistedAtCreate);
    EXPECT_TRUE(isWindowVisible(dialog));
    EXPECT_EQ(findDialog(42), dialog);
    EXPECT_EQ(dialogId(dialog), 42);
    EXPECT_EQ(clientRect(dialog), (Rect{0, 0, duToPixelsX(290), duToPixelsY(120)}));
    const Rect frame = windowRect(dialog);
    EXPECT_EQ(frame.right, kPanelWidth);  // moved right as far as the panel allows
    EXPECT_EQ(frame.top, 20);
    EXPECT_GT(clientOrigin(dialog).y - frame.top, 16);  // caption above the client area

    for (const ControlTemplate& t : kControls) {
        Rect expected{duToPixelsX(t.x), duToPixelsY(t.y), duToPixelsX(t.x + t.cx),
                      duToPixelsY(t.y + t.cy)};
        // A list box shrinks to whole 16-pixel rows plus 4 pixels of edge. For example, a
        // converted height of 86 gives (86 - 4) / 16 = 5 rows, so 5 * 16 + 4 = 84 pixels.
        if (t.kind == ControlKind::listBox)  // whole rows of 16 pixels within a 2-pixel edge
            expected.bottom = expected.top + 4 + (expected.height() - 4) / 16 * 16;
        EXPECT_EQ(controlRect(dialog, t.id), expected) << t.id;
        EXPECT_EQ(isControlVisible(dialog, t.id), !t.hidden) << t.id;
    }
    EXPECT_EQ(controlText(dialog, kCheck), "ONE SPEED");
    // Ending the dialog destroys its window and removes it from findDialog.
    endDialog(dialog);
    EXPECT_FALSE(windowExists(dialog));
    EXPECT_EQ(findDialog(42), nullptr);
}

// Holding pushes the button without a command; releasing sends exactly one command with
// notifyClicked.
TEST_F(DialogTest, APushButtonCommandsOnceOnReleaseAndIsPushedWhileHeld) {
    holdControl(dialog, kButton);
    processPending();
    EXPECT_TRUE(isButtonPushed(dialog, kButton));
    EXPECT_TRUE(commandIds().empty());

    releaseControl(dialog, kButton);
    EXPECT_FALSE(isButtonPushed(dialog, kButton));
    EXPECT_EQ(commandIds(), std::vector<int>{kButton});
    EXPECT_EQ(deliveredOf(Msg::command)[0].code, notifyClicked);

    // The same by touch on the panel; released elsewhere it is no click.
    delivered().clear();
    // The tap makes one click. The press that follows is released 200 pixels to the right, off the
    // button, so the list still holds a single kButton.
    const Point centre = centreOf(controlById(dialog, kButton));
    tapAt(centre);
    pressAt(centre);
    releaseAt({centre.x + 200, centre.y});
    EXPECT_EQ(commandIds(), std::vector<int>{kButton});
}

// kHidden is hidden by its template and kDisabled is disabled by dialogProc. Neither a direct
// press nor a tap on its centre makes a command or leaves it pushed.
TEST_F(DialogTest, HiddenAndDisabledControlsTakeNoPress) {
    for (int id : {kHidden, kDisabled}) {
        pressControl(dialog, id);
        tapAt(centreOf(controlById(dialog, id)));
        EXPECT_TRUE(commandIds().empty()) << id;
        EXPECT_FALSE(isButtonPushed(dialog, id));
    }
}

// Each indicator is checked from both starting states. A press gives exactly one command with its
// id, and the check state stays as set, so changing it is the program's job.
TEST_F(DialogTest, IndicatorsCommandButLeaveTheirCheckToTheProgram) {
    for (int id : {kCheck, kRadio})
        for (bool checked : {false, true}) {
            delivered().clear();
            setChecked(dialog, id, checked);
            pressControl(dialog, id);
            EXPECT_EQ(commandIds(), std::vector<int>{id});
            EXPECT_EQ(isChecked(dialog, id), checked) << id;
        }
}

// Rows are numbered from 0 in the order they were added. Row 3 of three is out of range and reads
// as an empty string.
TEST_F(DialogTest, ListBoxKeepsItsRowsInOrder) {
    for (const char* row : {"first", "second", "third"})
        listBoxAdd(dialog, kList, row);
    EXPECT_EQ(listBoxCount(dialog, kList), 3);
    EXPECT_EQ(listBoxRow(dialog, kList, 1), "second");
    EXPECT_EQ(listBoxRow(dialog, kList, 3), "");
    listBoxClear(dialog, kList);
    EXPECT_EQ(listBoxCount(dialog, kList), 0);
}

// The tap's y offset is 2 pixels of edge, a 20-pixel header, one 17-pixel row and 8 pixels into
// the next row, which lands on row 1. The earlier listViewSelect(2) delivered no command, because
// exactly one command, the tap's notifySelectionChanged, is found.
TEST_F(DialogTest, ListViewRowsAreSelectedByTheProgramOrByATap) {
    listViewAddColumn(dialog, kView, "Shutdown ID", 120);
    listViewAddColumn(dialog, kView, "Node ID", 100);
    for (const char* text : {"HIGH LIMIT", "FLAME FAILURE", "LOW GRAIN"}) {
        const int row = listViewAddRow(dialog, kView);
        listViewSetText(dialog, kView, row, 0, text);
        listViewSetText(dialog, kView, row, 1, "Main I/O");
    }
    listViewSetColumnWidth(dialog, kView, 0, 140);
    EXPECT_EQ(listViewRowCount(dialog, kView), 3);
    EXPECT_EQ(listViewText(dialog, kView, 1, 0), "FLAME FAILURE");
    EXPECT_EQ(listViewText(dialog, kView, 2, 1), "Main I/O");
    EXPECT_EQ(listViewSelected(dialog, kView), -1);
    listViewSelect(dialog, kView, 2);
    EXPECT_EQ(listViewSelected(dialog, kView), 2);
    processPending();

    // The second row lies below the header; a tap on it selects it and says so.
    const Rect r = windowRect(controlById(dialog, kView));
    tapAt({r.left + 30, r.top + 2 + 20 + 17 + 8});
    EXPECT_EQ(listViewSelected(dialog, kView), 1);
    const std::vector<MsgArg> commands = deliveredOf(Msg::command);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, kView);
    EXPECT_EQ(commands[0].code, notifySelectionChanged);

    // Clearing the rows also drops the selection back to -1.
    listViewClear(dialog, kView);
    EXPECT_EQ(listViewRowCount(dialog, kView), 0);
    EXPECT_EQ(listViewSelected(dialog, kView), -1);
}

// Selecting row 3 of three clears the earlier selection instead of keeping it. Clearing the rows
// resets the selection. List box calls made on the list view id have no effect there.
TEST_F(DialogTest, ListBoxSelectionIsSetByTheProgramAndStaysInsideTheRows) {
    for (const char* row : {"first", "second", "third"})
        listBoxAdd(dialog, kList, row);
    EXPECT_EQ(listBoxSelected(dialog, kList), -1);
    listBoxSelect(dialog, kList, 2);
    EXPECT_EQ(listBoxSelected(dialog, kList), 2);
    listBoxSelect(dialog, kList, 3);  // no such row: nothing selected
    EXPECT_EQ(listBoxSelected(dialog, kList), -1);
    listBoxSelect(dialog, kList, 1);
    listBoxClear(dialog, kList);
    EXPECT_EQ(listBoxSelected(dialog, kList), -1);
    listBoxSelect(dialog, kView, 0);  // not a list box
    EXPECT_EQ(listBoxSelected(dialog, kView), -1);
}

// Insert positions are clamped to the rows. Traced: C gives [C]; A at 0 gives [A,C]; B at 1 gives
// [A,B,C]; D at 99 is appended at 3; 0 at -5 gives [0,A,B,C,D].
TEST_F(DialogTest, ListViewRowsInsertedAtAPositionKeepTheSelectedRow) {
    listViewAddColumn(dialog, kView, "Shutdown ID", 120);
    listViewAddColumn(dialog, kView, "Node ID", 100);
    auto insert = [&](int position, const char* text) {
        const int row = listViewInsertRow(dialog, kView, position);
        listViewSetText(dialog, kView, row, 0, text);
        return row;
    };
    EXPECT_EQ(insert(0, "C"), 0);
    EXPECT_EQ(insert(0, "A"), 0);
    EXPECT_EQ(insert(1, "B"), 1);
    EXPECT_EQ(insert(99, "D"), 3);  // past the end: appended
    EXPECT_EQ(insert(-5, "0"), 0);
    // B is at index 2 now. "top" at 0 pushes it to 3, and "after" at 5 lands between C and D, so
    // the selection follows B to 3.
    listViewSelect(dialog, kView, 2);  // "B"
    insert(0, "top");
    insert(5, "after");
    std::string order;
    for (int row = 0; row < listViewRowCount(dialog, kView); ++row)
        order += listViewText(dialog, kView, row, 0) + ",";
    EXPECT_EQ(order, "top,0,A,B,C,after,D,");
    EXPECT_EQ(listViewText(dialog, kView, 3, 1), "");  // a new row has every column, empty
    EXPECT_EQ(listViewSelected(dialog, kView), 3);
    EXPECT_EQ(listViewText(dialog, kView, listViewSelected(dialog, kView), 0), "B");
}

// Replacing every row at once clears the earlier selection of row 0. The tap at edge (2) plus
// header (20) plus 8 hits row 0, which shows the view scrolled back to the top.
TEST_F(DialogTest, AListViewFilledAtOnceShowsItsFirstRowsUnselected) {
    listViewAddColumn(dialog, kView, "Shutdown ID", 120);
    listViewAddColumn(dialog, kView, "Node ID", 100);
    listViewAddRow(dialog, kView);
    listViewSelect(dialog, kView, 0);
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 70000; ++i)
        rows.push_back({"ROW " + std::to_string(i), "NODE"});
    listViewSetRows(dialog, kView, std::move(rows));
    EXPECT_EQ(listViewRowCount(dialog, kView), 70000);
    EXPECT_EQ(listViewSelected(dialog, kView), -1);
    EXPECT_EQ(listViewText(dialog, kView, 69999, 0), "ROW 69999");
    processPending();

    // A tap on the first row below the header selects row 0: the view starts at the top.
    const Rect r = windowRect(controlById(dialog, kView));
    tapAt({r.left + 30, r.top + 2 + 20 + 8});
    EXPECT_EQ(listViewSelected(dialog, kView), 0);
}

// The setting is read back with pos 8. Each tap is checked for exactly two vScroll messages: its
// own code, then endScroll.
TEST_F(DialogTest, ScrollBarTapsAndDragsGiveTheirCodes) {
    scrollSetInfo(dialog, kBar, {0, 20, 5, 8});
    const ScrollInfo kept = scrollInfo(dialog, kBar);
    EXPECT_EQ(kept.pos, 8);
    const Rect bar = windowRect(controlById(dialog, kBar));
    const int x = (bar.left + bar.right) / 2;
    // 18-pixel arrows; the thumb lies in the middle part of the track at position 8.
    const struct {
        int y;
        ScrollCode code;
    } taps[] = {
        {bar.top + 4, ScrollCode::lineUp},
        {bar.bottom - 4, ScrollCode::lineDown},
        {bar.top + 20, ScrollCode::pageUp},
        {bar.bottom - 20, ScrollCode::pageDown},
    };
    // The y values 4 pixels in from each end hit the 18-pixel arrows. The y values 20 pixels in
    // fall just past the arrows, on the track beside the thumb, so they give page codes.
    for (const auto& t : taps) {
        delivered().clear();
        tapAt({x, t.y});
        const std::vector<MsgArg> msgs = deliveredOf(Msg::vScroll);
        ASSERT_EQ(msgs.size(), 2u);
        EXPECT_EQ(msgs[0].code, static_cast<int>(t.code)) << t.y;
        EXPECT_EQ(msgs[0].id, kBar);
        EXPECT_EQ(msgs[1].code, static_cast<int>(ScrollCode::endScroll));
    }
    EXPECT_EQ(scrollInfo(dialog, kBar).pos, 8);  // the program moves the bar, not the tap

    // Dragging the thumb to the far end reports the last position.
    scrollSetInfo(dialog, kBar, {0, 20, 5, 0});
    delivered().clear();
    // With pos 0 the thumb starts right after the top arrow, so y = top + 22 grabs it. The release
    // 40 pixels below the bar drags to the far end, which is reported as position 16 for this
    // setting.
    pressAt({x, bar.top + 22});
    releaseAt({x, bar.bottom + 40});
    const std::vector<MsgArg> msgs = deliveredOf(Msg::vScroll);
    ASSERT_FALSE(msgs.empty());
    EXPECT_EQ(msgs[0].code, static_cast<int>(ScrollCode::thumbPosition));
    EXPECT_EQ(msgs[0].pos, 16);
}

// Positions outside the range are clamped: 150 becomes 100 and -5 becomes 0.
TEST_F(DialogTest, ProgressStaysInsideItsRange) {
    progressSetRange(dialog, kProgress, 0, 100);
    const struct { int set, expected; } cases[] = {{40, 40}, {150, 100}, {-5, 0}};
    for (const auto& c : cases) {
        progressSetPos(dialog, kProgress, c.set);
        EXPECT_EQ(progressPos(dialog, kProgress), c.expected) << c.set;
    }
}

// The frame sizes are 156 by 91 and 606 by 432 pixels. Traced "centred": 100 + (400 - 156) / 2 =
// 222 and 60 + (300 - 91) / 2 = 60 + 104 = 164. When centring on the size only, the owner's origin
// is left out, giving 122 and 104. Results below 0 become 0. The x 484 puts the 156-pixel frame's
// right edge at 640; with no owner, (640 - 156) / 2 gives the expected 242.
TEST_F(PanelTest, ADialogPlacesItselfOverItsOwnerAndStaysOnThePanel) {
    static constexpr DialogTemplate kSmall{50, "SMALL", 100, 40, styleCaption, kGrey, {}};
    static constexpr DialogTemplate kLarge{51, "LARGE", 400, 250, styleCaption, kGrey, {}};
    const struct {
        const char* name;
        Rect owner;  // no frame: the client area is the rectangle; empty: no owner
        const DialogTemplate& dialog;  // 156 x 91 and 606 x 432 pixels with the frame
        DialogPlacement placement;
        Point want;
    } cases[] = {
        {"centred", rectXywh(100, 60, 400, 300), kSmall, {}, {222, 164}},
        {"odd sizes halve toward zero", rectXywh(100, 60, 401, 301), kSmall, {}, {222, 165}},
        {"20 above centre", rectXywh(100, 60, 400, 300), kSmall, {20, true}, {222, 144}},
        {"raised past the top", rectXywh(100, 60, 400, 300), kSmall, {200, true}, {222, 0}},
        {"40 right of centre", rectXywh(100, 60, 400, 300), kSmall, {0, true, 40}, {262, 164}},
        {"right past the edge", rectXywh(300, 60, 340, 300), kSmall, {0, true, 200}, {484, 164}},
        {"larger than the owner", rectXywh(100, 60, 400, 300), kLarge, {}, {0, 0}},
        {"by the owner's size only", rectXywh(100, 60, 400, 300), kSmall, {0, false}, {122, 104}},
        {"by size only, larger", rectXywh(0, 62, 236, 183), kLarge, {0, false}, {0, 0}},
        {"at the right edge", rectXywh(500, 300, 140, 100), kSmall, {}, {484, 304}},
        {"no owner", Rect{}, kSmall, {}, {242, 194}},
    };
    registerWindowClass({"PLACING_OWNER", nullptr, kGrey});
    for (const auto& c : cases) {
        // An empty rectangle means no owner, and then the dialog places itself on the panel alone.
        const Window owner = c.owner.width()
                                 ? createWindow("PLACING_OWNER", "", c.owner, styleVisible, nullptr)
                                 : nullptr;
        const Window dialog = createDialog(c.dialog, owner, nullptr);
        placeDialog(dialog, c.placement);
        const Rect at = windowRect(dialog);
        EXPECT_EQ((Point{at.left, at.top}), c.want) << c.name;
        destroyWindow(dialog);
        destroyWindow(owner);
    }
}

// Owner-drawn buttons of a screen window: drawn by the parent, pressed face while held.
bool drewPressed = false;

// The parent's class procedure draws the button on drawItem, with a 10-pixel square in the
// button's own coordinates. Parent point (25, 25) lies 5 pixels inside the button at (20, 20), so
// it shows that square.
TEST_F(PanelTest, OwnerDrawnButtonsAreDrawnByTheirParentWithThePressedState) {
    registerWindowClass(
        {"OWNER_DRAWING",
         [](Window, Msg msg, const MsgArg& arg) -> intptr_t {
             if (msg != Msg::drawItem) return 0;
             drewPressed = arg.pressed;
             arg.painter->fillRect({0, 0, 10, 10}, arg.pressed ? Rgb{255, 0, 0} : Rgb{0, 0, 255});
             return 1;
         },
         kGrey});
    const Window parent =
        createWindow("OWNER_DRAWING", "", rectXywh(0, 0, 200, 100), styleVisible, nullptr);
    const Window button = createControl(parent, 34817, ControlKind::ownerDrawnButton, "TIMERS",
                                        rectXywh(20, 20, 60, 30));
    processPending();
    EXPECT_FALSE(drewPressed);
    EXPECT_EQ(panelPixel(onPanel(parent, {25, 25})), (Rgb{0, 0, 255}));
    holdControl(parent, 34817);
    processPending();
    EXPECT_TRUE(drewPressed);
    EXPECT_EQ(panelPixel(onPanel(parent, {25, 25})), (Rgb{255, 0, 0}));
    // The button's recording holds exactly the one fill that its parent drew for it.
    EXPECT_EQ(lastPaint(button).size(), 1u);
    releaseControl(parent, 34817);
}

// A finger that slides off a button lifts its face and cancels the click; sliding back on
// presses it again.
TEST_F(PanelTest, ThePressedFaceFollowsTheFinger) {
    // Messages other than drawItem go on to recordingProc, so commands are recorded. The fill
    // covers the whole 60 by 30 button, so its centre shows the face.
    registerWindowClass(
        {"FACE_FOLLOWING",
         [](Window w, Msg msg, const MsgArg& arg) -> intptr_t {
             if (msg != Msg::drawItem) return recordingProc(w, msg, arg);
             arg.painter->fillRect({0, 0, 60, 30}, arg.pressed ? Rgb{255, 0, 0} : Rgb{0, 0, 255});
             return 1;
         },
         kGrey});
    const Window parent =
        createWindow("FACE_FOLLOWING", "", rectXywh(0, 0, 200, 100), styleVisible, nullptr);
    const Window button =
        createControl(parent, 34817, ControlKind::ownerDrawnButton, "TIMERS", {20, 20, 80, 50});
    // off is 100 pixels to the right of the centre, outside the 60-pixel button.
    const Point on = centreOf(button), off{on.x + 100, on.y};
    // Processes pending repaints first, so the pixel read reflects the latest pressed state.
    const auto face = [&] {
        processPending();
        return panelPixel(on) == Rgb{255, 0, 0} ? "pressed" : "up";
    };
    const struct {
        std::vector<Point> slides;  // after the press on the button
        const char* faceBeforeRelease;
        size_t clicks;
    } cases[] = {
        {{}, "pressed", 1},
        {{off}, "up", 0},
        {{off, on}, "pressed", 1},
        {{off, on, off}, "up", 0},
    };
    // A click is counted only when the finger lifts on the button, and isButtonPushed matches the
    // face shown just before release. The release happens where the last slide ended.
    for (const auto& c : cases) {
        delivered().clear();
        pressAt(on);
        EXPECT_STREQ(face(), "pressed");
        for (Point p : c.slides)
            slideTo(p);
        EXPECT_STREQ(face(), c.faceBeforeRelease) << c.slides.size() << " slides";
        EXPECT_EQ(isButtonPushed(parent, 34817), std::string(c.faceBeforeRelease) == "pressed");
        releaseAt(c.slides.empty() ? on : c.slides.back());
        EXPECT_STREQ(face(), "up");
        EXPECT_EQ(deliveredOf(Msg::command).size(), c.clicks) << c.slides.size() << " slides";
    }
}

}  // namespace

namespace {

// No processPending runs before the tap, so the view must take touches before it is first painted.
// The y offset skips the 20-pixel header and two 17-pixel rows to reach row 2.
TEST_F(PanelTest, AControlOnAScreenTakesATouchBeforeItsFirstPaint) {
    const Window screen = window("LIST_SCREEN", rectXywh(0, 0, 300, 200), kGrey, recordingProc);
    const Window view = createControl(screen, 36893, ControlKind::listView, "", {10, 10, 290, 190});
    listViewAddColumn(screen, 36893, "Time", 100);
    for (int i = 0; i < 3; ++i)
        listViewAddRow(screen, 36893);
    const Rect r = windowRect(view);
    tapAt({r.left + 20, r.top + 20 + 17 * 2 + 5});  // third row, under the header
    EXPECT_EQ(listViewSelected(screen, 36893), 2);
    ASSERT_EQ(deliveredOf(Msg::command).size(), 1u);
    EXPECT_EQ(deliveredOf(Msg::command)[0].id, 36893);
}

}  // namespace

namespace {

// A dialog given as handlers: its timers and owner-drawn buttons reach their slots with
// their arguments, and a message whose slot is empty is left to the panel.
constexpr int kFaceId = 34818;
// Timer id set by the create handler and expected back in tickedIds.
constexpr int kTickId = 7;
std::vector<int> tickedIds;
std::vector<MsgArg> drawnItems;
std::vector<std::string> createdWith;

// The handled dialog's single control, an owner-drawn button with no text.
constexpr ControlTemplate kFaceControls[] = {
    {kFaceId, ControlKind::ownerDrawnButton, "", 7, 9, 50, 14},
};
constexpr DialogTemplate kHandledDialog{43, "HANDLED", 100, 40, styleCaption, kGrey, kFaceControls};
// The create handler records the opener's parameter as a std::string, or "none" when it is null,
// and starts timer kTickId. The timer handler records ids. The drawItem handler paints red when
// pressed and blue otherwise, and keeps the argument.
constexpr DialogHandlers kTimerAndFace{
    .create =
        [](Window dialog, const void* param) {
            createdWith.push_back(param ? *static_cast<const std::string*>(param) : "none");
            setTimer(dialog, kTickId, 1000);
        },
    .timer = [](Window, int timerId) { tickedIds.push_back(timerId); },
    .drawItem =
        [](Window, const MsgArg& item) {
            item.painter->fillRect({0, 0, 10, 10}, item.pressed ? Rgb{255, 0, 0} : Rgb{0, 0, 255});
            drawnItems.push_back(item);
        },
};
constexpr DialogHandlers kNoHandlers{};

// handlersProc, instantiated on kTimerAndFace, sends timers and owner-drawn buttons to their
// slots.
TEST_F(PanelTest, DialogHandlersTakeTimersAndOwnerDrawnButtons) {
    tickedIds.clear();
    drawnItems.clear();
    const Window dialog = createDialog(kHandledDialog, nullptr, handlersProc<kTimerAndFace>);
    processPending();
    ASSERT_TRUE(hasTimer(dialog, kTickId));
    fireTimer(dialog, kTickId);
    EXPECT_EQ(tickedIds, std::vector<int>{kTickId});

    ASSERT_FALSE(drawnItems.empty());
    EXPECT_EQ(drawnItems.back().id, kFaceId);
    EXPECT_FALSE(drawnItems.back().pressed);
    holdControl(dialog, kFaceId);
    processPending();
    EXPECT_TRUE(drawnItems.back().pressed);
    const Rect face = windowRect(controlById(dialog, kFaceId));
    // Two pixels in from the button's corner lies inside the 10-pixel square painted by drawItem.
    EXPECT_EQ(panelPixel({face.left + 2, face.top + 2}), (Rgb{255, 0, 0}));
    releaseControl(dialog, kFaceId);

    MsgArg arg;
    arg.id = kTickId;
    // Every slot of kNoHandlers is empty, so runDialogHandlers returns 0 for each of these
    // messages. A filled timer slot returns 1 and records a second tick.
    for (Msg msg :
         {Msg::timer, Msg::drawItem, Msg::create, Msg::paint, Msg::command, Msg::destroy}) {
        EXPECT_EQ(runDialogHandlers(kNoHandlers, dialog, msg, arg), 0) << static_cast<int>(msg);
    }
    EXPECT_EQ(runDialogHandlers(kTimerAndFace, dialog, Msg::timer, arg), 1);
    EXPECT_EQ(tickedIds.size(), 2u);
}

// The opener's parameter reaches create and only create; an open single dialog is brought
// to the front without a second create.
TEST_F(PanelTest, TheCreateMessageCarriesTheOpenersParameter) {
    createdWith.clear();
    {
        // The string ends with this block, so "first" appears later only if the create handler
        // copies it while createDialog runs.
        const std::string first = "first";
        createDialog(kHandledDialog, nullptr, handlersProc<kTimerAndFace>, &first);
    }
    const Window dialog = findDialog(kHandledDialog.id);
    ASSERT_NE(dialog, nullptr);
    const std::string second = "second";
    // The dialog is already open, so openSingleDialog returns it without a create; "second" is
    // recorded only after endDialog, by the next open.
    EXPECT_EQ(openSingleDialog(kHandledDialog, nullptr, handlersProc<kTimerAndFace>, &second),
              dialog);
    endDialog(dialog);
    openSingleDialog(kHandledDialog, nullptr, handlersProc<kTimerAndFace>, &second);
    createDialog(kHandledDialog, nullptr, handlersProc<kTimerAndFace>);
    EXPECT_EQ(createdWith, (std::vector<std::string>{"first", "second", "none"}));
}

}  // namespace
