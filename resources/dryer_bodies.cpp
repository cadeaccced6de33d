// The dryer bodies, drawn end-on. A column dryer: the wet-holding garner on top, where the
// load auger feeds it; two grain columns behind perforated screens down the sides; the plenum
// wall between them, recessed where the fan/heaters sit; a module joint between stacked
// modules; the meter rolls at the foot of the columns and the discharge hopper funnelling to
// the unload auger. The tower: a round dryer cut away to show its grain columns and the
// central plenum with the burner, on splayed legs above the metering wheel.

#include <algorithm>

#include "resources/dryer_palette.h"
#include "resources/dryer_pictures.h"

using namespace dryer_art;

namespace {

struct Span {
    int top = 0, bottom = 0;
};

// Where the parts of a column dryer lie in its picture; the fan/heaters, augers, meter rolls
// and badge the window places over it land on the plenum sections, the garner and the hopper.
struct ColumnLayout {
    Rect garner;  // the wet-holding bin, roof included
    int columnsTop, columnsBottom;
    int outerLeft, outerRight;    // outer walls of the grain columns
    int plenumLeft, plenumRight;  // the plenum wall between the columns
    Span plenums[3];              // the recessed plenum sections, one per module
    int modules;
    Rect rolls[2];  // meter rolls at the foot of the columns
    Rect unloadAuger;
    int hopperBottom;
    int sensorY, sensorRight;  // the grain temperature probe on the right-hand column
    int legWidth;
};

constexpr ColumnLayout kOneModule{
    .garner = {44, 2, 136, 52},
    .columnsTop = 62,
    .columnsBottom = 252,
    .outerLeft = 20,
    .outerRight = 160,
    .plenumLeft = 46,
    .plenumRight = 134,
    .plenums = {{66, 250}},
    .modules = 1,
    .rolls = {{55, 257, 72, 274}, {107, 257, 124, 274}},
    .unloadAuger = {75, 267, 104, 296},
    .hopperBottom = 300,
    .sensorY = 183,
    .sensorRight = 175,
    .legWidth = 6,
};
constexpr ColumnLayout kTwoModules{
    .garner = {28, 4, 90, 44},
    .columnsTop = 52,
    .columnsBottom = 368,
    .outerLeft = 10,
    .outerRight = 112,
    .plenumLeft = 31,
    .plenumRight = 91,
    .plenums = {{56, 186}, {241, 368}},
    .modules = 2,
    .rolls = {{34, 368, 46, 380}, {76, 368, 88, 380}},
    .unloadAuger = {52, 380, 71, 399},
    .hopperBottom = 404,
    .sensorY = 145,
    .sensorRight = 122,
    .legWidth = 5,
};
constexpr ColumnLayout kThreeModules{
    .garner = {14, 2, 72, 28},
    .columnsTop = 34,
    .columnsBottom = 388,
    .outerLeft = 4,
    .outerRight = 82,
    .plenumLeft = 19,
    .plenumRight = 67,
    .plenums = {{37, 134}, {165, 262}, {293, 388}},
    .modules = 3,
    .rolls = {{27, 388, 36, 397}, {52, 388, 61, 397}},
    .unloadAuger = {37, 395, 52, 410},
    .hopperBottom = 412,
    .sensorY = 215,
    .sensorRight = 86,
    .legWidth = 4,
};

int centreOf(Rect r) {
    return (r.left + r.right) / 2;
}

// A grain column behind its perforated screen: grain, a staggered grid of holes, steel edges.
void drawColumn(Painter& painter, Rect r, int pitch) {
    painter.verticalGradient(r, kGrain, darker(kGrain, 12));
    for (int y = r.top + 2, row = 0; y < r.bottom - 1; y += pitch, ++row) {
        for (int x = r.left + 2 + (row % 2) * pitch / 2; x < r.right - 1; x += pitch)
            painter.pixel({x, y}, kGrainDark);
    }
    painter.fillRect({r.left, r.top, r.left + 1, r.bottom}, kSteelLight);
    painter.fillRect({r.right - 1, r.top, r.right, r.bottom}, kSteelDark);
}

// The garner: a steel bin with a ridged roof, cut away to show the wet grain heaped under the
// load auger.
void drawGarner(Painter& painter, Rect g) {
    const int roof = g.top + g.height() / 5;
    const int slope = g.width() / 6;
    const Point roofLine[] = {
        {g.left, roof}, {g.left + slope, g.top}, {g.right - slope, g.top}, {g.right, roof}};
    painter.setPen(1, kOutline);
    painter.fillPolygon(roofLine, 4, kSteelLight);
    painter.horizontalGradient({g.left, roof, g.right, g.bottom}, kSteelLight, kSteelDark);
    const Rect window{g.left + 4, roof + 4, g.right - 4, g.bottom - 3};
    painter.fillRect(window, kPlenum);
    const int cx = centreOf(g);
    const Point heap[] = {{window.left, window.bottom},
                          {window.left, window.bottom - window.height() / 4},
                          {cx, window.top + window.height() * 2 / 5},
                          {window.right, window.bottom - window.height() / 4},
                          {window.right, window.bottom}};
    painter.setPen(0, kGrain);
    painter.fillPolygon(heap, 5, kGrain);
    painter.setPen(1, kOutline);
    painter.rectangle({g.left, roof, g.right, g.bottom});
    painter.rectangle(window);
}

void drawColumnDryer(Painter& painter, const ColumnLayout& d) {
    const int w = painter.width(), h = painter.height();
    painter.fillRect({0, 0, w, h}, kBlack);
    const int pitch = d.modules == 3 ? 3 : 4;

    // Legs first, so the hopper hides their tops.
    for (int x : {d.outerLeft + d.legWidth, d.outerRight - 2 * d.legWidth}) {
        painter.fillRect({x, d.columnsBottom, x + d.legWidth, h - 3}, kSteelDark);
        painter.fillRect({x + d.legWidth / 2, d.columnsBottom, x + d.legWidth / 2 + 1, h - 3},
                         kSteel);
        painter.fillRect({x - 3, h - 3, x + d.legWidth + 3, h}, kSteelDark);
    }

    // Shoulders from the garner out to the columns.
    const Point shoulders[] = {{d.garner.left, d.garner.bottom},
                               {d.garner.right, d.garner.bottom},
                               {d.outerRight, d.columnsTop},
                               {d.outerLeft, d.columnsTop}};
    painter.setPen(1, kOutline);
    painter.fillPolygon(shoulders, 4, kSteelDark);
    drawGarner(painter, d.garner);

    // Columns and the plenum wall between them.
    drawColumn(painter, {d.outerLeft, d.columnsTop, d.plenumLeft, d.columnsBottom}, pitch);
    drawColumn(painter, {d.plenumRight, d.columnsTop, d.outerRight, d.columnsBottom}, pitch);
    const Rect wall{d.plenumLeft, d.columnsTop, d.plenumRight, d.columnsBottom};
    painter.verticalGradient(wall, kSteel, darker(kSteel, 10));
    for (int i = 0; i < d.modules; ++i) {
        const Span s = d.plenums[i];
        painter.fillRect({wall.left + 1, s.top, wall.right - 1, s.bottom}, kSteelDark);
        painter.setPen(1, kOutline);
        painter.rectangle({wall.left + 1, s.top, wall.right - 1, s.bottom});
        // Joint between this module and the one above.
        if (i > 0) {
            const int joint = (d.plenums[i - 1].bottom + s.top) / 2;
            painter.fillRect({d.outerLeft - 2, joint - 2, d.outerRight + 2, joint + 2},
                             kSteelLight);
            painter.setPen(1, kOutline);
            painter.rectangle({d.outerLeft - 2, joint - 2, d.outerRight + 2, joint + 2});
        }
    }
    painter.setPen(1, kOutline);
    painter.rectangle({d.outerLeft, d.columnsTop, d.outerRight, d.columnsBottom});

    // The grain temperature probe on the right-hand column.
    painter.fillRect({d.outerRight, d.sensorY - 1, d.sensorRight - 4, d.sensorY + 1}, kSteelDark);
    painter.setPen(1, kOutline);
    painter.roundRect({d.sensorRight - 6, d.sensorY - 4, d.sensorRight, d.sensorY + 4}, 1,
                      kSteelLight);

    // Discharge hopper below the columns, with the grain falling from each column onto its
    // meter roll and from the rolls to the unload auger.
    const int cx = centreOf(d.unloadAuger);
    const int outlet = d.unloadAuger.width() / 2 + 3;
    const Point hopper[] = {{d.outerLeft, d.columnsBottom},
                            {d.outerRight, d.columnsBottom},
                            {cx + outlet, d.hopperBottom},
                            {cx - outlet, d.hopperBottom}};
    painter.setPen(1, kOutline);
    painter.fillPolygon(hopper, 4, kSteelDark);
    const Point cavity[] = {{d.rolls[0].left - 2, d.columnsBottom + 1},
                            {d.rolls[1].right + 2, d.columnsBottom + 1},
                            {d.unloadAuger.right, d.unloadAuger.top + 2},
                            {d.unloadAuger.left, d.unloadAuger.top + 2}};
    painter.setPen(0, kOutline);
    painter.fillPolygon(cavity, 4, kPlenum);
    for (int side = 0; side < 2; ++side) {
        const Rect roll = d.rolls[side];
        const int inner = side == 0 ? d.plenumLeft : d.plenumRight;
        const int outer = side == 0 ? d.outerLeft : d.outerRight;
        const Point chute[] = {{outer, d.columnsBottom},
                               {inner, d.columnsBottom},
                               {side == 0 ? roll.right : roll.left, roll.top + 2},
                               {side == 0 ? roll.left : roll.right, roll.top + 2}};
        painter.fillPolygon(chute, 4, kGrain);
    }
}

// --- The tower ------------------------------------------------------------------------------

constexpr int kTowerCentre = 74;
constexpr Rect kTowerShell{14, 64, 136, 296};
constexpr Rect kCutaway{28, 92, 120, 266};
constexpr int kTowerColumn = 22;  // width of the grain column each side of the plenum
constexpr int kRoofApex = 50;

void drawTower(Painter& painter) {
    const int w = painter.width(), h = painter.height();
    painter.fillRect({0, 0, w, h}, kBlack);

    // Splayed legs, outside the conveyor's run below the tower.
    painter.setPen(3, kSteelDark);
    painter.line({kTowerShell.left + 3, kTowerShell.bottom - 4}, {kTowerShell.left - 6, h - 8});
    painter.line({kTowerShell.right - 3, kTowerShell.bottom - 4}, {kTowerShell.right + 7, h - 8});

    // Bottom cone leading down to the metering wheel.
    const Point cone[] = {{kTowerShell.left, kTowerShell.bottom - 1},
                          {kTowerShell.right, kTowerShell.bottom - 1},
                          {kTowerCentre + 12, kTowerShell.bottom + 16},
                          {kTowerCentre - 12, kTowerShell.bottom + 16}};
    painter.setPen(1, kOutline);
    painter.fillPolygon(cone, 4, kSteelDark);

    // Shell: a cylinder lit from the left, with its ring seams.
    painter.horizontalGradient(kTowerShell, kSteelLight, darker(kSteelDark, 15));
    painter.setPen(1, darker(kSteel, 25));
    for (int y = kTowerShell.top + 14; y < kTowerShell.bottom - 2; y += 14)
        painter.line({kTowerShell.left, y}, {kTowerShell.right - 1, y});
    // A highlight down the lit side rounds the shell.
    painter.fillRect(
        {kTowerShell.left + 6, kTowerShell.top + 1, kTowerShell.left + 8, kTowerShell.bottom - 1},
        lighter(kSteelLight, 6));
    painter.setPen(1, kOutline);
    painter.rectangle(kTowerShell);

    // Conical roof up to the cap where the load spout enters.
    const Point roof[] = {{kTowerShell.left - 4, kTowerShell.top + 2},
                          {kTowerCentre - 10, kRoofApex + 2},
                          {kTowerCentre + 10, kRoofApex + 2},
                          {kTowerShell.right + 4, kTowerShell.top + 2}};
    painter.fillPolygon(roof, 4, kSteel);
    // Roof ribs running down from the cap.
    painter.setPen(1, darker(kSteel, 20));
    for (int x : {kTowerShell.left + 12, kTowerShell.left + 36, kTowerShell.right - 36,
                  kTowerShell.right - 12}) {
        painter.line({kTowerCentre + (x - kTowerCentre) / 6, kRoofApex + 4}, {x, kTowerShell.top});
    }
    painter.setPen(1, kOutline);
    painter.fillRect({kTowerCentre - 8, kRoofApex, kTowerCentre + 9, kRoofApex + 4}, kSteelLight);
    painter.rectangle({kTowerCentre - 8, kRoofApex, kTowerCentre + 9, kRoofApex + 4});

    // Cut-away: grain columns either side of the dark plenum where the burner fires.
    const Rect left{kCutaway.left, kCutaway.top, kCutaway.left + kTowerColumn, kCutaway.bottom};
    const Rect right{kCutaway.right - kTowerColumn, kCutaway.top, kCutaway.right, kCutaway.bottom};
    drawColumn(painter, left, 4);
    drawColumn(painter, right, 4);
    painter.fillRect({left.right, kCutaway.top, right.left, kCutaway.bottom}, kPlenum);
    painter.setPen(1, kOutline);
    painter.rectangle(kCutaway);
}

}  // namespace

void drawDryerBody(Painter& painter, DryerBody body) {
    switch (body) {
        case DryerBody::oneModule:
            drawColumnDryer(painter, kOneModule);
            break;
        case DryerBody::twoModules:
            drawColumnDryer(painter, kTwoModules);
            break;
        case DryerBody::threeModules:
            drawColumnDryer(painter, kThreeModules);
            break;
        case DryerBody::tower:
            drawTower(painter);
            break;
    }
}
