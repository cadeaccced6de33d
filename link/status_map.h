/*
 * Builds, at compile time, one table of how each copied stretch of status bytes is handled. The
 * constexpr helpers below turn a field, array or span from status_fields.h into a StatusRow with
 * its copy mode, repaint targets, optional action and optional hold. kStatusMap lists those rows
 * in ascending byte order. statusMapIsOrdered, checked by static_assert, rejects a table whose
 * rows go backwards, overlap or run past byte 300.
 */
#pragma once
// The status byte map: which bytes of the status frame the display copies, how they are
// compared (as one group or byte by byte), what must be repainted when they change and
// what else the decoder does. Bytes with no row are not copied; their copy stays 0.

#include <array>
#include <cstdint>
#include <initializer_list>

#include "link/repaint_target.h"
#include "link/request_kinds.h"
#include "link/status_fields.h"

// How a row's bytes are compared with the stored copy. group suits a multi-byte value such as a
// 16-bit setpoint, where a change in either byte is one new value and one repaint.
enum class Copy : uint8_t {
    group,    // compared and copied as one value, repainted once
    perByte,  // each byte compared, copied and repainted on its own
    special,  // the row's action does all the work
};

// The extra work tied to a row; none leaves the row to copying and repainting alone. Only the knob
// row uses Copy::special, so its action also stands in for the copy.
enum class RowAction : uint8_t {
    none,
    dryingMode,      // panel layout, batch button, mcButtonDisabled
    oogCountdown,    // lowers oogMinRemaining
    loadState,       // previous load time
    knob,            // bytes 159-162: meter-roll knob handover
    totalBushels,    // after 164-167: zero-total-bushels command
    controlFlags,    // controlFlagsChanged, mcButtonDisabled
    warningGate,     // records a new shutdown warning
    mcControl,       // may raise restoreSpeeds
    defaultsPrompt,  // DEFAULTS dip-switch prompt
    dryingControl,   // mcButtonDisabled
    displayOptions,  // useCelsius, panel layout on a change of the screen view
};

// One stretch of status bytes with everything the map says about it. Only the first targetCount
// entries of targets are filled; the rest stay default-constructed.
struct StatusRow {
    uint16_t offset;
    uint8_t count;
    Copy copy;
    RowAction action;
    // RequestKind::count is the no-hold default; in this map only the four timerNow rows set a
    // hold.
    RequestKind hold;  // reload kind that holds these bytes while pending; count = none
    uint8_t targetCount;
    std::array<RepaintTarget, 7> targets;
};

