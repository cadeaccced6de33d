// Windows on the panel: stacking, visibility, painting from any thread, the recording
// against the rendered pixels, timers, the idle hook and the saved picture.

#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "tests/bmp_file.h"
#include "tests/panel_fixture.h"

namespace {

constexpr Rgb kRed{220, 0, 0};
constexpr Rgb kGreen{0, 200, 0};
constexpr Rgb kBlue{0, 0, 220};
constexpr Rgb kYellow{230, 230, 0};
constexpr Rgb kGrey{192, 192, 192};

// The point (150,150) lies inside all three windows: onTop spans 100..200, owner 50..250 and owned
// 140..170. The colour read there therefore names whichever window is topmost at that spot.
TEST_F(PanelTest, StackingKeepsAlwaysOnTopAndOwnedWindowsAbove) {
    const Point overlap{150, 150};
    const Window onTop =
        window("ON_TOP", rectXywh(100, 100, 100, 100), kBlue, nullptr, styleAlwaysOnTop);
    const Window owner = window("OWNER", rectXywh(50, 50, 200, 200), kRed);
    const Window owned = window("OWNED", rectXywh(140, 140, 30, 30), kGreen, nullptr, 0, owner);
    // Created later and raised, the owner still stays under the window on top and under
    // the window it owns.
    bringToFront(owner);
    processPending();
    // Blue here shows that the always-on-top window stays above the owner even after the owner was
    // raised later, and above the window it owns.
    EXPECT_EQ(panelPixel(overlap), kBlue);
    EXPECT_EQ(topWindowAt(overlap), onTop);
    // (60,60) is inside the owner only, so red shows that the owner itself is still drawn after
    // being raised.
    EXPECT_EQ(panelPixel({60, 60}), kRed);

    // With onTop hidden, green at the overlap shows that the owned window stayed above its raised
    // owner.
    showWindow(onTop, false);
    processPending();
    EXPECT_EQ(panelPixel(overlap), kGreen);
    EXPECT_EQ(topWindowAt(overlap), owned);

    // Once both covering windows are hidden, the owner's red shows through, yet allWindows still
    // counts all three.
    showWindow(owned, false);
    processPending();
    EXPECT_EQ(panelPixel(overlap), kRed);
    EXPECT_FALSE(isWindowVisible(owned));

    // allWindows lists from bottom to top and includes hidden windows. The hidden onTop is last
    // because its layer is highest, and the owner is first.
    const std::vector<Window> order = allWindows();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order.back(), onTop);
    EXPECT_EQ(order.front(), owner);
}

// The owner is created first and then covered by later. The dialog owned by the owner is created
// third and must still come out on top.
TEST_F(PanelTest, ANewWindowOwnedByALowerWindowComesOnTop) {
    const Window owner = window("LOW_OWNER", rectXywh(0, 0, 100, 100), kRed);
    const Window later = window("LATER", rectXywh(0, 0, 200, 200), kBlue);
    const Window dialog = window("DIALOG", rectXywh(20, 20, 50, 50), kGreen, nullptr, 0, owner);
    processPending();
    // (40,40) lies in all three rectangles: owner 0..100, later 0..200 and dialog 20..70.
    EXPECT_EQ(topWindowAt({40, 40}), dialog);
    EXPECT_EQ(panelPixel({40, 40}), kGreen);

    // Raising the owner keeps what it owns above it.
    bringToFront(owner);
    processPending();
    EXPECT_EQ(topWindowAt({40, 40}), dialog);
    // (90,90) lies in the owner and in later but outside the dialog, so the raise brought the
    // owner over later.
    EXPECT_EQ(topWindowAt({90, 90}), owner);
    // (150,150) lies only in later, so later is still shown there.
    EXPECT_EQ(topWindowAt({150, 150}), later);
}

