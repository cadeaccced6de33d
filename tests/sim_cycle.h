#pragma once
// One poll cycle between the display's dryer state and the simulated board, in process:
// the display's command (or idle) frame to the board, the board's status frame decoded as
// the link thread would, and the repaints it asks for done.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "link/command_frame.h"
#include "link/frame_check.h"
#include "link/status_decoder.h"
#include "platform/panel/panel_access.h"
#include "shell/link_wiring.h"
#include "sim/simulator.h"

inline void simPollCycle(sim::Simulator& board) {
    CommandBuffer buf;
    DryerState& s = theDryer();
    int length = 0;
    if (buildCommandFrame(s, buf)) {
        length = buf.bytes[0];
        appendFrameCheck(buf.bytes, length - 2);
    } else {
        length = putIdleFrame(buf);
    }
    sim::receive(board, buf.bytes, length, 0);
    const std::vector<uint8_t> answer = board.transmitter.due(0);
    ASSERT_EQ(answer.size(), 302u);
    std::copy(answer.begin(), answer.end(), s.rxFrame);
    decodeStatusFrame(s, displayDecoderHooks());
    processPending();
}
