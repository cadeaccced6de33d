/*
 * Builds the hardware setup dialog from a constant template and drives it through create, paint
 * and command handlers. Creation stores the opener's repaint callback with the window, starts the
 * working copy of request bytes 3 to 7, and picks the model-number or length layout by the dryer's
 * model code. Every paint sets the indicator checks and fan/heater enablement from the request
 * copy, and the meter roll size from the status copy. Each SELECT changes the request copy through
 * the hardware rules and invalidates the window so the next paint shows it; ACCEPT calls the
 * repaint callback, sends the changes and ends the dialog.
 */
#include "setup/hardware_setup_dialog.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "setup/dryer_models.h"
#include "setup/hardware_rules.h"

namespace {

using K = ControlKind;

// Columns of the template, in dialog units: modules, load system and meter roll size on the
// left, the fifteen lengths in two rows of eight in the middle, fan/heaters and fuel right.
constexpr int kLeftX = 4, kMiddleX = 78, kRightX = 210;
constexpr int kLengthColumnX[] = {86, 146};

// Codes 0 to 7 fill the left column and 8 to 14 the right one, rows 12 units apart from y 16: code
// 10 gives x 146 and y 16 + 12 * 2 = 40.
constexpr int lengthX(int code) {
    return kLengthColumnX[code / 8];
}
constexpr int lengthY(int code) {
    return 16 + 12 * (code % 8);
}

constexpr ControlTemplate kFixedControls[] = {
    {kModulesBoxId, K::groupFrame, "Number Modules", kLeftX, 4, 70, 72},
    {1054, K::radioIndicator, "Three", 12, 16, 58, 10},
    {1055, K::radioIndicator, "Two", 12, 28, 58, 10},
    {1056, K::radioIndicator, "One", 12, 40, 58, 10},
    {kModulesSelectId, K::pushButton, "SELECT", 12, 54, 54, 15},

    {kLoadSystemBoxId, K::groupFrame, "Load System", kLeftX, 80, 70, 72},
    {1059, K::radioIndicator, "Dual Fill", 12, 92, 58, 10},
    {1058, K::radioIndicator, "Center Fill", 12, 104, 58, 10},
    {1057, K::radioIndicator, "End Fill", 12, 116, 58, 10},
    {kLoadSystemSelectId, K::pushButton, "SELECT", 12, 130, 54, 15},

    {kMeterRollSizeBoxId, K::groupFrame, "Meter Roll Size", kLeftX, 156, 70, 42},
    {kRollFourInchId, K::radioIndicator, "4 inch", 12, 168, 58, 10},
    {kRollSevenInchId, K::radioIndicator, "7 inch", 12, 180, 58, 10},

    {kLengthBoxId, K::groupFrame, "Dryer Length (ft)", kMiddleX, 4, 128, 148},
    {kLengthSelectId, K::pushButton, "SELECT", 86, 126, 116, 16},

    {kFanHeatersBoxId, K::groupFrame, "Number Fan/Heaters", kRightX, 4, 87, 90},
    {1051, K::radioIndicator, "Six", 218, 15, 75, 10},
    {1053, K::radioIndicator, "Four", 218, 26, 75, 10},
    {1048, K::radioIndicator, "Three", 218, 37, 75, 10},
    {1049, K::radioIndicator, "Two", 218, 48, 75, 10},
    {1050, K::radioIndicator, "One", 218, 59, 75, 10},
    {kFanHeatersSelectId, K::pushButton, "SELECT", 218, 73, 71, 15},

    {kFuelBoxId, K::groupFrame, "Fuel", kRightX, 98, 87, 78},
    {1063, K::radioIndicator, "Diesel", 218, 110, 75, 10},
    {1062, K::radioIndicator, "Vapor", 218, 121, 75, 10},
    {1061, K::radioIndicator, "Natural Gas", 218, 132, 75, 10},
    {1060, K::radioIndicator, "LP", 218, 143, 75, 10},
    {kFuelSelectId, K::pushButton, "SELECT", 218, 157, 71, 15},

    {kHardwareAcceptId, K::pushButton, "ACCEPT/EXIT", kRightX, 183, 87, 26},
};

constexpr const char* kLengthLabels[] = {"8 ft",  "10 ft", "12 ft", "14 ft", "16 ft",
                                         "18 ft", "20 ft", "22 ft", "24 ft", "26 ft",
                                         "28 ft", "34 ft", "36 ft", "38 ft", "40 ft"};

// The fixed controls, then the length indicators in code order.
constexpr auto kControls = [] {
    // The length indicators follow the fixed controls, so slot std::size(kFixedControls) + code
    // holds the indicator of that code, labelled from kLengthLabels at the same index.
    std::array<ControlTemplate, std::size(kFixedControls) + kLengthCodeCount> c{};
    std::copy(std::begin(kFixedControls), std::end(kFixedControls), c.begin());
    for (int code = 0; code < kLengthCodeCount; ++code)
        c[std::size(kFixedControls) + code] = {kLengthIndicators[code],
                                               K::radioIndicator,
                                               kLengthLabels[code],
                                               lengthX(code),
                                               lengthY(code),
                                               56,
                                               10};
    return c;
}();

constexpr DialogTemplate kHardwareSetupTemplate{kHardwareSetupDialogId,
                                                "DRYER HARDWARE SETUP - 05 ",
                                                301,
                                                215,
                                                styleCaption,
                                                kDialogGrey,
                                                kControls};

// A group of working values: its byte and the indicators of its codes.
struct ValueGroup {
    StatusField field;
    std::span<const int> indicators;
};

// Each group's byte is read from the request copy, and the indicator at that code's index is the
// one checked.
const ValueGroup kGroups[] = {
    {field::moduleCountCode, kModulesIndicators}, {field::loadSystemCode, kLoadSystemIndicators},
    {field::dryerLengthCode, kLengthIndicators},  {field::fanHeaterCountCode, kFanHeaterIndicators},
    {field::fuelTypeCode, kFuelIndicators},
};

// --- Model-number layout ------------------------------------------------------------------

// Hidden besides the module and load system indicators.
constexpr int kModelHidden[] = {kModulesBoxId,
                                kModulesSelectId,
                                kLoadSystemBoxId,
                                kLoadSystemSelectId,
                                kMeterRollSizeBoxId,
                                kRollFourInchId,
                                kRollSevenInchId,
                                kFanHeaterIndicators[fansSix],
                                kFanHeaterIndicators[fansFour],
                                kFanHeaterIndicators[fansTwo]};

// The model group takes the left column; fans and fuel move in beside it, the fan group
// shrunk to its two counts.
constexpr int kModelShiftX = kLeftX - kMiddleX;  // dialog units
// The fan box shrinks from 90 to 58 units high, so the fuel group rises 28 units, its box from y
// 98 to 70.
constexpr int kFuelShiftY = -28;

struct Place {
    int id, x, y, cx, cy;  // dialog units
};
// Only the Three and One indicators stay, in the first two rows, with SELECT moved up below them.
constexpr Place kModelFanPlaces[] = {
    {kFanHeatersBoxId, kRightX + kModelShiftX, 4, 87, 58},
    {kFanHeaterIndicators[fansThree], 218 + kModelShiftX, 15, 75, 10},
    {kFanHeaterIndicators[fansOne], 218 + kModelShiftX, 26, 75, 10},
    {kFanHeatersSelectId, 218 + kModelShiftX, 40, 71, 15},
};

// A linear search of the template; an id outside it gives null, and shift then leaves the control
// where it is.
const ControlTemplate* templateOf(int id) {
    for (const ControlTemplate& t : kControls)
        if (t.id == id) return &t;
    return nullptr;
}

// The right and bottom edges are converted from x + cx and y + cy, so each corner is rounded on
// its own.
void placeDu(Window dialog, int id, int x, int y, int cx, int cy) {
    placeControl(dialog, id,
                 {duToPixelsX(x), duToPixelsY(y), duToPixelsX(x + cx), duToPixelsY(y + cy)});
}

// Offsets from the template position, not the current one, so laying out twice does not move a
// control twice.
void shift(Window dialog, int id, int dx, int dy) {
    if (const ControlTemplate* t = templateOf(id))
        placeDu(dialog, id, t->x + dx, t->y + dy, t->cx, t->cy);
}

// Hides the module, load system and meter roll groups and the Six, Four and Two fan indicators,
// then moves the length group left by 4 - 78 = -74 units into the freed left column.
void modelNumberLayout(Window dialog) {
    setControlText(dialog, kLengthBoxId, "Model Number");
    setControlText(dialog, kFanHeatersBoxId, "Number of Fans");
    // Only the first kDryerModelCount length indicators get model names; any further ones keep
    // their length labels.
    for (int i = 0; i < kDryerModelCount; ++i)
        setControlText(dialog, kLengthIndicators[i], modelName(i));
    for (std::span<const int> ids :
         {std::span<const int>(kModelHidden), std::span<const int>(kModulesIndicators),
          std::span<const int>(kLoadSystemIndicators)})
        for (int id : ids)
            showControl(dialog, id, false);
    shift(dialog, kLengthBoxId, kModelShiftX, 0);
    shift(dialog, kLengthSelectId, kModelShiftX, 0);
    for (int id : kLengthIndicators)
        shift(dialog, id, kModelShiftX, 0);
    for (const Place& p : kModelFanPlaces)
        placeDu(dialog, p.id, p.x, p.y, p.cx, p.cy);
    shift(dialog, kFuelBoxId, kModelShiftX, kFuelShiftY);
    shift(dialog, kFuelSelectId, kModelShiftX, kFuelShiftY);
    for (int id : kFuelIndicators)
        shift(dialog, id, kModelShiftX, kFuelShiftY);
    // ACCEPT rises one unit less than the fuel group.
    shift(dialog, kHardwareAcceptId, kModelShiftX, kFuelShiftY + 1);
}

// The length layout is the template's: every control shown, the length title.
void lengthLayout(Window dialog) {
    setControlText(dialog, kLengthBoxId, "Dryer Length (ft)");
    for (const ControlTemplate& t : kControls)
        showControl(dialog, t.id, true);
}

// --- Paint and commands -------------------------------------------------------------------

// One open dialog: what ACCEPT calls for the panel repaint.
struct HardwareDialog {
    void (*panelRepaint)();
};

void setCheck(Window dialog, int id, bool checked) {
    // Sets the check only when it differs, so a paint with unchanged values changes no control.
    if (isChecked(dialog, id) != checked) setChecked(dialog, id, checked);
}

void showWorkingValues(Window dialog) {
    const DryerState& s = theDryer();
    for (const ValueGroup& g : kGroups) {
        // A code past the group's indicators leaves all of them unchecked.
        const int code = readField(s.request, g.field);
        for (int i = 0; i < static_cast<int>(g.indicators.size()); ++i)
            setCheck(dialog, g.indicators[i], i == code);
    }
    for (int code = 0; code < fanCodeCount; ++code) {
        const bool enable = fanHeaterIndicatorEnabled(s, code);
        if (isControlEnabled(dialog, kFanHeaterIndicators[code]) != enable)
            enableControl(dialog, kFanHeaterIndicators[code], enable);
    }
    // The meter roll size comes from the dryer's status, bit 1 of dryerConfigFlags meaning 4 inch;
    // no command here changes it.
    const bool fourInch = fieldBit(s.status, field::dryerConfigFlags, 1);
    setCheck(dialog, kRollFourInchId, fourInch);
    setCheck(dialog, kRollSevenInchId, !fourInch);
}

void initialise(Window dialog) {
    DryerState& s = theDryer();
    // The working copy is taken before the layout and the first paint, so the indicators show the
    // request bytes from the start.
    startHardwareWorkingCopy(s);
    placeDialog(dialog);
    const int model = readField(s.status, field::dryerModelCode);
    // A model code that is neither a model-number dryer nor 0x80 to 0x8F gets no layout call,
    // leaving the controls as the template created them.
    if (isModelNumberDryer(model))
        modelNumberLayout(dialog);
    else if (model >= 0x80 && model <= 0x8F)
        lengthLayout(dialog);
}

void command(Window dialog, int id) {
    DryerState& s = theDryer();
    switch (id) {
        case kFanHeatersSelectId:
            selectFanHeaterCount(s);
            break;
        case kModulesSelectId:
            selectModuleCount(s);
            break;
        case kLoadSystemSelectId:
            selectInCycle(s, field::loadSystemCode, kLoadSystemCodeCount);
            break;
        case kFuelSelectId:
            selectInCycle(s, field::fuelTypeCode, kFuelCodeCount);
            break;
        case kLengthSelectId:
            selectInCycle(s, field::dryerLengthCode, kLengthCodeCount);
            break;
        case kHardwareAcceptId:
            // The repaint callback runs before acceptHardware sends the changed bytes; missing
            // window data or a null callback skips it.
            if (const auto* d = windowDataOf<HardwareDialog>(dialog); d && d->panelRepaint)
                d->panelRepaint();
            acceptHardware(s);
            endDialog(dialog);
            // Returns without invalidating, since the dialog has ended.
            return;
        default:
            // Clicks on indicators and any other id change nothing and cause no repaint.
            return;  // the indicators only show
    }
    // The next paint reads the changed request copy into the indicators.
    invalidate(dialog);
}

// `param` is the opener's HardwareDialog.
void create(Window dialog, const void* param) {
    // `param` must point to a HardwareDialog; openHardwareSetupDialog passes its local `opening`.
    makeWindowData<HardwareDialog>(dialog, *static_cast<const HardwareDialog*>(param));
    initialise(dialog);
}

void paint(Window dialog, Painter&) {
    // Only control states are updated; the Painter goes unused.
    showWorkingValues(dialog);
}

constexpr DialogHandlers kHandlers{create, paint, command};

}  // namespace

Window openHardwareSetupDialog(Window owner, void (*panelRepaint)()) {
    const HardwareDialog opening{panelRepaint};
    // The handler table becomes the window procedure through handlersProc, and the repaint
    // callback travels as the creation parameter.
    return openSingleDialog(kHardwareSetupTemplate, owner, handlersProc<kHandlers>, &opening);
}
