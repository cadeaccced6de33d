// The CHANGES view: a modeless dialog over the change log, on top of the history dialog.

#include "warnings/changes_dialog.h"

#include <string>
#include <vector>

#include "warnings/change_log.h"
#include "warnings/change_log_format.h"

namespace {

struct Column {
    const char* title;
    int width;
};
constexpr Column kColumns[] = {
    {"Time", 130}, {"Setting", 150}, {"Old", 70}, {"New", 70}, {"Confirmed", 80}};

// Whether the view waits for the change log to be free.
struct ChangesView {
    bool waiting = false;
};

void listChanges(Window dialog);

// Posted once the writer lets go of a change log that was busy when the view listed it.
void listAgainWhenFree() {
    const Window dialog = findDialog(kChangesDialogId);
    const ChangesView* view = dialog ? windowDataOf<ChangesView>(dialog) : nullptr;
    if (view && view->waiting) listChanges(dialog);
}

// Lists the newest kChangesListRows changes, so that a large log neither stalls the screen
// nor fills the memory. While the start-up check or a write holds the log the list says so
// and is filled once it is free; a log that cannot be read lists nothing.
void listChanges(Window dialog) {
    ChangesView* view = windowDataOf<ChangesView>(dialog);
    if (!view) return;
    ChangeList list;
    const HistoryListing listing = listNewestChangeLog(kChangesListRows, list, listAgainWhenFree);
    view->waiting = listing == HistoryListing::busy;
    std::vector<std::vector<std::string>> rows;
    rows.reserve(list.changes.size() + 1);
    for (const StoredChange& change : list.changes) {
        ChangeRow r = changeRow(change);
        rows.push_back({std::move(r.time), std::move(r.what), std::move(r.oldValue),
                        std::move(r.newValue), std::move(r.confirmed)});
    }
    if (view->waiting) rows.push_back({kChangesCheckingText, "", "", "", ""});
    if (list.more) rows.push_back({kChangesMoreText, "", "", "", ""});
    listViewSetRows(dialog, kChangesListId, std::move(rows));
}

void create(Window dialog, const void*) {
    makeWindowData<ChangesView>(dialog);
    for (const Column& c : kColumns)
        listViewAddColumn(dialog, kChangesListId, c.title, c.width);
    listChanges(dialog);
    if (const Window owner = windowParent(dialog)) {
        const Rect over = windowRect(owner);
        placeOnPanel(dialog, over.left, over.top);
    }
}

void command(Window dialog, int id) {
    if (id == kChangesExitId) endDialog(dialog);
}

constexpr DialogHandlers kHandlers{.create = create, .command = command};

}  // namespace

Window openChangesDialog(Window owner) {
    return createDialog(kChangesDialog, owner, handlersProc<kHandlers>);
}