TEST_F(PanelTest, ShowingAHiddenWindowRaisesItAndDestroyingTheOwnerTakesOwnedWindows) {
    const Window first = window("FIRST", rectXywh(0, 0, 100, 100), kRed);
    const Window second = window("SECOND", rectXywh(50, 50, 100, 100), kBlue);
    // Hiding and re-showing first must raise it over second. The point (75,75) lies in the overlap
    // of 0..100 and 50..150, where red wins.
    showWindow(first, false);
    showWindow(first, true);
    processPending();
    EXPECT_EQ(panelPixel({75, 75}), kRed);
    EXPECT_EQ(allWindows().back(), first);

    const Window owned =
        window("OWNED_BY_SECOND", rectXywh(60, 60, 10, 10), kGreen, nullptr, 0, second);
    const Window child =
        createControl(second, 7, ControlKind::pushButton, "B", rectXywh(0, 0, 20, 20));
    // Destroying second takes with it both the window it owns and its child control, while the
    // unrelated first remains.
    destroyWindow(second);
    EXPECT_FALSE(windowExists(second));
    EXPECT_FALSE(windowExists(owned));
    EXPECT_FALSE(windowExists(child));
    EXPECT_TRUE(windowExists(first));
}

// One window of every layer over the same spot, all owned by one main window as the
// screens are; however a screen window comes up, it stays in its layer.
Window layeredBox = nullptr;
// Set by work that runs inside the box's nested loop and read after messageBox returns.
bool boxStayedOnTop = false;

TEST_F(PanelTest, ShowingOrRaisingAScreenWindowNeverCoversAHigherLayer) {
    const Window main = window("MAIN", rectXywh(0, 0, 640, 480), kGrey);
    const Window screen = window("SCREEN", rectXywh(0, 0, 400, 400), kRed, nullptr, 0, main);
    const Window onTop =
        window("ON_TOP_SCREEN", rectXywh(0, 0, 400, 300), kBlue, nullptr, styleAlwaysOnTop, main);
    const Window overlay =
        window("OVERLAY", rectXywh(50, 50, 250, 250), kGreen, nullptr, styleOverlay, main);
    static constexpr DialogTemplate kDialog{7, "DIALOG", 60, 40, styleCaption, kYellow, {}};
    const Window dialog = createDialog(kDialog, screen, nullptr);
    // After the move, the checks expect (120,130) to fall on the dialog, which also lies inside
    // overlay, onTop and screen.
    moveWindow(dialog, 100, 100);

    // Three spots test the layers. (120,130) checks the dialog over the overlay. (60,60) checks
    // the overlay over onTop and screen. (350,200) lies outside the overlay (50..300) but inside
    // onTop (0..400 by 0..300), so it checks onTop over screen.
    const auto expectLayers = [&](const std::string& when) {
        processPending();
        EXPECT_EQ(topWindowAt({120, 130}), dialog) << when;
        EXPECT_EQ(topWindowAt({60, 60}), overlay) << when;
        EXPECT_EQ(panelPixel({60, 60}), kGreen) << when;
        EXPECT_EQ(topWindowAt({350, 200}), onTop) << when;
    };
    // Each way hides or raises a window and brings it back up. The layers are checked after every
    // way, for each of screen, onTop and main.
    const struct {
        const char* way;
        void (*bringUp)(Window);
    } ways[] = {
        {"shown",
         [](Window w) {
             showWindow(w, false);
             showWindow(w, true);
         }},
        {"shown from another thread",
         [](Window w) {
             showWindow(w, false);
             // The thread is joined before expectLayers, whose processPending is what applies the
             // show on the UI thread.
             std::thread([w] { showWindow(w, true); }).join();
         }},
        {"brought to front", bringToFront},
    };
    for (const auto& way : ways)
        for (Window w : {screen, onTop, main}) {
            way.bringUp(w);
            expectLayers(std::string(windowClassName(w)) + " " + way.way);
        }
    // A later screen window covering the whole 640x480 area must still land below the overlay,
    // onTop and the dialog.
    window("LATER_SCREEN", rectXywh(0, 0, 640, 480), kRed, nullptr, 0, main);
    expectLayers("a screen window created later");

    // A message box lies over every layer, the dialog's included.
    layeredBox = nullptr;
    boxStayedOnTop = false;
    // This posted work runs inside messageBox's nested loop, where the newest window
    // (allWindows().back()) is the box. It raises every other window, checks that the box keeps
    // its class and its centre, then answers so that messageBox can return.
    postToUiThread([] {
        processPending();
        layeredBox = allWindows().back();
        for (Window w : allWindows())
            if (w != layeredBox) bringToFront(w);
        processPending();
        boxStayedOnTop = std::string(windowClassName(layeredBox)) == "MessageBox" &&
                         topWindowAt(centreOf(layeredBox)) == layeredBox;
        answerMessageBox(MbResult::ok);
    });
    messageBox(screen, "Over everything.", "BOX", MbButtons::ok, MbIcon::none);
    EXPECT_TRUE(boxStayedOnTop);
}

