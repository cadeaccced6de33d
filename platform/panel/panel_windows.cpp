// Window classes, the window list, stacking order and the geometry of frames.

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/panel/panel_internal.h"

namespace panel {
namespace {

struct ClassEntry {
    std::string name;
    WindowProc proc;
    Rgb background;
};

// Lives as long as the process: windows still open at exit stay reachable, and nothing
// is torn down behind the back of a procedure running at exit.
struct Registry {
    std::vector<ClassEntry> classes;
    std::vector<PanelWindow*> windows;   // every live window, creation order
    std::vector<PanelWindow*> stacking;  // top-level windows, bottom to top
    std::vector<PanelWindow*> ordered;   // top-level windows as drawn
    bool orderStale = true;
    std::unordered_set<const PanelWindow*> live;
    std::unordered_map<uint64_t, PanelWindow*> byHandle;  // live windows by serial
    std::vector<std::unique_ptr<PanelWindow>> destroyed;  // freed when no procedure runs
    uint64_t nextSerial = 1;
    int procDepth = 0;
};
Registry& registry = *new Registry;
auto& classes = registry.classes;
auto& windows = registry.windows;
auto& stacking = registry.stacking;
auto& ordered = registry.ordered;
bool& orderStale = registry.orderStale;
auto& live = registry.live;
auto& byHandle = registry.byHandle;
auto& destroyed = registry.destroyed;
uint64_t& nextSerial = registry.nextSerial;
int& procDepth = registry.procDepth;

bool isChild(const PanelWindow* w) {
    return w->role == Role::control || (w->style & styleChild);
}

// The layers of top-level windows, bottom to top.
enum Layer : int {
    screenLayer,
    onTopLayer,
    overlayLayer,
    dialogLayer,
    messageBoxLayer,
    layerCount
};

Layer ownLayer(const PanelWindow* w) {
    if (w->role == Role::messageBox) return messageBoxLayer;
    if (w->role == Role::dialog) return dialogLayer;
    if (w->style & styleOverlay) return overlayLayer;
    if (w->style & styleAlwaysOnTop) return onTopLayer;
    return screenLayer;
}

// A window lies in its own layer or, when an owner lies higher, in the owner's.
int band(const PanelWindow* w) {
    int b = screenLayer;
    for (const PanelWindow* p = w; p; p = p->parent)
        b = std::max<int>(b, ownLayer(p));
    return b;
}

// Emits a window of band b, then every window of the band that waits for it as its owner.
void emitWithWaiting(PanelWindow* w, int b, std::vector<PanelWindow*>& waiting) {
    ordered.push_back(w);
    for (size_t i = 0; i < waiting.size();) {
        PanelWindow* o = waiting[i];
        if (o->parent == w) {
            waiting.erase(waiting.begin() + i);
            emitWithWaiting(o, b, waiting);
            i = 0;
        } else {
            ++i;
        }
    }
}

const ClassEntry* findClass(const char* name) {
    if (!name) return nullptr;
    for (const ClassEntry& c : classes)
        if (c.name == name) return &c;
    return nullptr;
}

void destroyTree(PanelWindow* w) {
    // The destroying flag stops a second pass over the same window, for instance when its destroy
    // procedure asks to destroy it again or an owned window's procedure destroys its owner.
    if (!alive(w) || w->destroying) return;
    w->destroying = true;
    // Owned windows go first, then the window itself, then its children.
    std::vector<PanelWindow*> owned;
    // Owned windows are copied out first because each recursive destroyTree erases its window from
    // stacking while this loop would still be walking it.
    for (PanelWindow* o : stacking)
        if (o->parent == w) owned.push_back(o);
    for (PanelWindow* o : owned)
        destroyTree(o);
    // The procedure sees the destroy message after its owned windows are gone but while its
    // children are still alive and reachable.
    callProc(w, Msg::destroy, MsgArg{});
    // This is a copy because each child's destroyTree erases that child from w->children.
    const std::vector<PanelWindow*> children = w->children;
    for (PanelWindow* c : children)
        destroyTree(c);
    w->data = nullptr;
    w->ownedData.reset();

    // This is checked before the window is unlinked, while its parent chain can still say whether
    // it was on screen.
    if (shownOnPanel(w)) panelDirty(framePanelRect(w));
    killTimersOf(w);
    forgetWindow(w);
    forgetInput(w);
    // A child is unlinked from its parent's sibling list, and a top-level window from stacking.
    // These are the only two lists that hold it besides windows.
    if (isChild(w) && w->parent) {
        auto& siblings = w->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    } else {
        stacking.erase(std::remove(stacking.begin(), stacking.end(), w), stacking.end());
    }
    windows.erase(std::remove(windows.begin(), windows.end(), w), windows.end());
    // Once the window leaves live, alive() and resolve() report it gone, even though the object
    // itself still exists in destroyed.
    live.erase(w);
    byHandle.erase(w->serial);
    orderStale = true;
    // destroyed takes ownership. The memory is freed only by collectDestroyed when no procedure is
    // running, so a procedure that destroyed its own window can still touch the object until it
    // returns.
    destroyed.emplace_back(w);
}

}  // namespace

// A hidden window is still in stacking, so showing it again raises it to the top of its layer.
// Hiding also clears held and pressed.
void setShown(PanelWindow* w, bool show) {
    if (!alive(w) || w->visible == show) return;
    // The old area is marked dirty before visible changes, because shownOnPanel reads that flag
    // and would report false afterwards.
    if (!show && shownOnPanel(w)) panelDirty(framePanelRect(w));
    w->visible = show;
    if (!show) {
        w->held = w->pressed = false;
        return;
    }
    if (!isChild(w)) {
        stacking.erase(std::remove(stacking.begin(), stacking.end(), w), stacking.end());
        stacking.push_back(w);
        orderStale = true;
    }
    if (shownOnPanel(w)) {
        invalidateTree(w);
        panelDirty(framePanelRect(w));
    }
}

// Liveness comes from set membership, so a pointer to a destroyed window is reported dead without
// reading the object.
bool alive(const PanelWindow* w) {
    return w && live.count(w) != 0;
}

// The handle is the window's serial, which no later window gets again.
PanelWindow* resolve(Window handle) {
    // A null handle matches nothing. Serials start at 1, so no real window's handle is null.
    if (!handle) return nullptr;
    const auto it = byHandle.find(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle)));
    return it == byHandle.end() ? nullptr : it->second;
}

