#pragma once
// Buttons of the setup selection and extended setup screens.

// Setup selection.
inline constexpr int kDryingModeButtonId = 34865;
inline constexpr int kMcSetupButtonId = 34883;
inline constexpr int kUnloadParametersButtonId = 36974;
inline constexpr int kPlenumTempManagerButtonId = 36975;
inline constexpr int kBurnerModeButtonId = 34867;  // hidden on model-number dryers
inline constexpr int kMoistureCalibrationButtonId = 36976;
inline constexpr int kExtendedSetupButtonId = 36977;
inline constexpr int kSetupExitButtonId = 34879;

// Extended setup.
inline constexpr int kDiagnosticsButtonId = 36978;
inline constexpr int kDifferentialButtonId = 36979;
inline constexpr int kPrinterSetupButtonId = 36981;
inline constexpr int kMeterRollReverseButtonId = 36991;  // shown by the dryer's configuration
inline constexpr int kBphCalibrationButtonId = 36983;
inline constexpr int kSetTimeDateButtonId = 36984;
inline constexpr int kTempScaleButtonId = 36985;
inline constexpr int kDryerModelButtonId = 36982;  // shown by the dryer's configuration
inline constexpr int kDataLoggerButtonId = 36987;
inline constexpr int kUserSettingsButtonId = 36989;
inline constexpr int kBatchesButtonId = 36990;  // shown in staged batch drying
inline constexpr int kExtendedSetupExitButtonId = 36980;