TEST_F(PanelTest, EachWindowKeepsItsOwnDataAndAHandleOfAGoneWindowNamesNothing) {
    int firstState = 1, secondState = 2;
    const Window first = window("EDITOR", rectXywh(0, 0, 100, 100), kRed);
    const Window second = window("EDITOR", rectXywh(100, 0, 100, 100), kBlue);
    // A window starts with no data.
    EXPECT_EQ(windowData(first), nullptr);
    setWindowData(first, &firstState);
    setWindowData(second, &secondState);
    EXPECT_EQ(windowData(first), &firstState);
    EXPECT_EQ(windowData(second), &secondState);

    destroyWindow(first);
    processPending();  // the memory of the window is free now
    // Later windows, which may take that memory, never answer to the old handle.
    std::vector<Window> later;
    // Forty new windows are each compared with the old handle, so that a reused slot would show up
    // as an equal handle.
    for (int i = 0; i < 40; ++i) {
        later.push_back(window("LATER", rectXywh(0, 0, 100, 100), kGreen));
        EXPECT_NE(later.back(), first);
    }
    EXPECT_FALSE(windowExists(first));
    EXPECT_EQ(windowData(first), nullptr);
    EXPECT_STREQ(windowClassName(first), "");
    // These calls on the stale handle must reach none of the later windows. The loop below checks
    // that all of them are still visible and still titled LATER.
    showWindow(first, false);
    setWindowText(first, "stale");
    destroyWindow(first);
    for (Window w : later) {
        EXPECT_TRUE(isWindowVisible(w));
        EXPECT_EQ(windowText(w), "LATER");
    }
    // The other window's data survives the destroy and the forty creations.
    EXPECT_EQ(windowData(second), &secondState);
}

// Data a window owns: counts its deletions and what the procedure read of it at destroy.
int ownedDeleted = 0;
int readAtDestroy = 0;
// Its destructor counts deletions, which shows how often the window's data was freed.
struct OwnedState {
    int value = 0;
    explicit OwnedState(int v) : value(v) {}
    ~OwnedState() { ++ownedDeleted; }
};
// On destroy the data is still attached, so the value read here proves the data outlives the
// destroy message.
intptr_t ownedDataProc(Window window, Msg msg, const MsgArg&) {
    if (msg == Msg::destroy)
        if (const OwnedState* s = windowDataOf<OwnedState>(window)) readAtDestroy = s->value;
    return 0;
}

TEST_F(PanelTest, DataAWindowOwnsIsReadableAtDestroyAndDeletedOnceAfterIt) {
    ownedDeleted = readAtDestroy = 0;
    const Window w = window("OWNER", rectXywh(0, 0, 100, 100), kRed, ownedDataProc);
    // makeWindowData constructs the object, attaches it to the window and returns it. The second
    // call replaces the first object, which is then deleted, so the counter goes to 1.
    ASSERT_NE(makeWindowData<OwnedState>(w, 1), nullptr);
    OwnedState* second = makeWindowData<OwnedState>(w, 2);
    EXPECT_EQ(ownedDeleted, 1) << "replaced data is deleted";
    EXPECT_EQ(windowDataOf<OwnedState>(w), second);

    // destroyWindow delivers destroy with the data readable (value 2) and then deletes it once,
    // which brings the counter from 1 to 2.
    destroyWindow(w);
    EXPECT_EQ(readAtDestroy, 2);
    EXPECT_EQ(ownedDeleted, 2);
    EXPECT_EQ(windowData(w), nullptr);

    // Data for a window that is gone is not kept.
    EXPECT_EQ(makeWindowData<OwnedState>(w, 3), nullptr);
    // For a window that is gone, the object is still constructed but is deleted at once and null
    // is returned, so the counter reaches 3.
    EXPECT_EQ(ownedDeleted, 3);
}

