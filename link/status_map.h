#pragma once
// The status byte map: which bytes of the status frame the display copies, how they are
// compared (as one group or byte by byte), what must be repainted when they change and
// what else the decoder does. Bytes with no row are not copied; their copy stays 0.

#include <array>
#include <cstdint>
#include <initializer_list>

#include "link/repaint_target.h"
#include "link/request_kinds.h"

enum class Copy : uint8_t {
    group,    // compared and copied as one value, repainted once
    perByte,  // each byte compared, copied and repainted on its own
    special,  // the row's action does all the work
};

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

struct StatusRow {
    uint16_t offset;
    uint8_t count;
    Copy copy;
    RowAction action;
    RequestKind hold;  // reload kind that holds these bytes while pending; count = none
    uint8_t targetCount;
    std::array<RepaintTarget, 3> targets;
};

namespace status_map_detail {

constexpr StatusRow row(uint16_t offset, uint8_t count, Copy copy,
                        std::initializer_list<RepaintTarget> targets,
                        RowAction action = RowAction::none, RequestKind hold = RequestKind::count) {
    StatusRow r{offset, count, copy, action, hold, 0, {}};
    for (const RepaintTarget& t : targets)
        r.targets[r.targetCount++] = t;
    return r;
}
constexpr StatusRow group(uint16_t offset, uint8_t count,
                          std::initializer_list<RepaintTarget> targets = {},
                          RowAction action = RowAction::none) {
    return row(offset, count, Copy::group, targets, action);
}
constexpr StatusRow bytes(uint16_t offset, uint8_t count,
                          std::initializer_list<RepaintTarget> targets = {},
                          RowAction action = RowAction::none) {
    return row(offset, count, Copy::perByte, targets, action);
}
constexpr StatusRow timerNow(uint16_t offset, RequestKind reload) {
    return row(offset, 2, Copy::perByte, {{WindowId::batchPanel, Region::whole}}, RowAction::none,
               reload);
}
constexpr RepaintTarget w(WindowId id, Region r = Region::whole) {
    return {id, r};
}

using W = WindowId;
using R = Region;
constexpr RepaintTarget kPlenumPanel = w(W::plenumPanel);
constexpr RepaintTarget kBatchPanel = w(W::batchPanel);
constexpr RepaintTarget kStatusBar = w(W::rightStatusBar);
constexpr RepaintTarget kStatusBarText = w(W::rightStatusBar, R::statusText);
constexpr RepaintTarget kPicture = w(W::picture);
constexpr RepaintTarget kStatusChart = w(W::statusChart);
constexpr RepaintTarget kKnobDialog = w(W::knobDialog);
constexpr RepaintTarget kSwitchTest = w(W::switchTest);
constexpr RepaintTarget kCalibration = w(W::calibration);
constexpr RepaintTarget kGrainSetpointPanel = w(W::grainTempSetpointPanel);

// Plenum setpoints and temperatures: one 16-bit group per plenum, plenum 6 first.
constexpr StatusRow plenumSetpoint(int plenum) {
    return group(
        static_cast<uint16_t>(59 + 2 * (6 - plenum)), 2,
        {w(W::plenumSetpointPanel, plenumRegion(plenum)), w(W::plenumPanel, plenumRegion(plenum))});
}
constexpr StatusRow plenumTemp(int plenum) {
    return group(static_cast<uint16_t>(71 + 2 * (6 - plenum)), 2,
                 {w(W::plenumPanel, plenumRegion(plenum))});
}

}  // namespace status_map_detail

