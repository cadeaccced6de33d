#pragma once
// One line on stderr for each thing the display was given and cannot use; it runs on
// regardless, so that the operator's "no link" or "nothing stored" has a reason.

#include <string>

// The folder given for the panel's disk: missing, not a folder or not writable. (A missing
// USB stick folder is normal: the stick is simply not there.)
void reportDiskFolder(const std::string& disk);
// The link's port failed to open (at start-up, or after it had been open), or opens again.
void reportLinkPort(const std::string& device, bool opened, int error);
// The outcome of one screenshot save: said on the first failure, and again only after a
// save had succeeded in between.
void reportScreenshot(const std::string& path, bool saved);
