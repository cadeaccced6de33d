#pragma once
// Button faces: the shaded, rounded body with a centred bold label that every button
// picture is made of, in a normal, pressed or greyed state, and the label fitting that
// other pictures use for their captions.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/panel/painter.h"

enum class FaceState : uint8_t { normal, pressed, greyed };

// Drawn left of the label, in a square `box`, in the label's colour.
using FaceSymbol = void (*)(Painter& painter, Rect box, Rgb colour);

struct FaceStyle {
    Rgb surround;     // the background the button stands on, seen at the rounded corners
    Rgb top, bottom;  // body gradient of the normal face
    Rgb edge;         // outline of the body
    Rgb label;
    int fontHeight;               // preferred label height; smaller when the label does not fit
    FaceSymbol symbol = nullptr;  // optional picture beside the label
};

void drawDoorSymbol(Painter& painter, Rect box, Rgb colour);

// The light grey of the button bar strip, which the main buttons stand on.
inline constexpr Rgb kButtonBarGrey{212, 208, 200};
// Steel blue with white labels: the main buttons on the button bar.
inline constexpr FaceStyle kMainFace{kButtonBarGrey, {92, 138, 190},  {30, 68, 118},
                                     {14, 36, 66},   {255, 255, 255}, 20};
// Light face with dark labels: the view selection buttons on their black window.
inline constexpr FaceStyle kViewFace{{0, 0, 0},      {252, 252, 250}, {190, 198, 208},
                                     {96, 108, 122}, {16, 32, 64},    19};
// Red door with a white label: the Exit buttons of the black full-screen windows.
inline constexpr FaceStyle kExitFace{
    {0, 0, 0}, {214, 72, 60}, {140, 26, 20}, {72, 10, 8}, {255, 255, 255}, 21, drawDoorSymbol};

// Fills the whole painter with a button face carrying `label`.
void drawButtonFace(Painter& painter, const FaceStyle& style, const char* label, FaceState state);

// A label broken into at most two lines at a font that fits its box.
struct LabelLayout {
    Font font;
    std::string lines[2];
    int lineCount = 1;
    int lineHeight = 0;
    int width = 0;  // of the widest line
};
// The largest bold font up to `preferredHeight` at which `label` fits `box` on one line,
// or on two lines broken at a space; one line of the smallest font when nothing fits.
LabelLayout fitLabel(const Painter& painter, const std::string& label, Rect box,
                     int preferredHeight);
// Draws the lines centred in `box`.
void drawLabel(Painter& painter, const LabelLayout& layout, Rect box, Rgb colour);

// A button face as a draw function of the artwork table: the label is a template argument
// so that each table row names its picture completely.
template <std::size_t N>
struct FaceLabel {
    char text[N];
    constexpr FaceLabel(const char (&label)[N]) { std::copy_n(label, N, text); }
};
template <const FaceStyle& style, FaceState state, FaceLabel label>
void face(Painter& painter) {
    drawButtonFace(painter, style, label.text, state);
}