TEST_F(PanelTest, ATimerWithoutAWindowCallsItsFunctionUntilStopped) {
    int calls[2] = {0, 0};
    // The callback gets back the context pointer given to startTimer, here the counter to
    // increase.
    const auto count = [](void* c) { ++*static_cast<int*>(c); };
    const int id = startTimer(250, count, &calls[0]);
    const int other = startTimer(100, count, &calls[1]);
    ASSERT_NE(id, 0);
    EXPECT_NE(other, id);
    EXPECT_EQ(timerInterval(nullptr, id), 250);
    // With manual timers a call runs only when fireTimer fires it. The fire after stopTimer does
    // nothing, so calls[0] stays at 2.
    fireTimer(nullptr, id);
    fireTimer(nullptr, id);
    fireTimer(nullptr, other);
    stopTimer(id);
    fireTimer(nullptr, id);
    EXPECT_EQ(calls[0], 2);
    EXPECT_EQ(calls[1], 1);
    EXPECT_FALSE(hasTimer(nullptr, id));
    EXPECT_TRUE(hasTimer(nullptr, other));

    int offThread = -1;
    // startTimer off the UI thread starts nothing and answers 0.
    std::thread([&] { offThread = startTimer(100, count, &calls[0]); }).join();
    EXPECT_EQ(offThread, 0);
}

// What the link thread posts: a handle, ids and a value, copied whole at posting.
struct PostedChange {
    Window window;
    int id;
    uint8_t region;
    double value;
};
std::vector<PostedChange> postedChanges;

// One hundred posts from a single thread must arrive in posting order, each with its own payload.
// Post i carries id 36864+i, region i and value i*0.5; for example, i=3 gives 36867, 3 and 1.5.
TEST_F(PanelTest, PostedWorkCarriesItsPayloadFromAnotherThreadInOrder) {
    const Window w = window("POSTED_TO", rectXywh(0, 0, 10, 10), kGrey);
    postedChanges.clear();
    std::thread([w] {
        for (int i = 0; i < 100; ++i) {
            const PostedChange change{w, 36864 + i, static_cast<uint8_t>(i), i * 0.5};
            postToUiThread([](const PostedChange& c) { postedChanges.push_back(c); }, change);
        }
    }).join();
    // The joined thread has posted everything, but none of it has run yet.
    EXPECT_TRUE(postedChanges.empty());  // nothing runs until the loop does
    processPending();
    ASSERT_EQ(postedChanges.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(postedChanges[i].window, w);
        EXPECT_EQ(postedChanges[i].id, 36864 + i);
        EXPECT_EQ(postedChanges[i].region, i);
        EXPECT_EQ(postedChanges[i].value, i * 0.5);
    }
}

// Paints fill the whole client area with a colour that changes at every paint.
int paintSerial = 0;
// ANDed at each paint, so it stays true only if every paint ran on the UI thread.
bool paintedOnUiThread = true;
// The red channel is paintSerial*40 kept in a uint8_t, so it wraps: serial 7 gives 280, which is
// stored as 24.
intptr_t countingPaint(Window, Msg msg, const MsgArg& arg) {
    if (msg != Msg::paint) return 0;
    paintedOnUiThread = paintedOnUiThread && onUiThread();
    ++paintSerial;
    arg.painter->fillRect({0, 0, arg.painter->width(), arg.painter->height()},
                          Rgb{static_cast<uint8_t>(paintSerial * 40), 0, 0});
    return 1;
}

TEST_F(PanelTest, InvalidationsFromAnotherThreadGiveOnePaintOfTheirAreaOnTheUiThread) {
    const Window w = window("COUNTED", rectXywh(0, 0, 200, 100), kGrey, countingPaint);
    processPending();
    const int before = paintCount(w);
    // (180,90) lies outside both invalidated rectangles, so its pixel must not change.
    const Rgb untouched = panelPixel({180, 90});
    paintedOnUiThread = true;

    std::thread other([w] {
        // Both rectangles are given as left, top, right, bottom, so (15,15) lies in a and (45,15)
        // lies in b.
        const Rect a{10, 10, 20, 20};
        const Rect b{40, 10, 50, 20};
        // Three invalidations of two areas, one asking for an erase and one repeating a, must
        // merge into exactly one paint.
        invalidate(w, &a, true);
        invalidate(w, &b, false);
        invalidate(w, &a, false);
    });
    other.join();
    EXPECT_EQ(paintCount(w), before);  // nothing happens until the loop runs
    processPending();

    EXPECT_EQ(paintCount(w), before + 1);
    EXPECT_TRUE(paintedOnUiThread);
    // Both areas must show the colour of that single final paint.
    const Rgb now{static_cast<uint8_t>(paintSerial * 40), 0, 0};
    EXPECT_EQ(panelPixel({15, 15}), now);
    EXPECT_EQ(panelPixel({45, 15}), now);
    EXPECT_EQ(panelPixel({180, 90}), untouched);  // outside the invalidated area
}

