#pragma once
// Modeless dialogs built from templates, their controls, and message boxes. Template
// positions are in dialog units, converted with one fixed pair of base units everywhere.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/panel/panel.h"

// Dialog units to pixels: x * 3 / 2 and y * 13 / 8.
constexpr int duToPixelsX(int du) {
    return du * 3 / 2;
}
constexpr int duToPixelsY(int du) {
    return du * 13 / 8;
}

enum class ControlKind : uint8_t {
    pushButton,
    multiLinePushButton,
    ownerDrawnButton,  // drawItem to the dialog procedure
    checkBox,          // used as an indicator: the program sets the check, a press only commands
    radioIndicator,
    groupFrame,
    staticText,  // left aligned
    staticCentered,
    readOnlyEdit,
    listBox,   // with a vertical scroll bar
    listView,  // report style with columns, one selected row
    progressBar,
    hScrollBar,
    vScrollBar,
    picture,  // static picture: text holds nothing, id names the bitmap
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, cx, cy;  // dialog units
    bool hidden = false;
    bool border = false;
    bool centred = false;  // read-only edit: text centred instead of left aligned
};

// A value box: read-only, with a border, the program writes it and the operator only reads
// it. Its text is centred unless `left` is given.
enum class BoxAlign : uint8_t { centred, left };
constexpr ControlTemplate valueBox(int id, int x, int y, int cx, int cy,
                                   BoxAlign align = BoxAlign::centred) {
    return {.id = id,
            .kind = ControlKind::readOnlyEdit,
            .text = "",
            .x = x,
            .y = y,
            .cx = cx,
            .cy = cy,
            .border = true,
            .centred = align == BoxAlign::centred};
}

struct DialogTemplate {
    int id;
    const char* caption;
    int cx, cy;      // dialog units, client area
    uint32_t style;  // WindowStyle bits; dialogs have a caption unless stated otherwise
    Rgb background;  // the client area's colour as given: (192, 192, 192) is the classic grey
    std::span<const ControlTemplate> controls;
};

// Creates the dialog hidden at the panel's top-left, creates its controls, sends
// Msg::create (the initialisation, which may move it) with `param` as its parameter, then
// shows it. `param` need only live until createDialog returns: a dialog that keeps what it
// points to copies it into its window data. Returns nullptr when it could not be created.
Window createDialog(const DialogTemplate& dialogTemplate, Window owner, WindowProc proc,
                    const void* param = nullptr);
// Closes the dialog: Msg::destroy, then the dialog and its controls go away.
void endDialog(Window dialog);
// The dialog's template id.
int dialogId(Window dialog);
// The most recently created dialog of a template that is still open, or nullptr.
Window findDialog(int dialogId);
// A dialog that exists once: an open one of the template is brought to the front and
// returned (`param` is then not used); otherwise it is created as createDialog does.
Window openSingleDialog(const DialogTemplate& dialogTemplate, Window owner, WindowProc proc,
                        const void* param = nullptr);
// The procedure of a dialog given as its handlers (each may be null): `create` once the
// controls exist, with the parameter createDialog was given, `paint`, `command` with the control
// id, `destroy`, `timer` with the timer id, `drawItem` with the owner-drawn button's message (its
// id, painter and pressed state). A message with a handler returns 1; one without is left to the
// panel (0).
struct DialogHandlers {
    void (*create)(Window dialog, const void* param) = nullptr;
    void (*paint)(Window dialog, Painter& painter) = nullptr;
    void (*command)(Window dialog, int id) = nullptr;
    void (*destroy)(Window dialog) = nullptr;
    void (*timer)(Window dialog, int timerId) = nullptr;
    void (*drawItem)(Window dialog, const MsgArg& item) = nullptr;
};
intptr_t runDialogHandlers(const DialogHandlers& handlers, Window dialog, Msg msg,
                           const MsgArg& arg);
template <const DialogHandlers& handlers>
intptr_t handlersProc(Window dialog, Msg msg, const MsgArg& arg) {
    return runDialogHandlers(handlers, dialog, msg, arg);
}

// --- Controls --------------------------------------------------------------------------------

