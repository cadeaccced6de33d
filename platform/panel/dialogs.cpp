// Modeless dialogs from templates: dialog units to pixels, the controls, initialisation.

#include <algorithm>

#include "platform/panel/panel_internal.h"

using namespace panel;

// Builds the dialog at the panel origin, adds its controls, sends Msg::create with param to proc,
// and shows the dialog only if it is still alive afterwards. If the proc destroyed the dialog
// during create, the result is null.
Window createDialog(const DialogTemplate& dialogTemplate, Window owner, WindowProc proc,
                    const void* param) {
    // styleChild is cleared, so a dialog is never a child window whatever its template says. A
    // null caption becomes an empty one.
    PanelWindow* d = newWindow(Role::dialog, "Dialog", proc, dialogTemplate.background,
                               dialogTemplate.caption ? dialogTemplate.caption : "", Rect{},
                               dialogTemplate.style & ~uint32_t{styleChild}, resolve(owner));
    d->id = dialogTemplate.id;
    // The client area is the template's size; caption and frame come around it.
    const Insets in = frameInsets(d);
    d->rect = rectXywh(0, 0, duToPixelsX(dialogTemplate.cx) + in.left + in.right,
                       duToPixelsY(dialogTemplate.cy) + in.top + in.bottom);
    for (const ControlTemplate& t : dialogTemplate.controls) {
        // Edges are converted, not sizes, so that controls that touch in dialog units touch
        // in pixels too.
        const Rect r{duToPixelsX(t.x), duToPixelsY(t.y), duToPixelsX(t.x + t.cx),
                     duToPixelsY(t.y + t.cy)};
        // A control starts visible unless its template marks it hidden, and a null text becomes
        // empty.
        PanelWindow* c = makeControl(d, t.id, t.kind, t.text ? t.text : "", r, !t.hidden);
        c->control.border = t.border;
        c->control.centred = t.centred;
    }
    MsgArg create;
    create.param = param;
    callProc(d, Msg::create, create);
    // The create handler may end the dialog itself, so it is checked before being shown. It is
    // shown only after create, so the controls the proc set up are in place when it first appears.
    if (!alive(d)) return nullptr;
    setShown(d, true);
    return handleOf(d);
}

// Handles that are not dialogs are ignored, so this never destroys an ordinary window.
void endDialog(Window dialog) {
    const PanelWindow* d = resolve(dialog);
    if (d && d->role == Role::dialog) destroyWindow(dialog);
}

int dialogId(Window dialog) {
    const PanelWindow* d = resolve(dialog);
    // 0 stands for an unknown handle or a window that is not a dialog.
    return d && d->role == Role::dialog ? d->id : 0;
}

Window findDialog(int id) {
    PanelWindow* found = nullptr;
    for (PanelWindow* w : everyWindow())
        if (w->role == Role::dialog && w->id == id && !w->destroying) found = w;
    return handleOf(found);
}

Window openSingleDialog(const DialogTemplate& dialogTemplate, Window owner, WindowProc proc,
                        const void* param) {
    // An id that is already open is brought to the front and returned; owner, proc and param are
    // then unused.
    if (const Window open = findDialog(dialogTemplate.id)) {
        bringToFront(open);
        return open;
    }
    return createDialog(dialogTemplate, owner, proc, param);
}

intptr_t runDialogHandlers(const DialogHandlers& h, Window dialog, Msg msg, const MsgArg& arg) {
    // The result is 1 when a handler ran, and 0 when the message has no handler here or its
    // handler is unset.
    switch (msg) {
        case Msg::create:
            if (!h.create) return 0;
            h.create(dialog, arg.param);
            return 1;
        case Msg::paint:
            if (!h.paint) return 0;
            h.paint(dialog, *arg.painter);
            return 1;
        case Msg::command:
            if (!h.command) return 0;
            h.command(dialog, arg.id);
            return 1;
        case Msg::destroy:
            if (!h.destroy) return 0;
            h.destroy(dialog);
            return 1;
        case Msg::timer:
            if (!h.timer) return 0;
            h.timer(dialog, arg.id);
            return 1;
        case Msg::drawItem:
            if (!h.drawItem) return 0;
            h.drawItem(dialog, arg);
            return 1;
        default:
            return 0;
    }
}

void placeDialog(Window dialog, DialogPlacement placement) {
    const PanelWindow* d = resolve(dialog);
    if (!d) return;
    // The dialog is centred in the owner's client area, or in the whole panel when it has no
    // parent. right shifts it to the right and raise lifts it. For example, an area 800 wide and a
    // dialog 300 wide give x = 250 + right.
    const QRect area =
        d->parent ? clientPanelRect(d->parent) : QRect(0, 0, kPanelWidth, kPanelHeight);
    const QPoint origin = placement.addOwnerOrigin ? area.topLeft() : QPoint(0, 0);
    placeOnPanel(dialog, origin.x() + (area.width() - d->rect.width()) / 2 + placement.right,
                 origin.y() + (area.height() - d->rect.height()) / 2 - placement.raise);
}

void placeOnPanel(Window window, int x, int y) {
    const PanelWindow* w = resolve(window);
    if (!w) return;
    const Rect r = w->rect;
    // The window is kept whole on the panel, x ranging over 0..kPanelWidth-width. A window wider
    // than the panel is pinned at 0 by the max.
    moveWindow(window, std::clamp(x, 0, std::max(0, kPanelWidth - r.width())),
               std::clamp(y, 0, std::max(0, kPanelHeight - r.height())));
}