Window handleOf(const PanelWindow* w) {
    return w ? reinterpret_cast<Window>(static_cast<uintptr_t>(w->serial)) : nullptr;
}

const std::vector<PanelWindow*>& stackingList() {
    return stacking;
}

const std::vector<PanelWindow*>& everyWindow() {
    return windows;
}

const std::vector<PanelWindow*>& displayOrder() {
    // The cached order is reused until a window is created, destroyed, shown, raised, or
    // stackingChanged() is called.
    if (!orderStale) return ordered;
    // Stacking order within each layer, except that an owned window never lies below its
    // owner: one that is lower waits and goes right above the owner.
    ordered.clear();
    std::vector<PanelWindow*> waiting;
    for (int b = 0; b < layerCount; ++b) {
        const size_t bandStart = ordered.size();
        for (PanelWindow* w : stacking) {
            if (band(w) != b) continue;
            const PanelWindow* owner = w->parent;
            // The owner counts as pending only if it lies in the same band and has not yet been
            // emitted in this band. Example: if stacking is [B, A] in the screen layer and A owns
            // B, then B waits, A is emitted, and B follows, giving [A, B].
            const bool ownerPending =
                owner && band(owner) == b &&
                std::find(ordered.begin() + bandStart, ordered.end(), owner) == ordered.end();
            if (ownerPending)
                waiting.push_back(w);
            else
                emitWithWaiting(w, b, waiting);
        }
        for (PanelWindow* w : waiting)
            ordered.push_back(w);  // owner gone: keep them
        waiting.clear();
    }
    orderStale = false;
    return ordered;
}

void stackingChanged() {
    orderStale = true;
}

// styleVisible is stripped, so every window starts hidden and becomes visible only through
// setShown. createWindow does that after the create message.
PanelWindow* newWindow(Role role, const std::string& className, WindowProc proc, Rgb background,
                       const std::string& text, Rect rect, uint32_t style, PanelWindow* parent) {
    auto* w = new PanelWindow;
    w->role = role;
    w->className = className;
    w->proc = proc;
    w->background = background;
    w->text = text;
    w->rect = rect;
    w->style = style & ~uint32_t{styleVisible};
    // An owner is always a top-level window; a child's parent is the given window.
    w->parent = isChild(w) ? parent : topLevelOf(parent);
    // The serial is taken from a counter that only grows, which is why a handle never comes back
    // to name a later window.
    w->serial = nextSerial++;
    windows.push_back(w);
    live.insert(w);
    byHandle.emplace(w->serial, w);
    if (isChild(w))
        parent->children.push_back(w);
    else
        stacking.push_back(w);
    orderStale = true;
    return w;
}

// Top-level windows are destroyed from the topmost down, each taking its owned windows and
// children with it. The freed objects are then collected if no procedure is running.
void destroyAll() {
    while (!stacking.empty())
        destroyTree(stacking.back());
    collectDestroyed();
}

void collectDestroyed() {
    // While any procedure is on the stack, destroyed windows are kept so that the code returning
    // into them still has valid objects.
    if (procDepth == 0) destroyed.clear();
}

