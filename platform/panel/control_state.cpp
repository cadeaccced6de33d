// The program's side of the controls: texts, enabling, checks, lists, progress and
// scroll bar settings. Every change repaints the control.

#include <algorithm>

#include "platform/panel/panel_internal.h"

namespace panel {
namespace {

// Looks for a direct child of the resolved parent; a child that is not a control gives null, so
// every call below does nothing for such an id.
PanelWindow* control(Window parent, int id) {
    PanelWindow* c = childById(resolve(parent), id);
    return c && c->role == Role::control ? c : nullptr;
}

// Returns the control only when it is of `kind`, so a list or progress call on the wrong kind
// changes nothing and reads return their empty values.
PanelWindow* ofKind(Window parent, int id, ControlKind kind) {
    PanelWindow* c = control(parent, id);
    return c && c->control.kind == kind ? c : nullptr;
}

PanelWindow* scrollBar(Window parent, int id) {
    PanelWindow* c = control(parent, id);
    return c && (c->control.kind == ControlKind::hScrollBar ||
                 c->control.kind == ControlKind::vScrollBar)
               ? c
               : nullptr;
}

void repaint(PanelWindow* c) {
    invalidateOnUi(c, nullptr, true);
}

}  // namespace
}  // namespace panel

using namespace panel;

// Controls made at run time start visible; null when the parent does not resolve.
Window createControl(Window parent, int id, ControlKind kind, const std::string& text, Rect rect) {
    PanelWindow* p = resolve(parent);
    return p ? handleOf(makeControl(p, id, kind, text, rect, true)) : nullptr;
}

void setControlText(Window dialog, int id, const std::string& text) {
    if (PanelWindow* c = control(dialog, id)) setWindowText(handleOf(c), text);
}

// An unchanged text leads to no setControlText call, so a value refreshed on every poll repaints
// only when it changes.
void refreshControlText(Window dialog, int id, const std::string& text) {
    if (controlText(dialog, id) != text) setControlText(dialog, id, text);
}

std::string controlText(Window dialog, int id) {
    const PanelWindow* c = control(dialog, id);
    return c ? c->text : std::string();
}

void enableControl(Window dialog, int id, bool enable) {
    PanelWindow* c = control(dialog, id);
    if (!c || c->enabled == enable) return;
    c->enabled = enable;
    // A disabled button drops its press, so its face comes up at once and the release that follows
    // cannot click it.
    if (!enable) c->held = c->pressed = false;
    repaint(c);
}

bool isControlEnabled(Window dialog, int id) {
    const PanelWindow* c = control(dialog, id);
    return c && c->enabled;
}

void showControl(Window dialog, int id, bool show) {
    if (PanelWindow* c = control(dialog, id)) showWindow(handleOf(c), show);
}

bool isControlVisible(Window dialog, int id) {
    const PanelWindow* c = control(dialog, id);
    return c && c->visible;
}

void setChecked(Window dialog, int id, bool checked) {
    PanelWindow* c = control(dialog, id);
    if (!c || c->control.checked == checked) return;
    c->control.checked = checked;
    repaint(c);
}

bool isChecked(Window dialog, int id) {
    const PanelWindow* c = control(dialog, id);
    return c && c->control.checked;
}

void placeControl(Window dialog, int id, Rect rect) {
    PanelWindow* c = control(dialog, id);
    if (!c) return;
    // Both the old and the new frame are marked dirty on the panel, so the area the control leaves
    // is drawn again as well as the one it now takes.
    if (shownOnPanel(c)) panelDirty(framePanelRect(c));
    c->rect = rect;
    repaint(c);
    if (shownOnPanel(c)) panelDirty(framePanelRect(c));
}

Rect controlRect(Window dialog, int id) {
    const PanelWindow* c = control(dialog, id);
    return c ? c->rect : Rect{};
}

// --- List box ------------------------------------------------------------------------------------

void listBoxClear(Window dialog, int id) {
    // Clearing also resets the selection and the top row, since the old row indexes no longer
    // exist.
    PanelWindow* c = ofKind(dialog, id, ControlKind::listBox);
    if (!c) return;
    c->control.rows.clear();
    c->control.selected = -1;
    c->control.topRow = 0;
    repaint(c);
}

void listBoxAdd(Window dialog, int id, const std::string& row) {
    PanelWindow* c = ofKind(dialog, id, ControlKind::listBox);
    if (!c) return;
    // Adding a row keeps the selection and top row as they are.
    c->control.rows.push_back(row);
    repaint(c);
}

int listBoxCount(Window dialog, int id) {
    const PanelWindow* c = ofKind(dialog, id, ControlKind::listBox);
    return c ? static_cast<int>(c->control.rows.size()) : 0;
}

std::string listBoxRow(Window dialog, int id, int row) {
    const PanelWindow* c = ofKind(dialog, id, ControlKind::listBox);
    if (!c || row < 0 || row >= static_cast<int>(c->control.rows.size())) return std::string();
    return c->control.rows[row];
}

// --- List view -----------------------------------------------------------------------------------

