/*
 * Builds the table of shutdown warning texts at compile time and answers lookups on it. The
 * written texts in kTexts are copied into a zeroed table, and rows for fan/heater #2 to #6 are
 * then derived from fan/heater #1's row. Two static_asserts check that every written text fits its
 * slot and that the total count of texts holds. warningText does bounds-checked lookups,
 * shownWarningText adds an "unknown" fallback, and copyNodeName reads the board-name array.
 */
#include "warnings/warning_catalogue.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

// One written text placed at [node][warning] of the table.
struct SourceText {
    int node;
    int warning;
    const char* text;
};

// Every text written out once. The fan/heater boards #2 to #6 (nodes 3 to 7) repeat the
// first nineteen warnings of fan/heater #1 and are made from them below.
constexpr SourceText kTexts[] = {
    {0, 0, "PLACE HOLDER MESSAGE"},
    // Display I/O.
    {1, 0, "0100 - BEGIN DISPLAY I/O ERROR"},
    {1, 1, "0101 - DISPLAY I/O NETWORK CONNECTION FAILED"},
    {1, 2, "0102 - NETWORK CABLE FAILED BETWEEN F/H #4 AND F/H #5"},
    {1, 3, "0103 - NETWORK CABLE FAILED BETWEEN F/H #3 AND F/H #4"},
    {1, 4, "0104 - NETWORK CABLE FAILED BETWEEN F/H #2 AND F/H #3"},
    {1, 5, "0105 - NETWORK CABLE FAILED BETWEEN F/H #1 AND F/H #2"},
    {1, 6, "0106 - NETWORK CABLE FAILED BETWEEN MAIN IO AND F/H #1"},
    {1, 7, "0107 - NETWORK CABLE FAILED BETWEEN MC AND MAIN IO"},
    {1, 8, "0108 - LOST COMMUNICATIONS TO DISPLAY IO"},
    {1, 9, "0109 - DRYER SELECTION IS INVALID"},
    {1, 10, "010A - STAGED BATCH DRY AND COOL SHUTDOWN"},
    // Fan/heater #1.
    {2, 0, "0200 - BEGIN FAN/HEATER #1 WARNINGS"},
    {2, 1, "0201 - FAN #1 MOTOR OVERLOAD"},
    {2, 2, "0202 - BURNER #1 HOUSING TEMP HI LIMIT"},
    {2, 3, "0203 - BURNER #1 VAPOR TEMP HI LIMIT"},
    {2, 4, "0204 - BURNER #1 PLENUM OVERHEAT"},
    {2, 5, "0205 - BURNER #1 GRAIN OVERHEAT"},
    {2, 6, "0206 - BURNER #1 GAS PRESSURE HI LIMIT"},
    {2, 7, "0207 - FAN #1 LOST AIRFLOW"},
    {2, 8, "0208 - FAN #1 NO AIRFLOW"},
    {2, 9, "0209 - BURNER #1 IGNITION FAILURE"},
    {2, 10, "020A - BURNER #1 LOST FLAME DETECTION"},
    {2, 11, "020B - BURNER #1 PLENUM OVERHEAT (THERMISTOR)"},
    {2, 12, "020C - BURNER #1 GRAIN OVERHEAT (THERMISTOR)"},
    {2, 13, "020D - PLENUM #1 TEMPERATURE SENSOR SHORTED"},
    {2, 14, "020E - PLENUM #1 TEMPERATURE SENSOR OPEN"},
    {2, 15, "020F - GRAIN #1 TEMPERATURE SENSOR SHORTED"},
    {2, 16, "0210 - GRAIN #1 TEMPERATURE SENSOR OPEN"},
    {2, 17, "0211 - FAN #1 CONTACTOR DID NOT CLOSE"},
    {2, 18, "0212 - FAN #1 HAD AIRLFOW BEFORE FAN POWER"},
    {2, 19, "0213 - FAN #1 NETWORK CONNECTION FAILED"},
    {2, 20, "0214 - J4-02 GAS PRESSURE LOW LIMIT"},
    // Fan/heater interface boards #1 to #6.
    {8, 0, "0800 - BEGIN FH #1 INTERFACE WARNINGS"},
    {9, 0, "0900 - BEGIN FH #2 INTERFACE WARNINGS"},
    {10, 0, "0A00 - BEGIN FH #3 INTERFACE WARNINGS"},
    {11, 0, "0B00 - BEGIN FH #4 INTERFACE WARNINGS"},
    {12, 0, "0C00 - BEGIN FH #5 INTERFACE WARNINGS"},
    {13, 0, "0D00 - BEGIN FH #6 INTERFACE WARNINGS"},
    // Main I/O.
    {14, 0, "0E00 - BEGIN MAIN I/O WARNINGS"},
    {14, 1, "0E01 - MAIN I/O - PRIMARY UNLOAD MOTOR OVERLOAD"},
    {14, 2, "0E02 - MAIN I/O - PRIMARY LOAD MOTOR OVERLOAD"},
    {14, 3, "0E03 - MAIN I/O - AUXILIARY UNLOAD MOTOR OVERLOAD"},
    {14, 4, "0E04 - MAIN I/O - AUXILIARY LOAD MOTOR OVERLOAD"},
    {14, 5, "0E05 - MAIN I/O - REAR DISCHARGE DOOR OPENED"},
    {14, 6, "0E06 - MAIN I/O - AIR SYSTEM FAILURE"},
    {14, 7, "0E07 - MAIN I/O - J2-03 - HARDWARE SAFETY SYSTEM FAILED"},
    {14, 8, "0E08 - MAIN I/O - OUT OF GRAIN TIMER EXPIRED"},
    {14, 9, "0E09 - MAIN I/O - NETWORK CONNECTION FAILED"},
    {14, 10, "0E0A - MAIN I/O FUSE BLOWN ON J6-03 (PRI-UNLOAD)"},
    {14, 11, "0E0B - MAIN I/O FUSE BLOWN ON J6-05 (PRI-LOAD)"},
    {14, 12, "0E0C - MAIN I/O FUSE BLOWN ON J6-07 (AUX-UNLOAD)"},
    {14, 13, "0E0D - MAIN I/O FUSE BLOWN ON J6-09 (AUX-LOAD)"},
    {14, 14, "0E0E - MAIN I/O FUSE BLOWN ON J7-01 (MAIN GAS VALVE)"},
    {14, 15, "0E0F - MAIN I/O FUSE BLOWN ON J6-03 (METER ROLL DRIVE)"},
    {14, 16, "0E10 - MAIN I/O FUSE BLOWN ON J6-05 (METER ROLL REVERSE)"},
    {14, 17, "0E11 - MAIN I/O FUSE BLOWN ON J6-07 (EXTRA #1)"},
    {14, 18, "0E12 - MAIN I/O FUSE BLOWN ON J6-09 (EXTRA #2)"},
    {14, 19, "0E13 - MAIN I/O METERING ROLL DRIVE FAILURE"},
    {14, 20, "0E14 - MAIN I/O USER SAFETY 1 OPEN"},
    {14, 21, "0E15 - MAIN I/O VALVE PROVING SYSTEM FAILURE"},
    {14, 22, "0E16 - MAIN I/O J2-04 - USER SAFETY 2 OPEN"},
    {14, 23, "0E17 - MAIN I/O J2-05 - USER SAFETY 3 OPEN"},
    {14, 24, "0E18 - MAIN I/O J2-02 - METERING MOTOR OVERLOAD)"},
    {14, 25, "0E19 - MAIN I/O J2-06 - USER SAFETY 4 OPEN"},
    // Moisture control.
    {15, 0, "0F00 - BEGIN MOISTURE CONTROL WARNINGS"},
    {15, 1, "0F01 - MC - NETWORK CONNECTION FAILED"},
    {15, 2, "0F02 - MAX DRYING TIME EXCEEDED"},
    {15, 3, "0F03 - MAX GRAIN TEMPERATURE EXCEEDED"},
};

