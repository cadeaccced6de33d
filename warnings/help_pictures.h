#pragma once
// The help pictures of one viewer, each read from the panel's disk and decoded once: a
// viewer repaints its picture on every tick of the door animation.

#include <string>
#include <utility>
#include <vector>

#include "platform/panel/painter.h"

struct HelpPictures {
    std::vector<std::pair<std::string, Picture>> loaded;  // by panel path
};

// The picture of a panel path, read through the file layer (a regular file inside the disk,
// never a link, never an open that waits) and decoded on its first use. nullptr when it is
// missing, not a .bmp or too large; such a result is not kept, the next call tries again.
Picture helpPicture(HelpPictures& pictures, const std::string& panelPath);
// Releases the decoded pictures; the next use reads the files again.
void dropHelpPictures(HelpPictures& pictures);
