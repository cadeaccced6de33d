#pragma once
// The help viewer (dialog 169): a warning's help picture and text from the panel's disk, or
// the rear discharge door animation while that warning is live.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/panel/colours.h"
#include "platform/panel/dialog.h"
#include "platform/panel/panel.h"
#include "warnings/help_topic.h"
#include "warnings/help_viewer_state.h"

constexpr int kHelpTextListId = 1225;
constexpr size_t kHelpTextMaxBytes = 16384;  // larger files are cut
constexpr size_t kHelpLineMaxChars = 500;    // longer rows are cut

inline constexpr ControlTemplate kHelpViewerControls[] = {
    {kHelpViewerCloseId, ControlKind::pushButton, "CLOSE", 299, 130, 45, 26},
    {kHelpTextListId, ControlKind::listBox, "", 5, 172, 339, 56},
};
inline constexpr DialogTemplate kHelpViewerDialog{
    169, "Shutdown Help File - 34", 351, 229, styleCaption, kDialogGrey, kHelpViewerControls};

// The node whose help files a warning uses: the six fan/heater boards (2..7) share node 2's.
int helpFileNode(int node);
// "\Hard Disk\WarningBitmaps\NID_nn_WARNING_ID_ww" + extension (".bmp" or ".txt").
std::string helpFilePath(int node, int warning, const char* extension);
// The door animation picture for frame 0..6: IMG_0141..IMG_0143, then IMG_0144 for 3..6.
std::string doorFramePath(int frame);

// The rows of a help text file: the first 16384 bytes, one row per LF; CR ends a row's
// visible text, TAB gives four spaces, a last line without LF is not shown. Bytes are
// 8-bit text (Latin-1), rows are UTF-8.
std::vector<std::string> helpTextRows(std::span<const uint8_t> bytes);

// Opens a new viewer for (node, warning) owned by `owner` and makes it the most recent one.
// `fromHistory` sets helpFromHistory (the history clears it again); false leaves it as it is.
Window openHelpViewer(int node, int warning, Window owner, bool fromHistory);

// The topic of an open viewer; {0, 0} when `viewer` is not one.
HelpTopic helpViewerTopic(Window viewer);