// Every window and child paints once more; from another thread the request waits for the
// user-interface thread.
TEST_F(PanelTest, EveryWindowRepaintsWhenAllAreInvalidated) {
    const Window top = window("TOP", rectXywh(0, 0, 200, 100), kGrey, countingPaint);
    // The child uses the TOP class, so it paints through countingPaint and its paints are counted
    // like the others.
    const Window child =
        createWindow("TOP", "child", rectXywh(10, 10, 50, 30), styleChild | styleVisible, top);
    const Window other = window("OTHER", rectXywh(0, 200, 50, 30), kGrey, countingPaint);
    processPending();
    const int before[] = {paintCount(top), paintCount(child), paintCount(other)};

    // Run off the UI thread, the request only queues; the paint counts stay put until
    // processPending.
    std::thread thread([] { invalidateEveryWindow(); });
    thread.join();
    EXPECT_EQ(paintCount(top), before[0]);
    processPending();
    EXPECT_EQ(paintCount(top), before[0] + 1);
    EXPECT_EQ(paintCount(child), before[1] + 1);
    EXPECT_EQ(paintCount(other), before[2] + 1);
}

// A global because drawingPaint is a captureless procedure with no other way to reach the picture.
Picture quadrants = nullptr;
// Quadrant q sits at x (q%2)*4 and y (q/2)*4. For example, q=2 is blue at (0,4).
constexpr Rgb kQuadrant[4] = {kRed, kGreen, kBlue, kYellow};

// Draws four operations in a fixed order; the recording test expects exactly this sequence.
intptr_t drawingPaint(Window, Msg msg, const MsgArg& arg) {
    if (msg != Msg::paint) return 0;
    Painter& p = *arg.painter;
    p.fillRect({10, 10, 50, 30}, kRed);
    p.text("HELLO", {60, 10, 160, 40}, Font{20, 700}, Rgb{0, 0, 0}, alignLeft | alignVCenter);
    p.picture(quadrants, {10, 50});
    p.setPen(1, kBlue);
    p.line({10, 90}, {30, 90});
    return 1;
}

TEST_F(PanelTest, RecordingAgreesWithTheRenderedPixels) {
    quadrants = createPicture(
        8, 8,
        [](Painter& p, void*) {
            for (int q = 0; q < 4; ++q)
                p.fillRect(rectXywh((q % 2) * 4, (q / 2) * 4, 4, 4), kQuadrant[q]);
        },
        nullptr);
    const Window w = window("DRAWN", rectXywh(100, 100, 200, 120), kGrey, drawingPaint,
                            styleCaption | styleSunkenEdge);
    processPending();

    const std::vector<DrawOp>& ops = lastPaint(w);
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].kind, DrawOp::Kind::fill);
    EXPECT_EQ(ops[0].colour, kRed);
    EXPECT_EQ(ops[1].kind, DrawOp::Kind::text);
    EXPECT_EQ(ops[1].font, (Font{20, 700}));
    EXPECT_EQ(ops[2].kind, DrawOp::Kind::picture);
    // The picture operation is recorded at its drawn position with the picture's own 8x8 size.
    EXPECT_EQ(ops[2].rect, rectXywh(10, 50, 8, 8));
    EXPECT_EQ(ops[2].text, "drawn picture");
    EXPECT_EQ(ops[3].kind, DrawOp::Kind::line);
    EXPECT_EQ(paintedTexts(w), std::vector<std::string>{"HELLO"});

    // (30,20) is inside the fill rectangle 10..50 by 10..30, and (9,20) lies just left of it on
    // the background.
    EXPECT_EQ(panelPixel(onPanel(w, {30, 20})), kRed);
    EXPECT_EQ(panelPixel(onPanel(w, {9, 20})), kGrey);
    // The glyph pixels depend on font rendering, so the text rectangle is only scanned for any
    // pixel that is not background.
    bool inked = false;
    for (int y = 10; y < 40; ++y)
        for (int x = 60; x < 160; ++x)
            inked = inked || panelPixel(onPanel(w, {x, y})) != kGrey;
    EXPECT_TRUE(inked);
    // Checks two opposite corners of each 4x4 quadrant. For q=3 they are (14,54) and (17,57), both
    // yellow.
    for (int q = 0; q < 4; ++q)
        for (Point at : {Point{0, 0}, Point{3, 3}}) {
            const Point p{10 + (q % 2) * 4 + at.x, 50 + (q / 2) * 4 + at.y};
            EXPECT_EQ(panelPixel(onPanel(w, p)), kQuadrant[q]) << "quadrant " << q;
        }
    // A one-pixel line leaves out its end point.
    EXPECT_EQ(panelPixel(onPanel(w, {29, 90})), kBlue);
    // (30,90) is the line's end point, so it keeps the background colour.
    EXPECT_EQ(panelPixel(onPanel(w, {30, 90})), kGrey);
    releasePicture(quadrants);
}

