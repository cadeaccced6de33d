// Modeless dialogs from templates: dialog units to pixels, the controls, initialisation.

#include <algorithm>

#include "platform/panel_internal.h"

using namespace panel;

Window createDialog(const DialogTemplate& dialogTemplate, Window owner, WindowProc proc) {
    PanelWindow* d =
        newWindow(Role::dialog, "Dialog", proc, dialogTemplate.background,
                  dialogTemplate.caption ? dialogTemplate.caption : "", Rect{},
                  dialogTemplate.style & ~uint32_t{styleChild}, alive(owner) ? owner : nullptr);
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
        PanelWindow* c = makeControl(d, t.id, t.kind, t.text ? t.text : "", r, !t.hidden);
        c->control.border = t.border;
        c->control.centred = t.centred;
    }
    callProc(d, Msg::create, MsgArg{});
    if (!alive(d)) return nullptr;
    showWindow(d, true);
    return d;
}

void endDialog(Window dialog) {
    if (alive(dialog) && dialog->role == Role::dialog) destroyWindow(dialog);
}

int dialogId(Window dialog) {
    return alive(dialog) && dialog->role == Role::dialog ? dialog->id : 0;
}

Window findDialog(int id) {
    PanelWindow* found = nullptr;
    for (PanelWindow* w : everyWindow())
        if (w->role == Role::dialog && w->id == id && !w->destroying) found = w;
    return found;
}

void placeOnPanel(Window window, int x, int y) {
    if (!alive(window)) return;
    const Rect r = window->rect;
    moveWindow(window, std::clamp(x, 0, std::max(0, kPanelWidth - r.width())),
               std::clamp(y, 0, std::max(0, kPanelHeight - r.height())));
}