// Rows 3..7 of the table are derived rather than written; row 2 must already hold its texts when
// they are made.
constexpr int kFirstCopiedNode = 3, kLastCopiedNode = 7;  // fan/heater #2 to #6
// Id 20 of fan/heater #1 lies outside this range, so boards #2 to #6 have no text at id 20.
constexpr int kCopiedWarnings = 20;                       // ids 0..19 of fan/heater #1

// Only the low four bits of v are used, so callers pass node >> 4 and node for the two digits.
constexpr char hexDigit(int v) {
    return "0123456789ABCDEF"[v & 0x0F];
}

// No terminator is written; the slot starts zeroed and textsFit keeps every text under
// kWarningTextSize, so a zero always follows it.
constexpr void copyText(WarningText& slot, std::string_view text) {
    std::copy(text.begin(), text.end(), slot.text);
}

// Fan/heater #1's text for another fan/heater board: the node's two hex digits in place of
// the leading "02" and "#k" (k = node - 1) in place of every "#1".
constexpr WarningText copiedText(const WarningText& first, int node) {
    // Starts zeroed, and the output is exactly as long as the input, so the terminator of a
    // fitting text is kept.
    WarningText out;
    const std::string_view from(first.text);
    size_t n = 0;
    for (size_t i = 0; i < from.size(); ++i) {
        // The leading two characters are replaced at once: the extra ++i skips the second one.
        if (i == 0) {
            out.text[n++] = hexDigit(node >> 4);
            out.text[n++] = hexDigit(node);
            // Example for node 3: "0201 - FAN #1 MOTOR OVERLOAD" becomes "0301 - FAN #2 MOTOR
            // OVERLOAD".
            ++i;
        } else if (from.substr(i, 2) == "#1") {
            out.text[n++] = '#';
            // A single digit is written, which is enough for nodes 3..7 (giving '2' to '6').
            out.text[n++] = static_cast<char>('0' + node - 1);
            ++i;
        } else {
            out.text[n++] = from[i];
        }
    }
    return out;
}

