/*
 * Loads, creates and draws picture buttons described by a table of rows. loadButtonFaces fills two
 * vectors in row order, so index i of `normal` and of `pressed` belongs to rows[i].
 * createFaceButtons makes one owner-drawn control per row, and drawButtonFace maps a control id
 * back to its row through faceRowOf. handleFaceButtons ties these steps to create, drawItem and
 * destroy, so the faces exist only between a window's create and its destroy.
 */
#include "shell/face_button.h"

#include "platform/panel/dialog.h"

// Appends rather than replaces, so `faces` must start empty; a second load without a release would
// shift every row's faces.
void loadButtonFaces(std::span<const FaceButtonRow> rows, ButtonFaces& faces) {
    for (const FaceButtonRow& row : rows) {
        // Both vectors grow together, which keeps normal[i] and pressed[i] with rows[i].
        faces.normal.push_back(loadPicture(row.faceNormal));
        faces.pressed.push_back(loadPicture(row.facePressed));
    }
}

void releaseButtonFaces(ButtonFaces& faces) {
    for (Picture p : faces.normal)
        releasePicture(p);
    for (Picture p : faces.pressed)
        releasePicture(p);
    // Clearing after release lets the next load start again at row 0, and makes drawButtonFace
    // reject every row while nothing is loaded.
    faces.normal.clear();
    faces.pressed.clear();
}

void createFaceButtons(Window parent, std::span<const FaceButtonRow> rows, Window* created,
                       Point origin) {
    // When given, `created` must hold rows.size() entries, and entry i receives the button of
    // rows[i].
    for (size_t i = 0; i < rows.size(); ++i) {
        const Rect r = rows[i].rect;
        // Example: a row at left 100, top 400 with origin (0, 380) is placed at 100, 20 in
        // `parent`.
        const Rect at{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
        const Window b =
            createControl(parent, rows[i].id, ControlKind::ownerDrawnButton, rows[i].text, at);
        if (created) created[i] = b;
    }
}

// A linear scan where the first row with the id wins if ids repeat.
int faceRowOf(std::span<const FaceButtonRow> rows, int id) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == id) return static_cast<int>(i);
    return -1;
}

void drawButtonFace(const ButtonFaces& faces, int row, const MsgArg& arg, Picture replacement) {
    // Turns away the -1 from faceRowOf and any row without loaded faces. Only `normal` is checked
    // because loading always fills both vectors to the same length.
    if (row < 0 || row >= static_cast<int>(faces.normal.size())) return;
    // A given replacement wins over both the pressed and the normal face.
    Picture face =
        replacement ? replacement : (arg.pressed ? faces.pressed[row] : faces.normal[row]);
    // The face is drawn from the button's top-left corner.
    arg.painter->picture(face, {0, 0});
}

bool handleFaceButtons(Window window, Msg msg, const MsgArg& arg,
                       std::span<const FaceButtonRow> rows, ButtonFaces& faces) {
    switch (msg) {
        case Msg::create:
            loadButtonFaces(rows, faces);
            // No handles are kept here, and the default origin means the rows are in `window`'s
            // own coordinates.
            createFaceButtons(window, rows, nullptr);
            return true;
        case Msg::drawItem:
            drawButtonFace(faces, faceRowOf(rows, arg.id), arg);
            return true;
        case Msg::destroy:
            releaseButtonFaces(faces);
            return true;
        default:
            // False leaves every other message to the caller's own procedure.
            return false;
    }
}
