/*
 * Draws the warning window's pictures and the Help button's faces so that they stand on the
 * window's current ground. The three pictures first fill their whole area with
 * warningWindowGround(). The Help faces copy kHelpFace, swap in that ground as the surround and
 * pass the copy to the shared button-face drawer. drawBookSymbol is the symbol kHelpFace names for
 * beside its label. The pictures read the painter's size but place most details at fixed pixel
 * offsets, which fit the 75 x 56, 75 x 93 and 50 x 46 sizes the warning table gives them.
 */
#include "resources/warning_pictures.h"

#include "platform/panel/contrast.h"
#include "resources/colour.h"

namespace {

constexpr Rgb kOutline{24, 28, 34};
constexpr Rgb kBezel{58, 62, 70};
constexpr Rgb kScreenTop{40, 90, 150};
constexpr Rgb kScreenBottom{14, 40, 80};
constexpr Rgb kSteel{214, 220, 226};
constexpr Rgb kSteelShade{132, 144, 158};
constexpr Rgb kRoof{236, 238, 240};
constexpr Rgb kBurner{255, 140, 30};
constexpr Rgb kConcrete{150, 146, 136};
constexpr Rgb kYellow{255, 206, 0};
constexpr Rgb kWindowGrey{100, 100, 100};
// The ground used in high contrast mode.
constexpr Rgb kHighContrastGround{0, 0, 0};

// Works on a copy so the shared constant stays unchanged. The surround is looked up on every
// paint, so the button matches the window whether or not high contrast is on.
void drawHelpFaceIn(Painter& painter, FaceState state) {
    FaceStyle style = kHelpFace;
    style.surround = warningWindowGround();
    drawButtonFace(painter, style, "Help", state);
}

}  // namespace

// Evaluated on every call rather than cached, so a change to high contrast shows the next time a
// picture is drawn.
Rgb warningWindowGround() {
    return highContrast() ? kHighContrastGround : kWindowGrey;
}

void drawHelpFace(Painter& painter) {
    drawHelpFaceIn(painter, FaceState::normal);
}

void drawHelpFacePressed(Painter& painter) {
    drawHelpFaceIn(painter, FaceState::pressed);
}

// Proportions of the box: the pages start a fifth of the way down, end a sixth of the way up, and
// dip is a tenth of the height. For a 30-pixel-high box at top 0 this gives top 6, bottom 25 and
// dip 3.
void drawBookSymbol(Painter& painter, Rect box, Rgb colour) {
    const int cx = (box.left + box.right) / 2;
    const int top = box.top + box.height() / 5, bottom = box.bottom - box.height() / 6;
    const int dip = box.height() / 10;
    // Two pages opening from the spine, their outer edges a little higher than the spine.
    const Point left[] = {
        {cx, top + dip}, {box.left + 1, top}, {box.left + 1, bottom - dip}, {cx, bottom}};
    const Point right[] = {
        {cx, top + dip}, {box.right - 1, top}, {box.right - 1, bottom - dip}, {cx, bottom}};
    painter.setPen(1, colour);
    // The two pages get different lighter shades of the label colour, so they read apart.
    painter.fillPolygon(left, 4, lighter(colour, 85));
    painter.fillPolygon(right, 4, lighter(colour, 75));
    // Lines of print on each page.
    for (int i = 1; i <= 3; ++i) {
        // Three print lines spaced in quarters between the spine's ends. In the example above y =
        // 9 + i * 13 / 4, which gives 12, 15 and 18.
        const int y = top + dip + i * (bottom - top - 2 * dip) / 4;
        // Each line rises by dip / 2 toward the page's outer edge, following the slant of the
        // page.
        painter.line({box.left + 4, y - dip / 2}, {cx - 2, y});
        painter.line({cx + 2, y}, {box.right - 4, y - dip / 2});
    }
    // The spine is drawn last with a 2-pixel pen, so it lies over the pages' inner edges.
    painter.setPen(2, colour);
    painter.line({cx, top + dip}, {cx, bottom});
}

