// The shutdown history dialog: a modeless dialog over the recorded shutdowns.

#include "warnings/history_dialog.h"

#include <cstdio>

#include "platform/stores/files.h"
#include "warnings/change_log.h"
#include "warnings/changes_dialog.h"
#include "warnings/help_viewer.h"
#include "warnings/help_viewer_state.h"
#include "warnings/history_format.h"
#include "warnings/shutdown_history.h"

int exitHoldCounter = 5;

namespace {

struct Column {
    const char* title;
    int width;
};
constexpr Column kColumns[] = {{"Shutdown ID", 280}, {"Node ID", 140}, {"Date", 90}, {"Time", 90}};
constexpr int kTextWidth = 325, kNodeWidth = 90;

constexpr int kIndicators[] = {kHistorySortedByWarningId, kHistorySortedByNodeId,
                               kHistorySortedByDateId};  // by HistoryOrder

void setupColumns(Window dialog) {
    for (const Column& c : kColumns)
        listViewAddColumn(dialog, kHistoryListId, c.title, c.width);
    listViewSetColumnWidth(dialog, kHistoryListId, 0, kTextWidth);
    listViewSetColumnWidth(dialog, kHistoryListId, 1, kNodeWidth);
}

// What the dialog shows: the order, whether it waits for the history to be free, and how many
// rows are records (a row after them only says that more are stored).
struct HistoryView {
    HistoryOrder order = HistoryOrder::dateTime;
    bool waiting = false;
    int records = 0;
};

void listHistory(Window dialog, HistoryOrder order);

// Posted once the writer lets go of a history that was busy when the dialog listed it.
void listAgainWhenFree() {
    const Window dialog = findDialog(kHistoryDialogId);
    const HistoryView* view = dialog ? windowDataOf<HistoryView>(dialog) : nullptr;
    if (view && view->waiting) listHistory(dialog, view->order);
}

// Lists the history in the reverse of the order (date/time shows the newest first), at most
// kHistoryListRows records so that a large history neither stalls the screen nor fills the
// memory; the copy to the stick holds them all. While the start-up check or a write holds the
// history the list says so and is filled once it is free. A history that cannot be read lists
// nothing.
void listHistory(Window dialog, HistoryOrder order) {
    HistoryView* view = windowDataOf<HistoryView>(dialog);
    if (!view) return;
    HistoryList list;
    const HistoryListing listing =
        listNewestShutdowns(order, kHistoryListRows, list, listAgainWhenFree);
    view->order = order;
    view->waiting = listing == HistoryListing::busy;
    view->records = static_cast<int>(list.records.size());
    std::vector<std::vector<std::string>> rows;
    rows.reserve(list.records.size() + 1);
    for (const StoredShutdown& record : list.records) {
        HistoryRow r = historyRow(record);
        rows.push_back(
            {std::move(r.text), std::move(r.node), std::move(r.date), std::move(r.time)});
    }
    if (view->waiting) rows.push_back({kHistoryCheckingText, "", "", ""});
    if (list.more) rows.push_back({kHistoryMoreText, "", "", ""});
    listViewSetRows(dialog, kHistoryListId, std::move(rows));
    for (int o = 0; o < 3; ++o)
        setChecked(dialog, kIndicators[o], o == static_cast<int>(order));
}

void showHelp(Window dialog) {
    helpFromHistory = true;
    const int row = listViewSelected(dialog, kHistoryListId);
    const HistoryView* view = windowDataOf<HistoryView>(dialog);
    if (row < 0 || !view || row >= view->records) {  // a row that is not a record has no help
        messageBox(dialog, "Select an item, then press \"Show Help File\".", "NO ITEM SELECTED",
                   MbButtons::okCancel, MbIcon::information);
        return;
    }
    const HelpTopic topic = helpTopicOfRow(listViewText(dialog, kHistoryListId, row, 0));
    openHelpViewer(topic.node, topic.warning, dialog, true);
}

// Failures of an export are told in boxes without an owner and with the default caption;
// `file` names the file on the stick.
void tellExportFailure(const ExportResult& result, const char* file) {
    char text[128];
    switch (result.outcome) {
        case ExportOutcome::written:
            return;
        case ExportOutcome::historyUnavailable:
            std::snprintf(text, sizeof text, "ERROR: CeMountDBVol failed (%ld)",
                          static_cast<long>(result.errorCode));
            break;
        case ExportOutcome::readFailed:
            if ((result.errorCode & 0xFF) == 7)  // out of memory
                std::snprintf(text, sizeof text, "NOT ENOUGHT MEMORY!");
            else
                std::snprintf(text, sizeof text, "ERROR: Handler (%ld)",
                              static_cast<long>(result.errorCode));
            break;
        case ExportOutcome::writeFailed:
            std::snprintf(text, sizeof text,
                          "ERROR: \"%s\" could not be written to the USB flash card.", file);
            break;
    }
    messageBox(nullptr, text, "Error", MbButtons::ok, MbIcon::none);
}

// The shutdown history and then the change log, each told when it fails. A stick that could
// not take the history (pulled, full, read-only) is not written again: one box says so.
void exportToStick() {
    const ExportResult history = exportShutdownHistory();
    tellExportFailure(history, "DryerShutdownHistory.txt");
    if (history.outcome == ExportOutcome::writeFailed) return;
    tellExportFailure(exportChangeLog(), "DryerChangeLog.csv");
}

void copyToStick(Window dialog) {
    for (;;) {
        if (usbStickPresent()) {
            if (messageBox(dialog,
                           "Copy dryer shutdown history to USB flash card as file "
                           "\"DryerShutdownHistory.txt\".",
                           "SHUTDOWN HISTORY TO USB FLASH CARD", MbButtons::yesNoCancel,
                           MbIcon::information) == MbResult::yes)
                exportToStick();
            return;
        }
        if (messageBox(dialog, "Please insert flash card into USB port.",
                       "USB FLASH CARD NOT PRESENT", MbButtons::retryCancel,
                       MbIcon::stop) != MbResult::retry)
            return;
    }
}

void clearRequest(Window dialog) {
    if (messageBox(dialog, "Are you sure you want to clear the Shutdown History?",
                   "CLEARING SHUTDOWN HISTORY!", MbButtons::yesNo,
                   MbIcon::exclamation) != MbResult::yes)
        return;
    clearShutdownHistory();
    // The columns are kept as they are: setting them up again would add a second set.
    listHistory(dialog, HistoryOrder::dateTime);
}

void exitPressed(Window dialog) {
    helpFromHistory = false;
    if (exitHoldCounter != 0) {
        endDialog(dialog);
        return;
    }
    exitHoldCounter = 10;
    clearRequest(dialog);
}

void create(Window dialog, const void*) {
    makeWindowData<HistoryView>(dialog);
    setupColumns(dialog);
    listHistory(dialog, HistoryOrder::dateTime);
    placeDialog(dialog);
}

void command(Window dialog, int id) {
    switch (id) {
        case kHistorySortByWarningId:
            listHistory(dialog, HistoryOrder::warning);
            break;
        case kHistorySortByDateId:
            listHistory(dialog, HistoryOrder::dateTime);
            break;
        case kHistorySortByNodeId:
            listHistory(dialog, HistoryOrder::node);
            break;
        case kHistoryHelpId:
            showHelp(dialog);
            break;
        case kHistoryCopyId:
            copyToStick(dialog);
            break;
        case kHistoryExitId:
            exitPressed(dialog);
            break;
        case kHistoryChangesId:
            openChangesDialog(dialog);
            break;
        default:
            break;
    }
}

constexpr DialogHandlers kHandlers{.create = create, .command = command};

}  // namespace

Window openHistoryDialog(Window owner) {
    return createDialog(kHistoryDialog, owner, handlersProc<kHandlers>);
}

void historyExitHoldTick() {
    const Window history = findDialog(kHistoryDialogId);
    if (!history || !isWindowVisible(history)) return;
    if (isButtonPushed(history, kHistoryExitId)) {
        if (exitHoldCounter > 0) --exitHoldCounter;
    } else {
        exitHoldCounter = 5;
    }
}
