#pragma once
// Internal state of the panel, shared by the platform's own files only. Screens never
// include this header: it carries Qt types.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/panel/dialog.h"
#include "platform/panel/painter.h"
#include "platform/panel/panel.h"

class QPainter;
class QWidget;

namespace panel {

enum class Role : uint8_t { window, dialog, control, messageBox };

struct ListColumn {
    std::string title;
    int width = 0;
};

// Which part of a scroll bar a finger is on.
enum class BarPart : uint8_t { none, lineUp, lineDown, pageUp, pageDown, thumb };

// Pointer state of a scroll bar (a control, or the one built into a list).
struct BarDrag {
    BarPart part = BarPart::none;
    Point start;     // where the finger went down, control coordinates
    int offset = 0;  // thumb displacement along the bar while dragging, pixels
};

// What a built-in control keeps beyond the window fields.
struct ControlState {
    ControlKind kind = ControlKind::pushButton;
    bool border = false;
    bool centred = false;
    bool checked = false;
    std::vector<std::string> rows;                // list box
    std::vector<ListColumn> columns;              // list view
    std::vector<std::vector<std::string>> cells;  // list view rows
    int selected = -1;
    int topRow = 0;                    // first visible row of a list
    int scrollX = 0;                   // horizontal offset of a list view, pixels
    int low = 0, high = 100, pos = 0;  // progress bar
    ScrollInfo scroll;                 // scroll bar control
    BarDrag bar;                       // scroll bar control or a list's own bars
    bool listHorizontal = false;       // the finger is on a list view's horizontal bar
    QImage picture;                    // picture control
};

}  // namespace panel

struct PanelWindow {
    std::string className;
    WindowProc proc = nullptr;
    Rgb background;
    std::string text;
    Rect rect;  // panel pixels for top-level windows, parent client pixels for children
    uint32_t style = 0;
    panel::Role role = panel::Role::window;
    bool visible = false;
    bool enabled = true;
    bool ownerDrawn = false;
    bool held = false;                   // a finger went down on the control and has not lifted
    bool pressed = false;                // held with the finger over it: the pressed face shows
    bool destroying = false;             // on its way out: Msg::destroy sent or being sent
    bool transparent = false;            // the image has an alpha channel (group frames, labels)
    PanelWindow* parent = nullptr;       // child: parent; top-level: owner
    std::vector<PanelWindow*> children;  // bottom to top
    int id = 0;                          // control id, or the dialog's template id
    uint64_t serial = 0;                 // creation order; also the window's handle
    void* data = nullptr;                // the program's per-window data
    std::shared_ptr<void> ownedData;     // `data` when the window owns it
    panel::ControlState control;

    QImage image;  // client area, persistent between paints
    QRect dirty;   // client coordinates still to paint
    bool eraseDirty = false;
    std::vector<DrawOp> lastPaint;
    int paintCount = 0;
    // A window that repaints only what changed: the operations its image shows now
    // (valid only when the whole image was drawn from them).
    bool paintChangesOnly = false;
    bool staleTexts = false;  // every text drawn grey (setStaleTexts)
    bool shownOpsValid = false;
    std::vector<DrawOp> shownOps;
};

namespace panel {

// --- Colours and metrics of the panel's own look ---------------------------------------------

inline QColor qcolor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}
inline QRect qrect(Rect r) {
    return QRect(r.left, r.top, r.width(), r.height());
}
inline Rect toRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

constexpr Rgb kFace{192, 192, 192};
constexpr Rgb kLight{223, 223, 223};
constexpr Rgb kHighlight{255, 255, 255};
constexpr Rgb kShadow{128, 128, 128};
constexpr Rgb kDark{0, 0, 0};
constexpr Rgb kCaptionLeft{0, 0, 128};
constexpr Rgb kCaptionRight{16, 72, 160};
constexpr Rgb kSelection{0, 0, 128};
constexpr Rgb kDesktop{0, 0, 0};

constexpr int kCaptionHeight = 20;
constexpr int kModalFrame = 3;
constexpr int kSunkenEdge = 2;
constexpr int kScrollBarSize = 18;

// --- Windows (panel_windows.cpp) ---------------------------------------------------------------

struct State;
bool alive(const PanelWindow* w);
// The live window a handle names, or nullptr: a handle of a window that is gone names
// nothing, whatever now lives at its memory.
PanelWindow* resolve(Window handle);
Window handleOf(const PanelWindow* w);  // nullptr for none
// Shows or hides on the user-interface thread; showing raises within the layer.
void setShown(PanelWindow* w, bool show);
PanelWindow* childById(PanelWindow* parent, int id);
// The windows of the panel; top-level windows in stacking order (bottom to top, before the
// always-on-top and ownership rules are applied).
const std::vector<PanelWindow*>& stackingList();
// Every live window in creation order.
const std::vector<PanelWindow*>& everyWindow();
// Top-level windows as drawn, bottom to top.
const std::vector<PanelWindow*>& displayOrder();
void stackingChanged();

