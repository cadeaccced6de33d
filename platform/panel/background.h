#pragma once
// Slow work off the user-interface thread.

#include <functional>

// Runs `work` on a thread of its own, so that a slow system service cannot stop the screen,
// the timers and the dryer's polling; `done` then runs on the user-interface thread. Work
// must end by itself (give it a time limit); whatever `done` touches of a window must be
// checked with windowExists first, since the window may be gone by then.
void runInBackground(std::function<void()> work, std::function<void()> done);
