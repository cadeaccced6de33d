// Painter: drawing on a window's client image or a picture, with the optional recording
// of every operation for tests and tools.

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>

#include "platform/panel/contrast.h"
#include "platform/panel/panel_access.h"
#include "platform/panel/panel_internal.h"
#include "platform/panel/text_ground.h"
#include "platform/panel/text_measures.h"

namespace panel {
void drawOp(QPainter& qp, const DrawOp& d, const QImage* picture);
}

class PainterImpl {
public:
    QPainter qp;
    QImage* image = nullptr;
    std::vector<DrawOp>* record = nullptr;  // null: not recorded
    // Not null: operations are kept to be drawn later, not drawn, with copies of their
    // pictures (a paint may release a picture once it has drawn it).
    std::vector<DrawOp>* deferred = nullptr;
    std::vector<QImage>* deferredPictures = nullptr;
    Rgb penColour{0, 0, 0};
    int penWidth = 1;
    bool greyTexts = false;
    // In high contrast texts look at their ground: what the paint drew so far, over the
    // colour the image starts from (none for a picture).
    bool trackGround = false;
    std::optional<Rgb> base;
    std::vector<panel::GroundOp> drawn;

    void put(DrawOp op, const QImage* picture = nullptr) {
        if (trackGround && op.kind != DrawOp::Kind::text)
            drawn.push_back({op, picture ? *picture : QImage()});
        if (deferred) {
            if (picture) {
                op.pictureSlot = static_cast<int>(deferredPictures->size());
                deferredPictures->push_back(*picture);
            }
            deferred->push_back(std::move(op));
            return;
        }
        panel::drawOp(qp, op, picture);
        if (record) record->push_back(std::move(op));
    }
};

namespace panel {
namespace {

bool recording = false;
bool lettersHidden = false;

constexpr const char* kPolygon = "polygon";
constexpr const char* kEllipse = "ellipse";
constexpr const char* kRoundRect = "roundRect";
constexpr const char* kVerticalGradient = "verticalGradient";
constexpr const char* kHorizontalGradient = "horizontalGradient";

struct CachedFont {
    int height, weight;
    QFont font;
};
std::vector<CachedFont> fonts;

int qtFlags(uint32_t align) {
    int flags = Qt::TextExpandTabs;
    if (align & alignCenter)
        flags |= Qt::AlignHCenter;
    else if (align & alignRight)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (align & alignVCenter)
        flags |= Qt::AlignVCenter;
    else if (align & alignBottom)
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignTop;
    if (align & alignWrap) flags |= Qt::TextWordWrap;
    return flags;
}

DrawOp op(DrawOp::Kind kind, Rect rect, Rgb colour) {
    DrawOp d{};
    d.kind = kind;
    d.rect = rect;
    d.colour = colour;
    return d;
}

Rect bounds(const Point* points, int count) {
    if (count <= 0) return Rect{};
    Rect r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < count; ++i) {
        r.left = std::min(r.left, points[i].x);
        r.top = std::min(r.top, points[i].y);
        r.right = std::max(r.right, points[i].x);
        r.bottom = std::max(r.bottom, points[i].y);
    }
    return r;
}

}  // namespace

// A font's height is the height of its text line (ascent and descent), as the screens'
// layouts were made for; the condensed face keeps their texts within their boxes.
QString screenFontFamily() {
    static const QString family =
        QFontDatabase::families().contains(QStringLiteral("DejaVu Sans Condensed"))
            ? QStringLiteral("DejaVu Sans Condensed")
            : QStringLiteral("DejaVu Sans");
    return family;
}

int pixelSizeForLineHeight(int height) {
    static const double lineToPixelSize = [] {
        QFont probe(screenFontFamily());
        probe.setPixelSize(1000);
        return 1000.0 / QFontMetrics(probe).height();
    }();
    return std::max(1, static_cast<int>(height * lineToPixelSize + 0.5));
}

QFont qfont(Font font) {
    for (const CachedFont& f : fonts)
        if (f.height == font.height && f.weight == font.weight) return f.font;
    QFont q(screenFontFamily());
    q.setPixelSize(pixelSizeForLineHeight(font.height));
    q.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 100, 900)));
    q.setStyleStrategy(QFont::PreferAntialias);
    fonts.push_back({font.height, font.weight, q});
    return q;
}

bool recordingOn() {
    return recording;
}

