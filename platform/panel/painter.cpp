// Painter: drawing on a window's client image or a picture, with the optional recording
// of every operation for tests and tools.

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>

#include "platform/panel/panel_access.h"
#include "platform/panel/panel_internal.h"

class PainterImpl {
public:
    QPainter qp;
    QImage* image = nullptr;
    std::vector<DrawOp>* record = nullptr;  // null: not recorded
    Rgb penColour{0, 0, 0};
    int penWidth = 1;

    void add(DrawOp op) {
        if (record) record->push_back(std::move(op));
    }
    QPen linePen() const {
        return QPen(panel::qcolor(penColour), std::max(1, penWidth), Qt::SolidLine, Qt::FlatCap,
                    Qt::MiterJoin);
    }
    // Shapes: anti-aliased, outlined only with a pen of width 1 or more.
    void beginShape(Rgb fill) {
        qp.setRenderHint(QPainter::Antialiasing, true);
        qp.setBrush(panel::qcolor(fill));
        if (penWidth > 0)
            qp.setPen(QPen(panel::qcolor(penColour), penWidth, Qt::SolidLine, Qt::FlatCap,
                           Qt::MiterJoin));
        else
            qp.setPen(Qt::NoPen);
    }
    void endShape() {
        qp.setRenderHint(QPainter::Antialiasing, false);
        qp.setBrush(Qt::NoBrush);
    }
};

namespace panel {
namespace {

bool recording = false;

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

void resetRecording() {
    recording = false;
}

void drawText(QPainter& p, const std::string& text, const QRect& r, const QFont& font,
              const QColor& colour, uint32_t align) {
    if (text.empty() || r.isEmpty()) return;
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, qtFlags(align), QString::fromStdString(text));
}

void paintWith(QImage& image, const QRect& clip, std::vector<DrawOp>* record,
               void (*fn)(Painter&, void*), void* context) {
    PainterImpl impl;
    impl.image = &image;
    impl.record = recording ? record : nullptr;
    if (!impl.qp.begin(&image)) return;
    impl.qp.setClipRect(clip);
    Painter painter(&impl);
    fn(painter, context);
    impl.qp.end();
}

namespace {

// A text operation for the recording, with where the text lies in its box.
DrawOp textOp(const std::string& text, Rect box, Font asked, Font drawn, Rgb colour,
              uint32_t align) {
    DrawOp d = op(DrawOp::Kind::text, box, colour);
    d.font = asked;
    d.drawnFont = drawn;
    d.align = align;
    d.text = text;
    if (text.empty()) return d;
    const QFontMetrics fm(qfont(drawn));
    const QString t = QString::fromStdString(text);
    const QRect laid = fm.boundingRect(qrect(box), qtFlags(align), t);
    d.extent = toRect(laid);
    d.inked = d.extent;
    if (!t.contains(QLatin1Char('\n')) && !(align & alignWrap)) {
        const QRect ink = fm.tightBoundingRect(t).translated(laid.left(), laid.top() + fm.ascent());
        d.inked = toRect(ink);
    }
    return d;
}

}  // namespace

}  // namespace panel

using namespace panel;

void setPaintRecording(bool on) {
    recording = on;
}

int Painter::width() const {
    return impl_->image->width();
}

int Painter::height() const {
    return impl_->image->height();
}

void Painter::fillRect(Rect r, Rgb colour) {
    impl_->add(op(DrawOp::Kind::fill, r, colour));
    impl_->qp.fillRect(qrect(r), qcolor(colour));
}

void Painter::setPen(int width, Rgb colour) {
    impl_->penWidth = width;
    impl_->penColour = colour;
}

void Painter::line(Point a, Point b) {
    DrawOp d = op(DrawOp::Kind::line, Rect{}, impl_->penColour);
    d.points = {a, b};
    d.penWidth = impl_->penWidth;
    impl_->add(std::move(d));
    impl_->qp.setPen(impl_->linePen());
    impl_->qp.drawLine(a.x, a.y, b.x, b.y);
}

void Painter::polyline(const Point* points, int count) {
    if (!points || count < 2) return;
    if (impl_->record) {
        DrawOp d = op(DrawOp::Kind::polyline, bounds(points, count), impl_->penColour);
        d.points.assign(points, points + count);
        d.penWidth = impl_->penWidth;
        impl_->add(std::move(d));
    }
    QVarLengthArray<QPoint, 64> q(count);
    for (int i = 0; i < count; ++i)
        q[i] = QPoint(points[i].x, points[i].y);
    impl_->qp.setPen(impl_->linePen());
    impl_->qp.drawPolyline(q.data(), count);
}

void Painter::pixel(Point p, Rgb colour) {
    DrawOp d = op(DrawOp::Kind::pixel, Rect{p.x, p.y, p.x + 1, p.y + 1}, colour);
    d.points = {p};
    impl_->add(std::move(d));
    impl_->qp.fillRect(p.x, p.y, 1, 1, qcolor(colour));
}

