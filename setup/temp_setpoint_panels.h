#pragma once
// The two panels of the temperature selection screen: plenum setpoints (one per
// fan/heater, or LO-TEMP and HI-TEMP per plenum in dual-plenum batch drying) and the grain
// temperature setpoint (or its HI-TEMP and LO-TEMP pair). Each button opens the
// temperature editor on its setpoint.

#include <array>
#include <cstdint>

#include "platform/panel/panel.h"
#include "setup/temperature_panels.h"

enum class TempPanel : uint8_t { plenum, grain };

// A setpoint button. `minFans` is the least fanHeaterCountCode at which it is shown and
// works (0: always); a layout flag false means never shown in that layout.
struct TempSetpointButton {
    TempPanel panel;
    uint16_t id;
    const char* label;
    Rect rect;        // in the panel's client area
    uint8_t setting;  // index into kTempSettings
    uint8_t minFans;
    bool inNormalLayout;
    bool inDualLayout;
    int faceNormal;  // bitmap ids
    int facePressed;
};

inline constexpr std::array<TempSetpointButton, 13> kTempSetpointButtons{{
    {TempPanel::plenum, 34853, "Plenum 1 Temp", rectXywh(3, 135, 180, 50), 0, 0, true, false, 700,
     701},
    {TempPanel::plenum, 34852, "Plenum 2 Temp", rectXywh(3, 70, 180, 50), 1, 1, true, false, 702,
     703},
    {TempPanel::plenum, 34851, "Plenum 3 Temp", rectXywh(3, 5, 180, 50), 2, 2, true, false, 704,
     705},
    {TempPanel::plenum, 34850, "Plenum 4 Temp", rectXywh(323, 135, 180, 50), 3, 3, true, false, 706,
     707},
    {TempPanel::plenum, 34849, "Plenum 5 Temp", rectXywh(323, 70, 180, 50), 4, 4, true, false, 708,
     709},
    {TempPanel::plenum, 34848, "Plenum 6 Temp", rectXywh(323, 5, 180, 50), 5, 4, true, false, 710,
     711},
    {TempPanel::plenum, 36969, "PLENUM 1 LO-TEMP", rectXywh(3, 135, 180, 50), 6, 0, false, true,
     712, 713},
    {TempPanel::plenum, 36970, "PLENUM 1 HI-TEMP", rectXywh(3, 70, 180, 50), 0, 0, false, true, 714,
     715},
    {TempPanel::plenum, 36971, "PLENUM 2 LO-TEMP", rectXywh(323, 135, 180, 50), 7, 1, false, true,
     716, 717},
    {TempPanel::plenum, 36972, "PLENUM 2 HI-TEMP", rectXywh(323, 70, 180, 50), 1, 1, false, true,
     718, 719},
    {TempPanel::grain, 34854, "Grain Temp", rectXywh(3, 35, 200, 50), 8, 0, true, false, 720, 721},
    {TempPanel::grain, 36966, "HI-TEMP", rectXywh(3, 25, 127, 25), 9, 0, false, true, 722, 723},
    {TempPanel::grain, 36967, "LO-TEMP", rectXywh(3, 75, 127, 25), 10, 0, false, true, 724, 725},
}};

inline constexpr const char* kPlenumPanelCaption =
    " Plenum Temperature Setpoint Adjustment (Range = 50 to 250 F -> 10 to 120 C)";
// The grain temperature setpoint goes up to 160 F, which is 71 C.
inline constexpr const char* kGrainPanelCaption =
    " Grain Temperature Setpoint Adjustment (Range = 50 to 160 F -> 10 to 71 C)";

// Registers the panels' classes and creates both panels on the temperature selection
// screen; their buttons open editors owned by `screen`.
void createTempSetpointPanels(Window screen);
