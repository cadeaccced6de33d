#pragma once
// Pictures of the warning window and the help viewer that are not plain button faces.

#include "platform/panel/painter.h"
#include "resources/button_faces.h"

// An open book, drawn beside the Help label.
void drawBookSymbol(Painter& painter, Rect box, Rgb colour);

// The grey the warning window and its pictures stand on; black in high contrast, where the
// window's reds, greens and blues all have readable shades.
Rgb warningWindowGround();

// Light face with a dark label and a book: the Help button on the warning window.
inline constexpr FaceStyle kHelpFace{{100, 100, 100}, {250, 248, 236}, {196, 190, 160},
                                     {70, 64, 40},    {24, 40, 90},    22,
                                     drawBookSymbol};
// The Help button's face on the window's ground, up and pressed.
void drawHelpFace(Painter& painter);
void drawHelpFacePressed(Painter& painter);

// The operator display panel with a live screen (75 x 56).
void drawDisplayPanelPicture(Painter& painter);
// The grain dryer tower on its base (75 x 93).
void drawDryerPicture(Painter& painter);
// A yellow warning triangle with an exclamation mark (50 x 46).
void drawWarningTriangle(Painter& painter);
