#pragma once
// The batch drying timers panel: its timer buttons, whose long press offers to reload
// that timer.

#include "platform/panel/panel.h"

inline constexpr int kBatchDryButtonId = 36958;
inline constexpr int kBatchHiHeatButtonId = 36959;
inline constexpr int kBatchLoHeatButtonId = 36960;
inline constexpr int kBatchCoolButtonId = 36961;
inline constexpr int kBatchUnloadButtonId = 36962;

// Shows HI HEAT and LO HEAT, or DRY, as the drying mode and control ask; at every paint and
// when the drying mode changes.
void refreshBatchButtons();
