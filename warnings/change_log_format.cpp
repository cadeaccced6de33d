// Rows of the CHANGES view and lines of the change log's CSV file.

#include "warnings/change_log_format.h"

#include "platform/system/clock.h"
#include "warnings/history_format.h"

namespace {

// The CHANGES view's time: two-digit year and a 12-hour clock with AM/PM; the quotes keep the
// separators literal.
std::string shownTime(int64_t fileTime) {
    const LocalTime t = localTimeOfFileTime(fileTime);
    return formatDate(t, "MM'/'dd'/'yy") + " " + formatTime(t, "h':'mm':'ss tt");
}

// The CSV time is sortable and on a 24-hour clock.
std::string csvTime(int64_t fileTime) {
    const LocalTime t = localTimeOfFileTime(fileTime);
    return formatDate(t, "yyyy'-'MM'-'dd") + " " + formatTime(t, "HH':'mm':'ss");
}

// What the confirmed column says; `time` formats the time of the echo.
std::string confirmedText(const StoredChange& c, std::string (*time)(int64_t)) {
    // Checked before the outcome, because recordChange stores a dryer change as confirmed at its
    // own time, which would otherwise show as an echo time.
    if (c.source == ChangeSource::dryer) return "from dryer";
    switch (c.outcome) {
        case ChangeOutcome::confirmed:
            return time(c.settledTime);
        case ChangeOutcome::never:
            return "never";
        // Pending leaves the switch, so it and any value outside the named outcomes reach the
        // final return.
        case ChangeOutcome::pending:
            break;
    }
    return "pending";
}

// The echo's time only: it comes a second or so after the change.
std::string echoTime(int64_t fileTime) {
    return formatTime(localTimeOfFileTime(fileTime), "h':'mm':'ss tt");
}

}  // namespace

ChangeRow changeRow(const StoredChange& c) {
    // The view gets only the echo's clock time, while the CSV passes csvTime and so writes the
    // echo's full date and time.
    return {shownTime(c.fileTime), c.what, c.oldValue, c.newValue, confirmedText(c, echoTime)};
}

std::string csvField(const std::string& text) {
    // A field with a leading or trailing space is quoted too, so the space survives a
    // spreadsheet's trimming: a"b becomes "a""b" and ' 5 min' becomes " 5 min" in quotes.
    const bool quoted = text.find_first_of(",\"\r\n") != std::string::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted) return text;
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string changeLogCsv(std::span<const StoredChange> changes) {
    std::string text = "Time,Setting,Old value,New value,Source,Confirmed\r\n";
    // Guesses about 80 bytes per line; it only sets the capacity.
    text.reserve(changes.size() * 80 + text.size());
    for (const StoredChange& c : changes) {
        const std::string fields[] = {csvTime(c.fileTime),
                                      c.what,
                                      c.oldValue,
                                      c.newValue,
                                      c.source == ChangeSource::dryer ? "dryer" : "panel",
                                      confirmedText(c, csvTime)};
        for (size_t i = 0; i < std::size(fields); ++i)
            text += (i ? "," : "") + csvField(fields[i]);
        text += "\r\n";
    }
    return text;
}
