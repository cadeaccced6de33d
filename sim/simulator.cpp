/*
 * Links the simulator's parser, board and transmitter. receive() cuts incoming bytes into frames,
 * applies each frame's items to the board, and schedules one shaped status frame as the answer.
 * tick() advances the dryer model by one second when it runs. note() forwards text to the optional
 * log hook, and describeEffects() spells out the effect bits that applyItem returns.
 */
#include "sim/simulator.h"

namespace sim {

namespace {

void note(Simulator& sim, const std::string& text) {
    if (sim.log) sim.log(text);
}

// Each effect bit that is set adds its phrase, so one item can report several, such as ": clock
// set: display command bits carried out".
std::string describeEffects(const Item& item, unsigned effects) {
    std::string text = "item at " + std::to_string(item.offset) + ", " +
                       std::to_string(item.data.size()) + " byte(s)";
    if (effects & kRejected) text += ": beyond the status bytes, ignored";
    if (effects & kClockSet) text += ": clock set";
    if (effects & kDisplayCommand) text += ": display command bits carried out";
    if (effects & kPrinterCommand) text += ": printer command carried out";
    if (effects & kBushelsZeroed) text += ": bushel counter zeroed";
    return text;
}

}  // namespace

void receive(Simulator& sim, const uint8_t* bytes, size_t count, int64_t nowMs) {
    sim.parser.feed(bytes, count);
    while (auto frame = sim.parser.next()) {
        // While silent, frames are still taken out of the parser and dropped, so none is answered
        // late when the silence ends.
        if (nowMs < sim.line.silentUntilMs) continue;
        if (frame->kind == FrameKind::reconnect) note(sim, "reconnect frame");
        if (!frame->itemsValid) note(sim, "command frame with items that do not fit, ignored");
        for (const Item& item : frame->items) {
            const unsigned effects = applyItem(sim.board, item.offset, item.data.data(),
                                               static_cast<int>(item.data.size()));
            // An item that was only stored, with effects exactly kStored, is not logged.
            if (effects != kStored) note(sim, describeEffects(item, effects));
        }
        // The frame is counted and answered even when its items did not fit.
        ++sim.framesAnswered;
        uint8_t status[kStatusFrameBytes];
        buildStatusFrame(sim.board, status);
        // shapeFrame may flip a bit, drop the last byte or pad the frame, and it draws from
        // lineRng so these faults leave the dryer's random sequence unchanged.
        sim.transmitter.send(shapeFrame(status, kStatusFrameBytes, sim.line, sim.lineRng), sim.line,
                             nowMs);
    }
}

void tick(Simulator& sim) {
    if (sim.modelRunning) sim.model.step(sim.board);
}

}  // namespace sim
