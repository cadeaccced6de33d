// The one widget that shows the composed panel: a window on a desktop, the full screen of
// a panel computer, nothing on the offscreen platform. Touches on it become panel input.

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/panel/panel_access.h"
#include "platform/panel/panel_internal.h"

namespace panel {
namespace {

class PanelWidget : public QWidget {
public:
    PanelWidget() {
        setWindowTitle(QStringLiteral("Dryer display"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_AcceptTouchEvents);
    }

    // Where the panel lies in the widget: 1:1 when the sizes agree, else scaled to fit.
    QRect target() const {
        if (width() == kPanelWidth && height() == kPanelHeight) return rect();
        const double scale =
            std::min(width() / double(kPanelWidth), height() / double(kPanelHeight));
        const int w = int(kPanelWidth * scale), h = int(kPanelHeight * scale);
        return QRect((width() - w) / 2, (height() - h) / 2, w, h);
    }

    bool scaled() const { return target().size() != QSize(kPanelWidth, kPanelHeight); }

    Point toPanel(const QPointF& p) const {
        const QRect t = target();
        const int x = int((p.x() - t.left()) * kPanelWidth / std::max(1, t.width()));
        const int y = int((p.y() - t.top()) * kPanelHeight / std::max(1, t.height()));
        return {x, y};
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        const QImage& image = panelImage();
        if (!scaled()) {
            // One rectangle clip at a time: under a clip of several rectangles Qt blends
            // span by span instead of copying.
            for (const QRect& area : event->region()) {
                p.setClipRect(area);
                const QRect r = area.translated(-target().topLeft()) & image.rect();
                drawImagePart(p, r.topLeft() + target().topLeft(), image, r);
            }
            return;
        }
        p.fillRect(rect(), Qt::black);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(target(), image);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) pointerPress(toPanel(e->position()));
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (e->buttons() & Qt::LeftButton) pointerMove(toPanel(e->position()));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) pointerRelease(toPanel(e->position()));
    }
};

QApplication* application = nullptr;
PanelWidget* widget = nullptr;

}  // namespace

// Painted and flushed at once: the composition is done, and a queued update would only
// turn the loop once more to copy it.
void showOnSurface(const QRegion& panelArea) {
    if (!surfaceShown()) return;
    if (widget->scaled())
        widget->repaint();
    else
        widget->repaint(panelArea.translated(widget->target().topLeft()));
}

bool surfaceShown() {
    return widget && widget->isVisible();
}

}  // namespace panel

using namespace panel;

// Fontconfig keeps its configuration until the process ends and Qt never releases it;
// programs built with the leak checker would otherwise report it at exit.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

