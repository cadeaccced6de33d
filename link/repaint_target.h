#pragma once
// The windows (and parts of windows) that show status values. The status decoder names
// them when a value changes; the shell maps them to real windows and rectangles. A screen
// window has the same name here as in the shell's screen table.

#include <cstdint>

enum class WindowId : uint8_t {
    customView,              // CUSTOM_VIEW_WINDOW (plenum panel)
    batchDrying,             // BATCH_DRYING_WINDOW (batch panel)
    rightStatusBar,          // DRYER_RIGHT_STATUS_BAR_WINDOW
    dryerPic,                // DRYER_PIC_WINDOW (dryer picture)
    averageValues,           // AVERAGE_VALUES_WINDOW (status chart)
    setupSelection,          // SETUP_SELECTION_WINDOW (setup menu)
    loadDelayPanel,          // LOAD_DELAY_CHILD_WINDOW
    oogTimerPanel,           // OUT_OF_GRAIN_CHILD_WINDOW
    fanPanel,                // FAN_DELAY_CHILD_WINDOW
    unloadDelayPanel,        // UNLOAD_DELAY_CHILD_WINDOW
    plenumSetpointPanel,     // PLENUM_SETPOINT_CHILD_WINDOW
    grainTempSetpointPanel,  // GRAIN_TEMP_SETPOINT_CHILD_WINDOW
    extendedSetup,           // EXTENDED_SETUP_SELECTION_WINDOW_NEW
    warningStrip,            // WARNING_STRIP_WINDOW
    miscButton,              // the MISC button of the main window
    burnerModeButton,        // the Burner Mode button of the setup menu
    meterRollDialog,         // meter-roll speed dialog (166)
    diagnostics,
    lightOutputs,
    switchTest,
    calibration,
    moistureSetpoint,
    bushelsSetup,
    bracketSetup,
    cfSetup,
    batchSetup,
    count
};

enum class Region : uint8_t {
    whole,
    plenum1,  // plenum n is plenum1 + (n - 1)
    plenum2,
    plenum3,
    plenum4,
    plenum5,
    plenum6,
    loPlenum1,  // LO-TEMP plenum setpoints in dual-plenum mode
    loPlenum2,
    minutes,  // the two value lines of a timer panel
    seconds,
    statusText,  // the text line of the status bar
    grainSetpoint,
    grainHiSetpoint,
    grainLoSetpoint,
};

constexpr Region plenumRegion(int plenum) {
    return static_cast<Region>(static_cast<int>(Region::plenum1) + plenum - 1);
}

struct RepaintTarget {
    WindowId window;
    Region region;
};
