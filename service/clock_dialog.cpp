#include "service/clock_dialog.h"

#include <array>
#include <memory>
#include <string>

#include "platform/panel/background.h"
#include "platform/panel/colours.h"
#include "platform/system/clock.h"
#include "setup/setup_text.h"

namespace {

// One row of the dialog: a label, its read-only box and the two buttons that change it.
struct Row {
    const char* label;
    int boxId, upId, downId;
    const char* up;
    const char* down;
    int y;  // dialog units
};
constexpr Row kRows[] = {
    {"MONTH", kClockMonthBoxId, kClockMonthUpId, kClockMonthDownId, "UP", "DOWN", 17},
    {"DATE", kClockDateBoxId, kClockDateUpId, kClockDateDownId, "UP", "DOWN", 39},
    {"YEAR", kClockYearBoxId, kClockYearUpId, kClockYearDownId, "UP", "DOWN", 61},
    {"DAY", kClockDayBoxId, kClockDayUpId, kClockDayDownId, "UP", "DOWN", 83},
    {"HOUR", kClockHourBoxId, kClockHourUpId, kClockHourDownId, "UP", "DOWN", 125},
    {"MINUTE", kClockMinuteBoxId, kClockMinuteUpId, kClockMinuteDownId, "UP", "DOWN", 147},
    {"AM/PM", kClockAmPmBoxId, kClockAmId, kClockPmId, "AM", "PM", 169},
};
constexpr ControlTemplate kFixedControls[] = {
    {-1, ControlKind::groupFrame, "DATE", 7, 4, 219, 104},
    {-1, ControlKind::groupFrame, "TIME", 7, 112, 219, 82},
    {kClockAcceptId, ControlKind::pushButton, "ACCEPT / EXIT", 20, 199, 90, 20},
    {kClockCancelId, ControlKind::pushButton, "CANCEL", 123, 199, 90, 20},
};

constexpr auto kControls = [] {
    std::array<ControlTemplate, std::size(kFixedControls) + 4 * std::size(kRows)> all{};
    size_t n = 0;
    for (const ControlTemplate& c : kFixedControls)
        all[n++] = c;
    for (const Row& r : kRows) {
        all[n++] = {-1, ControlKind::staticText, r.label, 14, r.y + 4, 38, 10};
        all[n++] = {r.boxId, ControlKind::readOnlyEdit, "", 54, r.y, 86, 16};
        all[n++] = {r.upId, ControlKind::pushButton, r.up, 146, r.y, 34, 16};
        all[n++] = {r.downId, ControlKind::pushButton, r.down, 184, r.y, 34, 16};
    }
    return all;
}();

constexpr DialogTemplate kTemplate{
    kClockDialogId, "Set Time / Date - 18", 233, 223, styleCaption, kDialogGrey, kControls};

constexpr const char* kMonthNames[12] = {" JANUARY",   " FEBRUARY", " MARCH",    " APRIL",
                                         " MAY",       " JUNE",     " JULY",     " AUGUST",
                                         " SEPTEMBER", " OCTOBER",  " NOVEMBER", " DECEMBER"};
constexpr const char* kDayNames[7] = {" SUNDAY",   " MONDAY", " TUESDAY", " WEDNESDAY",
                                      " THURSDAY", " FRIDAY", " SATURDAY"};

// The time being edited: `time.hour` holds the 12-hour value (1 to 12) while the dialog
// is open; seconds are carried unchanged. `setting` while the platform sets the clock.
struct ClockEntry {
    LocalTime time;
    bool am = true;
    bool setting = false;
};

// A field the buttons step, with wrap-around between its limits.
struct Stepper {
    int upId, downId;
    int LocalTime::*field;
    int low, high;
};
// The date steps 1 to 31 whatever the month; the day of the week is set by hand.
constexpr Stepper kSteppers[] = {
    {kClockMonthUpId, kClockMonthDownId, &LocalTime::month, 1, 12},
    {kClockDateUpId, kClockDateDownId, &LocalTime::day, 1, 31},
    {kClockYearUpId, kClockYearDownId, &LocalTime::year, 2000, 2050},
    {kClockDayUpId, kClockDayDownId, &LocalTime::dayOfWeek, 0, 6},
    {kClockHourUpId, kClockHourDownId, &LocalTime::hour, 1, 12},
    {kClockMinuteUpId, kClockMinuteDownId, &LocalTime::minute, 0, 59},
};

int wrapStep(int value, int delta, int low, int high) {
    const int span = high - low + 1;
    const int offset = ((value - low + delta) % span + span) % span;
    return low + offset;
}

ClockEntry& entryOf(Window dialog) {
    return *windowDataOf<ClockEntry>(dialog);
}

ClockEntry openEntry(LocalTime now) {
    ClockEntry e{now, now.hour < 12};
    e.time.hour = now.hour % 12 == 0 ? 12 : now.hour % 12;
    return e;
}

// The 24-hour time: 12 AM is 0, 12 PM is 12, other PM hours add 12.
LocalTime entryTime(const ClockEntry& e) {
    LocalTime t = e.time;
    const int hour = e.time.hour % 12;
    t.hour = e.am ? hour : hour + 12;
    return t;
}

// A month or day number outside its table (a clock source that gave one) shows blank.
const char* nameAt(const char* const* names, int count, int index) {
    return index >= 0 && index < count ? names[index] : "";
}

void fillBoxes(Window dialog) {
    const ClockEntry& e = entryOf(dialog);
    refreshControlText(dialog, kClockMonthBoxId, nameAt(kMonthNames, 12, e.time.month - 1));
    refreshControlText(dialog, kClockDateBoxId, textf(" %d", e.time.day));
    refreshControlText(dialog, kClockYearBoxId, textf(" %d", e.time.year));
    refreshControlText(dialog, kClockDayBoxId, nameAt(kDayNames, 7, e.time.dayOfWeek));
    refreshControlText(dialog, kClockHourBoxId, textf(" %d", e.time.hour));
    refreshControlText(dialog, kClockMinuteBoxId, textf(" %d", e.time.minute));
    refreshControlText(dialog, kClockAmPmBoxId, e.am ? "AM" : "PM");
}

// The buttons are off while the clock is being set, so that nothing is set twice.
void enableButtons(Window dialog, bool enable) {
    for (const ControlTemplate& c : kControls)
        if (c.kind == ControlKind::pushButton) enableControl(dialog, c.id, enable);
}

// After the platform answered: closes when the clock was set; otherwise the operator is told
// why and the dialog stays open with the values as they were entered.
void finishAccept(Window dialog, bool set, const std::string& error) {
    if (!windowExists(dialog)) return;
    entryOf(dialog).setting = false;
    enableButtons(dialog, true);
    if (set) {
        endDialog(dialog);
        return;
    }
    messageBox(dialog, "The clock was not set.\n" + error, " SET TIME / DATE", MbButtons::ok,
               MbIcon::exclamation);
}

// Setting the clock may wait seconds for the system's time service: it runs off the
// user-interface thread, so the screen and the dryer's polling go on meanwhile.
void accept(Window dialog) {
    ClockEntry& e = entryOf(dialog);
    e.setting = true;
    enableButtons(dialog, false);
    struct Outcome {
        bool set = false;
        std::string error;
    };
    auto outcome = std::make_shared<Outcome>();
    const LocalTime t = entryTime(e);
    runInBackground([outcome, t] { outcome->set = setSystemTime(t, outcome->error); },
                    [outcome, dialog] { finishAccept(dialog, outcome->set, outcome->error); });
}

void command(Window dialog, int id) {
    ClockEntry& e = entryOf(dialog);
    if (e.setting) return;
    for (const Stepper& s : kSteppers)
        if (id == s.upId || id == s.downId) {
            int& value = e.time.*s.field;
            value = wrapStep(value, id == s.upId ? 1 : -1, s.low, s.high);
            invalidate(dialog);
            return;
        }
    switch (id) {
        case kClockAmId:
        case kClockPmId:
            e.am = id == kClockAmId;
            invalidate(dialog);
            break;
        case kClockAcceptId:
            accept(dialog);
            break;
        case kClockCancelId:
            endDialog(dialog);
            break;
        default:
            break;
    }
}

void create(Window dialog, const void*) {
    makeWindowData<ClockEntry>(dialog, openEntry(localTime()));
    placeDialog(dialog);
}

void paint(Window dialog, Painter&) {
    fillBoxes(dialog);
}

constexpr DialogHandlers kHandlers{create, paint, command};

}  // namespace

Window openClockDialog(Window owner) {
    return createDialog(kTemplate, owner, handlersProc<kHandlers>);
}
