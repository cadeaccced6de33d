/*
 * Provides the window around the staged batch rules. Each state-changing button hands theDryer()
 * to a rule function in setup/batch_setup_rules and then invalidates the window. The paint handler
 * asks batchSetupView for a fresh snapshot and pushes it into the controls, so the controls never
 * hold state of their own. create opens the working copies before anything is shown. ACCEPT either
 * refuses with a help message or closes both this dialog and the Drying Mode Selection. MAX TIME
 * opens the timer editor with a setting for the maxTime request kind, which is one of the copies
 * opened at create.
 */
#include "setup/batch_setup_dialog.h"

#include <span>

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "platform/panel/dialog.h"
#include "setup/batch_setup_rules.h"
#include "setup/drying_mode_dialog.h"
#include "setup/temp_editor_dialog.h"
#include "setup/timer_editor_dialog.h"

namespace {

using K = ControlKind;

constexpr ControlTemplate kControls[] = {
    {-1, K::groupFrame, "Staged Batch Drying Criteria", 5, 2, 269, 90},
    {kBatchTimeId, K::pushButton, "TIME", 12, 13, 80, 18},
    {kBatchTemperatureId, K::pushButton, "TEMPERATURE", 99, 13, 82, 18},
    {kBatchMoistureId, K::pushButton, "MOISTURE", 188, 13, 80, 18},
    {kBatchTimeIndicatorId, K::checkBox,
     "TIME - Dry Timer(s) must expire before drying is complete", 12, 35, 258, 12},
    {kBatchTemperatureIndicatorId, K::checkBox,
     "TEMPERATURE - Grain Temp must reach setpoint before drying is complete", 12, 48, 258, 12},
    {kBatchMoistureIndicatorId, K::checkBox, "MOISTURE - Batch automatic moisture control selected",
     12, 61, 258, 12},
    {kBatchDescriptionId, K::readOnlyEdit, "", 12, 75, 256, 13, false, true, true},

    {-1, K::groupFrame, "Safety Parameters", 5, 95, 132, 80},
    {kBatchSafetyId, K::pushButton, "DISABLE", 12, 107, 118, 17},
    {kBatchMaxTimeId, K::pushButton, "MAX TIME", 12, 129, 72, 17},
    {kBatchMaxTimeBoxId, K::readOnlyEdit, "", 88, 130, 42, 15, false, true, true},
    {kBatchMaxGrainTempId, K::pushButton, "MAX GRAIN TEMP", 12, 151, 72, 17},
    {kBatchMaxGrainTempBoxId, K::readOnlyEdit, "", 88, 152, 42, 15, false, true, true},

    {kBatchTemperatureGroupId, K::groupFrame, "Temperature Based Options", 142, 95, 132, 80},
    {kBatchSingleId, K::pushButton, "SINGLE", 149, 107, 50, 17},
    {kBatchSingleIndicatorId, K::radioIndicator, "Single Plenum", 204, 109, 66, 13},
    {kBatchDualId, K::pushButton, "DUAL *", 149, 129, 50, 17},
    {kBatchDualIndicatorId, K::radioIndicator, "Dual Plenum", 204, 131, 66, 13},
    {-1, K::staticText, "*Dual mode only available", 149, 151, 121, 10},
    {-1, K::staticText, "on single fan model", 149, 161, 121, 10},

    {kBatchMoistureGroupId, K::groupFrame, "Moisture Based Options", 5, 178, 200, 61},
    {kBatchHeatIds[0], K::pushButton, "FULL", 12, 190, 60, 18},
    {kBatchHeatIds[1], K::pushButton, "1/3 - 2/3", 76, 190, 60, 18},
    {kBatchHeatIds[2], K::pushButton, "1/2 - 1/2", 140, 190, 60, 18},
    {kBatchHeatIndicatorIds[0], K::radioIndicator, "FULL HEAT", 14, 213, 58, 12},
    {kBatchHeatIndicatorIds[1], K::radioIndicator, "2/3 HEAT", 78, 213, 58, 12},
    {kBatchHeatIndicatorIds[2], K::radioIndicator, "1/2 HEAT", 142, 213, 58, 12},

    {kBatchHelpId, K::pushButton, "HELP", 212, 186, 62, 22},
    {kBatchAcceptId, K::pushButton, "ACCEPT", 212, 214, 62, 22},
};

constexpr DialogTemplate kBatchSetupTemplate{
    kBatchSetupDialogId, "STAGED BATCH SETUP - 09", 279, 243, styleCaption, kDialogGrey, kControls};

// These ids are grouped so that the view can enable or grey out the whole temperature block, frame
// included, in one call. kMoistureOptions does the same for the moisture block.
constexpr int kTemperatureOptions[] = {kBatchTemperatureGroupId, kBatchSingleId,
                                       kBatchSingleIndicatorId, kBatchDualId,
                                       kBatchDualIndicatorId};
constexpr int kMoistureOptions[] = {kBatchMoistureGroupId,     kBatchHeatIds[0],
                                    kBatchHeatIds[1],          kBatchHeatIds[2],
                                    kBatchHeatIndicatorIds[0], kBatchHeatIndicatorIds[1],
                                    kBatchHeatIndicatorIds[2]};

// MAX TIME up to 255:00 (the default).
constexpr TimerSetting kMaxTimeSetting{
    "MAX TIME", RequestKind::maxTime, {{0, 0}, {255, 0}, {255, 0}}};

const char* const kHelpCaption = "Available Drying Modes Described";
const char* const kHelpText =
    "The following is a description of the function of each button.\n"
    "  TEMP:  Grain temperature must be met before moving on.\n"
    "  TIME:  Dry timer must expire before moving on.\n"
    "  MOISTURE:  Automatic moisture control will be used.\n"
    "  \n"
    "Safety Parameters  \n"
    "  MAX TIME: This is the maximum time allowed for grain to reach\n"
    "            temperature.\n"
    "  MAX TEMP: This is the maximum grain temperature allowed.\n"
    "  \n"
    "If either the maximum time is exceeded or the maximum grain\n"
    "temperature is exceeded the dryer will shutdown with an\n"
    "appropriate warning.\n";

const char* const kNoCriterionCaption = "Select Drying Criteria Help";
const char* const kNoCriterionText =
    "You must select a Staged Batch Drying Criteria.  You must select\n"
    "TIME and/or TEMPERATURE, or MOISTURE.  A maximum drying time\n"
    "should also be programmed in using the MAX TIME button.  This\n"
    "is the maximum time allowed for the grain to reach temperature.\n"
    "A warning will be issued if the time is exceeded.  A maximum\n"
    "allowable grain temperature should also be programmed in  \n"
    "using the MAX TEMP button.  This is the maximum temperature\n"
    "the grain is allowed to reach before a warning is issued.\n";

void enableAll(Window dialog, std::span<const int> ids, bool enable) {
    for (int id : ids)
        enableControl(dialog, id, enable);
}

// The controls follow the working copies at every paint.
void applyView(Window dialog, const BatchSetupView& v) {
    setChecked(dialog, kBatchTimeIndicatorId, v.timeChecked);
    setChecked(dialog, kBatchTemperatureIndicatorId, v.temperatureChecked);
    setChecked(dialog, kBatchMoistureIndicatorId, v.moistureChecked);
    enableAll(dialog, kTemperatureOptions, v.temperatureOptions);
    enableAll(dialog, kMoistureOptions, v.moistureOptions);
    setChecked(dialog, kBatchDualIndicatorId, v.dualChecked);
    // Single is always set to the opposite of dual, so exactly one of the two plenum indicators is
    // checked after each paint.
    setChecked(dialog, kBatchSingleIndicatorId, !v.dualChecked);
    // A negative heatChecked, meaning no heat bit matched, leaves the three indicators as they
    // were instead of clearing them all.
    if (v.heatChecked >= 0)
        for (int h = 0; h < 3; ++h)
            setChecked(dialog, kBatchHeatIndicatorIds[h], h == v.heatChecked);
    enableControl(dialog, kBatchMaxTimeId, v.maxTimeEnabled);
    enableControl(dialog, kBatchMaxTimeBoxId, v.maxTimeEnabled);
    enableControl(dialog, kBatchMaxGrainTempId, v.maxGrainTempEnabled);
    enableControl(dialog, kBatchMaxGrainTempBoxId, v.maxGrainTempEnabled);
    // The button names the action it would take: it reads DISABLE while safety is on and ENABLE
    // while it is off.
    refreshControlText(dialog, kBatchSafetyId, v.safetyEnabled ? "DISABLE" : "ENABLE");
    refreshControlText(dialog, kBatchDescriptionId, v.description);
    refreshControlText(dialog, kBatchMaxTimeBoxId, v.maxTimeText);
    refreshControlText(dialog, kBatchMaxGrainTempBoxId, v.maxGrainTempText);
}

void accept(Window dialog) {
    // acceptBatchSetup returns false only when no criterion bit is set. In that case nothing is
    // sent and the dialog stays open behind the message.
    if (!acceptBatchSetup(theDryer())) {
        messageBox(dialog, kNoCriterionText, kNoCriterionCaption, MbButtons::okCancel,
                   MbIcon::none);
        return;
    }
    endDialog(dialog);
    closeDryingModeDialog();  // an accepted setup closes the Drying Mode Selection too
}

void command(Window dialog, int id) {
    DryerState& s = theDryer();
    switch (id) {
        case kBatchTimeId:
            batchTimeButton(s);
            break;
        case kBatchTemperatureId:
            batchTemperatureButton(s);
            break;
        case kBatchMoistureId:
            batchMoistureButton(s);
            break;
        case kBatchSingleId:
            batchSingleButton(s);
            break;
        case kBatchDualId:
            // batchDualButton has already written the working byte, clearing the dual bit, before
            // it returns false. The message only explains the refusal, and its result is not used.
            if (!batchDualButton(s))
                messageBox(dialog,
                           "Dual-Plenum Temperature Mode is only available on single fan/heater "
                           "models.",
                           "INVALID SELECTION", MbButtons::retryCancel, MbIcon::information);
            break;
        case kBatchSafetyId:
            batchSafetyButton(s);
            break;
        case kBatchMaxTimeId:
            openTimerEditor(kMaxTimeSetting, dialog);
            break;
        case kBatchMaxGrainTempId:
            openTempEditorDialog(kMaxGrainTempSetting, dialog);
            break;
        case kBatchHelpId:
            messageBox(dialog, kHelpText, kHelpCaption, MbButtons::okCancel, MbIcon::none);
            // Help and ACCEPT return without invalidating. Help changes no state, and a successful
            // ACCEPT has already ended the dialog.
            return;
        case kBatchAcceptId:
            accept(dialog);
            return;
        default:
            // The heat buttons are matched here because their ids are array entries, not case
            // labels. A matching press sends controlOptions at once through batchHeatButton.
            for (int h = 0; h < 3; ++h)
                if (id == kBatchHeatIds[h]) batchHeatButton(s, static_cast<HeatOption>(h));
            break;
    }
    // Each state-changing button ends here. The repaint recomputes the view, which also drops a
    // dual plenum setting the dryer cannot use.
    invalidate(dialog);
}

void create(Window dialog, const void*) {
    // Opens the working copies before the first paint reads them.
    openBatchSetup(theDryer());
    placeDialog(dialog, {.raise = 20, .addOwnerOrigin = false});
}

void paint(Window dialog, Painter&) {
    // Recomputing the view on every paint keeps the controls in step with the working copies. It
    // also lets batchSetupView clear an impossible dual bit before it is shown.
    applyView(dialog, batchSetupView(theDryer()));
}

constexpr DialogHandlers kHandlers{create, paint, command};

}  // namespace

Window openBatchSetupDialog(Window owner) {
    return openSingleDialog(kBatchSetupTemplate, owner, handlersProc<kHandlers>);
}