bool textLettersHidden() {
    return lettersHidden;
}

void resetRecording() {
    recording = false;
    lettersHidden = false;
}

void drawText(QPainter& p, const std::string& text, const QRect& r, const QFont& font,
              const QColor& colour, uint32_t align) {
    if (text.empty() || r.isEmpty() || lettersHidden) return;
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, qtFlags(align), QString::fromStdString(text));
}

void paintWith(QImage& image, const QRect& clip, std::vector<DrawOp>* record,
               void (*fn)(Painter&, void*), void* context, std::optional<Rgb> base) {
    PainterImpl impl;
    impl.image = &image;
    impl.record = recording ? record : nullptr;
    impl.trackGround = highContrast();
    impl.base = base;
    if (!impl.qp.begin(&image)) return;
    impl.qp.setClipRect(clip);
    Painter painter(&impl);
    fn(painter, context);
    impl.qp.end();
}

namespace {

// A text drawn as one line whose ink its font's metrics give: no line breaks, no wrapping,
// and no tabs, which the metrics of the ink do not expand.
bool inkOfOneLine(const std::string& text, uint32_t align) {
    return text.find_first_of("\n\t") == std::string::npos && !(align & alignWrap);
}

// A text operation; for the recording (`measured`) also where the text lies in its box.
DrawOp textOp(const std::string& text, Rect box, Font asked, Font drawn, Rgb colour, uint32_t align,
              bool measured) {
    DrawOp d = op(DrawOp::Kind::text, box, colour);
    d.font = asked;
    d.drawnFont = drawn;
    d.align = align;
    d.text = text;
    if (text.empty() || !measured) return d;
    const QRect laid = textBoundsInBox(text, drawn, box.width(), box.height(), qtFlags(align))
                           .translated(box.left, box.top);
    d.extent = toRect(laid);
    d.inked = d.extent;
    if (inkOfOneLine(text, align))
        d.inked = toRect(textInkFromTop(text, drawn).translated(laid.topLeft()));
    return d;
}

QPen linePen(Rgb colour, int width) {
    return QPen(qcolor(colour), std::max(1, width), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

QVarLengthArray<QPoint, 64> qpoints(const std::vector<Point>& points) {
    QVarLengthArray<QPoint, 64> q(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        q[static_cast<int>(i)] = QPoint(points[i].x, points[i].y);
    return q;
}

// Shapes: anti-aliased, outlined only with a pen of width 1 or more.
void drawShape(QPainter& qp, const DrawOp& d) {
    qp.setRenderHint(QPainter::Antialiasing, true);
    qp.setBrush(qcolor(d.colour));
    if (d.penWidth > 0)
        qp.setPen(linePen(d.pen, d.penWidth));
    else
        qp.setPen(Qt::NoPen);
    const Rect& r = d.rect;
    if (d.text == kPolygon) {
        const auto q = qpoints(d.points);
        qp.drawPolygon(q.data(), q.size());
    } else if (d.text == kEllipse) {
        qp.drawEllipse(QRectF(r.left, r.top, r.width(), r.height()));
    } else if (d.text == kRoundRect) {
        qp.drawRoundedRect(QRectF(r.left, r.top, r.width(), r.height()), d.radius, d.radius);
    }
    qp.setRenderHint(QPainter::Antialiasing, false);
    qp.setBrush(Qt::NoBrush);
}

void drawGradient(QPainter& qp, const DrawOp& d) {
    const Rect& r = d.rect;
    QLinearGradient g = d.text == kVerticalGradient ? QLinearGradient(0, r.top, 0, r.bottom)
                                                    : QLinearGradient(r.left, 0, r.right, 0);
    g.setColorAt(0, qcolor(d.colour));
    g.setColorAt(1, qcolor(d.background));
    qp.fillRect(qrect(r), g);
}

// The outline lies inside the rectangle, so that 1:1 layouts keep their size.
void drawRectangle(QPainter& qp, const DrawOp& d) {
    const Rect& r = d.rect;
    const int w = std::max(1, d.penWidth);
    const QColor c = qcolor(d.colour);
    if (r.width() <= 2 * w || r.height() <= 2 * w) {
        qp.fillRect(qrect(r), c);
        return;
    }
    qp.fillRect(r.left, r.top, r.width(), w, c);
    qp.fillRect(r.left, r.bottom - w, r.width(), w, c);
    qp.fillRect(r.left, r.top + w, w, r.height() - 2 * w, c);
    qp.fillRect(r.right - w, r.top + w, w, r.height() - 2 * w, c);
}

void drawPolyline(QPainter& qp, const DrawOp& d) {
    const auto q = qpoints(d.points);
    qp.setPen(linePen(d.colour, d.penWidth));
    qp.drawPolyline(q.data(), q.size());
}

void drawTextOp(QPainter& qp, const DrawOp& d) {
    const QRect box = qrect(d.rect);
    if (d.hasBackground) {
        const QRect used =
            textBoundsInBox(d.text, d.drawnFont, box.width(), box.height(), qtFlags(d.align))
                .translated(box.topLeft()) &
            box;
        qp.fillRect(used, qcolor(d.background));
    }
    drawText(qp, d.text, box, qfont(d.drawnFont), qcolor(d.colour), d.align);
}

}  // namespace

void drawImagePart(QPainter& p, const QPoint& at, const QImage& image, const QRect& source) {
    if (image.depth() != 32) {  // the panel's own images are all 32-bit; others as Qt does
        p.drawImage(at, image, source);
        return;
    }
    const QRect part = source & image.rect();
    if (part.isEmpty()) return;
    // A view of the part's pixels in the image's own memory; no copy.
    const QImage view(
        image.constBits() + part.top() * image.bytesPerLine() + part.left() * (image.depth() / 8),
        part.width(), part.height(), image.bytesPerLine(), image.format());
    p.drawImage(at + (part.topLeft() - source.topLeft()), view);
}

// Draws one operation; the same for a paint drawn at once and one drawn from its kept
// operations, so both give the same pixels.
void drawOp(QPainter& qp, const DrawOp& d, const QImage* picture) {
    switch (d.kind) {
        case DrawOp::Kind::fill:
            qp.fillRect(qrect(d.rect), qcolor(d.colour));
            break;
        case DrawOp::Kind::line:
            qp.setPen(linePen(d.colour, d.penWidth));
            qp.drawLine(d.points[0].x, d.points[0].y, d.points[1].x, d.points[1].y);
            break;
        case DrawOp::Kind::polyline:
            drawPolyline(qp, d);
            break;
        case DrawOp::Kind::pixel:
            qp.fillRect(d.points[0].x, d.points[0].y, 1, 1, qcolor(d.colour));
            break;
        case DrawOp::Kind::rectangle:
            drawRectangle(qp, d);
            break;
        case DrawOp::Kind::text:
            drawTextOp(qp, d);
            break;
        case DrawOp::Kind::picture:
            if (picture)
                drawImagePart(qp, QPoint(d.rect.left, d.rect.top), *picture,
                              QRect(0, 0, d.rect.width(), d.rect.height()));
            break;
        case DrawOp::Kind::shape:
            if (d.hasBackground)
                drawGradient(qp, d);
            else
                drawShape(qp, d);
            break;
    }
}

void paintDeferred(QImage& image, DeferredPaint& paint, void (*fn)(Painter&, void*), void* context,
                   std::optional<Rgb> base) {
    PainterImpl impl;
    impl.image = &image;
    impl.trackGround = highContrast();
    impl.base = base;
    impl.deferred = &paint.ops;
    impl.deferredPictures = &paint.pictures;
    Painter painter(&impl);
    fn(painter, context);
}

// Pixels a line of text may touch beyond the ink its font's metrics give.
constexpr int kInkMargin = 3;

QRect opBounds(const DrawOp& d) {
    // Pixels an operation may touch: anti-aliased edges and pens reach past their
    // geometry, and a glyph's ink past its box.
    switch (d.kind) {
        case DrawOp::Kind::line:
        case DrawOp::Kind::polyline: {
            Rect r = bounds(d.points.data(), static_cast<int>(d.points.size()));
            const int m = std::max(1, d.penWidth) + 1;
            return QRect(r.left - m, r.top - m, r.width() + 2 * m + 1, r.height() + 2 * m + 1);
        }
        case DrawOp::Kind::shape:
            return qrect(d.rect).adjusted(-d.penWidth - 2, -d.penWidth - 2, d.penWidth + 2,
                                          d.penWidth + 2);
        case DrawOp::Kind::text: {
            const QRect box = qrect(d.rect);
            const QRect laid =
                textBoundsInBox(d.text, d.drawnFont, box.width(), box.height(), qtFlags(d.align))
                    .translated(box.topLeft());
            // One line: the ink of its glyphs where the line is laid, with room for hinting,
            // the rounding of the line's place and anti-aliasing. Texts near a turning fan
            // are then drawn again only where their letters are, not wherever their box is.
            if (inkOfOneLine(d.text, d.align)) {
                const QRect ink = textInkFromTop(d.text, d.drawnFont).translated(laid.topLeft());
                return (laid | ink).adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin);
            }
            // Several lines: the box and the lines, with room for any glyph that overhangs.
            const int m = d.drawnFont.height / 2 + 2;
            return (box | laid).adjusted(-m, -m, m, m);
        }
        default:
            return qrect(d.rect);
    }
}

bool sameDrawing(const DrawOp& a, const DrawOp& b) {
    return a.kind == b.kind && a.rect == b.rect && a.points == b.points && a.colour == b.colour &&
           a.background == b.background && a.hasBackground == b.hasBackground &&
           a.penWidth == b.penWidth && a.pen == b.pen && a.radius == b.radius &&
           a.drawnFont == b.drawnFont && a.align == b.align && a.text == b.text &&
           a.pictureKey == b.pictureKey;
}

void drawOps(QImage& image, const QRegion& area, const DeferredPaint& paint,
             const QColor* background) {
    QPainter qp;
    if (!qp.begin(&image)) return;
    // One rectangle at a time, each clipped as a whole paint is clipped (to a rectangle),
    // so that the raster engine draws every operation the way a whole paint draws it.
    std::vector<QRect> touched;
    touched.reserve(paint.ops.size());
    for (const DrawOp& d : paint.ops)
        touched.push_back(opBounds(d));
    for (const QRect& r : area) {
        qp.setClipRect(r);
        if (background) qp.fillRect(r, *background);
        for (size_t i = 0; i < paint.ops.size(); ++i) {
            const DrawOp& d = paint.ops[i];
            if (r.intersects(touched[i]))
                drawOp(qp, d, d.pictureSlot >= 0 ? &paint.pictures[d.pictureSlot] : nullptr);
        }
    }
    qp.end();
}

}  // namespace panel

using namespace panel;

void setPaintRecording(bool on) {
    recording = on;
}

void setTextLettersHidden(bool hidden) {
    lettersHidden = hidden;
}

int Painter::width() const {
    return impl_->image->width();
}

int Painter::height() const {
    return impl_->image->height();
}

void Painter::fillRect(Rect r, Rgb colour) {
    impl_->put(op(DrawOp::Kind::fill, r, colour));
}

void Painter::setPen(int width, Rgb colour) {
    impl_->penWidth = width;
    impl_->penColour = colour;
}

void Painter::line(Point a, Point b) {
    DrawOp d = op(DrawOp::Kind::line, Rect{}, impl_->penColour);
    d.points = {a, b};
    d.penWidth = impl_->penWidth;
    impl_->put(std::move(d));
}

void Painter::polyline(const Point* points, int count) {
    if (!points || count < 2) return;
    DrawOp d = op(DrawOp::Kind::polyline, bounds(points, count), impl_->penColour);
    d.points.assign(points, points + count);
    d.penWidth = impl_->penWidth;
    impl_->put(std::move(d));
}

void Painter::pixel(Point p, Rgb colour) {
    DrawOp d = op(DrawOp::Kind::pixel, Rect{p.x, p.y, p.x + 1, p.y + 1}, colour);
    d.points = {p};
    impl_->put(std::move(d));
}

void Painter::rectangle(Rect r) {
    DrawOp d = op(DrawOp::Kind::rectangle, r, impl_->penColour);
    d.penWidth = impl_->penWidth;
    impl_->put(std::move(d));
}

void Painter::greyTexts() {
    impl_->greyTexts = true;
}

namespace {

// Draws the text in a readable shade of its colour on the ground under it, or on a plate of
// its own where no shade stands out from that ground.
void makeReadable(DrawOp& d, const PainterImpl& impl) {
    if (d.text.empty()) return;
    if (d.hasBackground) {
        d.colour = readableShadeOn(d.colour, d.background);
        return;
    }
    const Ground ground = groundUnder(qrect(d.inked) & impl.image->rect(), impl.drawn, impl.base);
    if (!ground.known) return;
    if (const std::optional<Rgb> shade = readableShade(d.colour, ground.darkest, ground.lightest)) {
        d.colour = *shade;
        return;
    }
    d.hasBackground = true;
    d.background = plateFor(d.colour);
    d.colour = readableShadeOn(d.colour, d.background);
}

void placeText(DrawOp d, PainterImpl& impl) {
    if (impl.trackGround) makeReadable(d, impl);
    impl.put(std::move(d));
}

}  // namespace

void Painter::text(const std::string& text, Rect r, Font font, Rgb colour, uint32_t align) {
    if (impl_->greyTexts) colour = kStaleText;
    const Font drawn =
        (align & alignFit) && !(align & alignWrap) ? fittedFont(text, r, font, align) : font;
    placeText(textOp(text, r, font, drawn, colour, align, impl_->record || impl_->trackGround),
              *impl_);
}

void Painter::textOnBackground(const std::string& text, Rect r, Font font, Rgb colour,
                               Rgb background, uint32_t align) {
    if (impl_->greyTexts) colour = kStaleText;
    const Font drawn =
        (align & alignFit) && !(align & alignWrap) ? fittedFont(text, r, font, align) : font;
    DrawOp d = textOp(text, r, font, drawn, colour, align, impl_->record || impl_->trackGround);
    d.background = background;
    d.hasBackground = true;
    placeText(std::move(d), *impl_);
}

int Painter::textWidth(const std::string& text, Font font) const {
    return textAdvance(text, font);
}

Font Painter::fittedFont(const std::string& text, Rect box, Font font, uint32_t align) const {
    // The part of the box that shows: a box may reach past the edge of the image.
    const int left = std::max(box.left, 0), right = std::min(box.right, width());
    const auto fits = [&](Font f) {  // every line, tabs expanded, as laid out in the box
        const Rect laid = toRect(textBoundsInBox(text, f, box.width(), box.height(), qtFlags(align))
                                     .translated(box.left, box.top));
        return laid.left >= left && laid.right <= right;
    };
    if (text.empty() || fits(font)) return font;
    const int floor = std::max(kFitFloorHeight, font.height * kFitFloorPercent / 100);
    Font lower = font;
    for (lower.height = font.height - 1; lower.height > floor; --lower.height)
        if (fits(lower)) return lower;
    lower.height = std::min(font.height, floor);
    return lower;
}

void Painter::picture(Picture picture, Point at, Point maxSize) {
    const QImage* image = pictureImage(picture);
    if (!image) return;
    int w = image->width(), h = image->height();
    if (maxSize.x > 0) w = std::min(w, maxSize.x);
    if (maxSize.y > 0) h = std::min(h, maxSize.y);
    DrawOp d = op(DrawOp::Kind::picture, rectXywh(at.x, at.y, w, h), Rgb{});
    d.pictureKey = image->cacheKey();
    if (impl_->record) d.text = pictureName(picture);
    impl_->put(std::move(d), image);
}

namespace {

DrawOp shapeOp(const char* shape, Rect bounds, Rgb fill, const PainterImpl& impl) {
    DrawOp d = op(DrawOp::Kind::shape, bounds, fill);
    d.penWidth = impl.penWidth;
    d.pen = impl.penColour;
    d.text = shape;
    return d;
}

DrawOp gradientOp(const char* shape, Rect r, Rgb from, Rgb to) {
    DrawOp d = op(DrawOp::Kind::shape, r, from);
    d.background = to;
    d.hasBackground = true;
    d.text = shape;
    return d;
}

}  // namespace

void Painter::fillPolygon(const Point* points, int count, Rgb fill) {
    if (!points || count < 3) return;
    DrawOp d = shapeOp(kPolygon, bounds(points, count), fill, *impl_);
    d.points.assign(points, points + count);
    impl_->put(std::move(d));
}

void Painter::ellipse(Rect r, Rgb fill) {
    impl_->put(shapeOp(kEllipse, r, fill, *impl_));
}

void Painter::roundRect(Rect r, int radius, Rgb fill) {
    DrawOp d = shapeOp(kRoundRect, r, fill, *impl_);
    d.radius = radius;
    impl_->put(std::move(d));
}

void Painter::verticalGradient(Rect r, Rgb top, Rgb bottom) {
    impl_->put(gradientOp(kVerticalGradient, r, top, bottom));
}

void Painter::horizontalGradient(Rect r, Rgb left, Rgb right) {
    impl_->put(gradientOp(kHorizontalGradient, r, left, right));
}
