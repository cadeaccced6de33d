#include "logging/display_settings.h"

#include "logging/short_term_log.h"
#include "platform/stores/display_settings_store.h"

DisplaySettings displaySettings;

void LoadDisplaySettings() {
    uint8_t v = 0;
    if (readSettingByte(kGraphScaleSetting, v)) displaySettings.graphScale = v < 4 ? v : 0;
    if (readSettingByte(kGraphTracesSetting, v)) {
        // Set bits switch traces on; clear bits leave them as they are.
        for (int t = 0; t < 6; ++t)
            if (v & (1u << t)) displaySettings.graphTraces[t] = 1;
    }
    if (readSettingByte(kSampleTimeSetting, v)) {
        // A sample time the dialog does not offer is mended in the store as well.
        displaySettings.sampleMinutes = mendSampleMinutes(v);
        if (displaySettings.sampleMinutes != v)
            SaveDisplaySetting(kSampleTimeSetting,
                               static_cast<uint8_t>(displaySettings.sampleMinutes));
    }
    if (readSettingByte(kViewSelectionSetting, v))
        displaySettings.screenViewSelection = v == 1 ? 1 : 0;
    // Only 1 switches high contrast on; a file without the value leaves it off.
    displaySettings.highContrast = readSettingByte(kHighContrastSetting, v) && v == 1;
}

bool SaveDisplaySetting(const char* name, uint8_t value) {
    return writeSettingByte(name, value);
}
