#pragma once
// Template ids of the setup dialogs that show live status values.

inline constexpr int kMoistureSetpointDialogId = 225;  // MOISTURE SETPOINT
inline constexpr int kBracketSetupDialogId = 435;      // BRACKETED 5 SPEED MOISTURE CONTROL SETUP
inline constexpr int kCfSetupDialogId = 515;           // CONTINUOUS FLOW SETUP
inline constexpr int kBatchSetupDialogId = 516;        // STAGED BATCH SETUP
