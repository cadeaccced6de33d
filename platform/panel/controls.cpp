// Built-in controls: creation and the classic look of each kind, drawn into the
// control's own image.

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <algorithm>

#include "platform/panel/contrast.h"
#include "platform/panel/panel_internal.h"

namespace panel {
namespace {

constexpr int kTextPx = 12;    // labels, check boxes, lists
constexpr int kButtonPx = 12;  // push buttons (bold)
// Floor for both fitting loops: they try sizes above it and fall back to it without checking, so
// text is never drawn smaller even when it still overflows.
constexpr int kMinPx = 9;
// Row height in pixels of a list box; a list view uses one more (17), and makeControl rounds a
// list box's height to whole multiples of it.
constexpr int kListRow = 16;
constexpr int kHeaderHeight = 20;
// Side of the check box square and the radio circle; the label starts 5 pixels to its right.
constexpr int kIndicator = 13;
const QColor kText(0, 0, 0);
const QColor kGreyText(128, 128, 128);

// A cache entry keyed by pixel size, weight and condensed flag; uiFont searches the vector
// linearly and appends on a miss, never removing, so it grows by one per distinct combination
// asked for.
struct CachedUiFont {
    int px;
    bool bold, condensed;
    QFont font;
};
std::vector<CachedUiFont> uiFonts;

// The class name handed to newWindow; several kinds share one name, and "Control" is returned only
// for a value outside the listed enumerators.
const char* className(ControlKind kind) {
    switch (kind) {
        case ControlKind::pushButton:
        case ControlKind::multiLinePushButton:
        case ControlKind::ownerDrawnButton:
        case ControlKind::checkBox:
        case ControlKind::radioIndicator:
        case ControlKind::groupFrame:
            return "Button";
        case ControlKind::staticText:
        case ControlKind::staticCentered:
        case ControlKind::picture:
            return "Static";
        case ControlKind::readOnlyEdit:
            return "Edit";
        case ControlKind::listBox:
            return "ListBox";
        case ControlKind::listView:
            return "ListView";
        case ControlKind::progressBar:
            return "ProgressBar";
        case ControlKind::hScrollBar:
        case ControlKind::vScrollBar:
            return "Scrollbar";
    }
    return "Control";
}

// Kinds whose image renderControl clears to transparent instead of filling with the window's
// background, so the parent shows through around their drawing.
bool transparentKind(ControlKind kind) {
    switch (kind) {
        case ControlKind::checkBox:
        case ControlKind::radioIndicator:
        case ControlKind::groupFrame:
        case ControlKind::staticText:
        case ControlKind::staticCentered:
        case ControlKind::picture:
            return true;
        default:
            return false;
    }
}

// The largest font from maxPx down at which the wrapped text fits the box.
QFont fittedWrapped(const QString& text, const QRect& box, int maxPx, bool bold) {
    // Sizes are tried from maxPx downward and stop above kMinPx: with maxPx 12 it tests 12, 11 and
    // 10, then returns 9 unchecked.
    for (int px = maxPx; px > kMinPx; --px) {
        const QFont f = uiFont(px, bold, true);
        const QFontMetrics fm(f);
        // With the box and word wrap, the bounding rect gives the height the wrapped text needs at
        // this size.
        const QRect used = fm.boundingRect(box, Qt::TextWordWrap | Qt::AlignHCenter, text);
        bool wordsFit = true;
        // Besides the total height, each whitespace-separated word must fit the box width on its
        // own.
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
            if (fm.horizontalAdvance(word) > box.width()) wordsFit = false;
        if (wordsFit && used.height() <= box.height()) return f;
    }
    return uiFont(kMinPx, bold, true);
}

// The alpha channel is dropped; only red, green and blue are kept.
Rgb rgbOf(const QColor& c) {
    return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
            static_cast<uint8_t>(c.blue())};
}

// The colour of a control's text on `ground`: in high contrast a readable shade of it.
QColor textColour(const QColor& colour, Rgb ground) {
    // Only in high contrast is the colour replaced, by the shade readableShadeOn picks against the
    // ground; otherwise it is returned as asked.
    return highContrast() ? qcolor(readableShadeOn(rgbOf(colour), ground)) : colour;
}

// Records a control's text as a text operation, where it lies within its box.
void recordText(PanelWindow* w, const QPainter& p, const QRect& box, int flags, const QString& text,
                const QColor& colour) {
    // Nothing is recorded while recording is off or for empty text.
    if (!recordingOn() || text.isEmpty()) return;
    DrawOp d{};
    d.kind = DrawOp::Kind::text;
    d.rect = toRect(box);
    d.text = text.toStdString();
    d.colour = rgbOf(colour);
    // The extent is where the text actually lies, measured with the painter's current font and the
    // same flags, then cut to the box so overflowing text never reaches past it.
    d.extent = toRect(QFontMetrics(p.font()).boundingRect(box, flags, text) & box);
    d.inked = d.extent;
    // renderControl clears lastPaint before each render, so this list holds only the text of the
    // latest paint.
    w->lastPaint.push_back(std::move(d));
}

// A label on `ground`; a greyed one is embossed, but not in high contrast, where it is
// drawn in a readable grey.
void label(QPainter& p, PanelWindow* w, const QRect& r, int flags, const QString& text,
           const QFont& font, bool enabled, Rgb ground) {
    p.setFont(font);
    const QColor asked = enabled ? kText : kGreyText;
    const QColor colour = textColour(asked, ground);
    p.setPen(colour);
    // With letters hidden nothing is drawn, but the text is still recorded below.
    if (!textLettersHidden()) {
        // The emboss is a white copy offset one pixel down and right, with the grey text drawn
        // over it.
        if (!enabled && !highContrast()) {
            p.setPen(QColor(255, 255, 255));
            p.drawText(r.translated(1, 1), flags, text);
            p.setPen(colour);
        }
        p.drawText(r, flags, text);
    }
    // The record carries the final text colour, not the white of the emboss.
    recordText(w, p, r, flags, text, colour);
}

void drawButton(QPainter& p, PanelWindow* w, bool multiLine) {
    const QRect r = w->image.rect();
    draw3dBox(p, r, w->pressed, kFace);
    // The text box is inset 4 pixels sideways and 3 vertically; when pressed it shifts one pixel
    // down and right so the caption moves with the sunken face.
    QRect box = r.adjusted(4, 3, -4, -3);
    if (w->pressed) box.translate(1, 1);
    const QString text = QString::fromStdString(w->text);
    // Wrapped fitting is used for the multi-line kind or any text holding a line break; otherwise
    // the bold condensed font is fitted to the width on a single line.
    if (multiLine || text.contains('\n')) {
        const QFont f = fittedWrapped(text, box, kButtonPx, true);
        label(p, w, box, Qt::AlignCenter | Qt::TextWordWrap, text, f, w->enabled, kFace);
    } else {
        const QFont f = fittedFont(text, box.width(), kButtonPx, kMinPx, true, true);
        label(p, w, box, Qt::AlignCenter | Qt::TextSingleLine, text, f, w->enabled, kFace);
    }
}

void drawIndicator(QPainter& p, PanelWindow* w, bool radio) {
    const QRect r = w->image.rect();
    // Centres the indicator vertically: a height of 20 gives (20 - 13) / 2 = 3, so the box spans
    // rows 3 to 15.
    const int top = (r.height() - kIndicator) / 2;
    const QRect box(0, top, kIndicator, kIndicator);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (radio) {
        // The half-pixel inset puts the 1-pixel antialiased outline on pixel centres.
        const QRectF c = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(qcolor(kShadow), 1));
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(c);
        p.setPen(QPen(qcolor(kDark), 1));
        // Qt angles are in sixteenths of a degree counting anticlockwise from 3 o'clock, so this
        // arc runs from 45 to 225 degrees, darkening the upper-left half of the inner ring.
        p.drawArc(c.adjusted(1, 1, -1, -1), 45 * 16, 180 * 16);
        if (w->control.checked) {
            p.setPen(Qt::NoPen);
            p.setBrush(w->enabled ? kText : kGreyText);
            // The dot is inset 4 pixels on each side, leaving a 5-pixel circle inside the 13-pixel
            // indicator.
            p.drawEllipse(QRectF(box).adjusted(4, 4, -4, -4));
        }
    } else {
        // The square's sunken edges are drawn without antialiasing to keep them on whole pixels;
        // it is switched back on only for the tick.
        p.setRenderHint(QPainter::Antialiasing, false);
        drawSunken(p, box, kHighlight);
        if (w->control.checked) {
            p.setRenderHint(QPainter::Antialiasing, true);
            QPainterPath tick;
            // Tick points are offset by `top` so the tick follows the vertically centred box.
            tick.moveTo(3.5, top + 6.5);
            tick.lineTo(5.5, top + 9.0);
            tick.lineTo(9.8, top + 3.5);
            p.setPen(QPen(w->enabled ? kText : kGreyText, 2.0, Qt::SolidLine, Qt::FlatCap,
                          Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        }
    }
    // Brush and antialiasing are reset so they do not carry into the label's drawing.
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The label area starts at kIndicator + 5 = 18 and takes the rest of the width.
    const QRect text(kIndicator + 5, 0, r.width() - kIndicator - 5, r.height());
    const QString t = QString::fromStdString(w->text);
    label(p, w, text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, t,
          fittedFont(t, text.width(), kTextPx, kMinPx, false, true), w->enabled, w->background);
}

void drawGroup(QPainter& p, PanelWindow* w) {
    const QRect r = w->image.rect();
    const QString t = QString::fromStdString(w->text);
    const QFont f = fittedFont(t, r.width() - 16, kTextPx, kMinPx, false, true);
    const QFontMetrics fm(f);
    // The frame's top line sits at half the caption's height so the caption straddles it; with no
    // caption the frame starts at the top.
    const int y = t.isEmpty() ? 0 : fm.height() / 2;
    const QRect outer(0, y, r.width() - 1, r.height() - y - 1);
    p.setPen(qcolor(kShadow));
    // A shadow rectangle and a highlight one offset by a pixel form an etched line.
    p.drawRect(outer.adjusted(0, 0, -1, -1));
    p.setPen(qcolor(kHighlight));
    p.drawRect(outer.adjusted(1, 1, 0, 0));
    if (t.isEmpty()) return;
    // The caption area starts 6 pixels in and is the text width plus 6, capped at the control
    // width minus 12.
    const QRect textBox(6, 0, std::min(fm.horizontalAdvance(t) + 6, r.width() - 12), fm.height());
    // Clear composition erases the frame lines under the caption to transparent rather than to a
    // colour, since a group frame is a transparent kind; SourceOver is restored before the label
    // is drawn.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(textBox, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    label(p, w, textBox, Qt::AlignCenter | Qt::TextSingleLine, t, f, w->enabled, w->background);
}

void drawStatic(QPainter& p, PanelWindow* w, bool centred) {
    QRect r = w->image.rect();
    // A bordered static gets a 1-pixel dark frame and its text area shrinks by 2 pixels sideways
    // and 1 vertically.
    if (w->control.border) {
        p.setPen(qcolor(kDark));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(2, 1, -2, -1);
    }
    const QString t = QString::fromStdString(w->text);
    const int align = centred ? Qt::AlignHCenter : Qt::AlignLeft;
    // Text is top aligned and wrapped, with a normal-weight font shrunk by fittedWrapped until it
    // fits.
    label(p, w, r, align | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs, t,
          fittedWrapped(t, r, kTextPx, false), w->enabled, w->background);
}

void drawEdit(QPainter& p, PanelWindow* w) {
    const QRect r = w->image.rect();
    drawSunken(p, r, kHighlight);
    const QRect box = r.adjusted(4, 2, -4, -2);
    const QString t = QString::fromStdString(w->text);
    const int align = w->control.centred ? Qt::AlignHCenter : Qt::AlignLeft;
    // The label is given kHighlight as its ground because the sunken box's interior is that
    // colour, not the window background.
    label(p, w, box, align | Qt::AlignVCenter | Qt::TextSingleLine, t,
          fittedFont(t, box.width(), 13, kMinPx, false, false), w->enabled, kHighlight);
}

void drawProgress(QPainter& p, const PanelWindow* w) {
    const QRect r = w->image.rect();
    p.fillRect(r, qcolor(kFace));
    // Shadow on the top and left edges and highlight on the bottom and right give a sunken trough.
    p.fillRect(QRect(0, 0, r.width(), 1), qcolor(kShadow));
    p.fillRect(QRect(0, 0, 1, r.height()), qcolor(kShadow));
    p.fillRect(QRect(0, r.height() - 1, r.width(), 1), qcolor(kHighlight));
    p.fillRect(QRect(r.width() - 1, 0, 1, r.height()), qcolor(kHighlight));
    const ControlState& c = w->control;
    const QRect inner = r.adjusted(2, 2, -2, -2);
    // An empty or inverted range, or a control too small for an interior, shows only the trough.
    if (c.high <= c.low || inner.isEmpty()) return;
    // The position is clamped into the range before scaling: inner width 100, low 0, high 200, pos
    // 50 gives 100 * 50 / 200 = 25 filled pixels.
    const int filled =
        inner.width() * (std::clamp(c.pos, c.low, c.high) - c.low) / (c.high - c.low);
    // Blocks are two thirds of the interior height (at least 4) with 2-pixel gaps, the last one
    // cut at `filled`: height 15 and filled 25 give blocks of 10 at 0, 10 at 12 and 1 at 24.
    const int block = std::max(4, inner.height() * 2 / 3);
    for (int x = 0; x < filled; x += block + 2)
        p.fillRect(
            QRect(inner.left() + x, inner.top(), std::min(block, filled - x), inner.height()),
            qcolor(kSelection));
}

}  // namespace

// --- Lists -------------------------------------------------------------------------------------

QRect listInner(const PanelWindow* w) {
    // A list box always has the 2-pixel sunken edge; a list view has it only when bordered.
    const bool edge = w->control.kind == ControlKind::listBox || w->control.border;
    // From the control's size: input can come before the first paint.
    return QRect(0, 0, w->rect.width(), w->rect.height())
        .adjusted(edge ? 2 : 0, edge ? 2 : 0, edge ? -2 : 0, edge ? -2 : 0);
}

// The sum of column widths is the list view's horizontal extent in pixels, used for the horizontal
// bar and scroll clamping.
int listColumnsWidth(const PanelWindow* w) {
    int total = 0;
    for (const ListColumn& c : w->control.columns)
        total += c.width;
    return total;
}

// A list box counts its text rows, a list view its cell rows.
int listRowCount(const PanelWindow* w) {
    return static_cast<int>(w->control.kind == ControlKind::listBox ? w->control.rows.size()
                                                                    : w->control.cells.size());
}

ListLayout listLayout(const PanelWindow* w) {
    ListLayout l;
    const QRect inner = listInner(w);
    const bool view = w->control.kind == ControlKind::listView;
    // List view rows are one pixel taller than list box rows.
    l.rowHeight = view ? kListRow + 1 : kListRow;
    const int header = view ? kHeaderHeight : 0;
    const int rows = listRowCount(w);
    // Bars appear when needed; a horizontal bar can make the vertical one needed.
    bool vbar = false, hbar = false;
    // The first pass decides the bars without any bar present; the second recomputes both with the
    // space the first pass's bars take. Only these two passes run.
    for (int pass = 0; pass < 2; ++pass) {
        const int width = inner.width() - (vbar ? kScrollBarSize : 0);
        const int height = inner.height() - header - (hbar ? kScrollBarSize : 0);
        // Only a list view can get a horizontal bar.
        hbar = view && listColumnsWidth(w) > width;
        vbar = rows * l.rowHeight > height;
    }
    l.rows = QRect(inner.left(), inner.top() + header, inner.width() - (vbar ? kScrollBarSize : 0),
                   inner.height() - header - (hbar ? kScrollBarSize : 0));
    l.header = QRect(inner.left(), inner.top(), l.rows.width(), header);
    // At least one row counts as visible even when the area is shorter than a row.
    l.visibleRows = std::max(1, l.rows.height() / l.rowHeight);
    if (vbar) {
        // The vertical bar scrolls by rows: range 0 to rows - 1, a page of visibleRows, at topRow.
        l.vInfo = {0, rows - 1, l.visibleRows, w->control.topRow};
        l.vbar = barGeometry(
            QRect(l.rows.right() + 1, inner.top(), kScrollBarSize, l.rows.height() + header), true,
            l.vInfo);
        l.hasV = true;
    }
    if (hbar) {
        // The horizontal bar scrolls in pixels across the columns' total width, with a page of the
        // visible width.
        l.hInfo = {0, listColumnsWidth(w) - 1, l.rows.width(), w->control.scrollX};
        l.hbar =
            barGeometry(QRect(inner.left(), l.rows.bottom() + 1, l.rows.width(), kScrollBarSize),
                        false, l.hInfo);
        l.hasH = true;
    }
    return l;
}

void clampList(PanelWindow* w) {
    const ListLayout l = listLayout(w);
    ControlState& c = w->control;
    // topRow is kept so the last page is full: 10 rows with 4 visible allow 0 to 6; scrollX
    // likewise stops where the last column's right edge meets the visible width.
    c.topRow = std::clamp(c.topRow, 0, std::max(0, listRowCount(w) - l.visibleRows));
    c.scrollX = std::clamp(c.scrollX, 0, std::max(0, listColumnsWidth(w) - l.rows.width()));
}

namespace {

void drawList(QPainter& p, PanelWindow* w) {
    const QRect r = w->image.rect();
    const bool view = w->control.kind == ControlKind::listView;
    // A borderless list view has no sunken edge and is only filled with kHighlight.
    if (!view || w->control.border)
        drawSunken(p, r, kHighlight);
    else
        p.fillRect(r, qcolor(kHighlight));
    // Clamping first means rows removed or a resize since the last scroll cannot leave topRow or
    // scrollX past the end.
    clampList(w);
    const ListLayout l = listLayout(w);
    const ControlState& c = w->control;
    const QFont font = uiFont(kTextPx, false, true);
    p.setFont(font);
    const int rows = listRowCount(w);
    // Rows are clipped to their area so a partial last row or scrolled columns never spill into
    // the header or bars.
    p.setClipRect(l.rows);
    // The loop draws visibleRows + 1 rows so a partly visible row at the bottom is drawn, cut by
    // the clip.
    for (int i = 0; i <= l.visibleRows && c.topRow + i < rows; ++i) {
        const int row = c.topRow + i;
        const QRect line(l.rows.left(), l.rows.top() + i * l.rowHeight, l.rows.width(),
                         l.rowHeight);
        const bool selected = row == c.selected;
        if (selected) p.fillRect(line, qcolor(kSelection));
        // A selected row is white on kSelection whether or not the control is enabled; other rows
        // follow the enabled state.
        const QColor asked = selected ? QColor(255, 255, 255) : (w->enabled ? kText : kGreyText);
        const Rgb ground = selected ? kSelection : kHighlight;
        const QColor colour = textColour(asked, ground);
        p.setPen(colour);
        if (!view) {
            const QRect box = line.adjusted(3, 0, -2, 0);
            const int flags =
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs;
            const QString text = QString::fromStdString(c.rows[row]);
            if (!textLettersHidden()) p.drawText(box, flags, text);
            // The recorded box is cut to the rows area so clipped text is recorded only where it
            // shows.
            recordText(w, p, box & l.rows, flags, text, colour);
            continue;
        }
        // Columns start shifted left by the horizontal scroll offset.
        int x = line.left() - c.scrollX;
        for (size_t col = 0; col < c.columns.size(); ++col) {
            const int width = c.columns[col].width;
            // A row with fewer cells than columns shows empty text in the missing ones.
            const std::string& text = col < c.cells[row].size() ? c.cells[row][col] : std::string();
            // Cells keep 4 pixels of padding on each side and their text is elided with an
            // ellipsis to fit.
            const QRect cell(x + 4, line.top(), width - 8, line.height());
            const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
            const QString shown = QFontMetrics(font).elidedText(QString::fromStdString(text),
                                                                Qt::ElideRight, cell.width());
            if (!textLettersHidden()) p.drawText(cell, flags, shown);
            recordText(w, p, cell & l.rows, flags, shown, colour);
            x += width;
        }
    }
    if (view) {
        p.setClipRect(l.header);
        int x = l.header.left() - c.scrollX;
        for (const ListColumn& col : c.columns) {
            const QRect box(x, l.header.top(), col.width, l.header.height());
            draw3dBox(p, box, false, kFace);
            p.setPen(textColour(kText, kFace));
            const QRect titleBox = box.adjusted(5, 0, -4, 0);
            const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
            const QString title = QFontMetrics(font).elidedText(QString::fromStdString(col.title),
                                                                Qt::ElideRight, box.width() - 9);
            if (!textLettersHidden()) p.drawText(titleBox, flags, title);
            recordText(w, p, titleBox & l.header, flags, title, p.pen().color());
            x += col.width;
        }
        // Header space right of the last column is filled with a blank button face.
        if (x < l.header.right() + 1)
            draw3dBox(p, QRect(x, l.header.top(), l.header.right() + 1 - x, l.header.height()),
                      false, kFace);
    }
    // Clipping is turned off so the bars can be drawn outside the rows area.
    p.setClipping(false);
    const BarDrag none;
    // One drag state serves both bars; listHorizontal says which bar it belongs to, and the other
    // is drawn with a default BarDrag.
    if (l.hasV) drawScrollBar(p, l.vbar, c.listHorizontal ? none : c.bar, w->enabled);
    if (l.hasH) drawScrollBar(p, l.hbar, c.listHorizontal ? c.bar : none, w->enabled);
    // The square where both bars meet is filled with the face colour.
    if (l.hasV && l.hasH)
        p.fillRect(QRect(l.vbar.bar.left(), l.hbar.bar.top(), kScrollBarSize, kScrollBarSize),
                   qcolor(kFace));
}

}  // namespace

// --- Fonts -------------------------------------------------------------------------------------

QFont uiFont(int pixelSize, bool bold, bool condensed) {
    for (const CachedUiFont& f : uiFonts)
        if (f.px == pixelSize && f.bold == bold && f.condensed == condensed) return f.font;
    // Whether the condensed family is installed is checked once, on the first cache miss.
    static const bool haveCondensed =
        QFontDatabase::families().contains(QStringLiteral("DejaVu Sans Condensed"));
    QFont f(condensed && haveCondensed ? QStringLiteral("DejaVu Sans Condensed")
                                       : QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    // The entry is keyed by the condensed flag as asked, even when the plain family stood in for
    // it.
    uiFonts.push_back({pixelSize, bold, condensed, f});
    return f;
}

QFont fittedFont(const QString& text, int width, int maxPx, int minPx, bool bold, bool condensed) {
    // Only the single-line width is tested; if no size above minPx fits, minPx is returned even
    // though the text may still be too wide.
    for (int px = maxPx; px > minPx; --px) {
        const QFont f = uiFont(px, bold, condensed);
        if (QFontMetrics(f).horizontalAdvance(text) <= width) return f;
    }
    return uiFont(minPx, bold, condensed);
}

// --- Controls ----------------------------------------------------------------------------------

PanelWindow* makeControl(PanelWindow* parent, int id, ControlKind kind, const std::string& text,
                         Rect rect, bool visible) {
    // The control inherits its parent's background colour and is created with styleChild.
    PanelWindow* w = newWindow(Role::control, className(kind), nullptr, parent->background, text,
                               rect, styleChild, parent);
    w->id = id;
    w->control.kind = kind;
    // builtInControl relies on this flag to leave owner-drawn buttons out.
    w->ownerDrawn = kind == ControlKind::ownerDrawnButton;
    w->transparent = transparentKind(kind);
    if (kind == ControlKind::listBox) {
        // A list box shows whole rows only: its height becomes a whole number of rows
        // within its edge (at least one), so no row is ever cut at the bottom.
        const int rows = std::max(1, (rect.height() - 2 * kSunkenEdge) / kListRow);
        w->rect.bottom = w->rect.top + rows * kListRow + 2 * kSunkenEdge;
    }
    if (kind == ControlKind::picture) {
        // The picture is loaded by control id; when it loads the control takes the image's size at
        // the given top-left, otherwise it keeps the given rect.
        w->control.picture = artworkImage(id);
        if (!w->control.picture.isNull())
            w->rect = rectXywh(rect.left, rect.top, w->control.picture.width(),
                               w->control.picture.height());
    }
    if (visible) setShown(w, true);
    return w;
}

bool builtInControl(const PanelWindow* w) {
    return w->role == Role::control && !w->ownerDrawn;
}

bool takesInput(const PanelWindow* w) {
    // Any window that is not a control takes input; among controls only the listed display kinds
    // do not.
    if (w->role != Role::control) return true;
    switch (w->control.kind) {
        case ControlKind::groupFrame:
        case ControlKind::staticText:
        case ControlKind::staticCentered:
        case ControlKind::readOnlyEdit:
        case ControlKind::progressBar:
        case ControlKind::picture:
            return false;
        default:
            return true;
    }
}

void renderControl(PanelWindow* w) {
    QImage& image = w->image;
    // Text records are dropped first so lastPaint describes only this render.
    w->lastPaint.clear();
    if (w->transparent)
        image.fill(Qt::transparent);
    else
        image.fill(qcolor(w->background));
    QPainter p(&image);
    switch (w->control.kind) {
        case ControlKind::pushButton:
        // Rendered here, an owner-drawn button gets the ordinary push button look.
        case ControlKind::ownerDrawnButton:
            drawButton(p, w, false);
            break;
        case ControlKind::multiLinePushButton:
            drawButton(p, w, true);
            break;
        case ControlKind::checkBox:
            drawIndicator(p, w, false);
            break;
        case ControlKind::radioIndicator:
            drawIndicator(p, w, true);
            break;
        case ControlKind::groupFrame:
            drawGroup(p, w);
            break;
        case ControlKind::staticText:
            drawStatic(p, w, false);
            break;
        case ControlKind::staticCentered:
            drawStatic(p, w, true);
            break;
        case ControlKind::readOnlyEdit:
            drawEdit(p, w);
            break;
        case ControlKind::listBox:
        case ControlKind::listView:
            drawList(p, w);
            break;
        case ControlKind::progressBar:
            drawProgress(p, w);
            break;
        case ControlKind::hScrollBar:
        case ControlKind::vScrollBar: {
            const bool vertical = w->control.kind == ControlKind::vScrollBar;
            // A scroll bar control lays its bar out over its whole image from its stored scroll
            // info and drag state.
            drawScrollBar(p, barGeometry(image.rect(), vertical, w->control.scroll), w->control.bar,
                          w->enabled);
            break;
        }
        case ControlKind::picture:
            // A picture that failed to load leaves the image filled as above, with nothing drawn
            // on it.
            if (!w->control.picture.isNull()) p.drawImage(0, 0, w->control.picture);
            break;
    }
}

}  // namespace panel
