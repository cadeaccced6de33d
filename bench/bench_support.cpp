#include "bench/bench_support.h"

#include <cstring>

#include "link/frame_check.h"

namespace {

uint64_t calls = 0;

void put(uint8_t* frame, int offset, std::initializer_list<uint8_t> values) {
    for (uint8_t v : values)
        frame[offset++] = v;
}
void putLe16(uint8_t* frame, int offset, int value) {
    put(frame, offset, {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)});
}
void putBe16(uint8_t* frame, int offset, int value) {
    put(frame, offset, {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value & 0xFF)});
}

}  // namespace

void fillRunningStatus(uint8_t* frame) {
    std::memset(frame, 0, kStatusBytes);
    put(frame, 3, {2, 1, 1, 1, 6, 0});   // three fans, two modules, natural gas, 20 ft
    put(frame, 24, {38, 12, 0, 45, 0});  // out-of-grain countdown and reload, 45:00
    put(frame, 31, {0, 30});             // load delay
    put(frame, 39, {0, 0, 1, 0});        // unload countdown, cleanout delay
    put(frame, 46, {0, 45});             // fan delay
    put(frame, 49, {0x00, 0x9B, 0x00, 0});
    frame[58] = 0x88;  // load running, meter rolls running
    for (int plenum = 1; plenum <= 6; ++plenum) {
        const int slot = 6 - plenum;
        putLe16(frame, 59 + 2 * slot, plenum <= 3 ? 190 + 5 * plenum : 0);   // setpoints
        putLe16(frame, 71 + 2 * slot, plenum <= 3 ? 188 + 5 * plenum : 62);  // temperatures
        frame[95 + slot] = 3;                                                // differential
        frame[101 + slot] = 0x03;                                            // burner AUTO
        frame[125 + slot] = plenum <= 3 ? 0x07 : 0;  // fan running, burner on, high fire
        frame[131 + slot] = plenum <= 3 ? 0x02 : 0;  // flame shown
    }
    putLe16(frame, 89, 104);
    putLe16(frame, 91, 98);
    putLe16(frame, 93, 101);
    putLe16(frame, 149, 110);
    putLe16(frame, 151, 120);
    putLe16(frame, 153, 100);
    put(frame, 155, {1, 80, 55, 30, 0, 80, 55, 30, 100});  // speeds, knob, unload bushels
    put(frame, 164, {0x40, 0x2E, 0xB1, 0x03});             // total bushels counter
    frame[168] = 0x08;
    put(frame, 171, {0x68, 0x01});  // loading, unloading, moisture control running
    putBe16(frame, 173, 1450);      // bushels per hour
    put(frame, 177, {0x15, 0x00, 0x10, 0x21, 0x04, 0x00, 0x02, 0});
    put(frame, 187, {0x83, 0x40});  // VARIABLE moisture control in AUTO; dryer started
    putBe16(frame, 189, 155);       // moisture out 15.5 %
    putBe16(frame, 191, 215);       // moisture in 21.5 %
    putBe16(frame, 193, 985);       // grain temperature out 98.5 F
    putBe16(frame, 195, 642);       // grain temperature in 64.2 F
    putBe16(frame, 197, 4230);      // meter-roll rpm
    putBe16(frame, 199, 155);       // moisture setpoint
    frame[201] = 7;
    putBe16(frame, 206, 100);
    putBe16(frame, 208, 10);
    put(frame, 220, {3, 0x00, 0x2A, 5, 0x81, 0xA0});
    put(frame, 226, {10, 5, 8, 4, 60});
    putBe16(frame, 232, 1012);
    putBe16(frame, 234, 987);
    put(frame, 236, {50, 50, 0, 0x03, 0x00});
    putBe16(frame, 241, 1000);
    putBe16(frame, 243, 1000);
    frame[245] = 60;
    putBe16(frame, 247, 162);
    putBe16(frame, 249, 158);
    putLe16(frame, 258, 160);
    putLe16(frame, 260, 165);
    frame[266] = 0x40;
    put(frame, 269, {15, 0, 0x00});  // cool-down timer
    put(frame, 274, {120, 0});       // max time
    putLe16(frame, 277, 140);
    frame[289] = 0x01;
    appendFrameCheck(frame, kStatusBytes);
}

void fillEveryByteChanged(uint8_t* frame) {
    fillRunningStatus(frame);
    for (int i = 0; i < kStatusBytes; ++i)
        frame[i] = static_cast<uint8_t>(~frame[i]);
    appendFrameCheck(frame, kStatusBytes);
}

DecoderHooks countingHooks() {
    DecoderHooks h;
    h.repaint = [](WindowId, Region) { ++calls; };
    h.applyPanelLayout = [] { ++calls; };
    h.refreshBatchButton = [] { ++calls; };
    h.recordShutdown = [](uint8_t, uint8_t) { ++calls; };
    h.knobDialogOpen = [] {
        ++calls;
        return false;
    };
    return h;
}

uint64_t hookCalls() {
    return calls;
}
