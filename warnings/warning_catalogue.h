#pragma once
// The texts of the shutdown warnings by node id and warning id, and the board names by node
// id. Every text begins with its warning code NNWW (node and warning as two hex digits each)
// and " - ", so the first four characters of a text give back the pair.

#include <array>
#include <string>

constexpr int kCatalogueNodes = 16;     // node ids 0..15
constexpr int kCatalogueWarnings = 30;  // warning ids 0..29
constexpr int kWarningTextSize = 100;   // 99 characters and the terminator

struct WarningText {
    char text[kWarningTextSize] = {};
};
using WarningRow = std::array<WarningText, kCatalogueWarnings>;
using WarningTable = std::array<WarningRow, kCatalogueNodes>;

// Slot [node][warning]; an empty text where the board has no such warning.
extern const WarningTable WarningCatalogue;

// The text of a warning: "" for an empty slot and for a pair outside the table.
const char* warningText(int node, int warning);

// The text the warning window and the shutdown history show for a warning: its catalogue
// text, or "NNWW - UNKNOWN WARNING" with its code when the catalogue has none.
std::string shownWarningText(int node, int warning);

// Board names of the shutdown history; "" for node ids without a name (0).
extern const std::array<const char*, kCatalogueNodes> NodeName;

// Copies the board name of `node` into `name`; leaves `name` as it was and returns false for
// a node id without a name (0, or outside 1..15).
bool copyNodeName(int node, std::string& name);
