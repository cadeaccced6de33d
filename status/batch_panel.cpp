// BATCH_DRYING_WINDOW: the running batch timers in large digits under their settings, and
// the buttons that open the TimerEditor on a setting.

#include "status/batch_panel.h"

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "platform/panel/dialog.h"
#include "platform/panel/painter.h"
#include "setup/sending_mark.h"
#include "setup/setpoint_tables.h"
#include "setup/setup_text.h"
#include "setup/timer_editor_dialog.h"
#include "status/status_procs.h"

namespace {

constexpr Rgb kGrid{150, 150, 150};
constexpr Rgb kDryColour{200, 200, 0};
constexpr Rgb kCoolColour{0, 0, 250};
constexpr Rgb kUnloadColour{0, 250, 0};
constexpr Font kSettingFont{18, 300};
constexpr Font kBigMinutes{66, 900};
constexpr Font kBigSeconds{32, 900};
constexpr Font kStageMinutes{32, 900};
constexpr Font kStageSeconds{20, 900};
constexpr Font kAveragingFont{16, 400};
// Compared with the low three bits of field::mcControl in averagingMoisture.
constexpr uint8_t kMoistureAveraging = 6;  // mcType of batch moisture averaging

// Set on create and cleared on destroy; refreshBatchButtons does nothing while it is null.
Window thePanel = nullptr;  // the one batch drying window, from its creation

// One column of the single-stage layout: where its setting, minutes and seconds go.
struct Column {
    // running is drawn in large digits and setting in the strip of settingBox above it.
    StatusField running, setting;
    Rgb colour;
    // Boxes in panel pixels as left, top, right, bottom.
    Rect settingBox, minutesBox, secondsBox;
};
constexpr Column kDry{field::dryTimer, field::drySet,   kDryColour,
                      {0, 0, 126, 20}, {0, 15, 90, 90}, {90, 55, 150, 135}};
constexpr Column kCool{field::coolTimer,  field::coolSet,     kCoolColour,
                       {126, 0, 259, 20}, {120, 15, 220, 90}, {220, 55, 280, 135}};
constexpr Column kUnload{field::unloadTimer, field::unloadSet,   kUnloadColour,
                         {259, 0, 400, 20},  {220, 15, 350, 90}, {350, 55, 410, 135}};
// The two heat stages of the left column.
constexpr Column kHiHeat{field::dryTimer, field::drySet,   kDryColour,
                         {0, 0, 126, 20}, {0, 20, 70, 60}, {75, 30, 150, 60}};
// The LO-HEAT stage sits in the lower half of the left column, with its setting strip between y 87
// and 107, where paint draws its dividers.
constexpr Column kLoHeat{field::loHeatTimer, field::loHeatSet,  kDryColour,
                         {0, 87, 126, 107},  {0, 107, 70, 147}, {75, 117, 150, 147}};

// Minutes and seconds of one field, read as one frame left them.
MinSec timeOf(StatusField f) {
    // Byte 0 at the field's offset is minutes and byte 1 is seconds.
    uint8_t t[2];
    readStatus(theDryer(), f.offset, 2, t);
    return {t[0], t[1]};
}

void drawSetting(Painter& p, const Column& c) {
    // Drawn as, for example, "05 Min 30 Sec", centred in the column's colour; markIfSending then
    // marks the box of this setting.
    const MinSec set = timeOf(c.setting);
    p.text(textf("%02d Min %02d Sec", set.minutes, set.seconds), c.settingBox, kSettingFont,
           c.colour, alignCenter);
    markIfSending(p, theDryer(), c.setting, c.settingBox);
}

void drawRunning(Painter& p, const Column& c, Font minutes, Font seconds) {
    const MinSec now = timeOf(c.running);
    // DRY and LO-HEAT run up to 200 minutes: three digits take a smaller font to fit.
    const std::string text = textf("%d", now.minutes);
    // Lowers the font height one step at a time until the digits fit the box width, stopping at
    // height 20 even if they still do not fit. The Font is a by-value copy, so each column starts
    // again at full size.
    while (minutes.height > 20 && p.textWidth(text, minutes) > c.minutesBox.width())
        --minutes.height;
    p.text(text, c.minutesBox, minutes, c.colour, alignRight);
    p.text(textf("%02d", now.seconds), c.secondsBox, seconds, c.colour, alignLeft);
    // A reload on its way: the time shown is still the old one.
    markIfSending(p, theDryer(), c.running,
                  {c.minutesBox.left, c.minutesBox.top, c.secondsBox.right, c.secondsBox.bottom});
}

// The batch's moisture is being averaged: the DRY column shows that instead of its time.
bool averagingMoisture(const DryerState& s) {
    // All four must hold: bit 6 of dryingControl set, the averaging type in the low three bits of
    // mcControl, and bit 7 of operationFlags and bit 0 of batchDisplayFlags both clear.
    return fieldBit(s.status, field::dryingControl, 6) &&
           (readField(s.status, field::mcControl) & 0x07) == kMoistureAveraging &&
           !fieldBit(s.status, field::operationFlags, 7) &&
           !fieldBit(s.status, field::batchDisplayFlags, 0);
}

void line(Painter& p, int width, Point a, Point b) {
    p.setPen(width, kGrid);
    p.line(a, b);
}

void paint(Window panel, Painter& p) {
    // Button visibility is brought up to date from the current status before anything is drawn.
    refreshBatchButtons();
    const DryerState& s = theDryer();
    // Bit 1 of dryingControl picks the two-stage layout for the left column; the COOL and UNLOAD
    // columns are the same in both layouts.
    const bool twoStage = fieldBit(s.status, field::dryingControl, 1);
    p.fillRect(clientRect(panel), kBlack);
    for (const Column* c : {&kCool, &kUnload}) {
        drawSetting(p, *c);
        drawRunning(p, *c, kBigMinutes, kBigSeconds);
    }
    if (twoStage) {
        for (const Column* c : {&kHiHeat, &kLoHeat}) {
            drawSetting(p, *c);
            drawRunning(p, *c, kStageMinutes, kStageSeconds);
        }
    } else {
        drawSetting(p, kDry);
        if (averagingMoisture(s)) {
            const char* lines[] = {"AVERAGING", "INCOMING", "MOISTURE"};
            for (int i = 0; i < 3; ++i)
                p.text(lines[i], {0, 25 + 15 * i, 130, 40 + 15 * i}, kAveragingFont, kDryColour,
                       alignCenter);
        } else {
            drawRunning(p, kDry, kBigMinutes, kBigSeconds);
        }
    }
    // The vertical dividers at x 126 and 259 match the edges of the setting boxes, and the thin
    // line at y 20 runs under the settings.
    line(p, 3, {126, 0}, {126, 170});
    line(p, 3, {259, 0}, {259, 170});
    line(p, 1, {0, 20}, {400, 20});
    if (twoStage) {
        // The heavy line at y 87 separates the two stages, and the thin one at 107 closes the
        // LO-HEAT setting strip.
        line(p, 3, {0, 87}, {126, 87});
        line(p, 1, {0, 107}, {126, 107});
    }
}

// Opens the editor on the setting tied to the pressed timer button and returns 1; any other id
// returns 0, command not handled.
intptr_t command(Window panel, int id) {
    for (const BatchTimerButton& b : kBatchTimerButtons)
        if (b.id == id) {
            openTimerEditor(kBatchTimerSettings[b.setting], panel);
            return 1;
        }
    return 0;
}

}  // namespace

