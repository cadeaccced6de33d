// The setpoint buttons of the temperature selection screen: a light face with a
// thermometer (a corn cob for the grain temperature) beside the label, on the panels'
// silver background.

#include <array>

#include "resources/artwork.h"
#include "resources/button_faces.h"

namespace {

// Shared by the bulb and the column so the two read as one body of mercury.
constexpr Rgb kMercury{210, 30, 30};

// Glass tube with a red bulb and column; the tube outline in the label's colour.
void drawThermometerSymbol(Painter& painter, Rect box, Rgb colour) {
    // The symbol is laid out on a 24 by 24 grid scaled into the box.
    const int w = box.width(), h = box.height();
    // at(px, py) multiplies before it divides, so rounding happens once: in a 24-pixel box at(9,
    // 0).x is box.left + 9, in a 12-pixel-wide box it is box.left + 4 (9 * 12 / 24 = 4.5,
    // truncated).
    auto at = [&](int px, int py) { return Point{box.left + px * w / 24, box.top + py * h / 24}; };
    painter.setPen(1, colour);
    // The tube spans grid columns 9 to 15 and rows 0 to 18; its corner rounding scales with the
    // box width (w / 8).
    painter.roundRect({at(9, 0).x, at(9, 0).y, at(15, 18).x, at(15, 18).y}, w / 8,
                      Rgb{245, 245, 245});
    // Drawn after the tube, so the bulb covers the tube's lower end, rows 15 to 18.
    painter.ellipse({at(6, 15).x, at(6, 15).y, at(18, 24).x, at(18, 24).y}, kMercury);
    painter.setPen(0, colour);
    // The std::array temporary lives until the end of the full expression, so its data() pointer
    // stays valid through the whole fillPolygon call. The column runs from row 6 down into the
    // bulb at row 17, leaving no gap between them.
    painter.fillPolygon(std::array<Point, 4>{at(11, 6), at(13, 6), at(13, 17), at(11, 17)}.data(),
                        4, kMercury);
    painter.setPen(1, colour);
    // Scale ticks on the right of the tube at rows 3, 6, 9 and 12; the next step, 15, passes the
    // bound of 13.
    for (int y = 3; y <= 13; y += 3)
        painter.line(at(15, y), at(17, y));
}

// An ear of corn: a yellow cob with rows of kernels between two green husk leaves.
void drawCornSymbol(Painter& painter, Rect box, Rgb colour) {
    const int w = box.width(), h = box.height();
    // The same 24-grid mapping as the thermometer.
    auto at = [&](int px, int py) { return Point{box.left + px * w / 24, box.top + py * h / 24}; };
    painter.setPen(1, colour);
    // The cob fills columns 7 to 17 and rows 0 to 22, leaving the bottom rows to the husk leaves'
    // point.
    painter.ellipse({at(7, 0).x, at(7, 0).y, at(17, 22).x, at(17, 22).y}, Rgb{240, 200, 40});
    painter.setPen(1, Rgb{190, 140, 20});
    // Kernel rows at grid rows 4, 8, 12 and 16; the next step, 20, passes the bound of 18.
    for (int y = 4; y <= 18; y += 4)
        painter.line(at(8, y), at(16, y));
    // A centre line from row 1 to row 21 crosses the kernel rows.
    painter.line(at(12, 1), at(12, 21));
    painter.setPen(0, colour);
    // The leaves are drawn after the cob, so they cover its lower sides. Both leaves meet at grid
    // point (12, 24), the box's bottom centre.
    const Point left[] = {at(12, 24), at(4, 10), at(6, 6), at(11, 18)};
    painter.fillPolygon(left, 4, Rgb{60, 150, 50});
    // The mirror image of the left leaf about column 12: each x is 24 minus the matching left x (4
    // to 20, 6 to 18, 11 to 13).
    const Point right[] = {at(12, 24), at(20, 10), at(18, 6), at(13, 18)};
    painter.fillPolygon(right, 4, Rgb{60, 150, 50});
}

// The two styles differ only in the symbol drawer; their five colours and the sixth field, 18, are
// identical.
constexpr FaceStyle kThermometerFace{{192, 192, 192},      {252, 252, 250}, {196, 202, 212},
                                     {90, 100, 116},       {16, 32, 64},    18,
                                     drawThermometerSymbol};
constexpr FaceStyle kCornFace{{192, 192, 192}, {252, 252, 250}, {196, 202, 212},
                              {90, 100, 116},  {16, 32, 64},    18,
                              drawCornSymbol};

using enum FaceState;

// Ids run from 700 to 725, each pressed face at its normal face's id plus one. Grain Temp is 200 x
// 50 and the HI-TEMP and LO-TEMP pair are 127 x 25; the symbols' 24-grid scales to whatever box
// they are handed.
constexpr Artwork kArtwork[] = {
    {700, 180, 50, face<kThermometerFace, normal, "Plenum 1 Temp">},
    {701, 180, 50, face<kThermometerFace, pressed, "Plenum 1 Temp">},
    {702, 180, 50, face<kThermometerFace, normal, "Plenum 2 Temp">},
    {703, 180, 50, face<kThermometerFace, pressed, "Plenum 2 Temp">},
    {704, 180, 50, face<kThermometerFace, normal, "Plenum 3 Temp">},
    {705, 180, 50, face<kThermometerFace, pressed, "Plenum 3 Temp">},
    {706, 180, 50, face<kThermometerFace, normal, "Plenum 4 Temp">},
    {707, 180, 50, face<kThermometerFace, pressed, "Plenum 4 Temp">},
    {708, 180, 50, face<kThermometerFace, normal, "Plenum 5 Temp">},
    {709, 180, 50, face<kThermometerFace, pressed, "Plenum 5 Temp">},
    {710, 180, 50, face<kThermometerFace, normal, "Plenum 6 Temp">},
    {711, 180, 50, face<kThermometerFace, pressed, "Plenum 6 Temp">},
    {712, 180, 50, face<kThermometerFace, normal, "PLENUM 1 LO-TEMP">},
    {713, 180, 50, face<kThermometerFace, pressed, "PLENUM 1 LO-TEMP">},
    {714, 180, 50, face<kThermometerFace, normal, "PLENUM 1 HI-TEMP">},
    {715, 180, 50, face<kThermometerFace, pressed, "PLENUM 1 HI-TEMP">},
    {716, 180, 50, face<kThermometerFace, normal, "PLENUM 2 LO-TEMP">},
    {717, 180, 50, face<kThermometerFace, pressed, "PLENUM 2 LO-TEMP">},
    {718, 180, 50, face<kThermometerFace, normal, "PLENUM 2 HI-TEMP">},
    {719, 180, 50, face<kThermometerFace, pressed, "PLENUM 2 HI-TEMP">},
    {720, 200, 50, face<kCornFace, normal, "Grain Temp">},
    {721, 200, 50, face<kCornFace, pressed, "Grain Temp">},
    {722, 127, 25, face<kThermometerFace, normal, "HI-TEMP">},
    {723, 127, 25, face<kThermometerFace, pressed, "HI-TEMP">},
    {724, 127, 25, face<kThermometerFace, normal, "LO-TEMP">},
    {725, 127, 25, face<kThermometerFace, pressed, "LO-TEMP">},
};

}  // namespace

// A read-only view of the static table; the span stays valid for the life of the program.
std::span<const Artwork> tempSetpointArtwork() {
    return kArtwork;
}