// The one way to put a control on a screen window or a dialog by hand (buttons, owner-drawn
// picture buttons, scroll bars ...), at client pixels of the parent, visible. Owner-drawn
// buttons get Msg::drawItem on the parent; commands and scroll messages go to the parent's
// procedure; the functions below work on it as on a dialog template's control.
Window createControl(Window parent, int id, ControlKind kind, const std::string& text, Rect rect);

void setControlText(Window dialog, int id, const std::string& text);
// Sets the text only when it differs, so that a paint refreshing its boxes repaints none
// that still show the same.
void refreshControlText(Window dialog, int id, const std::string& text);
std::string controlText(Window dialog, int id);
void enableControl(Window dialog, int id, bool enable);
bool isControlEnabled(Window dialog, int id);
void showControl(Window dialog, int id, bool show);
bool isControlVisible(Window dialog, int id);
void setChecked(Window dialog, int id, bool checked);
bool isChecked(Window dialog, int id);
// Moves and resizes a control, in client pixels.
void placeControl(Window dialog, int id, Rect rect);
Rect controlRect(Window dialog, int id);  // client pixels

// List box
void listBoxClear(Window dialog, int id);
void listBoxAdd(Window dialog, int id, const std::string& row);
int listBoxCount(Window dialog, int id);
std::string listBoxRow(Window dialog, int id, int row);
int listBoxSelected(Window dialog, int id);          // -1 when none
void listBoxSelect(Window dialog, int id, int row);  // -1 or a row outside: none

// List view (report style)
void listViewAddColumn(Window dialog, int id, const std::string& title, int width);
void listViewSetColumnWidth(Window dialog, int id, int column, int width);
void listViewClear(Window dialog, int id);
int listViewAddRow(Window dialog, int id);  // returns the row index
void listViewSetText(Window dialog, int id, int row, int column, const std::string& text);
std::string listViewText(Window dialog, int id, int row, int column);
int listViewRowCount(Window dialog, int id);
int listViewSelected(Window dialog, int id);  // -1 when none
void listViewSelect(Window dialog, int id, int row);
// Inserts an empty row before `position` (clamped to 0..count) and returns its index; a
// selected row at or after it moves down with it.
int listViewInsertRow(Window dialog, int id, int position);
// Replaces every row at once, each a list of column texts; nothing selected, top row first.
void listViewSetRows(Window dialog, int id, std::vector<std::vector<std::string>> rows);

// Progress bar
void progressSetRange(Window dialog, int id, int low, int high);
void progressSetPos(Window dialog, int id, int pos);
int progressPos(Window dialog, int id);

// Scroll bars (controls of a dialog or child windows of a screen)
struct ScrollInfo {
    int min = 0, max = 0, page = 0, pos = 0;
};
void scrollSetInfo(Window dialog, int id, const ScrollInfo& info);
ScrollInfo scrollInfo(Window dialog, int id);

// Puts `window` at `x`, `y` of the panel, keeping it on the panel.
void placeOnPanel(Window window, int x, int y);

// Where a dialog places itself when it opens: centred over its owner's client area (the
// panel when it has none), `raise` pixels above and `right` pixels right of the centre,
// kept on the panel (a negative coordinate becomes 0). Without `addOwnerOrigin` the
// centred offset counts from the panel's top-left corner instead of the owner's client
// area's.
struct DialogPlacement {
    int raise = 0;
    bool addOwnerOrigin = true;
    int right = 0;
};
void placeDialog(Window dialog, DialogPlacement placement = {});

// --- Message boxes ---------------------------------------------------------------------------

enum class MbButtons : uint8_t { ok, okCancel, yesNo, yesNoCancel, retryCancel };
enum class MbIcon : uint8_t { none, information, question, exclamation, stop };
enum class MbResult : uint8_t { ok, cancel, yes, no, retry };

// Shows a modal box inside the panel and returns the button pressed. The periodic timers
// keep running while it is open. Tabs and line breaks in the text are laid out.
MbResult messageBox(Window owner, const std::string& text, const std::string& caption,
                    MbButtons buttons, MbIcon icon);
