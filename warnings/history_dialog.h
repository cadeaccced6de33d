#pragma once
// The shutdown history dialog (197): the recorded shutdowns in three sort orders, help for
// a row, copy to the USB stick (with the change log), the CHANGES view, and clearing by
// holding EXIT.

#include "platform/panel/dialog.h"
#include "platform/panel/panel.h"

constexpr int kHistoryDialogId = 197;
constexpr int kHistoryListId = 1105;
constexpr int kHistorySortedByWarningId = 1045;
constexpr int kHistorySortedByDateId = 1046;
constexpr int kHistorySortedByNodeId = 1047;
constexpr int kHistoryExitId = 1107;
constexpr int kHistoryClearId = 1108;
constexpr int kHistorySortByWarningId = 1109;
constexpr int kHistoryCopyId = 1110;
constexpr int kHistorySortByDateId = 1111;
constexpr int kHistorySortByNodeId = 1112;
constexpr int kHistoryHelpId = 1113;
constexpr int kHistoryChangesId = 1900;  // opens the CHANGES view

inline constexpr ControlTemplate kHistoryControls[] = {
    {kHistoryListId, ControlKind::listView, "", 7, 7, 340, 146, false, true},
    {kHistorySortedByWarningId, ControlKind::checkBox, "Sorted by warning.", 7, 161, 79, 10},
    {kHistorySortedByDateId, ControlKind::checkBox, "Sorted by date/time.", 7, 172, 79, 10},
    {kHistorySortedByNodeId, ControlKind::checkBox, "Sorted by node id.", 7, 183, 79, 10},
    {kHistoryHelpId, ControlKind::pushButton, "Show Help File", 128, 165, 56, 26},
    // Wrapped: on one line the text does not fit the button.
    {kHistoryCopyId, ControlKind::multiLinePushButton,
     "COPY TO USB FLASH CARD AS \"DryerShutdownHistory.txt\"", 217, 165, 130, 26},
    {kHistorySortByWarningId, ControlKind::multiLinePushButton, "SORT BY WARNING", 7, 198, 56, 26},
    {kHistorySortByDateId, ControlKind::multiLinePushButton, "SORT BY DATE/TIME", 68, 198, 56, 26},
    {kHistorySortByNodeId, ControlKind::multiLinePushButton, "SORT BY    NODE ID", 128, 198, 56,
     26},
    {kHistoryClearId, ControlKind::pushButton, "CLEAR HISTORY", 217, 198, 64, 26, true},
    // In the place of the never-shown CLEAR HISTORY button.
    {kHistoryChangesId, ControlKind::pushButton, "CHANGES", 217, 198, 64, 26},
    {kHistoryExitId, ControlKind::pushButton, "EXIT", 286, 198, 61, 26},
};
inline constexpr DialogTemplate kHistoryDialog{
    kHistoryDialogId,   "Shutdown History -29", 354, 231, styleCaption,
    Rgb{192, 192, 192}, kHistoryControls};

// The list holds at most this many records, so that listing or sorting a history of any
// size takes a moment and little memory; a row after them says that more are stored.
constexpr size_t kHistoryListRows = 10000;
// The list's only row while the history is being checked at start-up (or written).
constexpr const char* kHistoryCheckingText = "Checking the shutdown history\u2026";
constexpr const char* kHistoryMoreText =
    "More shutdowns are stored than listed here; the copy to the USB flash card holds them all.";

// Counts the seconds EXIT is held: 5 when released; 0 turns the next EXIT into the clear
// question.
extern int exitHoldCounter;

// Opens the dialog owned by `owner`, listed newest first.
Window openHistoryDialog(Window owner);
// The one-second tick's part: while the dialog is visible, counts EXIT held down.
void historyExitHoldTick();