namespace status_map_detail {

// Takes any StatusSpan, so a StatusField gives its offset and width and a StatusFieldArray gives
// its first offset and count times width: burnerDifferential, six one-byte fields from 95, becomes
// offset 95, count 6. Targets are stored in list order; at most seven fit, and the dryingMode row
// uses all seven.
constexpr StatusRow row(StatusSpan span, Copy copy, std::initializer_list<RepaintTarget> targets,
                        RowAction action = RowAction::none, RequestKind hold = RequestKind::count) {
    StatusRow r{span.offset, span.count, copy, action, hold, 0, {}};
    for (const RepaintTarget& t : targets)
        r.targets[r.targetCount++] = t;
    return r;
}
// group and bytes differ only in the Copy mode they set.
constexpr StatusRow group(StatusSpan span, std::initializer_list<RepaintTarget> targets = {},
                          RowAction action = RowAction::none) {
    return row(span, Copy::group, targets, action);
}
constexpr StatusRow bytes(StatusSpan span, std::initializer_list<RepaintTarget> targets = {},
                          RowAction action = RowAction::none) {
    return row(span, Copy::perByte, targets, action);
}
// A running batch timer (dry, cool, unload, LO-HEAT): its minutes and seconds bytes are compared
// one by one, any change repaints the whole batch panel, and the row is held while the given
// reload request is pending. The setting after each timer is a separate group row.
constexpr StatusRow timerNow(StatusField timer, RequestKind reload) {
    return row(timer, Copy::perByte, {{WindowId::batchDrying, Region::whole}}, RowAction::none,
               reload);
}
// Leaving out the region repaints the whole window.
constexpr RepaintTarget w(WindowId id, Region r = Region::whole) {
    return {id, r};
}

using W = WindowId;
using R = Region;
// Targets shared by many rows. kStatusBarText repaints only the status-text region of the right
// status bar; kStatusBar repaints the whole bar.
constexpr RepaintTarget kPlenumPanel = w(W::customView);
constexpr RepaintTarget kBatchPanel = w(W::batchDrying);
constexpr RepaintTarget kStatusBar = w(W::rightStatusBar);
constexpr RepaintTarget kStatusBarText = w(W::rightStatusBar, R::statusText);
constexpr RepaintTarget kPicture = w(W::dryerPic);
constexpr RepaintTarget kStatusChart = w(W::averageValues);
constexpr RepaintTarget kMeterRollDialog = w(W::meterRollDialog);
constexpr RepaintTarget kSwitchTest = w(W::switchTest);
constexpr RepaintTarget kCalibration = w(W::calibration);
constexpr RepaintTarget kGrainSetpointPanel = w(W::grainTempSetpointPanel);
constexpr RepaintTarget kPlenumSetpointPanel = w(W::plenumSetpointPanel);

// Plenum setpoints and temperatures: one 16-bit group per plenum, plenum 6 first.
constexpr StatusRow plenumSetpoint(int plenum) {
    // plenum(p) picks element 6 - p, so plenum 6 sits at offset 59 and plenum 1 at 69; the row
    // repaints that plenum's region in both the setpoint panel and the custom view.
    return group(
        field::plenumSetpoint.plenum(plenum),
        {w(W::plenumSetpointPanel, plenumRegion(plenum)), w(W::customView, plenumRegion(plenum))});
}
// Same order from offset 71: plenum 1 lies at 81 and ends at byte 83, where the reserved pairs
// begin.
constexpr StatusRow plenumTemp(int plenum) {
    return group(field::plenumTemp.plenum(plenum), {w(W::customView, plenumRegion(plenum))});
}

}  // namespace status_map_detail