// A global so that the captureless paint lambda below can reach it.
Picture bmp = nullptr;

std::vector<uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST_F(PanelTest, ABmpFileLoadsWithItsNameAndIsCopiedPixelForPixel) {
    // Indexed [y][x] with row 0 on top, as the generator lambda reads it.
    const Rgb pixels[2][2] = {{kRed, kGreen}, {kBlue, kYellow}};
    bmp = decodeBmp(bytesOf(bmpFile(2, 2, 24, [&](int x, int y) { return pixels[y][x]; })),
                    "tiny.bmp");
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(pictureSize(bmp), (Point{2, 2}));
    EXPECT_EQ(pictureName(bmp), "tiny.bmp");
    const Window w = window("BMP_SHOWN", rectXywh(0, 0, 20, 20), kGrey,
                            [](Window, Msg msg, const MsgArg& arg) -> intptr_t {
                                if (msg == Msg::paint) arg.painter->picture(bmp, {5, 5});
                                return 1;
                            });
    processPending();
    // The picture is drawn at (5,5), so pixel (x,y) of the picture lands at client (5+x,5+y).
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(panelPixel(onPanel(w, {5 + x, 5 + y})), pixels[y][x]);
    releasePicture(bmp);
}

TEST_F(PanelTest, OnlyBmpPicturesWithinTheBoundDecode) {
    auto grey = [](int, int) { return kGrey; };
    // The largest allowed size, at one bit per pixel so the file stays small.
    const std::string largest = bmpFile(kBmpMaxSize.x, kBmpMaxSize.y, 1, grey);
    std::string padded = bmpFile(2, 2, 24, grey);
    // Padding a valid 2x2 picture to one byte over kBmpMaxFileBytes must fail on the file size
    // alone.
    padded.resize(kBmpMaxFileBytes + 1, '\0');  // a valid picture in too large a file
    // Real PNG bytes come from saving the panel. The process id in the name keeps parallel runs
    // apart.
    const std::string png =
        (std::filesystem::temp_directory_path() / ("panel-" + std::to_string(getpid()) + ".png"))
            .string();
    ASSERT_TRUE(savePanelPng(png));
    std::ifstream in(png, std::ios::binary);
    const std::string pngBytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(png);
    const struct {
        const char* what;
        std::string bytes;
        bool decodes;
    } cases[] = {
        {"largest", largest, true},
        {"one column more", bmpFile(kBmpMaxSize.x + 1, 1, 1, grey), false},
        {"one row more", bmpFile(1, kBmpMaxSize.y + 1, 1, grey), false},
        {"file too large", padded, false},
        {"a PNG", pngBytes, false},
        {"cut short", largest.substr(0, 40), false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        const Picture p = decodeBmp(bytesOf(c.bytes), c.what);
        EXPECT_EQ(p != nullptr, c.decodes) << c.what;
        releasePicture(p);
    }
}

TEST_F(PanelTest, AManualTimerReachesItsWindowOnlyWhenFired) {
    const Window w = window("TIMED", rectXywh(0, 0, 10, 10), kGrey, recordingProc);
    // A manual timer is registered with its interval but delivers nothing until fireTimer.
    setTimer(w, 36865, 175);
    EXPECT_TRUE(hasTimer(w, 36865));
    EXPECT_EQ(timerInterval(w, 36865), 175);
    processPending();
    EXPECT_TRUE(deliveredOf(Msg::timer).empty());

    fireTimer(w, 36865);
    ASSERT_EQ(deliveredOf(Msg::timer).size(), 1u);
    EXPECT_EQ(deliveredOf(Msg::timer)[0].id, 36865);

    killTimer(w, 36865);
    EXPECT_FALSE(hasTimer(w, 36865));
    // Once the timer is killed, its interval reads as 0.
    EXPECT_EQ(timerInterval(w, 36865), 0);
}

// The idle hook notes what the window had received when it ran.
std::vector<std::string> hookSaw;
std::string lastEvent;

TEST_F(PanelTest, TheIdleHookRunsAfterEveryDeliveredMessage) {
    registerWindowClass({"HOOKED",
                         [](Window, Msg msg, const MsgArg& arg) -> intptr_t {
                             if (msg == Msg::timer) lastEvent = "timer";
                             if (msg == Msg::command)
                                 lastEvent = "command " + std::to_string(arg.id);
                             return 1;
                         },
                         kGrey});
    const Window w = createWindow("HOOKED", "", rectXywh(0, 0, 100, 100), styleVisible, nullptr);
    createControl(w, 5, ControlKind::pushButton, "GO", rectXywh(10, 10, 40, 20));
    // The hook copies lastEvent at each run, so its last entry shows what had been handled before
    // it last ran.
    setIdleHook([] { hookSaw.push_back(lastEvent); });
    hookSaw.clear();

    const struct {
        const char* what;
        std::function<void()> deliver;
    } cases[] = {
        {"timer", [w] { fireTimer(w, 1); }},
        {"command 5", [w] { pressControl(w, 5); }},
        {"posted", [] { postToUiThread([] { lastEvent = "posted"; }); }},
    };
    for (const auto& c : cases) {
        // Both are cleared before each case, so a value left over from an earlier case cannot
        // pass.
        lastEvent.clear();
        hookSaw.clear();
        c.deliver();
        processPending();
        ASSERT_FALSE(hookSaw.empty()) << c.what;
        EXPECT_EQ(hookSaw.back(), c.what);
    }
}

// The width and height in a PNG file's header; 0 x 0 when it is no PNG.
Point pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // In the PNG signature, bytes 1..3 read "PNG". A file shorter than 24 bytes fails in.good()
    // and gives 0 x 0.
    if (!in.good() || std::string(reinterpret_cast<char*>(header + 1), 3) != "PNG") return {};
    // Reads four bytes big-endian. Bytes 16..19 and 20..23 are the IHDR width and height; for
    // example, 00 00 02 80 gives 640.
    const auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {be32(16), be32(20)};
}

