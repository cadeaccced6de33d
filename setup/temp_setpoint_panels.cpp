/*
 * Provides the two child panels of the temperature selection screen, both run by panelProc with a
 * TempPanel telling which rows of kTempSetpointButtons belong to them. On create a panel loads its
 * rows' button faces into the shared face arrays and creates owner-drawn buttons; on destroy it
 * releases only those rows. Each paint reads the dryer's status afresh into a PanelState, shows or
 * hides the buttons for the drying mode, plenum count and dual flag, and draws each setpoint's
 * status value in the dryer's unit. A press opens the temperature editor on the button's setpoint,
 * owned by the screen.
 */
#include "setup/temp_setpoint_panels.h"

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "platform/panel/dialog.h"
#include "platform/panel/painter.h"
#include "setup/sending_mark.h"
#include "setup/setpoint_tables.h"
#include "setup/setup_text.h"
#include "setup/temp_editor_dialog.h"

namespace {

constexpr Font kValueFont{30, 900};
constexpr Font kNoteFont{13, 400};
// Width and height of each value box, placed at the point given to drawValue.
constexpr Point kValueBox{140, 34};

// Button faces by row of kTempSetpointButtons, loaded with the panel that shows them.
Picture faceNormal[kTempSetpointButtons.size()] = {};
Picture facePressed[kTempSetpointButtons.size()] = {};

// unchanged leaves every button's visibility as it was.
enum class Layout : uint8_t { normal, dual, unchanged };

struct PanelState {
    uint8_t mode;
    uint8_t fans;
    bool dual;  // dual-plenum batch drying
    bool celsius;
};

// dual needs drying mode 1 and bit 0x02 of dryingControl together.
PanelState panelState() {
    const DryerState& s = theDryer();
    const auto mode = static_cast<uint8_t>(readField(s.status, field::dryingMode));
    return {mode, static_cast<uint8_t>(readField(s.status, field::fanHeaterCountCode)),
            mode == 1 && (readField(s.status, field::dryingControl) & 0x02) != 0,
            s.useCelsius != 0};
}

// The plenum buttons keep their visibility in drying modes other than continuous flow and
// staged batch.
Layout plenumLayout(const PanelState& p) {
    if (p.dual) return Layout::dual;
    // Modes 0 and 1 without dual use the normal layout; higher modes return unchanged.
    return p.mode <= 1 ? Layout::normal : Layout::unchanged;
}

// A linear search over the table; -1 for an id that is no setpoint button.
int rowOf(int id) {
    for (size_t i = 0; i < kTempSetpointButtons.size(); ++i)
        if (kTempSetpointButtons[i].id == id) return static_cast<int>(i);
    return -1;
}

// A row is shown when its layout flag is set and fans reaches minFans; e.g. with fans 2 in the
// normal layout Plenum 1 to 3 show and 4 to 6 are hidden.
void showButtons(Window panel, TempPanel which, Layout layout, uint8_t fans) {
    if (layout == Layout::unchanged) return;
    for (const TempSetpointButton& b : kTempSetpointButtons)
        if (b.panel == which)
            showControl(
                panel, b.id,
                (layout == Layout::dual ? b.inDualLayout : b.inNormalLayout) && fans >= b.minFans);
}

// A setpoint's status value in whole degrees F.
uint16_t setpointF(RequestKind kind) {
    // Reads the status bytes, not the request bytes, so the panel shows the value the dryer
    // reports rather than one being edited.
    return le16(theDryer().status, requestInfo(kind).offset);
}

void drawValue(Painter& p, const PanelState& st, RequestKind kind, Point at) {
    const uint16_t f = setpointF(kind);
    // Celsius goes through editorCelsius, so the panel shows the same number the editor opens on.
    const std::string text = st.celsius ? textf(" %3d %sC ", editorCelsius(f), kDegreeSign)
                                        : textf(" %3d %sF ", f, kDegreeSign);
    const Rect box = rectXywh(at.x, at.y, kValueBox.x, kValueBox.y);
    p.textOnBackground(text, box, kValueFont, kBlue, kDialogGrey, alignLeft | alignTop);
    markIfSending(p, theDryer(), kind, box);
}

void paintPlenum(Window panel, Painter& p) {
    const PanelState st = panelState();
    showButtons(panel, TempPanel::plenum, plenumLayout(st), st.fans);
    // single holds in mode 0 and in non-dual mode 1; only then are plenums 1 and 2 drawn in the
    // normal spots.
    const bool single = st.mode == 0 || (st.mode == 1 && !st.dual);
    // Plenums 3 to 6 have no place in the dual layout: their spots hold the plenum 2 pair.
    if (!st.dual) {
        // Plenum N needs fans of at least N - 1, except that 5 and 6 both need 4, matching the
        // buttons' minFans.
        if (st.fans >= 4) {
            drawValue(p, st, RequestKind::plenumSetpoint6, {500, 10});
            drawValue(p, st, RequestKind::plenumSetpoint5, {500, 75});
        }
        if (st.fans >= 3) drawValue(p, st, RequestKind::plenumSetpoint4, {500, 140});
        if (st.fans >= 2) drawValue(p, st, RequestKind::plenumSetpoint3, {180, 10});
    }
    if (single) {
        if (st.fans >= 1) drawValue(p, st, RequestKind::plenumSetpoint2, {180, 75});
        drawValue(p, st, RequestKind::plenumSetpoint1, {180, 140});
    }
    // In the dual layout the plenum 1 pair is drawn at x 180 and the plenum 2 pair at x 500,
    // beside their HI-TEMP and LO-TEMP buttons.
    if (st.dual) {
        if (st.fans >= 1) {
            drawValue(p, st, RequestKind::plenumSetpoint2, {500, 75});
            drawValue(p, st, RequestKind::plenumLoSetpoint2, {500, 140});
        }
        drawValue(p, st, RequestKind::plenumSetpoint1, {180, 75});
        drawValue(p, st, RequestKind::plenumLoSetpoint1, {180, 140});
    }
}

void note(Painter& p, const char* text, Point at, Rgb colour) {
    // The line runs from the given point to x 630, 16 pixels high.
    p.text(text, {at.x, at.y, 630, at.y + 16}, kNoteFont, colour, alignLeft | alignTop);
}

// In drying mode 3 the Grain Temp button edits the HI-TEMP setpoint, so that is the value
// shown beside it.
RequestKind grainShown(const PanelState& st) {
    return st.mode == 3 ? RequestKind::grainHiSetpoint : RequestKind::grainTempSetpoint;
}

void paintGrain(Window panel, Painter& p) {
    const PanelState st = panelState();
    // The grain panel never leaves its buttons unchanged: it always picks dual or normal.
    showButtons(panel, TempPanel::grain, st.dual ? Layout::dual : Layout::normal, st.fans);
    if (st.dual) {
        drawValue(p, st, RequestKind::grainHiSetpoint, {200, 25});
        drawValue(p, st, RequestKind::grainLoSetpoint, {200, 75});
    } else {
        drawValue(p, st, grainShown(st), {200, 42});
    }
    note(p, "Increase temperature setpoint to decrease moisture", {320, 30}, kBlack);
    // The Celsius note halves the step, since 5 degrees F is close to 2.5 degrees C.
    if (st.celsius) {
        note(p, "EACH 2.5 DEGREE CHANGE IN TEMPERATURE", {320, 65}, kRed);
        note(p, "SETPOINT IS EQUAL TO 1 POINT CHANGE", {330, 80}, kRed);
        note(p, "IN MOISTURE", {405, 95}, kRed);
    } else {
        note(p, "EACH 5 DEGREE CHANGE IN TEMPERATURE SETPOINT", {310, 65}, kRed);
        note(p, "IS EQUAL TO 1 POINT CHANGE IN MOISTURE", {330, 80}, kRed);
    }
}

// Opens the editor on the button's setpoint; presses on a button whose fan/heater count is
// not met are ignored.
void pressed(Window panel, int row) {
    const PanelState st = panelState();
    const TempSetpointButton& b = kTempSetpointButtons[row];
    // A hidden button can still deliver a press, so the fan count is checked again here.
    if (st.fans < b.minFans) return;
    int setting = b.setting;
    // Setting 9 matches grainShown, so in mode 3 the editor opens on the value shown beside the
    // button.
    if (b.id == 34854 && st.mode == 3) setting = 9;  // grain HI-TEMP
    // The editor is owned by the panel's parent, the screen, not the panel.
    openTempEditorDialog(kTempSettings[setting], windowParent(panel));
}

// Returns 1 for the messages handled here and 0 for the rest.
intptr_t panelProc(TempPanel which, Window panel, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::create:
            // Only this panel's rows are loaded; the other panel's rows in the shared arrays are
            // left alone.
            for (size_t i = 0; i < kTempSetpointButtons.size(); ++i) {
                const TempSetpointButton& b = kTempSetpointButtons[i];
                if (b.panel != which) continue;
                faceNormal[i] = loadPicture(b.faceNormal);
                facePressed[i] = loadPicture(b.facePressed);
                createControl(panel, b.id, ControlKind::ownerDrawnButton, b.label, b.rect);
            }
            return 1;
        case Msg::paint:
            // A layout or unit change leaves other values and notes in other places: the
            // whole panel is drawn afresh.
            arg.painter->fillRect(clientRect(panel), kDialogGrey);
            if (which == TempPanel::plenum)
                paintPlenum(panel, *arg.painter);
            else
                paintGrain(panel, *arg.painter);
            return 1;
        case Msg::drawItem: {
            const int row = rowOf(arg.id);
            if (row >= 0)
                arg.painter->picture(arg.pressed ? facePressed[row] : faceNormal[row], {0, 0});
            return 1;
        }
        case Msg::command: {
            const int row = rowOf(arg.id);
            if (row >= 0) pressed(panel, row);
            return 1;
        }
        case Msg::destroy:
            for (size_t i = 0; i < kTempSetpointButtons.size(); ++i) {
                if (kTempSetpointButtons[i].panel != which) continue;
                releasePicture(faceNormal[i]);
                releasePicture(facePressed[i]);
                // Nulling the faces leaves no released handle to be drawn or released again.
                faceNormal[i] = facePressed[i] = nullptr;
            }
            return 1;
        default:
            return 0;
    }
}

intptr_t plenumPanelProc(Window w, Msg msg, const MsgArg& arg) {
    return panelProc(TempPanel::plenum, w, msg, arg);
}
intptr_t grainPanelProc(Window w, Msg msg, const MsgArg& arg) {
    return panelProc(TempPanel::grain, w, msg, arg);
}

}  // namespace

// The classes are registered before windows of them are created; the plenum panel takes the top
// 240 pixels and the grain panel the 150 below.
void createTempSetpointPanels(Window screen) {
    registerWindowClass({kPlenumSetpointPanelClass, plenumPanelProc, kDialogGrey});
    registerWindowClass({kGrainTempSetpointPanelClass, grainPanelProc, kDialogGrey});
    constexpr uint32_t kStyle = styleChild | styleCaption | styleVisible;
    createWindow(kPlenumSetpointPanelClass, kPlenumPanelCaption, rectXywh(0, 0, 630, 240), kStyle,
                 screen);
    createWindow(kGrainTempSetpointPanelClass, kGrainPanelCaption, rectXywh(0, 240, 630, 150),
                 kStyle, screen);
}