void drawDisplayPanelPicture(Painter& painter) {
    const int w = painter.width(), h = painter.height();
    painter.fillRect({0, 0, w, h}, warningWindowGround());
    painter.setPen(1, kOutline);
    painter.roundRect({1, 1, w - 1, h - 1}, 5, kBezel);
    // The screen leaves 7 pixels at the sides and 12 below for the lamp; at 75 x 56 it spans x 7
    // to 68 and y 6 to 44.
    const Rect screen{7, 6, w - 7, h - 12};
    painter.verticalGradient(screen, kScreenTop, kScreenBottom);
    // A tiny dryer picture and a status bar on the screen.
    painter.fillRect({screen.left + 4, screen.top + 6, screen.left + 14, screen.bottom - 4},
                     kSteel);
    painter.fillRect({screen.left + 18, screen.top + 4, screen.right - 4, screen.top + 8},
                     {120, 220, 120});
    // Three bars like lines of text, each 8 pixels shorter than the one above.
    for (int i = 0; i < 3; ++i)
        painter.fillRect({screen.left + 18, screen.top + 12 + i * 7, screen.right - 10 - i * 8,
                          screen.top + 15 + i * 7},
                         lighter(kScreenTop, 50));
    painter.setPen(1, lighter(kBezel, 40));
    painter.rectangle(screen);
    // Power lamp under the screen.
    painter.setPen(0, {60, 230, 80});
    // The lamp is 6 pixels across, centred, and sits in the 12-pixel strip below the screen.
    painter.ellipse({w / 2 - 3, h - 9, w / 2 + 3, h - 3}, {60, 230, 80});
}

void drawDryerPicture(Painter& painter) {
    const int w = painter.width(), h = painter.height();
    painter.fillRect({0, 0, w, h}, warningWindowGround());
    // Tower with ring seams, lit on the left.
    const Rect tower{18, 16, w - 18, h - 14};
    painter.horizontalGradient(tower, kSteel, kSteelShade);
    painter.setPen(1, kSteelShade);
    // A seam every 8 pixels from 24 down, stopping before the bottom outline.
    for (int y = tower.top + 8; y < tower.bottom - 1; y += 8)
        painter.line({tower.left, y}, {tower.right - 1, y});
    painter.setPen(1, kOutline);
    painter.rectangle(tower);
    // The roof peak sits at the picture's horizontal centre, 2 pixels down. Its base overhangs the
    // tower by 3 pixels on the left and 2 on the right.
    const Point roof[] = {{tower.left - 3, tower.top}, {w / 2, 2}, {tower.right + 2, tower.top}};
    painter.fillPolygon(roof, 3, kRoof);
    // Burner housing with its flame on the side, and the discharge on the other.
    painter.fillRect({4, 44, tower.left, 62}, kSteelShade);
    painter.rectangle({4, 44, tower.left, 62});
    const Point flame[] = {{11, 47}, {15, 53}, {11, 60}, {7, 53}};
    painter.setPen(0, kBurner);
    painter.fillPolygon(flame, 4, kBurner);
    painter.setPen(1, kOutline);
    const Point chute[] = {
        {tower.right, h - 30}, {w - 3, h - 18}, {w - 3, h - 12}, {tower.right, h - 22}};
    painter.fillPolygon(chute, 4, kSteelShade);
    // Concrete pad.
    painter.fillRect({2, h - 14, w - 2, h - 4}, kConcrete);
    painter.rectangle({2, h - 14, w - 2, h - 4});
}

void drawWarningTriangle(Painter& painter) {
    const int w = painter.width(), h = painter.height();
    painter.fillRect({0, 0, w, h}, warningWindowGround());
    const Point outer[] = {{w / 2, 1}, {w - 1, h - 2}, {1, h - 2}};
    painter.setPen(2, kOutline);
    painter.fillPolygon(outer, 3, kYellow);
    // Exclamation mark: a tapering bar and a dot.
    const Point bar[] = {{w / 2 - 3, 15}, {w / 2 + 3, 15}, {w / 2 + 2, 32}, {w / 2 - 2, 32}};
    painter.setPen(0, kOutline);
    painter.fillPolygon(bar, 4, kOutline);
    painter.ellipse({w / 2 - 3, 35, w / 2 + 3, 41}, kOutline);
}