PanelWindow* newWindow(Role role, const std::string& className, WindowProc proc, Rgb background,
                       const std::string& text, Rect rect, uint32_t style, PanelWindow* parent);
void destroyAll();
// Frees the memory of destroyed windows once no procedure runs any more.
void collectDestroyed();

// Frame metrics: how far the client area lies inside the frame rectangle.
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
};
Insets frameInsets(const PanelWindow* w);
QRect framePanelRect(const PanelWindow* w);   // panel pixels
QRect clientPanelRect(const PanelWindow* w);  // panel pixels
QSize clientSize(const PanelWindow* w);
// Visible itself and every parent visible.
bool shownOnPanel(const PanelWindow* w);
// Panel area in which the window's client area can be seen (clipped by its parents).
QRect visibleClientPanelRect(const PanelWindow* w);
PanelWindow* topLevelOf(PanelWindow* w);

// Runs a window procedure; destroyed windows are freed only after the outermost call.
intptr_t callProc(PanelWindow* w, Msg msg, const MsgArg& arg);
bool inProcedure();

// --- Painting and composition (panel_paint.cpp, panel_compose.cpp) ---------------------------

void invalidateOnUi(PanelWindow* w, const QRect* clientArea, bool erase);
// The window and every child below it get a full paint with erasing.
void invalidateTree(PanelWindow* w);
// Panel pixels to compose again.
void panelDirty(const QRect& panelArea);
void forgetWindow(PanelWindow* w);  // drops pending paints of a window going away
void paintPass();
// A whole paint of the window on its erased background, drawn into an image of its own: the
// window and its image are left as they are.
QImage paintApart(PanelWindow* w);
// Whether a paint pass runs now: every caller composes right after it.
bool inPaintPass();
bool paintPending();
// Invalidations that other threads queued, applied on the user-interface thread.
void takeCrossThreadInvalidations();
bool crossThreadPending();
void composeNow();
// Composes and shows the panel now when it is due: while a frame timer runs, what changed
// is shown with its next tick (`frameTick` is that tick), so that the screen is flushed
// once a frame; a touch is shown at once.
void composeWhenDue(bool frameTick);
// A touch came: what it changes is shown without waiting for a frame tick.
void showTouchAtOnce();
bool composePending();
QImage& panelImage();
void resetPainting();
void resetComposition();

// Draws the part `source` of `image` with its top left at `at`, as QPainter::drawImage with
// a source rectangle does, through the plain copy path: with a source rectangle Qt takes the
// general path and splits large areas over its thread pool, waking threads at every frame.
void drawImagePart(QPainter& p, const QPoint& at, const QImage& image, const QRect& source);

// Non-client drawing (caption, frames, edges) of a window whose frame is at `frame`.
void drawNonClient(QPainter& p, const PanelWindow* w, const QRect& frame);

// --- Posted work and the loop (panel_loop.cpp) ---------------------------------------------

// Makes sure the user-interface thread wakes once to run posted calls and paints.
void wakeUi();
// While a timer's tick runs, what it invalidates is painted and composed as it ends, in the
// same turn of the loop: nothing it does needs a wake of its own. `holdPaint` returns
// whether a paint was already held (a tick within a tick); `releasePaint` with that answer
// paints only at the outermost end, and composes as composeWhenDue(frameTick) does.
bool holdPaint();
void releasePaint(bool heldBefore, bool frameTick);
// Whether a paint follows without a wake: a paint pass runs, or a tick will paint as it ends.
bool paintFollows();
// A modal loop about to run inside a tick: the tick's paint is not held any more (the box
// must be painted while it waits), and the timers whose ticks run now are started again,
// since Qt does not fire a timer again while its own tick runs. Returns what
// `leaveNestedLoop` restores.
bool enterNestedLoop();
void leaveNestedLoop(bool held);
// Runs what was posted from any thread, then the paint pass.
void drainPosted();
bool postedPending();
void runIdleHook();
void resetLoop();
bool isUiThread();

// --- Painter (painter.cpp) --------------------------------------------------------------------

QFont qfont(Font font);
bool recordingOn();
bool textLettersHidden();
void resetRecording();
// Draws text as Painter::text does, without recording.
void drawText(QPainter& p, const std::string& text, const QRect& r, const QFont& font,
              const QColor& colour, uint32_t align);
// Paints into an image; records into `record` when recording is on (null: never). `base`
// is the colour the image holds where the paint draws nothing (none: transparent).
void paintWith(QImage& image, const QRect& clip, std::vector<DrawOp>* record,
               void (*fn)(Painter&, void*), void* context, std::optional<Rgb> base);
// A paint run without drawing: its operations, and copies of the pictures they draw.
struct DeferredPaint {
    std::vector<DrawOp> ops;
    std::vector<QImage> pictures;
};
void paintDeferred(QImage& image, DeferredPaint& paint, void (*fn)(Painter&, void*), void* context,
                   std::optional<Rgb> base);
