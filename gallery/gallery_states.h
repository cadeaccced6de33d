#pragma once
// The display states that the gallery renders for review and that the screen tests check:
// the dryer as the board simulator runs it (continuous flow, staged batch, link lost), each
// with the screens the main buttons open; every picture variant with its plenum layout;
// the status bar's notices; the warning window in its shutdown states; the help viewer and
// the DEFAULTS dialog. A new screen or state comes under review and under the checks by a
// row in the tables of gallery_states.cpp.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct GalleryState {
    std::string name;
    std::function<void()> enter;  // from the main screen, with the display started
    std::function<void()> leave;  // back to the main screen
};

// In table order. The display must be running (startDisplay) with manual timers.
const std::vector<GalleryState>& galleryStates();

// Puts the example help pictures and texts of the source tree on the panel's disk.
void copyHelpContent(const std::filesystem::path& disk);