// A control has no frame. For other windows the edge is the sum of the modal frame and the sunken
// edge, and the top adds the caption. Example: a dialog with a caption and a sunken edge gets left
// = kModalFrame + kSunkenEdge, and top = that + kCaptionHeight.
Insets frameInsets(const PanelWindow* w) {
    Insets in;
    if (w->role == Role::control) return in;
    int edge = 0;
    if (w->role == Role::dialog || w->role == Role::messageBox || (w->style & styleModalFrame))
        edge += kModalFrame;
    if (w->style & styleSunkenEdge) edge += kSunkenEdge;
    in.left = in.right = in.bottom = edge;
    in.top = edge + ((w->style & styleCaption) ? kCaptionHeight : 0);
    return in;
}

QRect framePanelRect(const PanelWindow* w) {
    QRect r = qrect(w->rect);
    // A child's rect is relative to its parent's client area, so this recurses up through every
    // parent. A top-level rect is already in panel coordinates.
    if (isChild(w) && w->parent) r.translate(clientPanelRect(w->parent).topLeft());
    return r;
}

QRect clientPanelRect(const PanelWindow* w) {
    const Insets in = frameInsets(w);
    return framePanelRect(w).adjusted(in.left, in.top, -in.right, -in.bottom);
}

QSize clientSize(const PanelWindow* w) {
    const Insets in = frameInsets(w);
    // The result is clamped at zero, so a frame larger than the rect gives an empty client area
    // rather than a negative one.
    return QSize(std::max(0, w->rect.width() - in.left - in.right),
                 std::max(0, w->rect.height() - in.top - in.bottom));
}

bool shownOnPanel(const PanelWindow* w) {
    // The walk stops at the first top-level window, so an owned window stays shown even when its
    // owner is hidden.
    for (const PanelWindow* p = w; p; p = isChild(p) ? p->parent : nullptr)
        if (!p->visible) return false;
    return true;
}

QRect visibleClientPanelRect(const PanelWindow* w) {
    QRect r = clientPanelRect(w);
    // The area is clipped by the client area of each enclosing parent, up to the top-level window.
    for (const PanelWindow* p = w; isChild(p) && p->parent; p = p->parent)
        r &= clientPanelRect(p->parent);
    return r;
}

PanelWindow* topLevelOf(PanelWindow* w) {
    while (w && isChild(w))
        w = w->parent;
    return w;
}

// procDepth counts nested procedure calls, including re-entrant ones, so collectDestroyed can
// defer freeing. A dead window, or one without a procedure, yields 0.
intptr_t callProc(PanelWindow* w, Msg msg, const MsgArg& arg) {
    if (!alive(w) || !w->proc) return 0;
    ++procDepth;
    const intptr_t result = w->proc(handleOf(w), msg, arg);
    --procDepth;
    return result;
}

bool inProcedure() {
    return procDepth > 0;
}

}  // namespace panel

using namespace panel;

// Registering a name again replaces its procedure and background for windows created later.
// Existing windows keep the copies they were made with.
void registerWindowClass(const WindowClass& windowClass) {
    if (!windowClass.name) return;
    for (auto& c : classes)
        if (c.name == windowClass.name) {
            c.proc = windowClass.proc;
            c.background = windowClass.background;
            return;
        }
    classes.push_back({windowClass.name, windowClass.proc, windowClass.background});
}

Window createWindow(const char* className, const std::string& text, Rect rect, uint32_t style,
                    Window ownerOrParent) {
    const ClassEntry* c = findClass(className);
    // An unknown class yields null. So does a styleChild window whose parent handle does not
    // resolve.
    if (!c) return nullptr;
    PanelWindow* parent = resolve(ownerOrParent);
    if ((style & styleChild) && !parent) return nullptr;
    PanelWindow* w =
        newWindow(Role::window, c->name, c->proc, c->background, text, rect, style, parent);
    callProc(w, Msg::create, MsgArg{});
    // The create procedure may destroy the new window; in that case the caller gets null instead
    // of a dead handle.
    if (!alive(w)) return nullptr;
    if (style & styleVisible) setShown(w, true);
    return handleOf(w);
}

void destroyWindow(Window window) {
    destroyTree(resolve(window));
}

bool windowExists(Window window) {
    return resolve(window) != nullptr;
}

void setWindowData(Window window, void* data) {
    PanelWindow* w = resolve(window);
    if (!w) return;
    w->data = data;
    // Ownership of the old shared data is dropped unless the pointer given is that same owned
    // object.
    if (w->ownedData.get() != data) w->ownedData.reset();
}