namespace {

// The platforms the panel is shown on; every other is refused (vnc and webgl serve the panel
// to any host without a password).
constexpr std::string_view kPanelPlatforms[] = {"xcb",     "wayland", "offscreen",
                                                "linuxfb", "eglfs",   "minimal"};
// The generic plugins the panel needs: local touch, mouse and keyboard input. Others may
// open sockets (tuiotouch listens on UDP).
constexpr std::string_view kInputPlugins[] = {"evdevtouch", "evdevmouse", "evdevkeyboard",
                                              "evdevtablet", "libinput"};

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Qt's own reading of "NAME:ARG:ARG" for a platform: empty parts are passed over, so
// ":vnc" names vnc.
std::string platformName(std::string_view entry) {
    size_t start = 0;
    while (start < entry.size() && entry[start] == ':')
        ++start;
    return lowered(entry.substr(start, entry.find(':', start) - start));
}

// Qt's reading of a generic plugin "NAME:ARGS".
std::string pluginName(std::string_view entry) {
    return lowered(entry.substr(0, entry.find(':')));
}

template <size_t N>
bool listed(const std::string_view (&names)[N], const std::string& name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Calls `fn` for each non-empty part of `text` between separators.
template <typename Fn>
void forEachPart(std::string_view text, char separator, Fn fn) {
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) fn(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::string refusedQtChoice(int argc, char** argv, const char* platformEnvironment,
                            const char* pluginsEnvironment) {
    std::string platforms = platformEnvironment ? platformEnvironment : "";
    std::vector<std::string_view> plugins;
    if (pluginsEnvironment)
        forEachPart(pluginsEnvironment, ',', [&](std::string_view p) { plugins.push_back(p); });
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view a = argv[i];
        if (a.rfind("--", 0) == 0) a.remove_prefix(1);  // Qt reads --platform as -platform
        if (a == "-platform")
            platforms = argv[++i];
        else if (a == "-plugin")
            plugins.push_back(argv[++i]);
    }
    std::string refused;
    forEachPart(platforms, ';', [&](std::string_view entry) {
        const std::string name = platformName(entry);
        if (refused.empty() && !name.empty() && !listed(kPanelPlatforms, name))
            refused = "the Qt platform \"" + name +
                      "\" is refused; the panel runs on xcb, wayland, offscreen, linuxfb, eglfs or "
                      "minimal";
    });
    if (!refused.empty()) return refused;
    for (const std::string_view entry : plugins) {
        const std::string name = pluginName(entry);
        if (!name.empty() && !listed(kInputPlugins, name))
            return "the Qt plugin \"" + name +
                   "\" is refused; the panel takes only evdevtouch, evdevmouse, evdevkeyboard, "
                   "evdevtablet or libinput";
    }
    return "";
}

namespace {

// Qt's own messages while the platform starts are held back: a platform that cannot start
// (no framebuffer, no DRM device) is then said in one line instead of several and an abort.
std::string startMessages;
std::string startProgram;

void holdStartMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (!startMessages.empty()) startMessages += "; ";
    startMessages += text.trimmed().toStdString();
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: start-up failed: the Qt platform could not start: %s\n",
                     startProgram.c_str(), startMessages.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
}

bool startFailed(const std::string& reason) {
    std::fprintf(stderr, "%s: start-up failed: %s\n", startProgram.c_str(), reason.c_str());
    return false;
}

}  // namespace

bool startPanel(int& argc, char** argv, const PanelOptions& options) {
    const std::string_view program = argc > 0 ? argv[0] : "panel";
    startProgram = std::string(program.substr(program.find_last_of('/') + 1));
    const std::string refused = refusedQtChoice(argc, argv, std::getenv("QT_QPA_PLATFORM"),
                                                std::getenv("QT_QPA_GENERIC_PLUGINS"));
    if (!refused.empty()) return startFailed(refused);
    if (!QCoreApplication::instance()) {
        startMessages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(holdStartMessage);
        // Qt's own event loop rather than GLib's: the panel uses nothing of GLib, and Qt's
        // loop does less work at each timer wake, ten to twenty times a second all season.
        // Asked only while the application is made, so that programs the display starts keep
        // the environment it was given; a QT_NO_GLIB already set is left as it is.
        const bool loopChosen = qEnvironmentVariableIsSet("QT_NO_GLIB");
        if (!loopChosen) qputenv("QT_NO_GLIB", "1");
        application = new QApplication(argc, argv);
        if (!loopChosen) qunsetenv("QT_NO_GLIB");
        qInstallMessageHandler(previous);
        if (QGuiApplication::screens().isEmpty())
            return startFailed(
                "the Qt platform \"" + QGuiApplication::platformName().toStdString() +
                "\" found no screen" + (startMessages.empty() ? "" : ": " + startMessages));
        if (!startMessages.empty()) std::fprintf(stderr, "%s\n", startMessages.c_str());
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return startFailed("the panel needs a graphical application");
    setManualTimers(options.manualTimers);
    panelImage();
    resetComposition();
    const QString platform = QGuiApplication::platformName();
    if (options.showOnScreen && platform != QLatin1String("offscreen") && !widget) {
        widget = new PanelWidget;
        const bool panelScreen = platform.startsWith(QLatin1String("linuxfb")) ||
                                 platform.startsWith(QLatin1String("eglfs"));
        if (options.fullScreen || panelScreen) {
            widget->showFullScreen();
        } else {
            widget->resize(kPanelWidth, kPanelHeight);
            widget->show();
        }
    }
    return true;
}

bool startOffscreenDrawing(const char* program) {
    // Qt keeps the arguments it was started with for the whole run.
    static std::string name;
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* arguments[] = {nullptr, platformOption, offscreen, nullptr};
    static int count = 3;
    name = program;
    arguments[0] = name.data();
    PanelOptions options;
    options.showOnScreen = false;
    return startPanel(count, arguments, options);
}

bool panelOnDesktop() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    const QString platform = QGuiApplication::platformName();
    return platform.startsWith(QLatin1String("xcb")) ||
           platform.startsWith(QLatin1String("wayland"));
}
