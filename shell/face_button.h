#pragma once
// Picture buttons of a screen: one row per button with its name, command id, rectangle and
// the bitmap ids of its normal and pressed faces, and the faces loaded for such a table.

#include <span>
#include <vector>

#include "platform/panel/painter.h"
#include "platform/panel/panel.h"

struct FaceButtonRow {
    const char* text;
    int id;
    Rect rect;
    int faceNormal;
    int facePressed;
};

// The faces of a button table, loaded when its window is created and released when it is
// destroyed.
struct ButtonFaces {
    std::vector<Picture> normal, pressed;
};

void loadButtonFaces(std::span<const FaceButtonRow> rows, ButtonFaces& faces);
void releaseButtonFaces(ButtonFaces& faces);

// Creates the owner-drawn buttons of the table on `parent`; `origin` is subtracted from the
// rows' rectangles (for rows given in another window's coordinates).
void createFaceButtons(Window parent, std::span<const FaceButtonRow> rows, Window* created,
                       Point origin = {0, 0});

// The row of a button id, or -1.
int faceRowOf(std::span<const FaceButtonRow> rows, int id);

// Copies the button's normal or pressed face (or `replacement` when given) over it.
void drawButtonFace(const ButtonFaces& faces, int row, const MsgArg& arg,
                    Picture replacement = nullptr);

// What a window made of a button table does alike on these messages: create loads the faces
// and creates the buttons, drawItem draws the pressed or normal face, destroy releases the
// faces. Returns whether `msg` was one of them.
bool handleFaceButtons(Window window, Msg msg, const MsgArg& arg,
                       std::span<const FaceButtonRow> rows, ButtonFaces& faces);
