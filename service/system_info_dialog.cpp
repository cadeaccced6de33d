/*
 * Paints six centred text lines over a grey background, above the template's only control, the
 * EXIT button. The lines are the version, time, date, total and free memory, and a notice. They
 * are rebuilt on each paint from localTime and memoryStatus, so every repaint shows current
 * figures rather than those from when the dialog opened.
 */
#include "service/system_info_dialog.h"

#include <array>
#include <cinttypes>

#include "platform/panel/colours.h"
#include "platform/panel/painter.h"
#include "platform/system/clock.h"
#include "platform/system/system.h"
#include "setup/setup_text.h"

namespace {

constexpr int kVersionMajor = 1;
// With a major of 1, the format in lines() prints "VER: 1.05", because %02d pads the minor part to
// two digits.
constexpr int kVersionMinor = 5;

constexpr std::array<ControlTemplate, 1> kControls{{
    {kSystemInfoExitId, ControlKind::pushButton, "EXIT", 80, 84, 65, 18},
}};

constexpr DialogTemplate kTemplate{kSystemInfoDialogId,
                                   " SYSTEM INFORMATION / SOFTWARE VERSION - 32",
                                   225,
                                   107,
                                   styleCaption,
                                   kDialogGrey,
                                   kControls};

constexpr Font kLineFont{14, 500};
constexpr int kLineCount = 6;

// Line i of the text, in client pixels: full width, one under the other above EXIT.
Rect lineRect(int i) {
    const int top = duToPixelsY(4 + 13 * i);
    return {duToPixelsX(4), top, duToPixelsX(221), top + duToPixelsY(13)};
}

std::array<std::string, kLineCount> lines() {
    const LocalTime now = localTime();
    const MemoryStatus memory = memoryStatus();
    return {
        textf("VER: %d.%02d", kVersionMajor, kVersionMinor),
        formatTime(now, "h':'mm':'ss tt"),
        formatDate(now, "dddd  MMM dd',' yyy"),
        // Whole byte counts: a 32-bit figure would turn negative above 2 GB.
        textf("RAM MEMORY SIZE: %" PRIu64 " Bytes", memory.totalBytes),
        textf("FREE RAM MEMORY: %" PRIu64 " Bytes", memory.freeBytes),
        "(C) The dryer's maker. All rights reserved.",
    };
}

void paint(Window, Painter& p) {
    // Covers the whole client area first, so text from an earlier paint does not show through the
    // new lines.
    p.fillRect({0, 0, p.width(), p.height()}, kDialogGrey);
    const std::array<std::string, kLineCount> text = lines();
    for (int i = 0; i < kLineCount; ++i)
        p.text(text[i], lineRect(i), kLineFont, kBlack, alignCenter | alignVCenter | alignFit);
}

void create(Window dialog, const void*) {
    placeDialog(dialog, {.raise = 20});
}

void command(Window dialog, int id) {
    if (id == kSystemInfoExitId) endDialog(dialog);
}

constexpr DialogHandlers kHandlers{create, paint, command};

}  // namespace

Window openSystemInfoDialog(Window owner) {
    return openSingleDialog(kTemplate, owner, handlersProc<kHandlers>);
}
