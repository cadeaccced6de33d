// make-help-pictures DIR: draws the example help pictures of the warning help viewer and
// writes them as 24-bit BMP files into DIR/WarningBitmaps (resources/help holds the result).
// A development tool, not installed; runs headless with QT_QPA_PLATFORM=offscreen.
//
// Each picture is painted on a bare window at the panel's top-left and read back pixel by
// pixel. The door frames differ only inside the strip that the viewer repaints while it
// animates: client (150,20)-(400,150), which is picture (140,20)-(390,150).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/panel/panel_access.h"
#include "resources/colour.h"

namespace {

constexpr int kWidth = 360, kHeight = 250;

constexpr Rgb kPaper{246, 244, 236};
constexpr Rgb kInk{30, 34, 44};
constexpr Rgb kSteel{200, 208, 216};
constexpr Rgb kSteelDark{120, 132, 146};
constexpr Rgb kGrain{222, 180, 90};
constexpr Rgb kHot{220, 40, 30};
constexpr Rgb kFlame{255, 140, 30};
constexpr Rgb kCable{40, 90, 200};
constexpr Rgb kGood{40, 150, 60};
constexpr Font kTitleFont{16, 700};
constexpr Font kLabelFont{12, 400};

void frame(Painter& p, const char* title) {
    p.fillRect({0, 0, kWidth, kHeight}, kPaper);
    p.setPen(1, kSteelDark);
    p.rectangle({0, 0, kWidth, kHeight});
    p.text(title, {8, 4, kWidth - 8, 24}, kTitleFont, kInk, alignLeft | alignTop);
    p.setPen(1, kSteelDark);
    p.line({8, 25}, {kWidth - 8, 25});
}

void label(Painter& p, const char* text, Rect box, uint32_t align = alignLeft) {
    p.text(text, box, kLabelFont, kInk, align | alignVCenter);
}

// A leader from a label to the part it names.
void leader(Painter& p, Point from, Point to) {
    p.setPen(1, kInk);
    p.line(from, to);
    p.setPen(0, kInk);
    p.ellipse({to.x - 2, to.y - 2, to.x + 3, to.y + 3}, kInk);
}

// Fan/heater with its burner, the plenum and the grain column with the grain sensor.
void drawGrainOverheat(Painter& p) {
    frame(p, "Burner grain overheat");
    // Grain column on the right of the plenum.
    const Rect column{150, 40, 220, 232};
    p.fillRect(column, kGrain);
    for (int y = column.top + 6; y < column.bottom; y += 9)
        for (int x = column.left + 4 + (y / 9 % 2) * 4; x < column.right - 2; x += 8)
            p.pixel({x, y}, darker(kGrain, 30));
    p.setPen(1, kInk);
    p.rectangle(column);
    // Plenum and the fan/heater blowing into it.
    const Rect plenum{80, 40, 150, 232};
    p.verticalGradient(plenum, lighter(kHot, 70), lighter(kHot, 40));
    p.rectangle(plenum);
    p.fillRect({8, 150, 80, 200}, kSteel);
    p.rectangle({8, 150, 80, 200});
    p.setPen(1, kSteelDark);
    p.ellipse({14, 155, 54, 195}, lighter(kSteel, 40));
    const Point flame[] = {{66, 160}, {75, 175}, {66, 192}, {58, 175}};
    p.setPen(0, kFlame);
    p.fillPolygon(flame, 4, kFlame);
    // Grain temperature sensor in the column, glowing hot.
    p.setPen(1, kInk);
    p.ellipse({179, 98, 193, 112}, kHot);
    leader(p, {236, 92}, {190, 104});
    label(p, "Grain temperature", {238, 80, 356, 94});
    label(p, "sensor over limit", {238, 94, 356, 108});
    leader(p, {236, 176}, {44, 176});
    label(p, "Fan/heater", {238, 168, 356, 184});
    label(p, "Plenum", {80, 44, 150, 60}, alignCenter);
    label(p, "Grain", {150, 214, 220, 230}, alignCenter);
}

// The display, the display I/O board and the network cable between them.
void drawDisplayNetwork(Painter& p) {
    frame(p, "Display I/O network connection");
    p.setPen(1, kInk);
    p.roundRect({24, 60, 134, 140}, 6, {58, 62, 70});
    p.verticalGradient({32, 68, 126, 124}, {40, 90, 150}, {14, 40, 80});
    label(p, "Display", {24, 144, 134, 160}, alignCenter);
    p.setPen(1, kInk);
    p.fillRect({216, 60, 336, 140}, {24, 100, 62});
    p.rectangle({216, 60, 336, 140});
    for (int i = 0; i < 4; ++i)
        p.fillRect({228 + i * 26, 78, 246 + i * 26, 96}, {30, 30, 30});
    label(p, "Display I/O board", {206, 144, 346, 160}, alignCenter);
    // The cable with a break in the middle.
    p.setPen(4, kCable);
    p.line({134, 110}, {168, 110});
    p.line({184, 110}, {216, 110});
    p.setPen(2, kHot);
    p.line({170, 100}, {182, 120});
    p.line({182, 100}, {170, 120});
    label(p, "Check both plugs and the cable", {20, 186, 340, 202}, alignCenter);
    label(p, "between the display and the board.", {20, 202, 340, 218}, alignCenter);
}

// The back of the dryer with the rear discharge door; `open` 0..3 from wide open to shut.
void drawRearDoor(Painter& p, int open) {
    frame(p, "Rear discharge door");
    const Rect body{40, 34, 320, 236};
    p.setPen(1, kInk);
    p.horizontalGradient(body, kSteel, kSteelDark);
    p.rectangle(body);
    // Door opening, inside the animated strip.
    const Rect opening{190, 54, 290, 142};
    p.fillRect(opening, {40, 40, 40});
    p.fillRect({opening.left, opening.top + 50, opening.right, opening.bottom}, kGrain);
    // The door swings on its left hinge: its free edge comes in from the right.
    const int doorWidth = (opening.width() * (1 + open)) / 4;
    p.fillRect({opening.left, opening.top, opening.left + doorWidth, opening.bottom},
               open == 3 ? kGood : lighter(kSteelDark, 20));
    p.rectangle({opening.left, opening.top, opening.left + doorWidth, opening.bottom});
    p.rectangle(opening);
    label(p, open == 3 ? "Door closed" : "Close the door", {150, 34, 330, 50}, alignCenter);
    label(p, "Rear of the dryer", {50, 210, 180, 226});
}

struct HelpPicture {
    const char* file;
    void (*draw)(Painter&, int);
    int variant;
};

void grainOverheat(Painter& p, int) {
    drawGrainOverheat(p);
}
void displayNetwork(Painter& p, int) {
    drawDisplayNetwork(p);
}

constexpr HelpPicture kPictures[] = {
    {"NID_02_WARNING_ID_05.bmp", grainOverheat, 0},
    {"NID_01_WARNING_ID_01.bmp", displayNetwork, 0},
    {"NID_14_WARNING_ID_05.bmp", drawRearDoor, 0},
    {"IMG_0141.bmp", drawRearDoor, 0},
    {"IMG_0142.bmp", drawRearDoor, 1},
    {"IMG_0143.bmp", drawRearDoor, 2},
    {"IMG_0144.bmp", drawRearDoor, 3},
};

const HelpPicture* current = nullptr;

intptr_t canvasProc(Window, Msg msg, const MsgArg& arg) {
    if (msg != Msg::paint || !current) return 0;
    current->draw(*arg.painter, current->variant);
    return 1;
}

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// An uncompressed 24-bit BMP of the panel's top-left kWidth x kHeight pixels.
std::vector<uint8_t> panelBmp() {
    const uint32_t rowBytes = (kWidth * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * kHeight;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, 14 + 40 + imageBytes);
    put32(out, 0);
    put32(out, 14 + 40);
    put32(out, 40);  // BITMAPINFOHEADER
    put32(out, kWidth);
    put32(out, kHeight);  // positive: rows bottom-up
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);  // BI_RGB
    put32(out, imageBytes);
    put32(out, 2835);  // 72 dpi
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c = panelPixel({x, y});
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        out.resize(out.size() + (rowBytes - kWidth * 3), 0);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-help-pictures DIR\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "WarningBitmaps";
    std::filesystem::create_directories(folder);
    PanelOptions options;
    options.manualTimers = true;
    options.showOnScreen = false;
    if (!startPanel(argc, argv, options)) return 1;
    registerWindowClass({"HELP_PICTURE_CANVAS", canvasProc, kPaper});
    const Window canvas =
        createWindow("HELP_PICTURE_CANVAS", "", {0, 0, kWidth, kHeight}, styleVisible, nullptr);
    bool ok = canvas != nullptr;
    for (const HelpPicture& picture : kPictures) {
        current = &picture;
        invalidate(canvas);
        processPending();
        const std::vector<uint8_t> bmp = panelBmp();
        const std::filesystem::path file = folder / picture.file;
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bmp.data()),
                  static_cast<std::streamsize>(bmp.size()));
        ok &= out.good();
        std::printf("%s %s\n", out.good() ? "wrote" : "FAILED", file.c_str());
    }
    return ok ? 0 : 1;
}
