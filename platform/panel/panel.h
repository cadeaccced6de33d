#pragma once
// The panel: one 640 x 480 surface on which every window, control, dialog and message box
// of the display lives. Screens reach it only through this procedural interface: window
// classes with a procedure, windows at pixel rectangles, messages, timers and invalidation.
// No Qt type crosses this boundary.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

constexpr int kPanelWidth = 640;
constexpr int kPanelHeight = 480;

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

struct Point {
    int x = 0, y = 0;
    friend bool operator==(Point, Point) = default;
};

// Left/top inclusive, right/bottom exclusive, as (x1, y1)-(x2, y2) in the screens' texts.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};
constexpr Rect rectXywh(int x, int y, int w, int h) {
    return {x, y, x + w, y + h};
}

// A window, control or dialog on the panel; nullptr is "no window". A handle names one
// window for good: once that window is gone no later window answers to it, so a handle
// kept too long finds nothing instead of another window.
struct WindowHandle;
using Window = WindowHandle*;

enum class Msg : uint8_t {
    create,    // after the window exists; for dialogs after the controls exist
    destroy,   // before the window goes away
    paint,     // arg.painter draws the client area off-screen; copied in one step after
    command,   // arg.id: control or command id; arg.code: a Notification
    drawItem,  // owner-drawn control: arg.id, arg.painter on the control, arg.pressed
    timer,     // arg.id: timer id
    hScroll,   // scroll bar: arg.code (ScrollCode), arg.pos (thumb), arg.id (bar id)
    vScroll,
    buttonDown,  // arg.point in client coordinates
    buttonUp,
};

// What a control's Msg::command says happened (arg.code).
enum Notification : int {
    notifyClicked = 0,           // a button or indicator was pressed and released over it
    notifySelectionChanged = 1,  // a tap changed a list's selected row
    notifyDoubleClicked = 2,     // a list row was tapped twice quickly (lists do not send it yet)
};

enum class ScrollCode : uint8_t { lineUp, lineDown, pageUp, pageDown, thumbPosition, endScroll };

class Painter;

struct MsgArg {
    int id = 0;
    int code = 0;
    int pos = 0;
    Point point;
    Painter* painter = nullptr;
    bool pressed = false;
    // Msg::create of a dialog: what its opener handed to createDialog (may be null).
    const void* param = nullptr;
};

// The procedure of a window class or dialog. Returns nonzero when it handled the message.
using WindowProc = intptr_t (*)(Window window, Msg msg, const MsgArg& arg);

// --- Window classes and windows ---------------------------------------------------------

enum WindowStyle : uint32_t {
    styleNone = 0,
    styleCaption = 1u << 0,      // caption bar with the window text
    styleSunkenEdge = 1u << 1,   // sunken double edge around the client area
    styleAlwaysOnTop = 1u << 2,  // stays above windows without it
    styleModalFrame = 1u << 3,   // thick dialog-style frame
    styleChild = 1u << 4,        // a child: position relative to the parent's client area
    styleVisible = 1u << 5,
    styleOverlay = 1u << 6,  // lies over every screen window, under dialogs (warning window)
};

struct WindowClass {
    const char* name;
    WindowProc proc;
    Rgb background;
};

// Registers or replaces a class by name.
void registerWindowClass(const WindowClass& windowClass);

// Creates a window of a registered class. `rect` is in panel pixels for top-level windows
// and in the parent's client coordinates for children. Top-level windows lie in fixed
// layers, bottom to top: screen windows, always-on-top screen windows, overlays, dialogs,
// message boxes; an owned window lies in its owner's layer or its own, whichever is
// higher, and above its owner. Showing or raising a window moves it only within its layer.
// Msg::create comes before the window is shown. Returns nullptr when the class is unknown.
// Destroying a window destroys the windows it owns and its children too.
Window createWindow(const char* className, const std::string& text, Rect rect, uint32_t style,
                    Window ownerOrParent);
void destroyWindow(Window window);
bool windowExists(Window window);

// The program's data of one window (nullptr until set): each open dialog of a kind keeps
// its own state here. setWindowData leaves the data to its owner; data given with
// makeWindowData belongs to the window and is deleted once the window and its children have
// handled Msg::destroy (or when other data is set), so a procedure still reads it there.
void setWindowData(Window window, void* data);
void* windowData(Window window);
bool setOwnedWindowData(Window window, std::shared_ptr<void> data);  // false: no such window

// Makes the window's own data; nullptr when the window does not exist.
template <class T, class... Args>
T* makeWindowData(Window window, Args&&... args) {
    auto data = std::make_shared<T>(std::forward<Args>(args)...);
    T* made = data.get();
    return setOwnedWindowData(window, std::move(data)) ? made : nullptr;
}
template <class T>
T* windowDataOf(Window window) {
    return static_cast<T*>(windowData(window));
}

