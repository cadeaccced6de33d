// Invalidation and the paint pass: every dirty window gets one paint into its persistent
// client image, clipped to the dirty area; the panel then recomposes only what changed.

#include <QPainter>
#include <algorithm>
#include <mutex>

#include "platform/panel/panel_internal.h"

namespace panel {
namespace {

struct CrossThreadInvalidation {
    Window window;  // resolved on the user-interface thread
    Rect rect;
    bool whole;
    bool erase;
};

std::mutex crossThreadMutex;
std::vector<CrossThreadInvalidation> crossThread;  // guarded by crossThreadMutex
std::vector<CrossThreadInvalidation> crossThreadTaken;

std::vector<PanelWindow*> dirtyWindows;
bool paintRequested = false;
bool painting = false;

void sendPaint(Painter& painter, void* context) {
    PanelWindow* w = static_cast<PanelWindow*>(context);
    if (w->staleTexts) painter.greyTexts();
    MsgArg arg;
    arg.painter = &painter;
    callProc(w, Msg::paint, arg);
}

void sendDrawItem(Painter& painter, void* context) {
    PanelWindow* w = static_cast<PanelWindow*>(context);
    MsgArg arg;
    arg.id = w->id;
    arg.painter = &painter;
    arg.pressed = w->pressed;
    callProc(w->parent, Msg::drawItem, arg);
}

// The paint starts by filling the whole image, so what it draws does not depend on what
// the image held before.
bool coversImage(const std::vector<DrawOp>& ops, const QImage& image) {
    return !ops.empty() && ops[0].kind == DrawOp::Kind::fill &&
           qrect(ops[0].rect).contains(image.rect());
}

// A repaint of a window that repaints only what changed: its operations are compared
// with those its image shows, and the pixels of the ones that differ (where they were and
// where they are) are erased and drawn again from every operation that touches them, in
// order. A repaint without erasing that does not cover the image is drawn whole over it,
// as always. Returns the area drawn (empty when nothing changed).
QRect paintChanges(PanelWindow* w, bool erase) {
    DeferredPaint paint;
    paintDeferred(w->image, paint, sendPaint, w, w->background);
    std::vector<DrawOp>& ops = paint.ops;
    if (!alive(w)) return QRect();
    if (!erase && !coversImage(ops, w->image)) {
        drawOps(w->image, w->image.rect(), paint);
        w->shownOpsValid = false;
        return w->image.rect();
    }
    QRegion changed;
    if (!w->shownOpsValid || ops.size() != w->shownOps.size()) {
        changed = w->image.rect();
    } else {
        for (size_t i = 0; i < ops.size(); ++i)
            if (!sameDrawing(ops[i], w->shownOps[i]))
                changed += opBounds(ops[i]) | opBounds(w->shownOps[i]);
        changed &= w->image.rect();
    }
    if (!changed.isEmpty()) {
        // A paint that starts by filling the whole image erases the changed area itself.
        const QColor background = qcolor(w->background);
        drawOps(w->image, changed, paint, coversImage(ops, w->image) ? nullptr : &background);
    }
    w->shownOps = std::move(ops);
    w->shownOpsValid = true;
    return changed.boundingRect();
}

void paintWindow(PanelWindow* w) {
    QRect area = w->dirty;
    bool erase = w->eraseDirty;
    w->dirty = QRect();
    w->eraseDirty = false;
    const QSize size = clientSize(w);
    if (size.isEmpty()) return;
    const QImage::Format format =
        w->transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (w->image.size() != size || w->image.format() != format) {
        w->image = QImage(size, format);
        w->shownOpsValid = false;
        area = w->image.rect();
        erase = true;
    }
    ++w->paintCount;
    if (builtInControl(w)) {
        renderControl(w);
        area = w->image.rect();
    } else if (w->role == Role::control) {
        // Owner-drawn: the parent's procedure draws the whole control.
        w->image.fill(qcolor(w->parent ? w->parent->background : w->background));
        area = w->image.rect();
        w->lastPaint.clear();
        paintWith(w->image, area, &w->lastPaint, sendDrawItem, w,
                  w->parent ? w->parent->background : w->background);
    } else if (w->paintChangesOnly && !recordingOn()) {
        // Its image shows the operations it keeps, so a change of part of it is found as a
        // change of the whole is.
        area = paintChanges(w, erase);
    } else {
        if (erase) {
            QPainter p(&w->image);
            p.fillRect(area, qcolor(w->background));
        }
        w->lastPaint.clear();
        w->shownOpsValid = false;
        paintWith(w->image, area, &w->lastPaint, sendPaint, w, w->background);
    }
    if (area.isEmpty()) return;
    if (alive(w) && shownOnPanel(w))
        panelDirty(area.translated(clientPanelRect(w).topLeft()) & visibleClientPanelRect(w));
}

}  // namespace

QImage paintApart(PanelWindow* w) {
    const QSize size = clientSize(w);
    if (size.isEmpty() || !alive(w)) return QImage();
    QImage image(size, w->transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(qcolor(w->background));
    paintWith(image, image.rect(), nullptr, sendPaint, w, w->background);
    return image;
}

void invalidateOnUi(PanelWindow* w, const QRect* clientArea, bool erase) {
    if (!alive(w)) return;
    const QRect client(QPoint(0, 0), clientSize(w));
    const QRect area = clientArea ? (*clientArea & client) : client;
    if (area.isEmpty()) return;
    w->dirty |= area;
    w->eraseDirty = w->eraseDirty || erase;
    if (std::find(dirtyWindows.begin(), dirtyWindows.end(), w) == dirtyWindows.end())
        dirtyWindows.push_back(w);
    if (shownOnPanel(w)) {
        paintRequested = true;
        if (!paintFollows()) wakeUi();
    }
}

void invalidateTree(PanelWindow* w) {
    invalidateOnUi(w, nullptr, true);
    for (PanelWindow* c : w->children)
        invalidateTree(c);
}

void forgetWindow(PanelWindow* w) {
    dirtyWindows.erase(std::remove(dirtyWindows.begin(), dirtyWindows.end(), w),
                       dirtyWindows.end());
}

bool paintPending() {
    return paintRequested;
}

void takeCrossThreadInvalidations() {
    {
        std::lock_guard<std::mutex> lock(crossThreadMutex);
        if (crossThread.empty()) return;
        crossThreadTaken.swap(crossThread);
    }
    for (const CrossThreadInvalidation& c : crossThreadTaken) {
        const QRect r = qrect(c.rect);
        invalidateOnUi(resolve(c.window), c.whole ? nullptr : &r, c.erase);
    }
    crossThreadTaken.clear();
}

bool crossThreadPending() {
    std::lock_guard<std::mutex> lock(crossThreadMutex);
    return !crossThread.empty();
}

bool inPaintPass() {
    return painting;
}

void paintPass() {
    if (painting) return;
    painting = true;
    paintRequested = false;
    std::vector<PanelWindow*> work;
    work.swap(dirtyWindows);
    for (PanelWindow* w : work) {
        if (!alive(w) || w->dirty.isEmpty()) continue;
        if (!shownOnPanel(w)) {
            // Painted when it is shown again.
            if (std::find(dirtyWindows.begin(), dirtyWindows.end(), w) == dirtyWindows.end())
                dirtyWindows.push_back(w);
            continue;
        }
        paintWindow(w);
    }
    painting = false;
}

void resetPainting() {
    {
        std::lock_guard<std::mutex> lock(crossThreadMutex);
        crossThread.clear();
    }
    dirtyWindows.clear();
    paintRequested = false;
}

}  // namespace panel

using namespace panel;

void invalidate(Window window, const Rect* rect, bool erase) {
    if (!window) return;
    if (isUiThread()) {
        const QRect r = rect ? qrect(*rect) : QRect();
        invalidateOnUi(resolve(window), rect ? &r : nullptr, erase);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(crossThreadMutex);
        crossThread.push_back({window, rect ? *rect : Rect{}, rect == nullptr, erase});
    }
    // A frame timer's next tick takes it (see deliver in panel_timers.cpp).
    if (!frameTimerRunning()) wakeUi();
}

void setPaintChangesOnly(Window window, bool on) {
    if (PanelWindow* w = resolve(window)) {
        w->paintChangesOnly = on;
        w->shownOpsValid = false;
    }
}

void setStaleTexts(Window window, bool on) {
    PanelWindow* w = resolve(window);
    if (!w || w->staleTexts == on) return;
    w->staleTexts = on;
    invalidateOnUi(w, nullptr, false);
}

void invalidateEveryWindow() {
    if (!isUiThread()) {
        postToUiThread(invalidateEveryWindow);
        return;
    }
    for (PanelWindow* w : everyWindow())
        invalidateOnUi(w, nullptr, true);
}
