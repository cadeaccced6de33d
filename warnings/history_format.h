#pragma once
// The shutdown history's records as the operator sees them: the record made for a warning,
// its row of the list (text, board, date, time), the line of the exported text file, and
// the help topic read back from a row's warning code.

#include <cstdint>
#include <string>

#include "platform/stores/history_store.h"
#include "platform/system/clock.h"
#include "warnings/help_topic.h"

struct HistoryRow {
    std::string text;
    std::string node;
    std::string date;  // "MMM dd',' yyy"
    std::string time;  // "h':'mm tt"
};

// The panel's local date and time as a file time (100 ns units since 1601-01-01) and back.
// The wall-clock time is kept as it reads: no time zone enters.
int64_t fileTimeOf(const LocalTime& t);
LocalTime localTimeOfFileTime(int64_t fileTime);

// The record of a warning at a time: the catalogue text and the board name. A pair without a
// catalogue text keeps its code ("NNWW - UNKNOWN WARNING") so that its help can be found; a
// node id without a name gets an empty name.
StoredShutdown shutdownRecord(int node, int warning, const LocalTime& at);

HistoryRow historyRow(const StoredShutdown& record);

// One line of the export: text;node;date;time; and LF, in 8-bit text (Latin-1; characters
// outside it become '?').
std::string exportLine(const HistoryRow& row);

// The help topic of a row: the first four characters as hexadecimal digits (only 0-9 and
// A-F count, anything else, or a missing character, counts as 0).
HelpTopic helpTopicOfRow(const std::string& text);