void Painter::rectangle(Rect r) {
    DrawOp d = op(DrawOp::Kind::rectangle, r, impl_->penColour);
    d.penWidth = impl_->penWidth;
    impl_->add(std::move(d));
    // The outline lies inside the rectangle, so that 1:1 layouts keep their size.
    const int w = std::max(1, impl_->penWidth);
    const QColor c = qcolor(impl_->penColour);
    QPainter& qp = impl_->qp;
    if (r.width() <= 2 * w || r.height() <= 2 * w) {
        qp.fillRect(qrect(r), c);
        return;
    }
    qp.fillRect(r.left, r.top, r.width(), w, c);
    qp.fillRect(r.left, r.bottom - w, r.width(), w, c);
    qp.fillRect(r.left, r.top + w, w, r.height() - 2 * w, c);
    qp.fillRect(r.right - w, r.top + w, w, r.height() - 2 * w, c);
}

void Painter::text(const std::string& text, Rect r, Font font, Rgb colour, uint32_t align) {
    const Font drawn =
        (align & alignFit) && !(align & alignWrap) ? fittedFont(text, r, font, align) : font;
    if (impl_->record) impl_->add(textOp(text, r, font, drawn, colour, align));
    drawText(impl_->qp, text, qrect(r), qfont(drawn), qcolor(colour), align);
}

void Painter::textOnBackground(const std::string& text, Rect r, Font font, Rgb colour,
                               Rgb background, uint32_t align) {
    const Font drawn =
        (align & alignFit) && !(align & alignWrap) ? fittedFont(text, r, font, align) : font;
    if (impl_->record) {
        DrawOp d = textOp(text, r, font, drawn, colour, align);
        d.background = background;
        d.hasBackground = true;
        impl_->add(std::move(d));
    }
    const QFont f = qfont(drawn);
    const QRect box = qrect(r);
    const QRect used =
        QFontMetrics(f).boundingRect(box, qtFlags(align), QString::fromStdString(text)) & box;
    impl_->qp.fillRect(used, qcolor(background));
    drawText(impl_->qp, text, box, f, qcolor(colour), align);
}

int Painter::textWidth(const std::string& text, Font font) const {
    return QFontMetrics(qfont(font)).horizontalAdvance(QString::fromStdString(text));
}

Font Painter::fittedFont(const std::string& text, Rect box, Font font, uint32_t align) const {
    const QString t = QString::fromStdString(text);
    // The part of the box that shows: a box may reach past the edge of the image.
    const int left = std::max(box.left, 0), right = std::min(box.right, width());
    const auto fits = [&](Font f) {  // every line, tabs expanded, as laid out in the box
        const Rect laid =
            toRect(QFontMetrics(qfont(f)).boundingRect(qrect(box), qtFlags(align), t));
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
    if (impl_->record) {
        DrawOp d = op(DrawOp::Kind::picture, rectXywh(at.x, at.y, w, h), Rgb{});
        d.text = pictureName(picture);
        impl_->add(std::move(d));
    }
    impl_->qp.drawImage(QPoint(at.x, at.y), *image, QRect(0, 0, w, h));
}

void Painter::fillPolygon(const Point* points, int count, Rgb fill) {
    if (!points || count < 3) return;
    if (impl_->record) {
        DrawOp d = op(DrawOp::Kind::shape, bounds(points, count), fill);
        d.points.assign(points, points + count);
        d.penWidth = impl_->penWidth;
        d.text = "polygon";
        impl_->add(std::move(d));
    }
    QVarLengthArray<QPoint, 64> q(count);
    for (int i = 0; i < count; ++i)
        q[i] = QPoint(points[i].x, points[i].y);
    impl_->beginShape(fill);
    impl_->qp.drawPolygon(q.data(), count);
    impl_->endShape();
}

void Painter::ellipse(Rect r, Rgb fill) {
    DrawOp d = op(DrawOp::Kind::shape, r, fill);
    d.penWidth = impl_->penWidth;
    d.text = "ellipse";
    impl_->add(std::move(d));
    impl_->beginShape(fill);
    impl_->qp.drawEllipse(QRectF(r.left, r.top, r.width(), r.height()));
    impl_->endShape();
}

void Painter::roundRect(Rect r, int radius, Rgb fill) {
    DrawOp d = op(DrawOp::Kind::shape, r, fill);
    d.penWidth = impl_->penWidth;
    d.text = "roundRect";
    impl_->add(std::move(d));
    impl_->beginShape(fill);
    impl_->qp.drawRoundedRect(QRectF(r.left, r.top, r.width(), r.height()), radius, radius);
    impl_->endShape();
}

void Painter::verticalGradient(Rect r, Rgb top, Rgb bottom) {
    DrawOp d = op(DrawOp::Kind::shape, r, top);
    d.background = bottom;
    d.hasBackground = true;
    d.text = "verticalGradient";
    impl_->add(std::move(d));
    QLinearGradient g(0, r.top, 0, r.bottom);
    g.setColorAt(0, qcolor(top));
    g.setColorAt(1, qcolor(bottom));
    impl_->qp.fillRect(qrect(r), g);
}

void Painter::horizontalGradient(Rect r, Rgb left, Rgb right) {
    DrawOp d = op(DrawOp::Kind::shape, r, left);
    d.background = right;
    d.hasBackground = true;
    d.text = "horizontalGradient";
    impl_->add(std::move(d));
    QLinearGradient g(r.left, 0, r.right, 0);
    g.setColorAt(0, qcolor(left));
    g.setColorAt(1, qcolor(right));
    impl_->qp.fillRect(qrect(r), g);
}
