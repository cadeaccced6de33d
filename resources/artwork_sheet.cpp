// artwork-sheet OUTPUT.png: renders every picture of the artwork table onto one
// panel-sized sheet, each under its bitmap id and size, and saves it as a PNG to look at.
// Runs headless with QT_QPA_PLATFORM=offscreen.

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "platform/panel_access.h"
#include "resources/artwork.h"

namespace {

constexpr Rgb kSheet{52, 56, 62};
constexpr Rgb kCaption{230, 230, 230};
constexpr Font kCaptionFont{10, 400};
constexpr int kCaptionHeight = 11;
constexpr int kCaptionWidth = 70;  // wider than a small picture
constexpr int kGap = 5;

struct Placed {
    int id;
    Picture picture;
    Rect rect;
};
std::vector<Placed> placed;

intptr_t sheetProc(Window, Msg msg, const MsgArg& arg) {
    if (msg != Msg::paint) return 0;
    Painter& painter = *arg.painter;
    painter.fillRect({0, 0, painter.width(), painter.height()}, kSheet);
    for (const Placed& p : placed) {
        const std::string caption = std::to_string(p.id) + "  " + std::to_string(p.rect.width()) +
                                    "x" + std::to_string(p.rect.height());
        painter.text(caption,
                     {p.rect.left, p.rect.top - kCaptionHeight,
                      std::max(p.rect.right, p.rect.left + kCaptionWidth), p.rect.top},
                     kCaptionFont, kCaption, alignLeft | alignVCenter);
        painter.picture(p.picture, {p.rect.left, p.rect.top});
    }
    return 1;
}

// Places each picture, in table order, on the first row with room left for it (first-fit
// shelves), so that small pictures fill the gaps of earlier rows. False when a picture does
// not load or the rows overflow the panel.
bool layOut(std::span<const Artwork> table) {
    struct Row {
        int width = kGap, height = 0;
        std::vector<const Artwork*> items;
    };
    std::vector<Row> rows;
    for (const Artwork& art : table) {
        auto row = std::find_if(rows.begin(), rows.end(), [&art](const Row& r) {
            return r.width + art.width + kGap <= kPanelWidth;
        });
        if (row == rows.end()) row = rows.insert(rows.end(), Row{});
        row->items.push_back(&art);
        row->width += art.width + kGap;
        row->height = std::max(row->height, art.height);
    }
    int y = kGap + kCaptionHeight;
    for (const Row& row : rows) {
        int x = kGap;
        for (const Artwork* art : row.items) {
            Picture picture = loadPicture(art->id);
            if (!picture) {
                std::fprintf(stderr, "artwork-sheet: picture %d did not load\n", art->id);
                return false;
            }
            placed.push_back({art->id, picture, rectXywh(x, y, art->width, art->height)});
            x += art->width + kGap;
        }
        y += row.height + kGap + kCaptionHeight;
    }
    return y - kGap - kCaptionHeight <= kPanelHeight;
}

}  // namespace

int main(int argc, char** argv) {
    if (!startPanel(argc, argv, {.manualTimers = true, .showOnScreen = false})) {
        std::fprintf(stderr, "artwork-sheet: the panel could not start\n");
        return 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: artwork-sheet OUTPUT.png\n");
        return 2;
    }
    const std::span<const Artwork> table = artworkTable();
    setArtworkTable(table.data(), static_cast<int>(table.size()));
    const bool fits = layOut(table);
    if (!fits) std::fprintf(stderr, "artwork-sheet: the pictures do not fit on one sheet\n");

    registerWindowClass({"ARTWORK_SHEET", sheetProc, kSheet});
    createWindow("ARTWORK_SHEET", "", {0, 0, kPanelWidth, kPanelHeight}, styleVisible, nullptr);
    processPending();
    const bool saved = savePanelPng(argv[1]);
    if (!saved) std::fprintf(stderr, "artwork-sheet: could not write %s\n", argv[1]);

    for (const Placed& p : placed)
        releasePicture(p.picture);
    resetPanel();
    return fits && saved ? 0 : 1;
}
