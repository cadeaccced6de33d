#pragma once
// One line on stderr for each thing the display was given and cannot use; it runs on
// regardless, so that the operator's "no link" or "nothing stored" has a reason.

#include <string>

// The folder given for the panel's disk: missing, not a folder or not writable. (A missing
// USB stick folder is normal: the stick is simply not there.)
void reportDiskFolder(const std::string& disk);
// The link's port failed to open (at start-up, or after it had been open), or opens again.
void reportLinkPort(const std::string& device, bool opened, int error);
// The outcome of one screenshot save ("" when saved, else why not): a failure is said once,
// and again only after a save had succeeded or failed for another reason in between.
void reportScreenshot(const std::string& path, const std::string& problem);
