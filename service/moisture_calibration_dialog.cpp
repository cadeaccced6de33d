// Moisture Sensor Calibration: the four offsets (tenths, -100..100) are edited in their
// request bytes and sent at ACCEPT where they changed. The live readings are painted from
// the status copy; the decoder repaints the dialog when they change.

#include "service/moisture_calibration_dialog.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "platform/panel/painter.h"
#include "setup/setup_text.h"

namespace {

// In tenths, so the offsets run from -10.0 to +10.0.
constexpr int kOffsetLimit = 100;

// field is both read and written in the request bytes while stepping; kind is the request raised
// at ACCEPT.
struct Offset {
    int box, down, up;
    const char* label;
    RequestKind kind;
    StatusField field;
};
// The order must match kOffsetY. The wet rows use calibration B and D, the dry rows A and C.
constexpr Offset kOffsets[] = {
    {kWetMoistureOffsetBoxId, kWetMoistureDownId, kWetMoistureUpId, "WET MOIST OFFSET",
     RequestKind::moistureCalB, field::moistureCalB},
    {kWetTempOffsetBoxId, kWetTempDownId, kWetTempUpId, "WET TEMP OFFSET",
     RequestKind::moistureCalD, field::moistureCalD},
    {kDryMoistureOffsetBoxId, kDryMoistureDownId, kDryMoistureUpId, "DRY MOIST OFFSET",
     RequestKind::moistureCalA, field::moistureCalA},
    {kDryTempOffsetBoxId, kDryTempDownId, kDryTempUpId, "DRY TEMP OFFSET",
     RequestKind::moistureCalC, field::moistureCalC},
};
// Label rows of the four offsets (dialog units): wet beside the wet readings, dry beside
// the dry ones.
constexpr int kOffsetY[] = {2, 34, 82, 114};

// Four controls per offset plus two buttons: 4 × 4 + 2 = 18, which must equal the array size.
constexpr std::array<ControlTemplate, 18> makeControls() {
    std::array<ControlTemplate, 18> c{};
    int n = 0;
    // The same i indexes kOffsets and kOffsetY, so both tables must hold four entries in the same
    // order.
    for (int i = 0; i < 4; ++i) {
        const Offset& o = kOffsets[i];
        const int y = kOffsetY[i];
        c[n++] = {-1, ControlKind::staticText, o.label, 150, y, 120, 10};
        c[n++] = {o.down, ControlKind::pushButton, "<<<", 150, y + 11, 30, 18};
        c[n++] = valueBox(o.box, 184, y + 12, 52, 16);
        c[n++] = {o.up, ControlKind::pushButton, ">>>", 240, y + 11, 30, 18};
    }
    c[n++] = {kCalibrationHelpId, ControlKind::pushButton, "HELP", 150, 155, 56, 22};
    c[n++] = {kCalibrationAcceptId, ControlKind::pushButton, "ACCEPT", 214, 155, 56, 22};
    return c;
}
constexpr std::array<ControlTemplate, 18> kControls = makeControls();

constexpr DialogTemplate kTemplate{kCalibrationDialogId,
                                   " MOISTURE SENSOR CALIBRATION - 13",
                                   280,
                                   183,
                                   styleCaption,
                                   kDialogGrey,
                                   kControls};

const char* const kHelpCaption = "Moisture Sensor Calibration";
// Shown as it stands, not through a format: the doubled percent signs are the help text's
// own and appear doubled on the screen.
const char* const kHelpText =
    "To properly calibrate either moisture\nsensor, take several samples of the grain over "
    "a\nperiod of time, average these values and calibrate\nthe sensors accordingly.  For "
    "example, if the dryer\nexiting moisture is reported to be 15.5%% on the\ndryer screen, and "
    "the averaged samples gave a\nvalue of 15.0%%, the calibration screen would\nbe used to enter "
    "-0.5%% into the dry moisture\ncalibration offset.  All other calibrations are\nmade "
    "similarly, including the temperatures.\n";

constexpr Rgb kReadingColour{0, 0, 100};
constexpr Font kReadingFont{16, 500};

int offset(const Offset& o) {
    // Read from the request bytes, not the status, so that steps not yet sent show in the box.
    return readField(theDryer().request, o.field);
}

void showOffset(Window dialog, const Offset& o) {
    // A stored -5 shows as "-0.5".
    refreshControlText(dialog, o.box, textf("%3.1f", offset(o) * 0.1));
}

// A temperature in tenths with its sign in front: -5.3, not -5.-3.
std::string temperatureText(int tenths) {
    // Example: -53 gives a magnitude of 53, shown as "-5.3". Splitting the signed value itself
    // would print "-5.-3".
    const int magnitude = std::abs(tenths);
    return textf("TEMPERATURE: %s%d.%1d F", tenths < 0 ? "-" : "", magnitude / 10, magnitude % 10);
}

void paintSensor(Painter& p, int top, const char* title, StatusField moisture, StatusField temp) {
    const SharedByte* status = theDryer().status;
    // In tenths: 155 shows as "15.5 %".
    const int m = readField(status, moisture);
    // Each sensor takes three 25-unit bands, title then moisture then temperature; the dry sensor
    // starts at 130.
    const auto band = [](int y) { return Rect{5, y, 325, y + 25}; };
    p.text(title, band(top), kReadingFont, kBlack, alignLeft | alignVCenter);
    p.text(textf("MOISTURE:    %2d.%1d %%", m / 10, m % 10), band(top + 25), kReadingFont,
           kReadingColour, alignLeft | alignVCenter);
    p.text(temperatureText(readField(status, temp)), band(top + 50), kReadingFont, kReadingColour,
           alignLeft | alignVCenter);
}

void paint(Window dialog, Painter& p) {
    // The whole client area is filled first, so the old readings are wiped before the text is
    // drawn over them.
    p.fillRect({0, 0, p.width(), p.height()}, kDialogGrey);
    paintSensor(p, 0, "WET SENSOR", field::moistureIn, field::grainTempIn);
    paintSensor(p, 130, "DRY SENSOR", field::moistureOut, field::grainTempOut);
    for (const Offset& o : kOffsets)
        showOffset(dialog, o);
}

void command(Window dialog, int id) {
    DryerState& s = theDryer();
    for (const Offset& o : kOffsets) {
        if (id != o.down && id != o.up) continue;
        const int step = id == o.up ? 1 : -1;
        // At the limit a step holds: 100 + 1 stays 100. The value sits in the request byte and is
        // not sent until ACCEPT.
        writeField(s.request, o.field, std::clamp(offset(o) + step, -kOffsetLimit, kOffsetLimit));
        showOffset(dialog, o);
        return;
    }
    if (id == kCalibrationHelpId) {
        messageBox(dialog, kHelpText, kHelpCaption, MbButtons::okCancel, MbIcon::none);
    } else if (id == kCalibrationAcceptId) {
        for (const Offset& o : kOffsets)
            raiseIfChanged(s, o.kind);
        endDialog(dialog);
    }
}

void create(Window dialog, const void*) {
    // Started at open, so every step edits a working copy of its byte.
    for (const Offset& o : kOffsets)
        startWorkingCopy(theDryer(), o.kind);
    placeDialog(dialog);
}

constexpr DialogHandlers kHandlers{create, paint, command};

}  // namespace

Window openMoistureCalibrationDialog(Window owner) {
    return openSingleDialog(kTemplate, owner, handlersProc<kHandlers>);
}
