#pragma once
// Observation and driving of the panel for tests and tools: which windows exist, what a
// paint drew, pressing and holding controls, stepping timers, answering message boxes in
// advance, and the rendered pixels.

#include <string>
#include <vector>

#include "platform/panel/dialog.h"
#include "platform/panel/painter.h"
#include "platform/panel/panel.h"

struct PanelOptions {
    bool manualTimers = false;  // timers fire only through fireTimer
    bool showOnScreen = true;   // a window on a desktop or the full screen of a panel
    bool fullScreen = false;
};

// Starts the GUI side (Qt application, panel surface). Call once, before any window.
// Refuses, with a line on stderr, a Qt platform or plugin that refusedQtChoice names.
bool startPanel(int& argc, char** argv, const PanelOptions& options);
// What the panel refuses of the Qt choices asked for, as the line to say, or "" when it
// refuses nothing. The platform comes from the command line ("-platform NAME[:ARGS]", the
// last one counts) or else from `platformEnvironment` (QT_QPA_PLATFORM: names tried in turn,
// separated by ';'); every name must be xcb, wayland, offscreen, linuxfb, eglfs or minimal.
// Generic plugins ("-plugin NAME[:ARGS]" and `pluginsEnvironment`, QT_QPA_GENERIC_PLUGINS,
// separated by ',') must be the local input ones (evdev..., libinput): others may open
// sockets.
std::string refusedQtChoice(int argc, char** argv, const char* platformEnvironment,
                            const char* pluginsEnvironment);
// Destroys every window and stops the GUI side (tests between cases).
void resetPanel();

// Runs posted work and pending paints until nothing is left.
void processPending();

std::vector<Window> allWindows();  // top-level windows and dialogs, bottom to top
std::vector<Window> childWindows(Window parent);
// The kind a control was created as (pushButton for a window that is no control).
ControlKind controlKind(Window control);
Window topWindowAt(Point panelPoint);  // the visible top-level window drawn there

// Pointer input at panel coordinates, as a finger would give it.
void pressAt(Point panelPoint);
void releaseAt(Point panelPoint);
void tapAt(Point panelPoint);
// Slides a finger that is down to another panel point.
void slideTo(Point panelPoint);
// The same on a control by id: press and release give its command. Acts on the control
// itself, wherever it lies; nothing happens when it is hidden, disabled or behind an open
// message box.
void pressControl(Window parent, int id);
void holdControl(Window parent, int id);     // pressed, not released
void releaseControl(Window parent, int id);  // released over the control: clicked

// Fires a timer now (with manualTimers, the only way timers fire); a timer without a window
// is fired as fireTimer(nullptr, id).
void fireTimer(Window window, int id);
bool hasTimer(Window window, int id);
int timerInterval(Window window, int id);  // ms, 0 when not set
// Timers set from now on fire only through fireTimer (on), or run on Qt's clock (off): tests
// of what happens while real time passes switch them off for a while.
void setManualTimers(bool manual);

// Keeps the drawing operations of every paint (on in tests; off by default).
void setPaintRecording(bool on);

// The drawing operations of the last paint of a window (its client area and, for
// owner-drawn controls, the drawItem into the control).
const std::vector<DrawOp>& lastPaint(Window window);
int paintCount(Window window);
// Texts of the last paint, in order.
std::vector<std::string> paintedTexts(Window window);
// Paints draw every text's plate but not its letters (on), so that the pixels under a text
// can be read; the recording keeps the texts. Off by default.
void setTextLettersHidden(bool hidden);
// The program's artwork picture `bitmapId` drawn afresh in the current look, with the
// recording of its drawing and its pixels row by row (nothing when the id is unknown).
struct ArtworkPaint {
    std::vector<DrawOp> ops;
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
};
ArtworkPaint paintArtwork(int bitmapId);

// Writes the whole panel as the operator sees it (paints that are due are done first) to a
// PNG file, replaced in one step; only a regular file is replaced. When it cannot be written
// `problem` (if given) says why, as replaceHostFile does.
bool savePanelPng(const std::string& path, std::string* problem = nullptr);
Rgb panelPixel(Point p);
// The pixels of an area within the panel, row by row.
std::vector<Rgb> panelPixels(Rect area);
// A window's client pixels, row by row, once the paints that are due are done: as its paints
// left them, and as a whole paint of it draws them now (drawn apart; the window is left as it
// is). A window that repaints only what changed must show the second after every paint.
std::vector<Rgb> clientImagePixels(Window window);
std::vector<Rgb> wholePaintPixels(Window window);

// Starts drawing without a screen, for tools that only make pictures (createPicture): the
// panel on Qt's offscreen platform, whatever platform the environment names, unless it is
// started already. False, with a line on stderr naming `program`, when Qt cannot start.
bool startOffscreenDrawing(const char* program);
// Writes a picture as a PNG file, as savePanelPng writes the panel.
bool savePicturePng(Picture picture, const std::string& path, std::string* problem = nullptr);

// Message boxes: answers used in order by the next boxes (an empty script shows boxes for
// real, modal); every box shown is recorded. Headless with manual timers a real box is
// answered only by posted work (postToUiThread, then answerMessageBox); when none is left
// it closes with the answer that changes nothing (OK, No or Cancel) and says so on stderr.
struct ShownMessageBox {
    std::string text;
    std::string caption;
    MbButtons buttons;
    MbIcon icon;
    MbResult answer;
};
void scriptMessageBoxAnswers(const std::vector<MbResult>& answers);
// Answers every box, before any script, by a function of the box as it is recorded (text,
// caption, buttons, icon): for drivers whose answers depend on which box is asked. nullptr
// ends it; resetPanel ends it too.
void setMessageBoxAnswerer(MbResult (*answerer)(const ShownMessageBox& box));
std::vector<ShownMessageBox>& shownMessageBoxes();
// The box open now, if one is (when not scripted); answers it as if pressed.
bool messageBoxOpen();
void answerMessageBox(MbResult answer);
