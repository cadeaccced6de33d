// The message loop: calls posted from any thread, the idle hook after every delivered
// message, and quitting.

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>

#include "platform/panel/panel_access.h"
#include "platform/panel/panel_internal.h"

namespace panel {
namespace {

std::mutex postedMutex;
std::vector<PostedWork> posted;  // guarded by postedMutex
std::atomic<bool> wakeQueued{false};

void (*idleHook)() = nullptr;
bool hookRunning = false;
bool paintHeld = false;
bool loopRunning = false;
bool quitPending = false;
int quitCode = 0;

// Each posted call is a message of its own: the idle hook runs after each.
void runPosted() {
    std::vector<PostedWork> calls;
    {
        std::lock_guard<std::mutex> lock(postedMutex);
        calls.swap(posted);
    }
    for (const PostedWork& c : calls) {
        c.run(c);
        runIdleHook();
    }
}

}  // namespace

bool isUiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void wakeUi() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || wakeQueued.exchange(true)) return;
    QMetaObject::invokeMethod(
        app,
        [] {
            wakeQueued = false;
            drainPosted();
        },
        Qt::QueuedConnection);
}

bool holdPaint() {
    const bool before = paintHeld;
    paintHeld = true;
    return before;
}

void releasePaint(bool heldBefore, bool frameTick) {
    paintHeld = heldBefore;
    if (heldBefore) return;
    takeCrossThreadInvalidations();
    paintPass();
    composeWhenDue(frameTick);
}

bool paintFollows() {
    return paintHeld || inPaintPass();
}

bool enterNestedLoop() {
    const bool held = paintHeld;
    paintHeld = false;
    restartRunningTimers();
    if (paintPending() || composePending()) wakeUi();
    return held;
}

void leaveNestedLoop(bool held) {
    paintHeld = held;
}

void drainPosted() {
    takeCrossThreadInvalidations();
    runPosted();
    paintPass();
    composeWhenDue(false);
    if (!inProcedure()) collectDestroyed();
}

bool postedPending() {
    {
        std::lock_guard<std::mutex> lock(postedMutex);
        if (!posted.empty()) return true;
    }
    return crossThreadPending();
}

bool quitRequested() {
    return quitPending;
}

void runIdleHook() {
    if (!idleHook || hookRunning || modalBox()) return;
    hookRunning = true;
    idleHook();
    hookRunning = false;
}

void resetLoop() {
    {
        std::lock_guard<std::mutex> lock(postedMutex);
        posted.clear();
    }
    idleHook = nullptr;
    paintHeld = false;
    quitPending = false;
    quitCode = 0;
}

}  // namespace panel

using namespace panel;

void postWork(const PostedWork& work) {
    if (!work.run || !work.fn) return;
    {
        std::lock_guard<std::mutex> lock(postedMutex);
        posted.push_back(work);
    }
    wakeUi();
}

void postToUiThread(void (*fn)()) {
    PostedWork work{};
    work.fn = fn;
    work.run = [](const PostedWork& w) { w.fn(); };
    postWork(work);
}

void setIdleHook(void (*fn)()) {
    idleHook = fn;
}

int runMessageLoop() {
    // Work posted before the loop may open a box, and a quit may come while it is open. A
    // quit stays asked for until this loop has ended on it: no box opens meanwhile.
    if (!quitPending) drainPosted();
    int code = quitCode;
    if (!quitPending) {
        loopRunning = true;
        code = QApplication::exec();
        loopRunning = false;
    }
    // The quit is spent: a loop run again (a test that runs the loop for a while, then
    // again) runs until it is asked to end once more.
    quitPending = false;
    return code;
}

void postQuit(int code) {
    if (!isUiThread()) {
        postToUiThread([](const int& c) { postQuit(c); }, code);
        return;
    }
    quitCode = code;
    quitPending = true;
    closeMessageBoxes();
    if (loopRunning) QCoreApplication::exit(code);
}

namespace {

int signalPipe[2] = {-1, -1};

void writeSignalByte(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

bool quitOnTerminationSignals() {
    if (signalPipe[0] >= 0) return true;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    auto* notifier =
        new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        postQuit(0);
    });
    struct sigaction action {};
    action.sa_handler = writeSignalByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 &&
           ::sigaction(SIGINT, &action, nullptr) == 0;
}

bool onUiThread() {
    return isUiThread();
}

void processPending() {
    // A window that invalidates itself in its own paint would keep this busy forever.
    for (int round = 0; round < 1000; ++round) {
        QCoreApplication::sendPostedEvents();
        drainPosted();
        if (!postedPending() && !paintPending()) break;
    }
    if (surfaceShown()) composeNow();
}