bool setOwnedWindowData(Window window, std::shared_ptr<void> data) {
    PanelWindow* w = resolve(window);
    if (!w) return false;
    // The raw pointer and its owner are set together, so windowData returns the owned object until
    // it is replaced or the window is destroyed.
    w->data = data.get();
    w->ownedData = std::move(data);
    return true;
}

void* windowData(Window window) {
    const PanelWindow* w = resolve(window);
    return w ? w->data : nullptr;
}

namespace {

struct PostedShow {
    Window window;
    bool show;
};

}  // namespace

void showWindow(Window window, bool show) {
    // Off the UI thread, the handle is posted rather than the pointer. It is resolved on the UI
    // thread, so a window destroyed in between resolves to null and setShown ignores it.
    if (!isUiThread()) {
        postToUiThread([](const PostedShow& s) { setShown(resolve(s.window), s.show); },
                       PostedShow{window, show});
        return;
    }
    setShown(resolve(window), show);
}

bool isWindowVisible(Window window) {
    const PanelWindow* w = resolve(window);
    return w && w->visible;
}

void moveWindow(Window window, int x, int y) {
    PanelWindow* w = resolve(window);
    if (!w) return;
    // Both the old and the new frame areas are marked dirty, so the panel repaints where the
    // window was and where it now is.
    if (shownOnPanel(w)) panelDirty(framePanelRect(w));
    w->rect = rectXywh(x, y, w->rect.width(), w->rect.height());
    if (shownOnPanel(w)) panelDirty(framePanelRect(w));
}

void bringToFront(Window window) {
    PanelWindow* w = resolve(window);
    if (!w) return;
    // A child is raised among its siblings only. A top-level window is raised in stacking, and
    // displayOrder then places it within its layer.
    auto& list = isChild(w) && w->parent ? w->parent->children : stacking;
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
    list.push_back(w);
    orderStale = true;
    if (shownOnPanel(w)) panelDirty(framePanelRect(w));
}

Rect windowRect(Window window) {
    const PanelWindow* w = resolve(window);
    return w ? toRect(framePanelRect(w)) : Rect{};
}

Rect clientRect(Window window) {
    const PanelWindow* w = resolve(window);
    if (!w) return Rect{};
    const QSize s = clientSize(w);
    // Client coordinates always start at 0,0. clientOrigin gives where that point lies on the
    // panel.
    return {0, 0, s.width(), s.height()};
}

Point clientOrigin(Window window) {
    const PanelWindow* w = resolve(window);
    if (!w) return Point{};
    const QPoint p = clientPanelRect(w).topLeft();
    return {p.x(), p.y()};
}

std::string windowText(Window window) {
    const PanelWindow* w = resolve(window);
    return w ? w->text : std::string();
}

void setWindowText(Window window, const std::string& text) {
    PanelWindow* w = resolve(window);
    if (!w || w->text == text) return;
    w->text = text;
    if (w->role == Role::control) {
        invalidateOnUi(w, nullptr, true);
    } else if ((w->style & styleCaption) && shownOnPanel(w)) {
        const QRect frame = framePanelRect(w);
        // Only the caption strip is dirtied. Its height is the whole top inset, which includes the
        // frame edge above the caption.
        panelDirty(QRect(frame.left(), frame.top(), frame.width(), frameInsets(w).top));
    }
}

const char* windowClassName(Window window) {
    const PanelWindow* w = resolve(window);
    return w ? w->className.c_str() : "";
}

Window findWindow(const char* className, const std::string& text) {
    if (!className) return nullptr;
    // The first match is taken in creation order. An empty text matches any window of the class.
    for (PanelWindow* w : windows)
        if (w->className == className && (text.empty() || w->text == text)) return handleOf(w);
    return nullptr;
}

Window windowParent(Window window) {
    const PanelWindow* w = resolve(window);
    // For a top-level window this is its owner, and for a child its parent.
    return w ? handleOf(w->parent) : nullptr;
}

intptr_t sendCommand(Window window, int id, int code) {
    MsgArg arg;
    arg.id = id;
    arg.code = code;
    return callProc(resolve(window), Msg::command, arg);
}

intptr_t sendMessage(Window window, Msg msg, const MsgArg& arg) {
    return callProc(resolve(window), msg, arg);
}

PanelWindow* panel::childById(PanelWindow* parent, int id) {
    if (!parent) return nullptr;
    // The first child with the id wins, in sibling order, which bringToFront can change.
    for (PanelWindow* c : parent->children)
        if (c->id == id) return c;
    return nullptr;
}

Window controlById(Window parent, int id) {
    return handleOf(childById(resolve(parent), id));
}

int controlId(Window control) {
    const PanelWindow* c = resolve(control);
    return c ? c->id : 0;
}

bool isButtonPushed(Window parent, int id) {
    const PanelWindow* c = childById(resolve(parent), id);
    return c && c->pressed;
}