// Any thread (from another thread it is posted). Showing a hidden top-level window brings
// it to the front of its layer and repaints it.
void showWindow(Window window, bool show);
bool isWindowVisible(Window window);           // false for a window that does not exist
void moveWindow(Window window, int x, int y);  // keeps size and stacking order
void bringToFront(Window window);
Rect windowRect(Window window);     // panel pixels, frame included
Rect clientRect(Window window);     // client coordinates: (0,0)-(w,h)
Point clientOrigin(Window window);  // panel position of the client area's top-left
std::string windowText(Window window);
void setWindowText(Window window, const std::string& text);
const char* windowClassName(Window window);
// First window of the class with that text (empty text: any), or nullptr. Children count
// too; built-in controls have the classes "Button", "Static", "Edit", "ListBox",
// "ListView", "ProgressBar" and "Scrollbar", dialogs "Dialog", message boxes "MessageBox".
Window findWindow(const char* className, const std::string& text);
Window windowParent(Window window);  // parent of a child, owner of a top-level window

// Invalidates the whole client area (rect nullptr) or a rectangle of it; the window gets
// one paint message. `erase` fills the rectangle with the class background first. Any
// thread: from another thread the request is posted to the user-interface thread, which
// paints it at once, or with the next tick of a timer of kFramePeriodMs or less when one
// runs (an animation), so that a change from the link and the animation's next frame are
// painted and shown together, without waking the loop for each. On a screen, every change
// is shown with that next tick too (the screen is flushed once a frame); what a touch
// changes is shown at once.
void invalidate(Window window, const Rect* rect = nullptr, bool erase = false);
constexpr int kFramePeriodMs = 100;
// A window whose repaint, of the whole or of a part, draws only where its paint differs from
// the one it shows (a picture whose fans turn ten times a second, its values unchanged): the
// paint runs as always, its operations are compared with the shown ones, and only the pixels
// of those that changed are drawn again. The window's pixels are the same as with a full
// repaint. Its paint must draw only through the Painter (which every paint does).
void setPaintChangesOnly(Window window, bool on);
// Draws every text of the window in grey (Painter::greyTexts) while `on`: its values are out
// of date. Repaints the window when the setting changes. User-interface thread.
void setStaleTexts(Window window, bool on);
// Invalidates every window, control and dialog with erasing: for a change that they all
// show, such as the units of measure. Any thread, as invalidate.
void invalidateEveryWindow();

// Runs the window's procedure now and returns its result.
intptr_t sendCommand(Window window, int id, int code = 0);
intptr_t sendMessage(Window window, Msg msg, const MsgArg& arg);

// --- Controls of screen windows and dialogs (created with createControl, dialog.h) ---------

Window controlById(Window parent, int id);  // a child control by its id, or nullptr
int controlId(Window control);
// Whether the button shows pressed now: held down with the finger over it.
bool isButtonPushed(Window parent, int id);

// --- Timers ---------------------------------------------------------------------------------

// Periodic timer: the window's procedure gets Msg::timer with the id.
void setTimer(Window window, int id, int milliseconds);
void killTimer(Window window, int id);
// A periodic timer without a window: `fn(context)` runs on the user-interface thread every
// `milliseconds`. Returns its id, or 0 when called off the user-interface thread.
int startTimer(int milliseconds, void (*fn)(void*), void* context);
void stopTimer(int id);

// --- Message loop ---------------------------------------------------------------------------

// Work posted to the user-interface thread from any thread: runs after the current
// message. A payload is copied when the work is posted, so it must be a small plain value
// (window handles, ids, numbers); a window named in it may be gone when the work runs.
constexpr size_t kPostedPayloadBytes = 32;
struct PostedWork {
    void (*run)(const PostedWork& work);  // calls `fn` with the payload
    void (*fn)();                         // the poster's function, stored in a common type
    alignas(std::max_align_t) unsigned char payload[kPostedPayloadBytes];
};
void postWork(const PostedWork& work);

void postToUiThread(void (*fn)());

template <typename T>
void postToUiThread(void (*fn)(const std::type_identity_t<T>&), const T& payload) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= kPostedPayloadBytes &&
                  alignof(T) <= alignof(std::max_align_t));
    PostedWork work{};
    work.fn = reinterpret_cast<void (*)()>(fn);
    work.run = [](const PostedWork& w) {
        reinterpret_cast<void (*)(const T&)>(w.fn)(
            *std::launder(reinterpret_cast<const T*>(w.payload)));
    };
    std::memcpy(work.payload, &payload, sizeof(T));
    postWork(work);
}
// Called after every message the loop handles (the deferred requests of the shell).
void setIdleHook(void (*fn)());
// Runs the loop until postQuit; returns the quit code.
int runMessageLoop();
void postQuit(int code);
// SIGTERM and SIGINT end the loop with code 0, so that the program stops the way it does
// when asked to (a service being stopped), instead of dying where it stands.
bool quitOnTerminationSignals();
bool onUiThread();
// Whether the panel is a window on a desktop (X11, Wayland), where another program's window
// may open beside it. False on a panel's own screen (framebuffer, KMS) and offscreen: there
// the display is all the operator may reach.
bool panelOnDesktop();
