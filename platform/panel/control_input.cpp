// What a finger does to a built-in control: buttons and indicators command their parent on
// release, scroll bars send scroll codes, lists select rows and scroll themselves.

#include <algorithm>

#include "platform/panel/panel_internal.h"

namespace panel {
namespace {

void repaint(PanelWindow* w) {
    invalidateOnUi(w, nullptr, true);
}

// The parent's procedure may destroy the control in reply, which is why barRelease checks alive
// before it sends a second message.
void sendToParent(PanelWindow* w, Msg msg, int code, int pos) {
    MsgArg arg;
    arg.id = w->id;
    arg.code = code;
    arg.pos = pos;
    callProc(w->parent, msg, arg);
}

// Kinds that act on release with a clicked command; while held they show their pressed face.
bool isButtonKind(ControlKind k) {
    return k == ControlKind::pushButton || k == ControlKind::multiLinePushButton ||
           k == ControlKind::ownerDrawnButton || k == ControlKind::checkBox ||
           k == ControlKind::radioIndicator;
}

bool isBarKind(ControlKind k) {
    return k == ControlKind::hScrollBar || k == ControlKind::vScrollBar;
}

bool over(const PanelWindow* w, Point local) {
    return local.x >= 0 && local.y >= 0 && local.x < w->rect.width() && local.y < w->rect.height();
}

int alongBar(bool vertical, Point p) {
    return vertical ? p.y : p.x;
}

// barPress passes only arrow and page parts here. The thumb and any other part give thumbPosition,
// which barRelease sends with its own position.
ScrollCode codeOf(BarPart part) {
    switch (part) {
        case BarPart::lineUp:
            return ScrollCode::lineUp;
        case BarPart::lineDown:
            return ScrollCode::lineDown;
        case BarPart::pageUp:
            return ScrollCode::pageUp;
        case BarPart::pageDown:
            return ScrollCode::pageDown;
        default:
            return ScrollCode::thumbPosition;
    }
}

// --- Scroll bar controls ---------------------------------------------------------------------

void barPress(PanelWindow* w, Point local) {
    // An arrow or page part scrolls once, on press: the parent gets the code together with the
    // current position, and the bar's stored position is not changed here. A thumb press only
    // starts a drag, with its offset at 0.
    const bool vertical = w->control.kind == ControlKind::vScrollBar;
    const BarGeometry g =
        barGeometry(QRect(0, 0, w->rect.width(), w->rect.height()), vertical, w->control.scroll);
    w->control.bar = BarDrag{barPartAt(g, local), local, 0};
    repaint(w);
    const BarPart part = w->control.bar.part;
    if (part != BarPart::none && part != BarPart::thumb)
        sendToParent(w, vertical ? Msg::vScroll : Msg::hScroll, static_cast<int>(codeOf(part)),
                     w->control.scroll.pos);
}

void barRelease(PanelWindow* w) {
    const bool vertical = w->control.kind == ControlKind::vScrollBar;
    const Msg msg = vertical ? Msg::vScroll : Msg::hScroll;
    // The drag is copied and cleared before any message goes out, so a parent that reads or
    // repaints the bar sees it at rest.
    const BarDrag drag = w->control.bar;
    w->control.bar = BarDrag{};
    repaint(w);
    if (drag.part == BarPart::none) return;
    if (drag.part == BarPart::thumb) {
        const BarGeometry g = barGeometry(QRect(0, 0, w->rect.width(), w->rect.height()), vertical,
                                          w->control.scroll);
        // The thumb's end position comes from the drag offset on the bar's geometry at release.
        // The parent gets that position, then endScroll with the stored position.
        sendToParent(w, msg, static_cast<int>(ScrollCode::thumbPosition),
                     barDragPosition(g, w->control.scroll, drag.offset));
        // The parent may have destroyed the bar in reply; then nothing more may touch it.
        if (!alive(w)) return;
    }
    sendToParent(w, msg, static_cast<int>(ScrollCode::endScroll), w->control.scroll.pos);
}

// --- Lists -------------------------------------------------------------------------------------

void scrollList(PanelWindow* w, bool horizontal, BarPart part, const ListLayout& l) {
    // A list scrolls its own bars without asking the parent. A line is 20 pixels across or one row
    // down; a page is the row area's width or the visible row count. For example, pageDown with 8
    // visible rows at top row 3 gives 11, and clampList then applies its limits. Thumb parts
    // change nothing here; listRelease applies them.
    ControlState& c = w->control;
    int& value = horizontal ? c.scrollX : c.topRow;
    const int line = horizontal ? 20 : 1;
    const int page = horizontal ? l.rows.width() : l.visibleRows;
    switch (part) {
        case BarPart::lineUp:
            value -= line;
            break;
        case BarPart::lineDown:
            value += line;
            break;
        case BarPart::pageUp:
            value -= page;
            break;
        case BarPart::pageDown:
            value += page;
            break;
        default:
            break;
    }
    clampList(w);
}

// A press on either of the list's bars scrolls the list at once and starts a drag; only a press in
// the row area can select.
void listPress(PanelWindow* w, Point local) {
    const ListLayout l = listLayout(w);
    ControlState& c = w->control;
    for (int h = 0; h < 2; ++h) {
        const bool horizontal = h == 1;
        if (!(horizontal ? l.hasH : l.hasV)) continue;
        const BarGeometry& g = horizontal ? l.hbar : l.vbar;
        if (!g.bar.contains(local.x, local.y)) continue;
        c.bar = BarDrag{barPartAt(g, local), local, 0};
        c.listHorizontal = horizontal;
        scrollList(w, horizontal, c.bar.part, l);
        repaint(w);
        return;
    }
    if (!l.rows.contains(local.x, local.y)) return;
    // For example, with rows starting at y 20, 16-pixel rows and top row 5, a press at y 60 gives
    // 5 + 40 / 16 = 7. A row past the end or the row already selected changes nothing, and only a
    // list view tells its parent about a new selection.
    const int row = c.topRow + (local.y - l.rows.top()) / l.rowHeight;
    if (row >= listRowCount(w) || row == c.selected) return;
    c.selected = row;
    repaint(w);
    if (c.kind == ControlKind::listView) sendToParent(w, Msg::command, notifySelectionChanged, 0);
}

void listRelease(PanelWindow* w) {
    ControlState& c = w->control;
    const BarDrag drag = c.bar;
    c.bar = BarDrag{};
    // Only a thumb drag moves the list on release, to the position its offset gives on the current
    // layout. Nothing is sent to the parent.
    if (drag.part == BarPart::thumb) {
        const ListLayout l = listLayout(w);
        const bool horizontal = c.listHorizontal;
        const int pos = barDragPosition(horizontal ? l.hbar : l.vbar,
                                        horizontal ? l.hInfo : l.vInfo, drag.offset);
        (horizontal ? c.scrollX : c.topRow) = pos;
        clampList(w);
    }
    if (drag.part != BarPart::none) repaint(w);
}

}  // namespace

// held records that the press began on this button, so a release that slides in from elsewhere
// cannot click it; pressed is only the face that is shown.
void controlPress(PanelWindow* w, Point local) {
    const ControlKind kind = w->control.kind;
    if (isButtonKind(kind)) {
        w->held = true;
        w->pressed = true;
        repaint(w);
    } else if (isBarKind(kind)) {
        barPress(w, local);
    } else if (kind == ControlKind::listBox || kind == ControlKind::listView) {
        listPress(w, local);
    }
}

void controlMove(PanelWindow* w, Point local) {
    if (isButtonKind(w->control.kind)) {
        // The pressed face follows the finger: up while it is off the button.
        const bool pressed = w->held && over(w, local);
        if (pressed == w->pressed) return;
        w->pressed = pressed;
        repaint(w);
        return;
    }
    BarDrag& drag = w->control.bar;
    // Besides buttons, only a thumb drag follows the finger. Its offset is the distance along the
    // bar from where the press began, and for a list the direction comes from the bar the press
    // hit.
    if (drag.part != BarPart::thumb) return;
    bool vertical = w->control.kind == ControlKind::vScrollBar;
    if (w->control.kind == ControlKind::listBox || w->control.kind == ControlKind::listView)
        vertical = !w->control.listHorizontal;
    const int offset = alongBar(vertical, local) - alongBar(vertical, drag.start);
    if (offset == drag.offset) return;
    drag.offset = offset;
    repaint(w);
}

void controlRelease(PanelWindow* w, Point local) {
    // The last move is applied first, so a release at a point the finger jumped to still sets the
    // thumb offset and the pressed face.
    controlMove(w, local);
    const ControlKind kind = w->control.kind;
    if (isButtonKind(kind)) {
        const bool wasHeld = w->held;
        w->held = false;
        w->pressed = false;
        repaint(w);
        // A click needs all three: the press began on the button, the finger lifted over it, and
        // the button is enabled.
        if (wasHeld && over(w, local) && w->enabled)
            sendToParent(w, Msg::command, notifyClicked, 0);
    } else if (isBarKind(kind)) {
        barRelease(w);
    } else if (kind == ControlKind::listBox || kind == ControlKind::listView) {
        listRelease(w);
    }
}

// Drops the press without any message to the parent: no click, scroll or endScroll follows.
void controlCancel(PanelWindow* w) {
    w->held = false;
    w->pressed = false;
    w->control.bar = BarDrag{};
    repaint(w);
}

}  // namespace panel
