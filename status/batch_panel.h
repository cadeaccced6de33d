#pragma once
// The batch drying timers panel: its timer buttons, whose long press offers to reload
// that timer.

inline constexpr int kBatchDryButtonId = 36958;
inline constexpr int kBatchHiHeatButtonId = 36959;
inline constexpr int kBatchLoHeatButtonId = 36960;
inline constexpr int kBatchCoolButtonId = 36961;
inline constexpr int kBatchUnloadButtonId = 36962;
