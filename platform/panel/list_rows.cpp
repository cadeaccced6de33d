// Selection of list boxes and row placement in list views: inserting a row at a position,
// and filling a whole list view at once (tens of thousands of rows in one repaint).

#include <algorithm>

#include "platform/panel/panel_internal.h"

namespace panel {
namespace {

PanelWindow* listOfKind(Window parent, int id, ControlKind kind) {
    PanelWindow* c = resolve(controlById(parent, id));
    return c && c->role == Role::control && c->control.kind == kind ? c : nullptr;
}

}  // namespace
}  // namespace panel

using namespace panel;

int listBoxSelected(Window dialog, int id) {
    const PanelWindow* c = listOfKind(dialog, id, ControlKind::listBox);
    return c ? c->control.selected : -1;
}

void listBoxSelect(Window dialog, int id, int row) {
    PanelWindow* c = listOfKind(dialog, id, ControlKind::listBox);
    if (!c) return;
    c->control.selected = row >= 0 && row < static_cast<int>(c->control.rows.size()) ? row : -1;
    invalidateOnUi(c, nullptr, true);
}

int listViewInsertRow(Window dialog, int id, int position) {
    PanelWindow* c = listOfKind(dialog, id, ControlKind::listView);
    if (!c) return -1;
    auto& cells = c->control.cells;
    const int at = std::clamp(position, 0, static_cast<int>(cells.size()));
    cells.emplace(cells.begin() + at, c->control.columns.size());
    // The selection stays on the row it was on.
    if (c->control.selected >= at) ++c->control.selected;
    invalidateOnUi(c, nullptr, true);
    return at;
}

void listViewSetRows(Window dialog, int id, std::vector<std::vector<std::string>> rows) {
    PanelWindow* c = listOfKind(dialog, id, ControlKind::listView);
    if (!c) return;
    c->control.cells = std::move(rows);
    c->control.selected = -1;
    c->control.topRow = 0;
    invalidateOnUi(c, nullptr, true);
}
