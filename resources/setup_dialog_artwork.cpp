// The picture buttons of the setup dialogs: MOISTURE CONTROL SETUP, a light face with a
// grain kernel and a water drop beside the label, on the dialogs' grey.

#include "resources/artwork.h"
#include "resources/button_faces.h"
#include "resources/setup_dialog_pictures.h"

namespace {

// A blue drop over a golden kernel: the grain's moisture.
void drawMoistureSymbol(Painter& painter, Rect box, Rgb colour) {
    const int w = box.width(), h = box.height();
    auto at = [&](int px, int py) { return Point{box.left + px * w / 24, box.top + py * h / 24}; };
    painter.setPen(1, colour);
    painter.ellipse({at(1, 10).x, at(1, 10).y, at(15, 24).x, at(15, 24).y}, Rgb{226, 178, 60});
    painter.setPen(1, Rgb{150, 110, 30});
    painter.line(at(8, 12), at(8, 22));
    painter.setPen(1, colour);
    const Point tip[] = {at(17, 0), at(22, 10), at(12, 10)};
    painter.fillPolygon(tip, 3, Rgb{40, 120, 220});
    painter.ellipse({at(12, 6).x, at(12, 6).y, at(22, 16).x, at(22, 16).y}, Rgb{40, 120, 220});
}

constexpr FaceStyle kMoistureFace{{192, 192, 192},   {252, 252, 250}, {196, 202, 212},
                                  {90, 100, 116},    {16, 32, 64},    15,
                                  drawMoistureSymbol};

using enum FaceState;

constexpr Artwork kArtwork[] = {
    {kMoistureSetupFace, 171, 46, face<kMoistureFace, normal, "MOISTURE CONTROL SETUP">},
    {kMoistureSetupFace + 1, 171, 46, face<kMoistureFace, pressed, "MOISTURE CONTROL SETUP">},
};

}  // namespace

std::span<const Artwork> setupDialogArtwork() {
    return kArtwork;
}