inline constexpr auto kStatusMap = [] {
    using namespace status_map_detail;
    using A = RowAction;
    using K = RequestKind;
    return std::array{
        bytes(3, 1, {kPlenumPanel}),  // fanHeaterCountCode
        bytes(4, 4),  // moduleCountCode, fuelTypeCode, loadSystemCode, dryerLengthCode
        bytes(8, 1, {kBatchPanel, w(W::setupMenu)}, A::dryingMode),
        timerNow(9, K::dryTimerReload),
        group(11, 2, {kBatchPanel}),  // drySet
        bytes(13, 1, {kBatchPanel}),  // batchDisplayFlags
        timerNow(14, K::coolTimerReload),
        group(16, 2, {kBatchPanel}),  // coolSet
        bytes(18, 1, {kBatchPanel}),
        timerNow(19, K::unloadTimerReload),
        group(21, 2, {kBatchPanel}),  // unloadSet
        bytes(23, 1, {kBatchPanel}),
        group(24, 2, {kStatusBarText}, A::oogCountdown),
        group(26, 2, {w(W::oogTimerPanel, R::minutes), w(W::oogTimerPanel, R::seconds)}),
        bytes(28, 1, {kStatusBarText}),  // oogCountdownFlags
        group(29, 2),
        group(31, 2, {w(W::loadDelayPanel, R::minutes), w(W::loadDelayPanel, R::seconds)}),
        group(39, 2, {kStatusBarText}),  // unloadCountdown
        group(41, 2, {w(W::unloadDelayPanel, R::minutes), w(W::unloadDelayPanel, R::seconds)}),
        bytes(43, 1, {kStatusBarText}),  // unloadCountdownFlags
        group(44, 2),
        group(46, 2, {w(W::fanPanel)}),                     // fanDelay
        bytes(49, 1, {kPicture}),                           // meterRollOptions
        bytes(50, 2),                                       // plenumTempManager, 51
        bytes(52, 1, {kPicture, kKnobDialog, kStatusBar}),  // mcLearningMinutes
        bytes(58, 1, {}, A::loadState),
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
        group(83, 2),
        group(85, 2),
        group(87, 2),
        group(89, 2),  // dryerGrainTemp
        group(91, 2),
        group(93, 2),
        bytes(95, 6),                        // burnerDifferential
        bytes(101, 6, {w(W::diagnostics)}),  // burnerMode
        bytes(113, 6, {kStatusBar}),         // 113-117, airswitchFlags
        bytes(125, 6, {kPlenumPanel}),       // burnerState
        bytes(131, 6, {kPlenumPanel}),       // ignitionState
        bytes(137, 6, {kPlenumPanel}),       // not interpreted
        bytes(143, 6, {kPlenumPanel}),       // burnerSequence
        group(149, 2, {w(W::grainTempSetpointPanel, R::grainSetpoint)}),
        group(151, 2, {kPicture, w(W::grainTempSetpointPanel, R::grainHiSetpoint)}),
        group(153, 2, {kPicture, w(W::grainTempSetpointPanel, R::grainLoSetpoint)}),
        bytes(155, 1),                 // unloadSpeedSelect
        bytes(156, 3, {kKnobDialog}),  // meterRollSpeed HIGH, MED, LOW
        row(159, 4, Copy::special, {kKnobDialog}, A::knob),
        bytes(163, 1),  // unloadBushelsPercent
        bytes(164, 4, {w(W::bushelsSetup)}, A::totalBushels),
        bytes(168, 1, {kPicture}),                               // pictureDetail
        bytes(171, 1, {kStatusBar, kStatusChart, kBatchPanel}),  // operationFlags
        bytes(172, 1, {kStatusBar, kStatusChart}),               // operationFlags2
        group(173, 2),                                           // bushelsPerHour
        group(175, 2),
        bytes(177, 2, {kSwitchTest}),  // switchLightOutputs
        bytes(179, 1, {kSwitchTest, w(W::oogTimerPanel), w(W::miscButton)}, A::controlFlags),
        bytes(180, 4, {kSwitchTest}),  // switchInputs, dryerConfigFlags
        bytes(184, 1),                 // grainTempSelect
        group(185, 2, {}, A::warningGate),
        bytes(187, 1, {kKnobDialog}, A::mcControl),
        bytes(188, 1, {kStatusBar}, A::defaultsPrompt),
        group(189, 2, {kCalibration}),  // moistureOut
        group(191, 2, {kCalibration}),  // moistureIn
        group(193, 2, {kCalibration}),  // grainTempOut
        group(195, 2, {kCalibration}),  // grainTempIn
        group(197, 2),                  // meterRollRpm
        group(199, 2, {w(W::moistureSetpoint)}),
        bytes(201, 1, {w(W::moistureSetpoint), kKnobDialog}),  // mcSpeedStep
        bytes(202, 2),                                         // mcPrinterSettings
        group(206, 2),                                         // maxUnloadRate
        group(208, 2),                                         // minUnloadRate
        group(216, 2),                                         // mcPrinterSetup
        group(218, 2, {kCalibration}),
        bytes(220, 1, {kPicture}),               // speedLevelSelect
        group(221, 2, {kBatchPanel}),            // batchCount
        bytes(223, 1, {kPicture}),               // speedDecimal
        bytes(224, 1),                           // controlOptions
        bytes(225, 1, {kSwitchTest}),            // dryerModelCode
        bytes(226, 4),                           // bracketSettings
        bytes(230, 1, {w(W::bracketSetup)}),     // speedOffset
        group(232, 2, {kCalibration}),           // moistureCalA
        group(234, 2, {kCalibration}),           // moistureCalB
        bytes(236, 3),                           // meterRollVoltage, auxCommandBits
        bytes(239, 2, {w(W::lightOutputs)}),     // lightOutputsState
        group(241, 2, {kCalibration}),           // moistureCalC
        group(243, 2, {kCalibration}),           // moistureCalD
        bytes(245, 1, {kPicture}),               // speedValue
        bytes(246, 1),                           // not interpreted
        group(247, 2, {kPicture, kBatchPanel}),  // moistureAvgA
        group(249, 2, {kPicture}),               // moistureAvgB
        bytes(251, 1, {kPicture}),               // eventFlags
        timerNow(252, K::loHeatTimerReload),
        group(254, 2, {kBatchPanel}),  // loHeatSet
        bytes(257, 1, {kBatchPanel, w(W::miscButton)}, A::dryingControl),
        group(258, 2, {w(W::plenumSetpointPanel, R::loPlenum2)}),
        group(260, 2, {w(W::plenumSetpointPanel, R::loPlenum1)}),
        group(262, 2, {kPicture, kBatchPanel}),
        group(264, 2, {kBatchPanel}),
        bytes(266, 1, {}, A::displayOptions),
        group(267, 2),                    // coolDown time left
        group(269, 2, {w(W::fanPanel)}),  // coolDownTimer
        bytes(271, 1, {kStatusBar}),      // runState
        group(272, 2),
        group(274, 2, {w(W::batchSetup)}),  // maxTime
        group(277, 2, {w(W::batchSetup)}),  // maxGrainTemp
        bytes(279, 2),
        bytes(281, 4),
        group(287, 2),
        bytes(289, 1),  // dataLoggerSetting
    };
}();

// Rows must be in ascending order and must not overlap; bytes with no row are not copied.
constexpr bool statusMapIsOrdered() {
    int next = 0;
    for (const StatusRow& r : kStatusMap) {
        if (r.offset < next || r.offset + r.count > 300) return false;
        next = r.offset + r.count;
    }
    return true;
}
static_assert(statusMapIsOrdered());
