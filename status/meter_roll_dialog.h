#pragma once
// The meter-roll speed dialog (opened by the knob or the M/C button): its template id and
// the buttons that repeat while held.

inline constexpr int kMeterRollDialogId = 166;
inline constexpr int kMeterRollIncreaseId = 1047;
inline constexpr int kMeterRollDecreaseId = 1046;
// Held buttons repeat their command; the first pushed one in this order wins.
inline constexpr int kMeterRollRepeatButtons[] = {kMeterRollIncreaseId, kMeterRollDecreaseId};