// Draws the operations that touch `area`, clipped to it; with `background`, fills the area
// with it first (in the same painter, so a repaint begins one painter, not two).
void drawOps(QImage& image, const QRegion& area, const DeferredPaint& paint,
             const QColor* background = nullptr);
// The pixels an operation may touch.
QRect opBounds(const DrawOp& d);
// Two operations that give the same pixels.
bool sameDrawing(const DrawOp& a, const DrawOp& b);

// --- Pictures (pictures.cpp) --------------------------------------------------------------------

const QImage* pictureImage(Picture picture);
// The rendered artwork of a bitmap id (cached), or a null image.
QImage artworkImage(int bitmapId);
// Drops the rendered artwork: every artwork picture and picture control is drawn again
// (after a change of the look).
void redrawArtwork();

// --- Controls (controls.cpp, scroll_bars.cpp) -----------------------------------------------

PanelWindow* makeControl(PanelWindow* parent, int id, ControlKind kind, const std::string& text,
                         Rect rect, bool visible);
void renderControl(PanelWindow* w);
// A control's image needs no drawing by its parent's procedure.
bool builtInControl(const PanelWindow* w);
// Takes touches (buttons, check boxes, lists, scroll bars); labels and frames do not.
bool takesInput(const PanelWindow* w);
void controlPress(PanelWindow* w, Point local);
void controlMove(PanelWindow* w, Point local);
void controlRelease(PanelWindow* w, Point local);
// Ends a press without a click or a scroll code: the control shows itself released.
void controlCancel(PanelWindow* w);
// DejaVu Sans of the panel's own texts (captions, controls, message boxes); condensed where
// the face is installed and asked for.
QFont uiFont(int pixelSize, bool bold, bool condensed);
// The largest size from maxPx down to minPx at which `text` fits `width` on one line.
QFont fittedFont(const QString& text, int width, int maxPx, int minPx, bool bold, bool condensed);

struct BarGeometry {
    QRect bar;  // the whole bar, control coordinates
    bool vertical = true;
    int arrow = 0;                        // length of each arrow button
    int trackStart = 0, trackLength = 0;  // along the bar
    int thumbStart = 0, thumbLength = 0;  // along the bar, relative to the bar's start
    bool thumbShown = false;
};
BarGeometry barGeometry(const QRect& bar, bool vertical, const ScrollInfo& info);
BarPart barPartAt(const BarGeometry& g, Point local);
// Position the thumb lands on when dragged by `offset` pixels.
int barDragPosition(const BarGeometry& g, const ScrollInfo& info, int offset);
void drawScrollBar(QPainter& p, const BarGeometry& g, const BarDrag& drag, bool enabled);

// Where the parts of a list box or list view lie, and its own scroll bars.
struct ListLayout {
    QRect header, rows;
    int rowHeight = 16;
    int visibleRows = 1;
    bool hasV = false, hasH = false;
    ScrollInfo vInfo, hInfo;
    BarGeometry vbar, hbar;
};
ListLayout listLayout(const PanelWindow* w);
int listRowCount(const PanelWindow* w);
// Keeps the first row and the horizontal offset inside what there is to show.
void clampList(PanelWindow* w);
void draw3dBox(QPainter& p, const QRect& r, bool pressed, Rgb face);
void drawSunken(QPainter& p, const QRect& r, Rgb fill);

// --- Input (panel_input.cpp)
// ----------------------------------------------------------------------

void pointerPress(Point panelPoint);
void pointerMove(Point panelPoint);
void pointerRelease(Point panelPoint);
// Ends the press under way without a click; the finger's release then reaches nothing.
void cancelPress();
void resetInput();
void forgetInput(PanelWindow* w);

// --- Message loop (panel_loop.cpp) ---------------------------------------------------------------

// A quit was asked for: the loop ends as soon as it runs, or now when it runs.
bool quitRequested();

// --- Timers (panel_timers.cpp) ------------------------------------------------------------------

void killTimersOf(PanelWindow* w);
void resetTimers();
bool manualTimers();
// True while a running timer ticks every kFramePeriodMs or faster. Any thread.
bool frameTimerRunning();
// Starts again the Qt timers of the ticks that run now, so that they fire in a nested loop.
void restartRunningTimers();

// --- Message boxes (message_box.cpp)
// --------------------------------------------------------------

// The box that takes all input now, or nullptr.
PanelWindow* modalBox();
// Closes every open box with the answer that changes nothing (the program is ending).
void closeMessageBoxes();
void resetMessageBoxes();

// --- Surface (panel_widget.cpp) ---------------------------------------------------------------

// Shows the composed panel area on the screen, when there is a screen.
void showOnSurface(const QRegion& panelArea);
bool surfaceShown();

}  // namespace panel
