// A screen window that paints a status value repaints when the value changes. Over each
// gallery state, the status bytes that each visible window's paint reads are recorded; then each of
// those bytes is changed in a frame that the decoder takes as the link would, and every
// window that read it must paint again. Windows that the periodic ticks repaint on their own
// are left out: they catch up within a blink period.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gallery/gallery_states.h"
#include "link/status_map.h"
#include "shell/main_window.h"
#include "tests/shell_fixture.h"

namespace {

std::set<int>* readBytes = nullptr;

// Status bytes, and the values the decoder derives from status bytes, as the status bytes
// they come from.
void recordRead(const SharedByte* b) {
    const DryerState& s = theDryer();
    if (b >= s.status && b < s.status + kStatusBytes) {
        readBytes->insert(static_cast<int>(b - s.status));
    } else if (b == &s.useCelsius) {
        readBytes->insert(field::displayOptions.offset);
    } else if (b == &s.mcButtonDisabled) {
        for (StatusField f : {field::dryingMode, field::controlFlags, field::dryingControl})
            readBytes->insert(f.offset);
    }
}

// What one paint of `w` reads.
std::set<int> bytesPaintedFrom(Window w) {
    processPending();
    std::set<int> read;
    readBytes = &read;
    sharedByteReadWatch = recordRead;
    invalidate(w);
    processPending();
    sharedByteReadWatch = nullptr;
    readBytes = nullptr;
    return read;
}

void collectVisible(Window w, std::vector<Window>& out) {
    if (!isWindowVisible(w)) return;
    out.push_back(w);
    for (Window child : childWindows(w))
        collectVisible(child, out);
}

// The screen windows with their panels and buttons. Dialogs edit working copies, which
// they show from opening to closing, and are left out.
std::vector<Window> visibleScreens() {
    std::vector<Window> windows;
    for (Window w : allWindows())
        if (std::string(windowClassName(w)) != "Dialog") collectVisible(w, windows);
    return windows;
}

std::map<Window, int> paintCounts(const std::vector<Window>& windows) {
    std::map<Window, int> counts;
    for (Window w : windows)
        counts[w] = paintCount(w);
    return counts;
}

// The windows that the ticks repaint without any change of the status: one blink period of
// the 175 ms tick, the 100 ms tick and the one-second tick.
std::set<Window> repaintedByTicks(const std::vector<Window>& windows) {
    processPending();
    const std::map<Window, int> before = paintCounts(windows);
    for (int i = 0; i < 8; ++i)
        fireTimer(mainWindow(), timerFast);
    fireTimer(mainWindow(), timerTenths);
    fireTimer(mainWindow(), timerSeconds);
    processPending();
    std::set<Window> repainted;
    for (Window w : windows)
        if (paintCount(w) != before.at(w)) repainted.insert(w);
    return repainted;
}

// Status bytes that are decoded one value at a time: a group row as a whole, a per-byte row
// byte by byte. The knob's bytes are left out (they are handed between knob and request).
std::vector<StatusSpan> decodedValues() {
    std::vector<StatusSpan> values;
    for (const StatusRow& row : kStatusMap) {
        if (row.copy == Copy::group) values.push_back({row.offset, row.count});
        if (row.copy == Copy::perByte)
            for (int i = 0; i < row.count; ++i)
                values.push_back({static_cast<uint16_t>(row.offset + i), 1});
    }
    return values;
}

// A frame that equals the copy: decoding it changes nothing.
void quietFrame(uint8_t* frame) {
    const DryerState& s = theDryer();
    for (int k = 0; k < kStatusBytes; ++k)
        frame[k] = s.status[k];
    const int knob = field::knobState.offset;
    frame[knob] = static_cast<uint8_t>((s.status[knob] & 0x80) | (s.request[knob] & 0x3F));
    for (int i = 0; i < field::knobSpeed.count; ++i)
        frame[field::knobSpeed[i].offset] = s.request[field::knobSpeed[i].offset];
}

void decode(const uint8_t* frame) {
    DryerState& s = theDryer();
    std::copy(frame, frame + kStatusFrameBytes, s.rxFrame);
    decodeStatusFrame(s, displayDecoderHooks());
    processPending();
}

class RepaintCoverageTest : public ShellTest {
protected:
    void beforeStart() override { copyHelpContent(dir / "disk"); }
};

TEST_F(RepaintCoverageTest, AChangedStatusValueRepaintsEveryWindowThatShowsIt) {
    scriptMessageBoxAnswers(std::vector<MbResult>(256, MbResult::no));
    // One line per window class and status byte, with the first state that showed it.
    std::map<std::string, std::string> missed;
    int checked = 0;
    for (const GalleryState& state : galleryStates()) {
        state.enter();
        // A state with a dialog open shows the same screens as one without.
        if (findWindow("Dialog", "")) {
            state.leave();
            continue;
        }
        const std::vector<Window> windows = visibleScreens();
        const std::set<Window> ticking = repaintedByTicks(windows);
        std::map<Window, std::set<int>> reads;
        for (Window w : windows)
            if (!ticking.count(w)) reads[w] = bytesPaintedFrom(w);

        uint8_t base[kStatusFrameBytes] = {};
        quietFrame(base);
        decode(base);
        for (StatusSpan value : decodedValues()) {
            const bool shown = std::any_of(reads.begin(), reads.end(), [&](const auto& r) {
                for (int k = value.offset; k < value.end(); ++k)
                    if (r.second.count(k)) return true;
                return false;
            });
            if (!shown) continue;
            uint8_t changed[kStatusFrameBytes];
            std::copy(std::begin(base), std::end(base), changed);
            for (int k = value.offset; k < value.end(); ++k)
                changed[k] ^= 0x81;
            const std::map<Window, int> before = paintCounts(windows);
            decode(changed);
            for (const auto& [w, bytes] : reads) {
                const bool reads = std::any_of(bytes.begin(), bytes.end(), [&](int k) {
                    return k >= value.offset && k < value.end();
                });
                if (!reads || !isWindowVisible(w)) continue;
                ++checked;
                if (paintCount(w) == before.at(w))
                    missed.emplace(std::string(windowClassName(w)) + " \"" + windowText(w) +
                                       "\" shows status byte " + std::to_string(value.offset),
                                   state.name);
            }
            decode(base);
        }
        state.leave();
    }
    for (const auto& [what, where] : missed)
        ADD_FAILURE() << what << " but does not repaint when it changes (" << where << ")";
    EXPECT_GT(checked, 0);
}

}  // namespace
