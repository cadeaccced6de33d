// Renders every window and dialog of the display in the gallery's states to PNG files, so
// that the screens can be reviewed by eye:  dryer-gallery DIR [--high-contrast]
//
// The dryer states come from the board simulator's own dryer, run for a while, so the
// values are the ones a live display would show. With --high-contrast the screens are
// rendered in the high-contrast look.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gallery/gallery_states.h"
#include "logging/display_settings.h"
#include "platform/panel/contrast.h"
#include "platform/panel/dialog.h"
#include "platform/panel/panel_access.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    // The folder comes first; an option there (--help, -h) is not taken for a folder name.
    // After it only --high-contrast is taken.
    const bool highContrastLook = argc == 3 && std::string(argv[2]) == "--high-contrast";
    if (argc < 2 || argv[1][0] == '-' || (argc > 2 && !highContrastLook)) {
        std::fprintf(stderr, "usage: dryer-gallery DIR [--high-contrast]\n");
        return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
    }
    const fs::path dir = argv[1];
    fs::create_directories(dir);
    const fs::path disk = dir / ".disk";
    fs::create_directories(disk);
    copyHelpContent(disk);

    PanelOptions panel;
    panel.manualTimers = true;
    panel.showOnScreen = false;
    if (!startPanel(argc, argv, panel)) return 1;
    scriptMessageBoxAnswers(std::vector<MbResult>(64, MbResult::no));

    DisplayOptions options;
    options.disk = disk.string();
    options.settingsFile = (disk / "settings.ini").string();
    options.manualTimers = true;
    options.startLink = false;
    options.singleInstance = false;
    bool alreadyRunning = false;
    if (!startDisplay(options, alreadyRunning)) return 1;
    if (highContrastLook) {  // as the operator's choice in User Settings leaves it
        displaySettings.highContrast = true;
        setHighContrast(true);
    }

    bool ok = true;
    for (const GalleryState& state : galleryStates()) {
        state.enter();
        const fs::path file = dir / (state.name + ".png");
        const bool saved = savePanelPng(file.string());
        std::printf("%s %s\n", saved ? "wrote" : "FAILED", file.c_str());
        ok &= saved;
        state.leave();
    }

    stopDisplay();
    return ok ? 0 : 1;
}
