#pragma once

#include <string>

// Says on stderr (the service's journal) when records of the panel's disk stop being written
// and when they are written again: one line at each change per store, so that a dealer can
// see why shutdowns or samples are missing from a full or read-only disk. Nothing is shown on
// the panel. Safe from any thread.
//
// `store` names what is written ("the shutdown history", a log folder); `why` is the reason
// of a failed write and may be empty.
void reportStoreWrite(const std::string& store, bool written, const std::string& why = {});
