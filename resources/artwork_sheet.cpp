// artwork-sheet OUTPUT.png: renders every picture of the artwork table onto panel-sized
// sheets, each under its bitmap id and size, and saves them as PNGs to look at: OUTPUT.png,
// then OUTPUT-2.png and so on while pictures remain. After them come mock-ups of the dryer
// picture window (OUTPUT-mock-1.png, ...): each body with its fan/heaters, augers, meter rolls
// and badge at their places on the black window, to check that the body leaves them room.
// Runs headless with QT_QPA_PLATFORM=offscreen.

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "platform/panel/panel_access.h"
#include "resources/artwork.h"

namespace {

constexpr Rgb kSheet{52, 56, 62};
constexpr Rgb kCaption{230, 230, 230};
constexpr Font kCaptionFont{10, 400};
constexpr int kCaptionHeight = 11;
constexpr int kCaptionWidth = 56;  // a small picture's slot is widened to its caption
constexpr int kGap = 5;

// A picture under its caption; without a picture, a black window of a mock-up.
struct Placed {
    std::string caption;
    Picture picture;
    Rect rect;
};
// What the sheet window paints: the pictures and windows of one page, in order.
std::vector<Placed> placed;

intptr_t sheetProc(Window, Msg msg, const MsgArg& arg) {
    if (msg != Msg::paint) return 0;
    Painter& painter = *arg.painter;
    painter.fillRect({0, 0, painter.width(), painter.height()}, kSheet);
    for (const Placed& p : placed) {
        if (!p.caption.empty()) {
            painter.text(p.caption,
                         {p.rect.left, p.rect.top - kCaptionHeight,
                          std::max(p.rect.right, p.rect.left + kCaptionWidth), p.rect.top},
                         kCaptionFont, kCaption, alignLeft | alignVCenter);
        }
        if (p.picture) {
            painter.picture(p.picture, {p.rect.left, p.rect.top});
        } else {
            painter.fillRect(p.rect, {0, 0, 0});
        }
    }
    return 1;
}

void clearPage() {
    for (const Placed& p : placed) {
        if (p.picture) releasePicture(p.picture);
    }
    placed.clear();
}

bool place(int id, int x, int y, std::string caption) {
    Picture picture = loadPicture(id);
    if (!picture) {
        std::fprintf(stderr, "artwork-sheet: picture %d did not load\n", id);
        return false;
    }
    const Point size = pictureSize(picture);
    placed.push_back({std::move(caption), picture, rectXywh(x, y, size.x, size.y)});
    return true;
}

std::string pagePath(const std::string& output, const std::string& suffix) {
    if (suffix.empty()) return output;
    const size_t dot = output.rfind('.');
    const std::string stem = dot == std::string::npos ? output : output.substr(0, dot);
    return stem + "-" + suffix + ".png";
}

bool savePage(Window sheet, const std::string& path) {
    invalidate(sheet);
    processPending();
    const bool saved = savePanelPng(path);
    if (!saved) std::fprintf(stderr, "artwork-sheet: could not write %s\n", path.c_str());
    clearPage();
    return saved;
}

int slotWidth(const Artwork& art) {
    return std::max(art.width, kCaptionWidth);
}

// Places the pictures, in table order, on the first row with room left for each (first-fit
// shelves, no taller than the row's first), so that small pictures fill the gaps of earlier
// rows; a row that would run off the panel starts a new page. False when a picture does not
// load or a page is not saved.
bool sheetPages(Window sheet, std::span<const Artwork> table, const std::string& output) {
    struct Row {
        int width = kGap, height = 0;
        std::vector<const Artwork*> items;
    };
    std::vector<std::vector<Row>> pages(1);
    std::vector<int> heights(1, kGap);
    for (const Artwork& art : table) {
        std::vector<Row>& rows = pages.back();
        auto row = std::find_if(rows.begin(), rows.end(), [&art](const Row& r) {
            return r.width + slotWidth(art) + kGap <= kPanelWidth && art.height <= r.height;
        });
        if (row == rows.end()) {
            if (heights.back() + kCaptionHeight + art.height > kPanelHeight) {
                pages.emplace_back();
                heights.push_back(kGap);
            }
            pages.back().emplace_back();
            row = pages.back().end() - 1;
            heights.back() += kCaptionHeight + art.height + kGap;
        }
        row->items.push_back(&art);
        row->width += slotWidth(art) + kGap;
        row->height = std::max(row->height, art.height);
    }
    bool ok = true;
    for (size_t page = 0; page < pages.size(); ++page) {
        int y = kGap + kCaptionHeight;
        for (const Row& row : pages[page]) {
            int x = kGap;
            for (const Artwork* art : row.items) {
                ok = place(art->id, x, y,
                           std::to_string(art->id) + "  " + std::to_string(art->width) + "x" +
                               std::to_string(art->height)) &&
                     ok;
                x += slotWidth(*art) + kGap;
            }
            y += row.height + kGap + kCaptionHeight;
        }
        ok = savePage(sheet, pagePath(output, page == 0 ? "" : std::to_string(page + 1))) && ok;
    }
    return ok;
}

// Mock-ups of the dryer picture window, 240 x 420, two to a page: the pictures at their places
// in drawing order.
struct MockPicture {
    int id, x, y;
};
struct Mock {
    const char* caption;
    std::vector<MockPicture> pictures;
};
const Mock kMocks[] = {
    {"one module, two fan/heaters",
     {{291, 0, 25},
      {489, 185, 100},
      {296, 48, 100},
      {302, 48, 190},
      {310, 75, 35},
      {311, 75, 292},
      {317, 55, 282},
      {318, 107, 282},
      {462, 0, 0}}},
    {"one module, one fan/heater",
     {{291, 0, 25},
      {485, 75, 100},
      {304, 48, 145},
      {311, 75, 35},
      {316, 75, 292},
      {318, 55, 282},
      {319, 107, 282}}},
    {"one module, three fan/heaters",
     {{291, 0, 25},
      {490, 185, 100},
      {341, 63, 95},
      {345, 63, 155},
      {351, 63, 215},
      {310, 75, 35},
      {310, 75, 292},
      {317, 55, 282},
      {317, 107, 282}}},
    {"two modules, four fan/heaters",
     {{340, 15, 0},
      {490, 175, 65},
      {344, 48, 60},
      {347, 48, 125},
      {350, 48, 245},
      {341, 48, 310},
      {360, 63, 12},
      {361, 67, 380},
      {363, 49, 368},
      {364, 91, 368},
      {462, 0, 0}}},
    {"two modules, three fan/heaters",
     {{340, 15, 0},
      {485, 60, 65},
      {345, 48, 92},
      {348, 48, 245},
      {342, 48, 310},
      {361, 63, 12},
      {362, 67, 380},
      {364, 49, 368},
      {365, 91, 368}}},
    {"three modules, six fan/heaters",
     {{324, 25, 0},
      {489, 152, 165},
      {328, 46, 39},
      {329, 46, 87},
      {331, 46, 167},
      {334, 46, 215},
      {325, 46, 295},
      {330, 46, 343},
      {354, 60, 5},
      {355, 62, 395},
      {357, 52, 388},
      {358, 77, 388},
      {462, 0, 0}}},
    {"three modules, four fan/heaters",
     {{324, 25, 0},
      {487, 52, 165},
      {328, 46, 63},
      {332, 46, 191},
      {335, 46, 295},
      {325, 46, 343},
      {355, 60, 5},
      {356, 62, 395},
      {358, 52, 388},
      {359, 77, 388}}},
    {"tower, burner firing",
     {{407, 0, 0},
      {418, 51, 232},
      {408, 52, 175},
      {422, 43, 10},
      {430, 66, 326},
      {425, 55, 308},
      {429, 118, 80},
      {434, 93, 53},
      {462, 0, 0}}},
};
constexpr int kMockWidth = 240, kMockHeight = 420;
constexpr int kMockLefts[] = {40, 360};
constexpr int kMockTop = 40;

bool mockPages(Window sheet, const std::string& output) {
    bool ok = true;
    int page = 0, slot = 0;
    for (const Mock& mock : kMocks) {
        const int left = kMockLefts[slot];
        placed.push_back(
            {mock.caption, nullptr, rectXywh(left, kMockTop, kMockWidth, kMockHeight)});
        for (const MockPicture& p : mock.pictures)
            ok = place(p.id, left + p.x, kMockTop + p.y, "") && ok;
        if (++slot == static_cast<int>(std::size(kMockLefts)) || &mock == std::end(kMocks) - 1) {
            ok = savePage(sheet, pagePath(output, "mock-" + std::to_string(++page))) && ok;
            slot = 0;
        }
    }
    return ok;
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

    registerWindowClass({"ARTWORK_SHEET", sheetProc, kSheet});
    const Window sheet =
        createWindow("ARTWORK_SHEET", "", {0, 0, kPanelWidth, kPanelHeight}, styleVisible, nullptr);
    const bool sheets = sheetPages(sheet, table, argv[1]);
    const bool mocks = mockPages(sheet, argv[1]);
    resetPanel();
    return sheets && mocks ? 0 : 1;
}