void listViewAddColumn(Window dialog, int id, const std::string& title, int width) {
    PanelWindow* c = ofKind(dialog, id, ControlKind::listView);
    if (!c) return;
    // A negative width is stored as 0.
    c->control.columns.push_back({title, std::max(0, width)});
    repaint(c);
}

void listViewSetColumnWidth(Window dialog, int id, int column, int width) {
    PanelWindow* c = ofKind(dialog, id, ControlKind::listView);
    if (!c || column < 0 || column >= static_cast<int>(c->control.columns.size())) return;
    c->control.columns[column].width = std::max(0, width);
    repaint(c);
}

void listViewClear(Window dialog, int id) {
    PanelWindow* c = ofKind(dialog, id, ControlKind::listView);
    if (!c) return;
    c->control.cells.clear();
    c->control.selected = -1;
    c->control.topRow = 0;
    repaint(c);
}

int listViewAddRow(Window dialog, int id) {
    PanelWindow* c = ofKind(dialog, id, ControlKind::listView);
    if (!c) return -1;
    // A new row has one empty cell for each column present now; listViewSetText widens a row for a
    // column added later.
    c->control.cells.emplace_back(c->control.columns.size());
    repaint(c);
    return static_cast<int>(c->control.cells.size()) - 1;
}

void listViewSetText(Window dialog, int id, int row, int column, const std::string& text) {
    PanelWindow* c = ofKind(dialog, id, ControlKind::listView);
    if (!c || row < 0 || row >= static_cast<int>(c->control.cells.size()) || column < 0) return;
    auto& cells = c->control.cells[row];
    // Cells past the row's end are added empty, so a column index beyond the columns still stores
    // its text.
    if (column >= static_cast<int>(cells.size())) cells.resize(column + 1);
    cells[column] = text;
    repaint(c);
}

std::string listViewText(Window dialog, int id, int row, int column) {
    const PanelWindow* c = ofKind(dialog, id, ControlKind::listView);
    if (!c || row < 0 || row >= static_cast<int>(c->control.cells.size()) || column < 0)
        return std::string();
    const auto& cells = c->control.cells[row];
    return column < static_cast<int>(cells.size()) ? cells[column] : std::string();
}

int listViewRowCount(Window dialog, int id) {
    const PanelWindow* c = ofKind(dialog, id, ControlKind::listView);
    return c ? static_cast<int>(c->control.cells.size()) : 0;
}

int listViewSelected(Window dialog, int id) {
    const PanelWindow* c = ofKind(dialog, id, ControlKind::listView);
    return c ? c->control.selected : -1;
}

void listViewSelect(Window dialog, int id, int row) {
    PanelWindow* c = ofKind(dialog, id, ControlKind::listView);
    if (!c) return;
    // Any row outside the list clears the selection to -1. Unlike a press in listPress, this sends
    // no notification to the parent.
    c->control.selected = row >= 0 && row < static_cast<int>(c->control.cells.size()) ? row : -1;
    repaint(c);
}

// --- Progress bar ------------------------------------------------------------------------------

void progressSetRange(Window dialog, int id, int low, int high) {
    PanelWindow* c = ofKind(dialog, id, ControlKind::progressBar);
    if (!c) return;
    c->control.low = low;
    c->control.high = high;
    // The position is kept inside the new range. When high is below low the range collapses to
    // low: low 10, high 5 and pos 7 give 10.
    c->control.pos = std::clamp(c->control.pos, low, std::max(low, high));
    repaint(c);
}

void progressSetPos(Window dialog, int id, int pos) {
    PanelWindow* c = ofKind(dialog, id, ControlKind::progressBar);
    if (!c) return;
    // For example, with range 0..100, 150 is stored as 100 and -5 as 0.
    c->control.pos = std::clamp(pos, c->control.low, std::max(c->control.low, c->control.high));
    repaint(c);
}

int progressPos(Window dialog, int id) {
    const PanelWindow* c = ofKind(dialog, id, ControlKind::progressBar);
    return c ? c->control.pos : 0;
}

// --- Scroll bars ---------------------------------------------------------------------------------

void scrollSetInfo(Window dialog, int id, const ScrollInfo& info) {
    PanelWindow* c = scrollBar(dialog, id);
    if (!c) return;
    // The position stays where the thumb can be: min to max - (page - 1).
    ScrollInfo kept = info;
    // For example, with min 0, max 100 and page 10, last is 91, so pos 95 is stored as 91 and the
    // thumb's far edge lands on 100. A page of 0 or 1 leaves last at max; a max below min leaves
    // it at min.
    const int last = std::max(info.min, info.max - std::max(info.page - 1, 0));
    kept.pos = std::clamp(info.pos, info.min, last);
    // Apart from the position, the range and page are stored as given.
    c->control.scroll = kept;
    repaint(c);
}

// A missing control, or one that is not a scroll bar, gives a default ScrollInfo.
ScrollInfo scrollInfo(Window dialog, int id) {
    const PanelWindow* c = scrollBar(dialog, id);
    return c ? c->control.scroll : ScrollInfo{};
}
