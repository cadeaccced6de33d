// Composition of the panel: frames, captions and client images of the visible windows,
// bottom to top, redone only where something changed.

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include "platform/panel/panel_internal.h"

namespace panel {
namespace {

QImage panel;
QRegion dirtyRegion;
bool touchPending = false;  // a touch came since the last composition

void line(QPainter& p, int x1, int y1, int x2, int y2, Rgb c) {
    p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), qcolor(c));
}

// Two-pixel-wide bevels: outer pair then inner pair of (top-left, bottom-right) colours.
void bevel(QPainter& p, const QRect& r, Rgb outerTl, Rgb outerBr, Rgb innerTl, Rgb innerBr) {
    line(p, r.left(), r.top(), r.right() - 1, r.top(), outerTl);
    line(p, r.left(), r.top(), r.left(), r.bottom() - 1, outerTl);
    line(p, r.left(), r.bottom(), r.right(), r.bottom(), outerBr);
    line(p, r.right(), r.top(), r.right(), r.bottom(), outerBr);
    const QRect i = r.adjusted(1, 1, -1, -1);
    line(p, i.left(), i.top(), i.right() - 1, i.top(), innerTl);
    line(p, i.left(), i.top(), i.left(), i.bottom() - 1, innerTl);
    line(p, i.left(), i.bottom(), i.right(), i.bottom(), innerBr);
    line(p, i.right(), i.top(), i.right(), i.bottom(), innerBr);
}

void drawCaption(QPainter& p, const PanelWindow* w, const QRect& r) {
    QLinearGradient g(r.left(), 0, r.right(), 0);
    g.setColorAt(0, qcolor(kCaptionLeft));
    g.setColorAt(1, qcolor(kCaptionRight));
    p.fillRect(r, g);
    if (w->text.empty()) return;
    const QString text = QString::fromStdString(w->text);
    const QRect box = r.adjusted(4, 0, -4, 0);
    const QFont font = fittedFont(text, box.width(), 13, 10, true, false);
    const QFontMetrics fm(font);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               fm.elidedText(text, Qt::ElideRight, box.width()));
}

void composeWindow(QPainter& p, const PanelWindow* w, const QRect& frame, const QRect& clip) {
    const QRect shown = frame & clip;
    if (shown.isEmpty()) return;
    const Insets in = frameInsets(w);
    const QRect client = frame.adjusted(in.left, in.top, -in.right, -in.bottom);
    // The frame and caption only where the area reaches past the client area: a caption's
    // text is fitted and shaped at every drawing.
    if ((in.left || in.top || in.right || in.bottom) && !client.contains(shown)) {
        p.setClipRect(shown);
        drawNonClient(p, w, frame);
    }
    const QRect area = client & clip;
    if (area.isEmpty()) return;
    // As for windows: from the highest opaque child that covers the whole area, if any (a
    // fan of the dryer picture does not need the main window's black below it).
    const std::vector<PanelWindow*>& children = w->children;
    size_t first = children.size();
    for (size_t i = 0; i < children.size(); ++i) {
        const PanelWindow* c = children[i];
        if (c->visible && !c->transparent &&
            qrect(c->rect).translated(client.topLeft()).contains(area))
            first = i;
    }
    if (first == children.size()) {
        first = 0;
        if (w->image.size() == client.size()) {
            p.setClipping(false);
            drawImagePart(p, area.topLeft(), w->image, area.translated(-client.topLeft()));
        } else if (!w->transparent) {
            p.setClipping(false);
            p.fillRect(area, qcolor(w->background));
        }
    }
    for (size_t i = first; i < children.size(); ++i) {
        const PanelWindow* c = children[i];
        if (c->visible) composeWindow(p, c, qrect(c->rect).translated(client.topLeft()), area);
    }
}

void composeRect(QPainter& p, const QRect& r) {
    // Only from the highest opaque window that covers the whole rectangle: what lies below
    // it would be drawn over (a blinking window under an open dialog).
    const std::vector<PanelWindow*>& order = displayOrder();
    auto from = order.begin();
    for (auto it = order.begin(); it != order.end(); ++it)
        if ((*it)->visible && !(*it)->transparent && qrect((*it)->rect).contains(r)) from = it;
    p.setClipping(false);
    if (from == order.begin()) p.fillRect(r, qcolor(kDesktop));
    for (auto it = from; it != order.end(); ++it)
        if ((*it)->visible) composeWindow(p, *it, qrect((*it)->rect), r);
}

}  // namespace

void drawNonClient(QPainter& p, const PanelWindow* w, const QRect& frame) {
    QRect r = frame;
    if (w->role == Role::dialog || w->role == Role::messageBox || (w->style & styleModalFrame)) {
        bevel(p, r, kLight, kDark, kHighlight, kShadow);
        r.adjust(2, 2, -2, -2);
        bevel(p, r, kFace, kFace, kFace, kFace);  // the outer ring of it shows
        r.adjust(1, 1, -1, -1);
    }
    if (w->style & styleCaption) {
        drawCaption(p, w, QRect(r.left(), r.top(), r.width(), kCaptionHeight));
        r.setTop(r.top() + kCaptionHeight);
    }
    if (w->style & styleSunkenEdge) bevel(p, r, kShadow, kHighlight, kDark, kLight);
}

void panelDirty(const QRect& panelArea) {
    const QRect r = panelArea & QRect(0, 0, kPanelWidth, kPanelHeight);
    if (r.isEmpty()) return;
    dirtyRegion += r;
    // A paint pass is composed by its caller as soon as it ends, a tick composes as it
    // ends, and a frame timer's next tick composes what waits; a wake of its own would only
    // turn the loop once more for nothing.
    if (surfaceShown() && !paintFollows() && (touchPending || !frameTimerRunning())) wakeUi();
}

QImage& panelImage() {
    if (panel.isNull()) {
        panel = QImage(kPanelWidth, kPanelHeight, QImage::Format_RGB32);
        panel.fill(qcolor(kDesktop));
    }
    return panel;
}

void composeNow() {
    touchPending = false;
    if (dirtyRegion.isEmpty()) return;
    QRegion region = dirtyRegion;
    dirtyRegion = QRegion();
    if (region.rectCount() > 12) region = QRegion(region.boundingRect());
    QPainter p(&panelImage());
    for (const QRect& r : region)
        composeRect(p, r);
    p.end();
    showOnSurface(region);
}

void composeWhenDue(bool frameTick) {
    if (surfaceShown() && (frameTick || touchPending || !frameTimerRunning())) composeNow();
}

void showTouchAtOnce() {
    touchPending = true;
}

bool composePending() {
    return !dirtyRegion.isEmpty();
}

void resetComposition() {
    dirtyRegion = QRegion(0, 0, kPanelWidth, kPanelHeight);
}

}  // namespace panel
