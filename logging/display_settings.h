#pragma once
// The display's own preferences that survive a restart, one byte each in the settings
// store. Read once at start-up, written back when the operator changes one.

#include <array>
#include <cstdint>

constexpr const char* kGraphScaleSetting = "GRAPH_HORIZONTAL_SCALE";
constexpr const char* kGraphTracesSetting = "GRAPH_TRACES_ON_OFF";
constexpr const char* kSampleTimeSetting = "TEMP_DATA_LOG_SAMPLE_TIME";
constexpr const char* kViewSelectionSetting = "SCREEN_VIEW_SELECTION";
constexpr const char* kHighContrastSetting = "HIGH_CONTRAST";

struct DisplaySettings {
    int graphScale = 0;                    // 0..3: 1, 2, 4, 8 hours
    std::array<uint8_t, 6> graphTraces{};  // 1 when the trace is shown
    int sampleMinutes = 10;                // short-term log sample time
    uint8_t screenViewSelection = 0;       // 0 status chart, 1 graph
    bool highContrast = false;             // every text readable against its ground
};

extern DisplaySettings displaySettings;

// Loads every value that is present and valid; the others keep their start values.
void LoadDisplaySettings();
// Writes one value; false when the store could not be written.
bool SaveDisplaySetting(const char* name, uint8_t value);
