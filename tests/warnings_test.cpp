// The warning catalogue and board names, the warning window over the main screen, and the
// help viewer with its files on the panel's disk.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "warnings/warning_catalogue.h"

namespace {

// --- Catalogue ----------------------------------------------------------------------------

TEST(WarningCatalogue, FanHeaterBoardsRepeatTheFirstBoardsWarnings) {
    const struct {
        int node, warning;
        const char* text;
    } cases[] = {
        {5, 5, "0505 - BURNER #4 GRAIN OVERHEAT"},
        {7, 19, "0713 - FAN #6 NETWORK CONNECTION FAILED"},
        {3, 0, "0300 - BEGIN FAN/HEATER #2 WARNINGS"},
        {6, 2, "0602 - BURNER #5 HOUSING TEMP HI LIMIT"},
        {4, 18, "0412 - FAN #3 HAD AIRLFOW BEFORE FAN POWER"},
        {3, 20, ""},  // only fan/heater #1 has warning 20
        {7, 20, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(warningText(c.node, c.warning), c.text) << c.node << "/" << c.warning;
}

TEST(WarningCatalogue, TextsVerbatimAndEmptySlots) {
    const struct {
        int node, warning;
        const char* text;
    } cases[] = {
        {0, 0, "PLACE HOLDER MESSAGE"},
        {1, 0, "0100 - BEGIN DISPLAY I/O ERROR"},
        {2, 20, "0214 - J4-02 GAS PRESSURE LOW LIMIT"},
        {10, 0, "0A00 - BEGIN FH #3 INTERFACE WARNINGS"},
        {14, 5, "0E05 - MAIN I/O - REAR DISCHARGE DOOR OPENED"},
        {14, 24, "0E18 - MAIN I/O J2-02 - METERING MOTOR OVERLOAD)"},
        {15, 3, "0F03 - MAX GRAIN TEMPERATURE EXCEEDED"},
        {0, 1, ""},
        {1, 11, ""},
        {14, 26, ""},
        {15, 29, ""},
        // No slot: the same empty text, nothing read outside the table.
        {16, 0, ""},
        {255, 255, ""},
        {14, 30, ""},
        {-1, 5, ""},
        {2, -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(warningText(c.node, c.warning), c.text) << c.node << "/" << c.warning;
}

TEST(WarningCatalogue, EveryTextStartsWithItsOwnCode) {
    for (int node = 1; node < kCatalogueNodes; ++node) {
        for (int id = 0; id < kCatalogueWarnings; ++id) {
            const std::string text = warningText(node, id);
            if (text.empty()) continue;
            char code[8];
            std::snprintf(code, sizeof code, "%02X%02X - ", node, id);
            EXPECT_EQ(text.substr(0, 7), code) << text;
        }
    }
}

TEST(NodeNames, NamesAndNodesWithoutOne) {
    const struct {
        int node;
        const char* name;
    } cases[] = {
        {1, "DISPLAY I/O"},
        {2, "FAN/HEATER #1"},
        {7, "FAN/HEATER #6"},
        {8, "FAN/HEATER INT #1"},
        {13, "FAN/HEATER INT #6"},
        {14, "MAIN I/O"},
        {15, "MOISTURE CONT"},
        {0, "kept"},
        {16, "kept"},
        {255, "kept"},
        {-3, "kept"},
    };
    for (const auto& c : cases) {
        std::string name = "kept";
        EXPECT_EQ(copyNodeName(c.node, name), std::string(c.name) != "kept") << c.node;
        EXPECT_EQ(name, c.name) << c.node;
    }
}

}  // namespace
