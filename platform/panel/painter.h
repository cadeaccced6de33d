#pragma once
// Drawing on a window's off-screen image or on a picture. Fonts are DejaVu Sans picked by
// pixel height (the font's pixel size) and weight; colours are RGB; text is drawn
// transparently unless a background colour is given. Lines, rectangles and fills are not
// anti-aliased, so 1:1 drawings stay crisp; text and the artwork shapes are. Every
// operation is also recorded for tests (setPaintRecording).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/panel/panel.h"

struct Font {
    int height = 16;   // pixels
    int weight = 400;  // 100..900, 400 normal, 700 bold
    friend bool operator==(Font, Font) = default;
};

enum TextAlign : uint32_t {
    alignLeft = 0,
    alignCenter = 1u << 0,
    alignRight = 1u << 1,
    alignTop = 0,
    alignVCenter = 1u << 2,
    alignBottom = 1u << 3,
    alignWrap = 1u << 4,  // break long lines at spaces
    // A text wider than its box (or than the part of the box inside the image) keeps box
    // and colour and is drawn in a lower font, down to kFitFloorPercent of the height asked
    // for and never below kFitFloorHeight; only a text still too wide there is clipped.
    // Not with alignWrap.
    alignFit = 1u << 5,
};
inline constexpr int kFitFloorPercent = 60;
inline constexpr int kFitFloorHeight = 9;

// A picture (bitmap): artwork from the resources by id, a .bmp file, or one drawn in code.
struct PictureData;
using Picture = PictureData*;

class PainterImpl;

// The colour of the texts of a window shown as stale.
inline constexpr Rgb kStaleText{128, 128, 128};

class Painter {
public:
    explicit Painter(PainterImpl* impl) : impl_(impl) {}

    int width() const;
    int height() const;

    void fillRect(Rect r, Rgb colour);
    // The pen of lines, rectangles and shape outlines; 1 pixel black at first. Width 0
    // draws 1-pixel lines and shapes without outline.
    void setPen(int width, Rgb colour);
    // From a to b with flat ends; a 1-pixel line leaves out its end point.
    void line(Point a, Point b);
    void polyline(const Point* points, int count);
    void pixel(Point p, Rgb colour);
    void rectangle(Rect r);  // outline with the pen, inside the rectangle
    // Text in a box, clipped to it: line breaks start new lines, tabs stop every eight
    // widths of "x", alignWrap also breaks long lines at spaces, alignFit lowers the font
    // of a text too wide for the box.
    void text(const std::string& text, Rect r, Font font, Rgb colour, uint32_t align = alignLeft);
    // The same on the background colour, which fills the part of the box the text takes.
    void textOnBackground(const std::string& text, Rect r, Font font, Rgb colour, Rgb background,
                          uint32_t align = alignLeft);
    int textWidth(const std::string& text, Font font) const;
    // From here on every text of this paint is drawn in kStaleText, whatever colour it asks
    // for: the values of a window whose data is out of date (setStaleTexts).
    void greyTexts();
    // The font alignFit draws `text` in: `font`, or the highest lower one down to the floor
    // at which the text, placed by `align`, lies within the width of `box` and the image.
    Font fittedFont(const std::string& text, Rect box, Font font, uint32_t align) const;
    // Copies a picture 1:1 with its top-left corner at `at`; clipped to `maxSize` if given.
    void picture(Picture picture, Point at, Point maxSize = {0, 0});

    // Shapes for artwork: anti-aliased, filled with `fill` and outlined with the pen
    // (pen width 0: no outline).
    void fillPolygon(const Point* points, int count, Rgb fill);
    void ellipse(Rect r, Rgb fill);
    void roundRect(Rect r, int radius, Rgb fill);
    void verticalGradient(Rect r, Rgb top, Rgb bottom);
    void horizontalGradient(Rect r, Rgb left, Rgb right);

private:
    PainterImpl* impl_;
};

// --- Pictures ------------------------------------------------------------------------------

// The program's artwork: one entry per bitmap id, drawn in code at its stated size. The
// resources register their table at start-up; loadPicture draws from it.
struct Artwork {
    int id;
    int width, height;
    void (*draw)(Painter& painter);
};
void setArtworkTable(const Artwork* table, int count);

// Artwork of the program by bitmap id (nullptr when the id is unknown). Owned by the caller.
Picture loadPicture(int bitmapId);
// The same artwork, kept by the panel for paints that show it again and again: not released
// by the caller, and valid until the artwork table is set again.
Picture artworkPicture(int bitmapId);
// Pictures from .bmp files: at most twice the panel each way (more than any picture of the
// display needs, and a bound on the memory a decoded one takes), in a file of at most the
// bytes of such a picture uncompressed at 32 bits, with its headers.
constexpr Point kBmpMaxSize{2 * kPanelWidth, 2 * kPanelHeight};
constexpr size_t kBmpMaxFileBytes = size_t{2 * kPanelWidth} * (2 * kPanelHeight) * 4 + 2048;
// A .bmp picture decoded from the bytes of a file, labelled `name`. nullptr when the bytes
// are not a .bmp, are more than kBmpMaxFileBytes, or the picture is larger than
// kBmpMaxSize (checked in its header, before anything is decoded). Owned by the caller.
Picture decodeBmp(std::span<const uint8_t> bytes, const std::string& name);
// A picture drawn in code.
Picture createPicture(int width, int height, void (*draw)(Painter&, void*), void* context);
void releasePicture(Picture picture);
Point pictureSize(Picture picture);
// Label of a picture for the recording: "bitmap N", the file's name without its folder,
// or "drawn picture".
std::string pictureName(Picture picture);

// --- Recording -------------------------------------------------------------------------------

// One drawing operation as a paint produced it, for tests and tools.
struct DrawOp {
    enum class Kind : uint8_t { fill, line, polyline, pixel, rectangle, text, picture, shape };
    Kind kind;
    Rect rect;                  // fill, rectangle, text box, picture placement, shape bounds
    std::vector<Point> points;  // line, polyline, pixel
    Rgb colour;                 // fill, pen, text colour, pixel
    Rgb background;             // text on a background
    bool hasBackground = false;
    int penWidth = 0;
    Rgb pen;                 // shapes: the outline's colour (penWidth 0: no outline)
    int radius = 0;          // roundRect: the corners' radius
    int64_t pictureKey = 0;  // picture: the identity of its pixels
    int pictureSlot = -1;    // picture of a paint drawn later: its kept copy
    Font font;               // text: the font the paint asked for
    Font drawnFont;          // text: the font the text was drawn in (lower than `font` when fitted)
    uint32_t align = 0;
    // Text: where the text lies as laid out in its box at the drawn font, before clipping:
    // the line box (advance width by line height, every line of the text) and the glyphs'
    // ink.
    Rect extent;
    Rect inked;
    // The text; the picture's name; or the shape: "polygon", "ellipse", "roundRect",
    // "verticalGradient", "horizontalGradient" (gradients: colour is the top or left end,
    // background the other end).
    std::string text;
};
