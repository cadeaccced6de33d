#pragma once
// The change log's rows as the operator sees them: the texts of the CHANGES view's columns and
// the lines of the CSV file on the stick.

#include <span>
#include <string>

#include "platform/stores/change_log_store.h"

struct ChangeRow {
    std::string time;  // when it was made: "MM/dd/yy h:mm:ss tt"
    std::string what;
    std::string oldValue;
    std::string newValue;
    std::string confirmed;  // the time of the echo, "pending", "never" or "from dryer"
};

ChangeRow changeRow(const StoredChange& change);

// One field of a CSV line: quoted, with its quotes doubled, when it holds a comma, a quote, a
// line break or spaces at either end; as it is otherwise.
std::string csvField(const std::string& text);
// The CSV file: a header line and one line per change, in the order given, CRLF line ends,
// UTF-8. Times are "yyyy-MM-dd HH:mm:ss" so that a spreadsheet reads them.
std::string changeLogCsv(std::span<const StoredChange> changes);
