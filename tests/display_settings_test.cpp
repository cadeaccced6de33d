/*
 * Checks how LoadDisplaySettings turns the stored display bytes into displaySettings. Each case
 * points the store at a fresh temporary file with setSettingsFile, writes only the bytes the case
 * holds through writeSettingByte, resets displaySettings, loads, and compares each field. The six
 * trace flags are packed back into one byte, bit n for trace n, so cases can name them as a mask.
 * Both tests remove the file and reset the store's file name before they end.
 */
#include "logging/display_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "platform/stores/display_settings_store.h"

namespace {

// Bytes a case writes before loading; an empty optional means that setting is never written, so
// the loader finds it missing.
struct Stored {
    std::optional<uint8_t> scale, traces, sample, view;
};
// What displaySettings must hold after loading, with the traces packed as a mask.
struct Loaded {
    int scale;
    uint8_t traces;  // bit n = trace n on
    int sample;
    uint8_t view;
};

TEST(DisplaySettings, LoadingRules) {
    const struct {
        Stored stored;
        Loaded loaded;
    } cases[] = {
        {{}, {0, 0x00, 10, 0}},                 // nothing stored
        {{3, 0x05, 15, 1}, {3, 0x05, 15, 1}},   // valid values taken
        {{4, 0x00, 20, 2}, {0, 0x00, 5, 0}},    // out of range
        {{255, 0xFF, 16, 0}, {0, 0x3F, 5, 0}},  // only six traces exist
        {{0, 0x00, 3, 0}, {0, 0x00, 5, 0}},     // sample times not offered are mended
        {{0, 0x00, 0, 0}, {0, 0x00, 5, 0}},
    };
    // The process id in the name keeps runs in separate processes from sharing one file.
    const std::string file =
        (std::filesystem::temp_directory_path() / ("settings-" + std::to_string(getpid()) + ".ini"))
            .string();
    for (const auto& c : cases) {
        // Removing the file first keeps a byte written by an earlier case out of the next one.
        std::filesystem::remove(file);
        setSettingsFile(file);
        if (c.stored.scale) writeSettingByte(kGraphScaleSetting, *c.stored.scale);
        if (c.stored.traces) writeSettingByte(kGraphTracesSetting, *c.stored.traces);
        if (c.stored.sample) writeSettingByte(kSampleTimeSetting, *c.stored.sample);
        if (c.stored.view) writeSettingByte(kViewSelectionSetting, *c.stored.view);
        // Resetting displaySettings means a field the loader leaves alone cannot carry a value
        // over from an earlier case.
        displaySettings = DisplaySettings{};
        LoadDisplaySettings();
        EXPECT_EQ(displaySettings.graphScale, c.loaded.scale);
        uint8_t traces = 0;
        // Only six traces are packed, so a stored 0xFF can come back as no more than 0x3F; traces
        // 0 and 2 on give 0x05.
        for (int t = 0; t < 6; ++t)
            traces |= displaySettings.graphTraces[t] << t;
        EXPECT_EQ(traces, c.loaded.traces);
        EXPECT_EQ(displaySettings.sampleMinutes, c.loaded.sample);
        EXPECT_EQ(displaySettings.screenViewSelection, c.loaded.view);
        uint8_t storedSample = 0;
        // Checked only when the case wrote a sample time; the case that stored 3 must find 5 in
        // the file after loading.
        if (c.stored.sample && readSettingByte(kSampleTimeSetting, storedSample)) {
            EXPECT_EQ(storedSample, c.loaded.sample);  // a mended value is stored too
        }
    }
    std::filesystem::remove(file);
    setSettingsFile("");
}

TEST(DisplaySettings, HighContrastIsOnOnlyWhenStoredAsOne) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("contrast-" + std::to_string(getpid()) + ".ini"))
            .string();
    const struct {
        std::optional<uint8_t> stored;
        bool on;
    } cases[] = {{std::nullopt, false}, {1, true}, {0, false}, {2, false}, {255, false}};
    for (const auto& c : cases) {
        std::filesystem::remove(file);
        setSettingsFile(file);
        if (c.stored) writeSettingByte(kHighContrastSetting, *c.stored);
        displaySettings = DisplaySettings{};
        // Starting from the opposite of the expected value makes the check fail if
        // LoadDisplaySettings leaves highContrast unchanged.
        displaySettings.highContrast = !c.on;  // a file without the value means off
        LoadDisplaySettings();
        EXPECT_EQ(displaySettings.highContrast, c.on) << (c.stored ? int(*c.stored) : -1);
    }
    std::filesystem::remove(file);
    setSettingsFile("");
}

}  // namespace
