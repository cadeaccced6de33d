#pragma once
// The display's read-only feed: a snapshot of the dryer's state whenever it changed, at
// most once a second, and a line at once when a shutdown warning starts or clears. Served
// on a local socket by a thread of its own; nothing a consumer does reaches the dryer.

#include <string>

// Opens the feed's socket and hands it the current snapshot. False with one line in `error`.
bool startFeed(const std::string& socketPath, std::string& error);
void stopFeed();

// 1 s tick: the snapshot, when it says anything new.
void feedSecondTick();
// 100 ms tick: the start or end of a shutdown warning.
void feedWarningTick();
