// The help viewer: a modeless dialog with a warning's help picture over its help text.

#include "warnings/help_viewer.h"

#include <algorithm>
#include <cstdio>

#include "link/dryer_state.h"
#include "platform/panel/painter.h"
#include "platform/stores/files.h"
#include "warnings/help_pictures.h"
#include "warnings/help_viewer_state.h"

namespace {

constexpr Point kPictureAt{10, 0};
constexpr Point kPictureMaxSize{500, 400};

constexpr const char* kNoPictureText = "No help file available for this topic.";
constexpr const char* kNoPictureCaption = " WARNING HELP FILE INFORMATION";
constexpr const char* kNoTextRow = "NO TEXT FILE AVAILABLE.";

// One open viewer, kept as its window's data: its topic, given by its opener, and its flags.
struct Viewer {
    Window window;
    int node, warning;
    bool noPicture;  // the picture did not load and the operator is being told
    bool textLoaded;
    HelpPictures pictures;  // decoded once; dropped again on Retry
};

Viewer* viewerOf(Window window) {
    return windowDataOf<Viewer>(window);
}

// The door animation replaces the topic picture while the viewer's topic is the live
// rear discharge door warning.
bool showsDoorAnimation(const Viewer& v) {
    const DryerState& s = theDryer();
    return doorWarningLive(s) && v.node == readField(s.status, field::warningNode) &&
           v.warning == readField(s.status, field::warningId);
}

std::string latin1ToUtf8(const std::string& line) {
    std::string out;
    for (const char c : line) {
        const auto b = static_cast<uint8_t>(c);
        if (b == 0) break;  // the row ends at a NUL, as a C string would
        if (b < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

// The operator is told outside the paint: the box is modal and Cancel closes the viewer.
// The viewer may have closed before this runs, or while the box is open.
void askMissingPicture(const Window& window) {
    if (!viewerOf(window)) return;
    const MbResult answer = messageBox(window, kNoPictureText, kNoPictureCaption,
                                       MbButtons::retryCancel, MbIcon::information);
    Viewer* still = viewerOf(window);
    if (!still) return;
    if (answer == MbResult::retry) {
        dropHelpPictures(still->pictures);
        still->noPicture = false;
        invalidate(window);
    } else {
        endDialog(window);
    }
}

void paintPicture(Viewer& v, Painter& painter) {
    const std::string path = showsDoorAnimation(v) ? doorFramePath(doorAnimationFrame)
                                                   : helpFilePath(v.node, v.warning, ".bmp");
    if (const Picture picture = helpPicture(v.pictures, path)) {
        painter.picture(picture, kPictureAt, kPictureMaxSize);
        return;
    }
    v.noPicture = true;
    postToUiThread(askMissingPicture, v.window);
}

void loadText(const Viewer& v) {
    std::vector<uint8_t> bytes;
    if (!readFile(helpFilePath(v.node, v.warning, ".txt"), bytes, kHelpTextMaxBytes)) {
        listBoxAdd(v.window, kHelpTextListId, kNoTextRow);
        return;
    }
    for (const std::string& row : helpTextRows(bytes))
        listBoxAdd(v.window, kHelpTextListId, row);
}

// `param` is the opener's HelpTopic.
void create(Window dialog, const void* param) {
    const HelpTopic& topic = *static_cast<const HelpTopic*>(param);
    makeWindowData<Viewer>(dialog, Viewer{dialog, topic.node, topic.warning, false, false, {}});
    helpViewerWindow = dialog;
    placeDialog(dialog);
}

void paint(Window dialog, Painter& painter) {
    Viewer* v = viewerOf(dialog);
    if (!v) return;
    if (!v->noPicture) paintPicture(*v, painter);
    if (!v->textLoaded) {
        v->textLoaded = true;
        loadText(*v);
    }
}

void command(Window dialog, int id) {
    if (id == kHelpViewerCloseId) endDialog(dialog);
}

void destroy(Window dialog) {
    if (Viewer* v = viewerOf(dialog)) dropHelpPictures(v->pictures);
    // The most recent of those still open takes over, so that each closes in turn.
    if (helpViewerWindow == dialog) helpViewerWindow = findDialog(kHelpViewerDialogId);
}

constexpr DialogHandlers kHandlers{create, paint, command, destroy};

}  // namespace

int helpFileNode(int node) {
    return node >= 2 && node <= 7 ? 2 : node;
}

std::string helpFilePath(int node, int warning, const char* extension) {
    char path[96];
    std::snprintf(path, sizeof path, "\\Hard Disk\\WarningBitmaps\\NID_%02d_WARNING_ID_%02d%s",
                  helpFileNode(node) & 0xFF, warning & 0xFF, extension);
    return path;
}

std::string doorFramePath(int frame) {
    char path[64];
    std::snprintf(path, sizeof path, "\\Hard Disk\\WarningBitmaps\\IMG_%04d.bmp",
                  doorFramePicture(frame));
    return path;
}

std::vector<std::string> helpTextRows(std::span<const uint8_t> bytes) {
    std::vector<std::string> rows;
    std::string line;
    bool visibleEnded = false;  // a CR came: the rest up to the LF is dropped
    auto append = [&line](char c) {
        if (line.size() < kHelpLineMaxChars) line += c;
    };
    for (const uint8_t b : bytes.first(std::min(bytes.size(), kHelpTextMaxBytes))) {
        if (b == '\n') {
            rows.push_back(latin1ToUtf8(line));
            line.clear();
            visibleEnded = false;
        } else if (visibleEnded) {
            continue;
        } else if (b == '\r') {
            visibleEnded = true;
        } else if (b == '\t') {
            for (int i = 0; i < 4; ++i)
                append(' ');
        } else {
            append(static_cast<char>(b));
        }
    }
    return rows;
}

Window openHelpViewer(int node, int warning, Window owner, bool fromHistory) {
    if (fromHistory) helpFromHistory = true;
    const HelpTopic topic{node, warning};
    return createDialog(kHelpViewerDialog, owner, handlersProc<kHandlers>, &topic);
}

HelpTopic helpViewerTopic(Window viewer) {
    const Viewer* v = dialogId(viewer) == kHelpViewerDialogId ? viewerOf(viewer) : nullptr;
    return v ? HelpTopic{v->node, v->warning} : HelpTopic{};
}
