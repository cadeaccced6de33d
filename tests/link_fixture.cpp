/*
 * Turns window and region values into names and builds decoder hooks that log each call as one
 * line of text, so a test can compare what the decoder asked for with a list of expected strings.
 * Every hook appends to the single list returned by lines(), which lasts for the whole process, so
 * DecoderTest clears it before each decode. knobDialogOpen is a static flag that the hook reads at
 * call time, so a test sets it before decoding.
 */
#include "tests/link_fixture.h"

std::string windowName(WindowId w) {
    // Indexed by the WindowId value, so the entries must keep WindowId's order; the static_assert
    // below catches a wrong count but not a wrong order.
    static const char* const names[] = {
        "plenumPanel",   "batchPanel",       "rightStatusBar",      "picture",
        "statusChart",   "setupMenu",        "loadDelayPanel",      "oogTimerPanel",
        "fanPanel",      "unloadDelayPanel", "plenumSetpointPanel", "grainTempSetpointPanel",
        "extendedSetup", "warningStrip",     "miscButton",          "burnerModeButton",
        "knobDialog",    "diagnostics",      "lightOutputs",        "switchTest",
        "calibration",   "moistureSetpoint", "bushelsSetup",        "bracketSetup",
        "cfSetup",       "batchSetup"};
    static_assert(std::size(names) == static_cast<size_t>(WindowId::count));
    return names[static_cast<int>(w)];
}

std::string regionName(Region r) {
    // Indexed by the Region value, so these names must keep Region's order.
    static const char* const names[] = {
        "whole",   "plenum1",    "plenum2",       "plenum3",         "plenum4",
        "plenum5", "plenum6",    "loPlenum1",     "loPlenum2",       "minutes",
        "seconds", "statusText", "grainSetpoint", "grainHiSetpoint", "grainLoSetpoint"};
    return names[static_cast<int>(r)];
}

std::vector<std::string>& Recording::lines() {
    // A function-local static, so every hook and every test share this one list until it is
    // cleared.
    static std::vector<std::string> l;
    return l;
}
bool Recording::knobDialogOpen = false;

DecoderHooks Recording::hooks() {
    DecoderHooks h;
    h.repaint = [](WindowId w, Region r) {
        // A whole-window repaint logs the bare window name, and a region repaint logs
        // window/region, for example "plenumPanel/plenum3".
        lines().push_back(r == Region::whole ? windowName(w) : windowName(w) + "/" + regionName(r));
    };
    h.applyPanelLayout = [] { lines().push_back("layout"); };
    h.repaintEveryWindow = [] { lines().push_back("everyWindow"); };
    h.refreshBatchButton = [] { lines().push_back("batchButton"); };
    // Node and id are logged as decimal numbers, so node 14 with id 5 gives "record 14/5".
    h.recordShutdown = [](uint8_t node, uint8_t id) {
        lines().push_back("record " + std::to_string(node) + "/" + std::to_string(id));
    };
    // The flag is read on each call rather than copied when hooks() runs, so a change made after
    // the hooks are built still takes effect.
    h.knobDialogOpen = [] { return knobDialogOpen; };
    return h;
}