// Built by an immediately invoked lambda so the helper names stay local; std::array deduces the
// row count from the list, so adding a row needs no size changed. Rows must stay in byte order,
// which is why plenums are listed 6 down to 1 and plenumLoSetpoint 2 (offset 258) before 1 (offset
// 260).
inline constexpr auto kStatusMap = [] {
    using namespace status_map_detail;
    using A = RowAction;
    using K = RequestKind;
    namespace f = field;
    // Rows with an empty target list, such as the reserved groups, are still copied and compared
    // but repaint nothing.
    return std::array{
        // The panels lay themselves out by the fan/heater count, the drying mode, the
        // dual-plenum bit of the drying control and the dryer model.
        bytes(f::fanHeaterCountCode, {kPlenumPanel, kPlenumSetpointPanel, kGrainSetpointPanel}),
        bytes(through(f::moduleCountCode, f::dryerLengthCode)),
        bytes(f::dryingMode,
              {kBatchPanel, w(W::setupSelection), kPlenumPanel, kPlenumSetpointPanel,
               kGrainSetpointPanel, w(W::extendedSetup), w(W::miscButton)},
              A::dryingMode),
        timerNow(f::dryTimer, K::dryTimerReload),
        group(f::drySet, {kBatchPanel}),
        bytes(f::batchDisplayFlags, {kBatchPanel}),
        timerNow(f::coolTimer, K::coolTimerReload),
        group(f::coolSet, {kBatchPanel}),
        bytes(f::reserved18, {kBatchPanel}),
        timerNow(f::unloadTimer, K::unloadTimerReload),
        group(f::unloadSet, {kBatchPanel}),
        bytes(f::reserved23, {kBatchPanel}),
        group(f::oogCountdown, {kStatusBarText}, A::oogCountdown),
        group(f::oogTimer, {w(W::oogTimerPanel, R::minutes), w(W::oogTimerPanel, R::seconds)}),
        bytes(f::oogCountdownFlags, {kStatusBarText}),
        group(f::reserved29),
        group(f::loadDelay, {w(W::loadDelayPanel, R::minutes), w(W::loadDelayPanel, R::seconds)}),
        group(f::unloadCountdown, {kStatusBarText}),
        group(f::unloadDelay,
              {w(W::unloadDelayPanel, R::minutes), w(W::unloadDelayPanel, R::seconds)}),
        bytes(f::unloadCountdownFlags, {kStatusBarText}),
        group(f::reserved44),
        group(f::fanDelay, {w(W::fanPanel)}),
        bytes(f::meterRollOptions, {kPicture}),
        bytes(through(f::plenumTempManager, f::reserved51)),
        bytes(f::mcLearningMinutes, {kPicture, kMeterRollDialog, kStatusBar}),
        bytes(f::loadStateFlags, {}, A::loadState),
        plenumSetpoint(6),
        plenumSetpoint(5),
        plenumSetpoint(4),
        plenumSetpoint(3),
        plenumSetpoint(2),
        plenumSetpoint(1),
        plenumTemp(6),
        plenumTemp(5),
        plenumTemp(4),
        plenumTemp(3),
        plenumTemp(2),
        plenumTemp(1),
        group(f::reserved83[0]),
        group(f::reserved83[1]),
        group(f::reserved83[2]),
        group(f::dryerGrainTemp[0]),
        group(f::dryerGrainTemp[1]),
        group(f::dryerGrainTemp[2]),
        bytes(f::burnerDifferential),
        bytes(f::burnerMode, {w(W::diagnostics)}),
        bytes(through(f::reserved113, f::airswitchFlags), {kStatusBar, w(W::diagnostics)}),
        bytes(f::burnerState, {kPlenumPanel}),
        bytes(f::ignitionState, {kPlenumPanel}),
        bytes(f::reserved137, {kPlenumPanel}),
        bytes(f::burnerSequence, {kPlenumPanel, w(W::diagnostics)}),
        group(f::grainTempSetpoint, {w(W::grainTempSetpointPanel, R::grainSetpoint)}),
        group(f::grainHiSetpoint, {kPicture, w(W::grainTempSetpointPanel, R::grainHiSetpoint)}),
        group(f::grainLoSetpoint, {kPicture, w(W::grainTempSetpointPanel, R::grainLoSetpoint)}),
        bytes(f::unloadSpeedSelect),
        bytes(f::meterRollSpeed, {kMeterRollDialog}),
        row(through(f::knobState, f::knobSpeed), Copy::special, {kMeterRollDialog}, A::knob),
        bytes(f::unloadBushelsPercent),
        bytes(f::totalBushels, {w(W::bushelsSetup)}, A::totalBushels),
        bytes(f::pictureDetail, {kPicture}),
        bytes(f::operationFlags, {kStatusBar, kStatusChart, kBatchPanel}),
        bytes(f::operationFlags2, {kStatusBar, kStatusChart}),
        group(f::bushelsPerHour),
        group(f::reserved175),
        bytes(f::switchLightOutputs, {kSwitchTest, w(W::lightOutputs)}),
        bytes(f::controlFlags, {kSwitchTest, w(W::oogTimerPanel), w(W::miscButton)},
              A::controlFlags),
        bytes(through(f::switchInputs, f::dryerConfigFlags), {kSwitchTest}),
        bytes(f::grainTempSelect),
        group(through(f::warningId, f::warningNode), {w(W::warningStrip)}, A::warningGate),
        bytes(f::mcControl, {kMeterRollDialog}, A::mcControl),
        bytes(f::shutdownFlags, {kStatusBar}, A::defaultsPrompt),
        group(f::moistureOut, {kCalibration}),
        group(f::moistureIn, {kCalibration}),
        group(f::grainTempOut, {kCalibration}),
        group(f::grainTempIn, {kCalibration}),
        group(f::meterRollRpm),
        group(f::moistureSetpoint, {w(W::moistureSetpoint)}),
        bytes(f::mcSpeedStep, {w(W::moistureSetpoint), kMeterRollDialog}),
        bytes(f::mcPrinterSettings),
        group(f::maxUnloadRate),
        group(f::minUnloadRate),
        group(through(f::mcPrinterSetup[0], f::mcPrinterSetup[1])),
        group(through(f::mcPrinterSetup[2], f::mcPrinterSetup[3]), {kCalibration}),
        bytes(f::speedLevelSelect, {kPicture}),
        group(f::batchCount, {kBatchPanel}),
        bytes(f::speedDecimal, {kPicture}),
        bytes(f::controlOptions),
        bytes(f::dryerModelCode, {kSwitchTest, kPlenumPanel, w(W::burnerModeButton)}),
        bytes(f::bracketSettings),
        bytes(f::speedOffset, {w(W::bracketSetup)}),
        group(f::moistureCalA, {kCalibration}),
        group(f::moistureCalB, {kCalibration}),
        bytes(through(f::meterRollVoltage, f::auxCommandBits)),
        bytes(f::lightOutputsState, {w(W::lightOutputs)}),
        group(f::moistureCalC, {kCalibration}),
        group(f::moistureCalD, {kCalibration}),
        bytes(f::speedValue, {kPicture}),
        bytes(f::reserved246),
        group(f::moistureAvgA, {kPicture, kBatchPanel}),
        group(f::moistureAvgB, {kPicture}),
        bytes(f::eventFlags, {kPicture}),
        timerNow(f::loHeatTimer, K::loHeatTimerReload),
        group(f::loHeatSet, {kBatchPanel}),
        bytes(f::dryingControl,
              {kBatchPanel, w(W::miscButton), kPlenumPanel, kPlenumSetpointPanel,
               kGrainSetpointPanel},
              A::dryingControl),
        group(f::plenumLoSetpoint.plenum(2), {w(W::plenumSetpointPanel, R::loPlenum2)}),
        group(f::plenumLoSetpoint.plenum(1), {w(W::plenumSetpointPanel, R::loPlenum1)}),
        group(f::reserved262[0], {kPicture, kBatchPanel}),
        group(f::reserved262[1], {kBatchPanel}),
        bytes(f::displayOptions, {}, A::displayOptions),
        group(f::coolDown),
        group(f::coolDownTimer, {w(W::fanPanel)}),
        bytes(f::runState, {kStatusBar}),
        group(f::reserved272),
        group(f::maxTime, {w(W::batchSetup)}),
        group(f::maxGrainTemp, {w(W::batchSetup)}),
        bytes(f::reserved279),
        bytes(f::reserved281),
        group(f::reserved287),
        bytes(f::dataLoggerSetting),
    };
}();

// Rows must be in ascending order and must not overlap; bytes with no row are not copied.
constexpr bool statusMapIsOrdered() {
    // next is the first byte the following row may start at; gaps between rows are allowed, shared
    // bytes are not.
    int next = 0;
    for (const StatusRow& r : kStatusMap) {
        // Rejects a row that starts before the previous one ends or whose last byte lies past 299;
        // the final row, dataLoggerSetting at 289, ends at 290.
        if (r.offset < next || r.offset + r.count > 300) return false;
        next = r.offset + r.count;
    }
    return true;
}
// A reordered, overlapping or out-of-range row breaks the build here rather than misbehaving at
// run time.
static_assert(statusMapIsOrdered());
