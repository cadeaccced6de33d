#pragma once
// The shutdown history dialog: its template id and the EXIT button whose long press the
// one-second tick counts.

inline constexpr int kShutdownHistoryDialogId = 197;
inline constexpr int kShutdownHistoryExitId = 1107;