// Shows either the HI-HEAT and LO-HEAT buttons or the DRY button, chosen by batchHeatStagesShown
// from the current mode and control bytes.
void refreshBatchButtons() {
    const Window panel = thePanel;
    if (!panel) return;
    const DryerState& s = theDryer();
    const bool stages = batchHeatStagesShown(readField(s.status, field::dryingMode),
                                             readField(s.status, field::dryingControl));
    showControl(panel, kBatchHiHeatButtonId, stages);
    showControl(panel, kBatchLoHeatButtonId, stages);
    showControl(panel, kBatchDryButtonId, !stages);
    // The DRY button is enabled again on each refresh, whatever its state was.
    enableControl(panel, kBatchDryButtonId, true);
}

intptr_t batchDryingProc(Window panel, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::create:
            // Recorded before the buttons exist, so any refresh from here on reaches this window.
            thePanel = panel;
            for (const BatchTimerButton& b : kBatchTimerButtons) {
                // Only the DRY button is a multi-line push button.
                const ControlKind kind = b.id == kBatchDryButtonId
                                             ? ControlKind::multiLinePushButton
                                             : ControlKind::pushButton;
                createControl(panel, b.id, kind, b.text, rectXywh(b.x, b.y, b.width, b.height));
                // Starting visibility comes from the table; the first paint then sets it from the
                // status through refreshBatchButtons.
                showControl(panel, b.id, b.shownAtCreation);
            }
            return 1;
        case Msg::paint:
            paint(panel, *arg.painter);
            return 1;
        case Msg::command:
            return command(panel, arg.id);
        case Msg::destroy:
            // Cleared so a refresh after the window is gone does nothing.
            thePanel = nullptr;
            return 1;
        default:
            return 0;
    }
}