// The written texts must be placed first, because the copy loop reads row 2 from this same table.
constexpr WarningTable makeCatalogue() {
    WarningTable table{};
    // Slots not named in kTexts stay empty, which warningText reports as "".
    for (const SourceText& t : kTexts)
        copyText(table[t.node][t.warning], t.text);
    for (int node = kFirstCopiedNode; node <= kLastCopiedNode; ++node)
        for (int id = 0; id < kCopiedWarnings; ++id)
            table[node][id] = copiedText(table[2][id], node);
    return table;
}

// A slot counts when its first character is not zero.
constexpr int textCount(const WarningTable& table) {
    int count = 0;
    for (const WarningRow& row : table)
        for (const WarningText& slot : row)
            count += slot.text[0] != '\0';
    return count;
}

constexpr bool textsFit() {
    for (const SourceText& t : kTexts)
        if (std::string_view(t.text).size() >= kWarningTextSize) return false;
    return true;
}

}  // namespace

// Built at compile time, so both checks below run on the finished table.
constexpr WarningTable WarningCatalogue = makeCatalogue();
static_assert(textsFit(), "a warning text is longer than its slot");
// 69 written texts (1 + 11 + 21 + 6 + 26 + 4) plus 5 derived boards × 20 ids = 169.
static_assert(textCount(WarningCatalogue) == 169, "the catalogue holds 169 texts");

const char* warningText(int node, int warning) {
    // A pair outside 0..15 by 0..29 gets "" rather than an out-of-range read.
    if (node < 0 || node >= kCatalogueNodes || warning < 0 || warning >= kCatalogueWarnings)
        return "";
    return WarningCatalogue[node][warning].text;
}

std::string shownWarningText(int node, int warning) {
    std::string text = warningText(node, warning);
    // Example: node 2, warning 25 has an empty slot and shows "0219 - UNKNOWN WARNING"; masking
    // with 0xFF keeps each code at two hex digits.
    if (text.empty()) {
        char code[40];
        std::snprintf(code, sizeof code, "%02X%02X - UNKNOWN WARNING", node & 0xFF, warning & 0xFF);
        text = code;
    }
    return text;
}

// Index 0 holds "", which copyNodeName never returns because it refuses node 0.
constexpr std::array<const char*, kCatalogueNodes> NodeName{
    "",
    "DISPLAY I/O",
    "FAN/HEATER #1",
    "FAN/HEATER #2",
    "FAN/HEATER #3",
    "FAN/HEATER #4",
    "FAN/HEATER #5",
    "FAN/HEATER #6",
    "FAN/HEATER INT #1",
    "FAN/HEATER INT #2",
    "FAN/HEATER INT #3",
    "FAN/HEATER INT #4",
    "FAN/HEATER INT #5",
    "FAN/HEATER INT #6",
    "MAIN I/O",
    "MOISTURE CONT",
};

bool copyNodeName(int node, std::string& name) {
    // Unlike warningText, id 0 is refused as well.
    if (node < 1 || node >= kCatalogueNodes) return false;
    name = NodeName[node];
    return true;
}
