// Observation and driving of the panel for tests and tools.

#include "platform/panel/panel_access.h"

#include <QBuffer>
#include <QPainter>

#include "platform/panel/contrast.h"
#include "platform/panel/panel_internal.h"
#include "platform/stores/files.h"

using namespace panel;

// Lets tests and tools observe the panel and put it back to a clean start. Window lists come from
// the display order, bottom to top, and are turned into handles. Paint readings come from each
// window's recorded operations of its last paint, and a handle that resolves to no window reads as
// empty. Readings of the composed panel image first run the paint pass, when called on the
// user-interface thread, and then compose. Readings of one window's client image first run all
// pending work instead.
void resetPanel() {
    resetMessageBoxes();
    destroyAll();
    resetMessageBoxes();
    resetTimers();
    resetPainting();
    resetInput();
    resetLoop();
    resetRecording();
    setHighContrast(false);
    panelImage().fill(qcolor(kDesktop));
    resetComposition();
}

namespace {

// Keeps the order of `windows`, so display order stays bottom to top.
std::vector<Window> handles(const std::vector<PanelWindow*>& windows) {
    std::vector<Window> out;
    for (const PanelWindow* w : windows)
        out.push_back(handleOf(w));
    return out;
}

}  // namespace

std::vector<Window> allWindows() {
    return handles(displayOrder());
}

std::vector<Window> childWindows(Window parent) {
    const PanelWindow* w = resolve(parent);
    return w ? handles(w->children) : std::vector<Window>();
}

ControlKind controlKind(Window control) {
    const PanelWindow* w = resolve(control);
    return w ? w->control.kind : ControlKind::pushButton;
}

// Walks the display order from its top end, so the first visible window whose frame holds the
// point is the one drawn over the others. Hidden windows are skipped even when they lie above.
Window topWindowAt(Point panelPoint) {
    const auto& order = displayOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->visible && framePanelRect(*it).contains(panelPoint.x, panelPoint.y))
            return handleOf(*it);
    return nullptr;
}

// A static empty list lets an unknown handle still get a reference that stays valid.
const std::vector<DrawOp>& lastPaint(Window window) {
    static const std::vector<DrawOp> none;
    const PanelWindow* w = resolve(window);
    return w ? w->lastPaint : none;
}

int paintCount(Window window) {
    const PanelWindow* w = resolve(window);
    return w ? w->paintCount : 0;
}

std::vector<std::string> paintedTexts(Window window) {
    std::vector<std::string> texts;
    for (const DrawOp& op : lastPaint(window))
        if (op.kind == DrawOp::Kind::text) texts.push_back(op.text);
    return texts;
}

namespace {

// What the operator sees: the paints that are due are done first.
void composeForReading() {
    // Paints run only on the user-interface thread. From another thread only what is already
    // painted is composed.
    if (isUiThread()) paintPass();
    composeNow();
}

// An image as a PNG file at a host path, replaced in one step.
bool saveImagePng(const QImage& image, const std::string& path, std::string* problem) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // `why` stays null on success. It is "cannot be written" when PNG encoding fails, or else
    // whatever replaceHostFile reports.
    const char* why = image.save(&buffer, "PNG")
                          ? replaceHostFile(path, png.constData(), static_cast<size_t>(png.size()))
                          : "cannot be written";
    if (why && problem) *problem = why;
    return !why;
}

}  // namespace

bool savePanelPng(const std::string& path, std::string* problem) {
    composeForReading();
    return saveImagePng(panelImage(), path, problem);
}

bool savePicturePng(Picture picture, const std::string& path, std::string* problem) {
    const QImage* image = pictureImage(picture);
    if (!image) {
        if (problem) *problem = "has no picture to write";
        return false;
    }
    return saveImagePng(*image, path, problem);
}

namespace {

Rgb rgbAt(const QImage& image, int x, int y) {
    const QRgb c = image.pixel(x, y);
    return {static_cast<uint8_t>(qRed(c)), static_cast<uint8_t>(qGreen(c)),
            static_cast<uint8_t>(qBlue(c))};
}

std::vector<Rgb> imagePixels(const QImage& image) {
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.push_back(rgbAt(image, x, y));
    return pixels;
}

}  // namespace

Rgb panelPixel(Point p) {
    // A point outside the panel reads as black, without composing.
    if (p.x < 0 || p.y < 0 || p.x >= kPanelWidth || p.y >= kPanelHeight) return Rgb{};
    composeForReading();
    return rgbAt(panelImage(), p.x, p.y);
}

std::vector<Rgb> panelPixels(Rect area) {
    std::vector<Rgb> pixels;
    composeForReading();
    const QImage& image = panelImage();
    // A point outside the panel gives black, so the result always has width × height entries. For
    // example, Rect{-1,0,1,1} gives two pixels, the first black. An empty or inverted area gives
    // none.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            pixels.push_back(x >= 0 && y >= 0 && x < kPanelWidth && y < kPanelHeight
                                 ? rgbAt(image, x, y)
                                 : Rgb{});
    return pixels;
}

std::vector<Rgb> clientImagePixels(Window window) {
    processPending();
    const PanelWindow* w = resolve(window);
    return w ? imagePixels(w->image) : std::vector<Rgb>{};
}

std::vector<Rgb> wholePaintPixels(Window window) {
    processPending();
    PanelWindow* w = resolve(window);
    // paintApart draws the whole paint into a separate image, so the window's own image is left
    // untouched.
    return w ? imagePixels(paintApart(w)) : std::vector<Rgb>{};
}
