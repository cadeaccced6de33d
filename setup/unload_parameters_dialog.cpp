// Unload Parameters: the two rates are edited apart from their request bytes and written
// there (high byte first) at ACCEPT, and sent where they differ from what the dryer reports.

#include "setup/unload_parameters_dialog.h"

#include <algorithm>
#include <array>

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "setup/setup_text.h"
#include "setup/unload_rates.h"

// Set by step after its first warning and by accept on every out-of-order ACCEPT; nothing in this
// file clears it, so once ACCEPT has warned, stepping stays silent for the rest of the run as
// well.
bool unloadRateStepWarningShown = false;

namespace {

// The rates that YES sets in either warning, in percent; the maximum is above the minimum, so
// after setDefaults the ACCEPT check always passes.
constexpr int kDefaultMax = 80, kDefaultMin = 10;

const char* const kErrorCaption = " ERROR SETTING MAX / MIN UNLOAD RATES";
// Asked by step when a step leaves the minimum not below the maximum; YES replaces both edited
// rates with the defaults, NO keeps the step as made.
const char* const kStepWarning =
    "The MAXIMUM unload rate must be greater than MINIMUM unload rate.  Set defaults?.";
// Asked by accept: YES sets the defaults and goes on to write them; any other answer closes the
// dialog with nothing written.
const char* const kAcceptWarning =
    "The MAXIMUM unload rate must be greater than MINIMUM unload rate.  "
    "\t\t\t\t\t\t\t\t\t\t\tSet defaults?  Pressing YES will set defaults (Hi = 80% and Low = "
    "10%).   \t\t\t\t\t\t\t\t\t\t\tPressing NO will not change the previous settings.";
const char* const kHelpCaption = " Moisture Control / Extended Setup";
// Shown with OK and CANCEL, but the answer is ignored: either one only closes the message.
const char* const kHelpText =
    "Set the % MAXIMUM Unloading Rate to a\nvalue slightly lower than the maximum\nunload rate "
    "of your unloading equipment.\n(NOTE: this percentage will need to be \nexperimentally "
    "found by manually operating \nthe dryer unload at various unload rates to \ndetermine the "
    "maximum unload rate that \nyour equipment can handle.)  Set the \nMINIMUM Unload Rate at "
    "10%.  Once \nthese values have been determined, \ntouch the ACCEPT/ EXIT button.\n";

// One rate's group: its request kind and controls.
struct RateGroup {
    RequestKind kind;
    StatusField field;
    // The percent box and the BPH box show the same edited rate two ways; the note control gets
    // the basis line from unloadRateNote.
    int percentBox, bphBox, note;
};
constexpr RateGroup kMax{RequestKind::maxUnloadRate, field::maxUnloadRate, kMaxRatePercentBoxId,
                         kMaxRateBphBoxId, kMaxRateNoteId};
constexpr RateGroup kMin{RequestKind::minUnloadRate, field::minUnloadRate, kMinRatePercentBoxId,
                         kMinRateBphBoxId, kMinRateNoteId};

// The eight controls of one rate's group, `y` dialog units down, from `at` on.
constexpr int addGroup(std::array<ControlTemplate, 19>& c, int at, const char* title,
                       const RateGroup& g, int increase, int decrease, int y) {
    // Each call fills eight slots and returns the next index: two groups (16) plus HELP, CANCEL
    // and ACCEPT (3) make the 19 of the array, so every slot is filled. The 84-unit frames at y 4
    // and y 94 leave 6 units between them.
    c[at++] = {-1, ControlKind::groupFrame, title, 6, y, 185, 84};
    c[at++] = valueBox(g.percentBox, 14, y + 16, 44, 16);
    c[at++] = {-1, ControlKind::staticText, "%", 62, y + 19, 30, 10};
    c[at++] = valueBox(g.bphBox, 14, y + 40, 44, 16);
    c[at++] = {-1, ControlKind::staticText, "BPH", 62, y + 43, 30, 10};
    c[at++] = {increase, ControlKind::pushButton, "INCREASE", 108, y + 13, 74, 22};
    c[at++] = {decrease, ControlKind::pushButton, "DECREASE", 108, y + 39, 74, 22};
    c[at++] = {g.note, ControlKind::staticText, "", 12, y + 66, 174, 12};
    return at;
}

constexpr std::array<ControlTemplate, 19> makeControls() {
    std::array<ControlTemplate, 19> c{};
    int n =
        addGroup(c, 0, "Set Maximum Unload Rate", kMax, kMaxRateIncreaseId, kMaxRateDecreaseId, 4);
    n = addGroup(c, n, "Set Minimum Unload Rate", kMin, kMinRateIncreaseId, kMinRateDecreaseId, 94);
    c[n++] = {kUnloadRatesHelpId, ControlKind::pushButton, "HELP", 6, 185, 57, 22};
    c[n++] = {kUnloadRatesCancelId, ControlKind::pushButton, "CANCEL", 70, 185, 57, 22};
    c[n++] = {kUnloadRatesAcceptId, ControlKind::pushButton, "ACCEPT", 134, 185, 57, 22};
    return c;
}
constexpr std::array<ControlTemplate, 19> kControls = makeControls();

constexpr DialogTemplate kTemplate{kUnloadParametersDialogId,
                                   "Unload Parameters - 11",
                                   197,
                                   211,
                                   styleCaption,
                                   kDialogGrey,
                                   kControls};

// The rates being edited, from the working copies as the dialog opened. A rate still on its
// way keeps its pending flag, so stepping in its request bytes would send each step at once
// and CANCEL could not take it back.
int editedMax = 0, editedMin = 0;

// Tells the groups apart by kind only: kMax's kind selects editedMax, any other group editedMin.
int& edited(const RateGroup& g) {
    return g.kind == kMax.kind ? editedMax : editedMin;
}
int rate(const RateGroup& g) {
    return edited(g);
}
void setRate(const RateGroup& g, int value) {
    edited(g) = value;
}

// The BPH figure comes from the live status copy with the edited percent, so it follows each step
// before anything is sent. Example: 80% on a 20 ft dryer without the capacity or four-inch-roll
// bits gives 20 x 0.8 x 140.6202 = 2249.92, shown as "2250".
void showRate(Window dialog, const RateGroup& g) {
    const DryerState& s = theDryer();
    refreshControlText(dialog, g.percentBox, textf("%d", rate(g)));
    refreshControlText(dialog, g.bphBox, textf("%0.0f", unloadBushelsPerHour(s.status, rate(g))));
}

// Both groups get the same note. Paint also calls this, so every repaint redraws the texts from
// the edited values.
void showAll(Window dialog) {
    const std::string note = unloadRateNote(theDryer().status);
    refreshControlText(dialog, kMaxRateNoteId, note);
    refreshControlText(dialog, kMinRateNoteId, note);
    showRate(dialog, kMax);
    showRate(dialog, kMin);
}

// Changes only the edited values and their display; the request bytes are untouched until accept.
void setDefaults(Window dialog) {
    setRate(kMax, kDefaultMax);
    setRate(kMin, kDefaultMin);
    showAll(dialog);
}

// Clamped to 0-100, so INCREASE at 100 stays 100. The check follows the redraw: with max 50 and
// min 49, INCREASE on the minimum shows 50 and then warns, since 50 is not below 50.
void step(Window dialog, const RateGroup& g, int delta) {
    setRate(g, std::clamp(rate(g) + delta, 0, 100));
    showRate(dialog, g);
    if (unloadRateStepWarningShown || rate(kMin) < rate(kMax)) return;
    unloadRateStepWarningShown = true;
    if (messageBox(dialog, kStepWarning, kErrorCaption, MbButtons::yesNo, MbIcon::stop) ==
        MbResult::yes)
        setDefaults(dialog);
}

void accept(Window dialog) {
    // Equal rates fail here too, not only a minimum above the maximum.
    if (rate(kMax) <= rate(kMin)) {
        unloadRateStepWarningShown = true;
        if (messageBox(dialog, kAcceptWarning, kErrorCaption, MbButtons::yesNo, MbIcon::stop) !=
            MbResult::yes) {
            endDialog(dialog);
            return;
        }
        setDefaults(dialog);
    }
    DryerState& s = theDryer();
    // Both rates are written before either is raised, so each raise sees the new bytes.
    writeField(s.request, kMax.field, editedMax);
    writeField(s.request, kMin.field, editedMin);
    raiseIfChanged(s, kMax.kind);
    raiseIfChanged(s, kMin.kind);
    endDialog(dialog);
}

// CANCEL ends the dialog without writing the edited values; unknown ids are ignored.
void command(Window dialog, int id) {
    switch (id) {
        case kMaxRateIncreaseId:
            step(dialog, kMax, +1);
            break;
        case kMaxRateDecreaseId:
            step(dialog, kMax, -1);
            break;
        case kMinRateIncreaseId:
            step(dialog, kMin, +1);
            break;
        case kMinRateDecreaseId:
            step(dialog, kMin, -1);
            break;
        case kUnloadRatesHelpId:
            messageBox(dialog, kHelpText, kHelpCaption, MbButtons::okCancel, MbIcon::none);
            break;
        case kUnloadRatesCancelId:
            endDialog(dialog);
            break;
        case kUnloadRatesAcceptId:
            accept(dialog);
            break;
        default:
            break;
    }
}

void create(Window dialog, const void*) {
    DryerState& s = theDryer();
    // The working copies are started before the edited values are read from them, so the dialog
    // begins from whatever the request bytes hold at that moment.
    startWorkingCopy(s, kMax.kind);
    startWorkingCopy(s, kMin.kind);
    editedMax = readField(s.request, kMax.field);
    editedMin = readField(s.request, kMin.field);
    showAll(dialog);
    placeDialog(dialog, {.raise = 20});
}

// The painter is unused: painting only refreshes the control texts.
constexpr DialogHandlers kHandlers{create, [](Window dialog, Painter&) { showAll(dialog); },
                                   command};

}  // namespace

// A single dialog matters here because editedMax and editedMin are shared by the whole file.
Window openUnloadParametersDialog(Window owner) {
    return openSingleDialog(kTemplate, owner, handlersProc<kHandlers>);
}
