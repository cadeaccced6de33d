// Pointer input: a finger goes down on the topmost window under it, and the window that
// took the press gets the release. A modal message box takes all input while it is open, and
// a press under way when it opens ends there, without a click.

#include "platform/panel/panel_access.h"
#include "platform/panel/panel_internal.h"

namespace panel {
namespace {

// Set by a press that reaches a window or control; cleared by a release, cancelPress, resetInput,
// or forgetInput when that window goes away.
PanelWindow* capture = nullptr;  // the window that took the press

// Children are kept bottom to top, so the reverse walk finds the topmost hit first. Hidden
// children, those that take no input and those whose frame misses the point are passed over. A hit
// inside a child's client area goes one level deeper; a hit on its frame alone returns the child
// itself. With no child hit, w is the answer.
PanelWindow* childAt(PanelWindow* w, const QPoint& pt) {
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        PanelWindow* c = *it;
        if (!c->visible || !takesInput(c) || !framePanelRect(c).contains(pt)) continue;
        return clientPanelRect(c).contains(pt) ? childAt(c, pt) : c;
    }
    return w;
}

// Same search over the top-level windows, topmost first; nullptr when the point hits no visible
// window.
PanelWindow* windowAt(Point p) {
    const QPoint pt(p.x, p.y);
    const auto& order = displayOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        PanelWindow* w = *it;
        if (!w->visible || !framePanelRect(w).contains(pt)) continue;
        return clientPanelRect(w).contains(pt) ? childAt(w, pt) : w;
    }
    return nullptr;
}

Point local(const PanelWindow* w, Point panelPoint) {
    const QPoint o = clientPanelRect(w).topLeft();
    return {panelPoint.x - o.x(), panelPoint.y - o.y()};
}

// While a modal box is open, only windows whose top-level window is that box can be reached.
bool reachable(PanelWindow* w) {
    const PanelWindow* box = modalBox();
    return alive(w) && shownOnPanel(w) && w->enabled && (!box || topLevelOf(w) == box);
}

// Destroyed windows are freed here only when no window procedure is running.
void afterMessage() {
    runIdleHook();
    if (!inProcedure()) collectDestroyed();
}

Point centre(const PanelWindow* w) {
    const QPoint c = framePanelRect(w).center();
    return {c.x(), c.y()};
}

}  // namespace

// The capture is cleared first, so a press that reaches nothing leaves no old window to get the
// release. A press on a window's frame outside its client area captures nothing and sends no
// message.
void pointerPress(Point panelPoint) {
    showTouchAtOnce();
    capture = nullptr;
    PanelWindow* target = windowAt(panelPoint);
    if (!target || !reachable(target)) return;
    PanelWindow* top = topLevelOf(target);
    if (top->role == Role::dialog) bringToFront(handleOf(top));
    if (target->role == Role::control) {
        capture = target;
        controlPress(target, local(target, panelPoint));
    } else if (clientPanelRect(target).contains(panelPoint.x, panelPoint.y)) {
        capture = target;
        MsgArg arg;
        arg.point = local(target, panelPoint);
        callProc(target, Msg::buttonDown, arg);
    }
    afterMessage();
}

void pointerMove(Point panelPoint) {
    showTouchAtOnce();
    if (alive(capture) && capture->role == Role::control)
        controlMove(capture, local(capture, panelPoint));
}

// The release goes to the window that took the press, wherever the finger is now; it skips the
// reachable check.
void pointerRelease(Point panelPoint) {
    showTouchAtOnce();
    PanelWindow* target = capture;
    capture = nullptr;
    if (!alive(target)) return;
    if (target->role == Role::control) {
        controlRelease(target, local(target, panelPoint));
    } else {
        MsgArg arg;
        arg.point = local(target, panelPoint);
        callProc(target, Msg::buttonUp, arg);
    }
    afterMessage();
}

// Only a control is told; a plain window that took the press gets no message.
void cancelPress() {
    PanelWindow* target = capture;
    capture = nullptr;
    if (alive(target) && target->role == Role::control) controlCancel(target);
}

void resetInput() {
    capture = nullptr;
}

void forgetInput(PanelWindow* w) {
    if (capture == w) capture = nullptr;
}

}  // namespace panel

using namespace panel;

void pressAt(Point panelPoint) {
    pointerPress(panelPoint);
}

void releaseAt(Point panelPoint) {
    pointerRelease(panelPoint);
}

void slideTo(Point panelPoint) {
    pointerMove(panelPoint);
}

void tapAt(Point panelPoint) {
    pointerPress(panelPoint);
    pointerRelease(panelPoint);
}

// Presses the control at its centre without looking for the topmost window there, but still only
// when it can be reached.
void holdControl(Window parent, int id) {
    PanelWindow* c = childById(resolve(parent), id);
    if (!c || !reachable(c)) return;
    capture = c;
    controlPress(c, local(c, centre(c)));
    afterMessage();
}

// Does nothing unless this control still holds the press; otherwise releases it at its centre.
void releaseControl(Window parent, int id) {
    PanelWindow* c = childById(resolve(parent), id);
    if (!c || capture != c) return;
    pointerRelease(centre(c));
}

void pressControl(Window parent, int id) {
    holdControl(parent, id);
    releaseControl(parent, id);
}