TEST_F(PanelTest, SavedPanelAndPicturesArePngsOfTheirSize) {
    window("SAVED", rectXywh(0, 0, 100, 100), kRed);
    processPending();
    const std::string path = ::testing::TempDir() + "panel-test.png";
    ASSERT_TRUE(savePanelPng(path));
    // A saved panel has the whole panel's size, whatever windows are on it.
    EXPECT_EQ(pngSize(path), (Point{kPanelWidth, kPanelHeight}));

    const Picture picture = createPicture(
        30, 20,
        [](Painter& p, void*) {
            p.fillRect({0, 0, 30, 20}, kRed);
        },
        nullptr);
    ASSERT_TRUE(savePicturePng(picture, path));
    releasePicture(picture);
    EXPECT_EQ(pngSize(path), (Point{30, 20}));
    std::string problem;
    // A null picture is refused, and the reason is written into problem.
    EXPECT_FALSE(savePicturePng(nullptr, path, &problem));
    EXPECT_EQ(problem, "has no picture to write");
    std::remove(path.c_str());
}

// Only a regular file is replaced; a FIFO (whose open would wait for a reader) or a folder
// is refused at once and left as it is.
TEST_F(PanelTest, APanelPngIsNeverWrittenIntoAnythingButARegularFile) {
    // A folder per process, cleared first so that a leftover from an earlier run cannot change the
    // result.
    const std::filesystem::path dir =
        ::testing::TempDir() + "panel-png-" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder.png");
    // A FIFO named like a PNG; the refusal must come without waiting for a reader.
    ASSERT_EQ(mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    for (const char* name : {"fifo.png", "folder.png"}) {
        std::string problem;
        EXPECT_FALSE(savePanelPng((dir / name).string(), &problem)) << name;
        EXPECT_EQ(problem, "is not a regular file") << name;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo.png"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.png"));
    std::string problem;
    // A path whose parent folder is missing gives a different reason from the non-regular files
    // above.
    EXPECT_FALSE(savePanelPng((dir / "missing" / "panel.png").string(), &problem));
    EXPECT_EQ(problem, "cannot be written");
    // Only the FIFO and the folder remain, so the failed writes left no extra file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              2);  // no temporary file left behind
    std::filesystem::remove_all(dir);
}

// refusedQtChoice gets the command line plus the platform and plugin environment values. It
// answers "" when all are allowed, or else a text naming the refused choice.
TEST(QtChoices, OnlyThePanelsPlatformsAndLocalInputPluginsAreAllowed) {
    const struct {
        std::vector<std::string> args;
        const char* platformEnvironment;
        const char* pluginsEnvironment;
        const char* refused;  // the name in the refusal, "" when allowed
    } cases[] = {
        {{"-platform", "vnc"}, nullptr, nullptr, "vnc"},
        {{"-platform", "VNC:size=640x480"}, "offscreen", nullptr, "vnc"},
        {{"-platform", ":vnc:port=5996"}, nullptr, nullptr, "vnc"},  // empty parts passed over
        {{"--platform", "webgl"}, nullptr, nullptr, "webgl"},
        {{"-platform", "directfb"}, nullptr, nullptr, "directfb"},  // not a panel platform
        {{"-platform", "offscreen", "-platform", "vnc"}, nullptr, nullptr, "vnc"},  // last counts
        {{}, "xcb;vnc", nullptr, "vnc"},                                            // tried in turn
        {{"-platform", "offscreen"}, "vnc", nullptr, ""},  // the command line wins
        {{"-platform", "linuxfb:fb=/dev/fb0"}, nullptr, nullptr, ""},
        {{"-platform", "Wayland"}, "xcb", nullptr, ""},
        {{}, "eglfs;minimal", nullptr, ""},
        {{"--port", "vnc"}, "wayland", nullptr, ""},
        {{"-platform"}, nullptr, nullptr, ""},
        {{"-plugin", "tuiotouch"}, nullptr, nullptr, "tuiotouch"},
        {{"--plugin", "TuioTouch:udp=3333"}, nullptr, "evdevtouch", "tuiotouch"},
        {{}, nullptr, "evdevtouch,tuiotouch", "tuiotouch"},
        {{"-plugin", "evdevmouse"}, nullptr, "evdevtouch:/dev/input/event0,libinput,", ""},
    };
    for (const auto& c : cases) {
        // argv starts with a program name, since argc counts it as the first argument.
        std::vector<char*> argv{const_cast<char*>("dryer-display")};
        for (const std::string& a : c.args)
            argv.push_back(const_cast<char*>(a.c_str()));
        const std::string refused = refusedQtChoice(static_cast<int>(argv.size()), argv.data(),
                                                    c.platformEnvironment, c.pluginsEnvironment);
        const std::string context = ::testing::PrintToString(c.args) + " " +
                                    (c.platformEnvironment ? c.platformEnvironment : "") + " " +
                                    (c.pluginsEnvironment ? c.pluginsEnvironment : "");
        // An empty expected name means the choice must be allowed, so the answer must be exactly
        // "".
        if (*c.refused)
            EXPECT_NE(refused.find("\"" + std::string(c.refused) + "\" is refused"),
                      std::string::npos)
                << context << ": " << refused;
        else
            EXPECT_EQ(refused, "") << context;
    }
}

// The panel runs Qt's own event loop, not GLib's, and the programs it starts get the
// environment it was given.
TEST(QtChoices, ThePanelRunsQtsOwnEventLoop) {
    // An event dispatcher exists here because main started the panel before the tests ran.
    const QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
    ASSERT_NE(loop, nullptr);
    const std::string kind = loop->metaObject()->className();
    // The dispatcher's class name must not contain "Glib".
    EXPECT_EQ(kind.find("Glib"), std::string::npos) << kind;
    // The panel gets Qt's own loop without setting QT_NO_GLIB in the environment.
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_NO_GLIB"));
}

}  // namespace
