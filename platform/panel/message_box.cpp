// Message boxes: modal inside the panel, run in a nested loop so that timers keep firing;
// answered in advance by a script in tests, and recorded either way. A quit closes every
// open box with its harmless answer.

#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <algorithm>
#include <cstdio>
#include <deque>

#include "platform/panel/panel_access.h"
#include "platform/panel/panel_internal.h"

namespace panel {
namespace {

constexpr int kMargin = 16;
constexpr int kIcon = 32;
constexpr int kIconGap = 14;
constexpr int kButtonWidth = 92;
constexpr int kButtonHeight = 34;
constexpr int kButtonGap = 12;
constexpr int kMaxBoxWidth = 600;
constexpr int kMaxTextWidth = 560;
constexpr Font kBoxFont{14, 400};
constexpr Rgb kBoxBackground{192, 192, 192};
// A button's control id is this plus its MbResult value. boxProc subtracts it to recover the
// answer, accepting the five ids from here up.
constexpr int kFirstButtonId = 1000;

// Each box being shown has one of these, living on messageBox's stack. loop lets finish stop the
// nested loop, and answer holds the closed answer until a button replaces it.
struct OpenBox {
    PanelWindow* window = nullptr;
    std::string text;
    MbIcon icon = MbIcon::none;
    Rect textRect;
    bool answered = false;
    MbResult answer = MbResult::cancel;
    QEventLoop* loop = nullptr;
};

// Open boxes with the newest last; modalBox and answerMessageBox use the last one. Each entry is
// removed before its messageBox returns.
std::vector<OpenBox*> openBoxes;
// Answers are consumed from the front, one per box, and no window is shown for them.
std::deque<MbResult> script;
// When set, it takes precedence over the script.
MbResult (*answerer)(const ShownMessageBox& box) = nullptr;
// Every box asked for, in order, with the answer it got, whichever way it was answered.
std::vector<ShownMessageBox> shown;

struct ButtonSet {
    int count;
    // Results are in button order, from left to right.
    MbResult results[3];
};

ButtonSet buttonSet(MbButtons b) {
    switch (b) {
        case MbButtons::ok:
            return {1, {MbResult::ok}};
        case MbButtons::okCancel:
            return {2, {MbResult::ok, MbResult::cancel}};
        case MbButtons::yesNo:
            return {2, {MbResult::yes, MbResult::no}};
        case MbButtons::yesNoCancel:
            return {3, {MbResult::yes, MbResult::no, MbResult::cancel}};
        case MbButtons::retryCancel:
            return {2, {MbResult::retry, MbResult::cancel}};
    }
    // Fallback for a value outside the enum.
    return {1, {MbResult::ok}};
}

const char* label(MbResult r) {
    switch (r) {
        case MbResult::ok:
            return "OK";
        case MbResult::cancel:
            return "Cancel";
        case MbResult::yes:
            return "Yes";
        case MbResult::no:
            return "No";
        case MbResult::retry:
            return "Retry";
    }
    return "";
}

// The answer of a box closed without a button: the one that changes nothing.
MbResult closedAnswer(MbButtons b) {
    switch (b) {
        case MbButtons::ok:
            return MbResult::ok;
        case MbButtons::yesNo:
            return MbResult::no;
        default:
            return MbResult::cancel;
    }
}

OpenBox* boxOf(const PanelWindow* w) {
    for (OpenBox* b : openBoxes)
        if (b->window == w) return b;
    return nullptr;
}

// The first answer wins, so a later Msg::destroy after a button press keeps the button's answer.
// Quitting the loop returns control to messageBox.
void finish(OpenBox* b, MbResult answer) {
    if (b->answered) return;
    b->answered = true;
    b->answer = answer;
    if (b->loop) b->loop->quit();
}

void drawIcon(Painter& p, MbIcon icon, Rect r) {
    const Font glyph{22, 700};
    switch (icon) {
        case MbIcon::none:
            return;
        case MbIcon::information:
        case MbIcon::question:
            p.setPen(1, Rgb{0, 0, 96});
            p.ellipse(r, Rgb{16, 64, 200});
            p.text(icon == MbIcon::information ? "i" : "?", r, glyph, Rgb{255, 255, 255},
                   alignCenter | alignVCenter);
            return;
        case MbIcon::exclamation: {
            const Point tri[] = {{r.left + r.width() / 2, r.top + 1},
                                 {r.right - 1, r.bottom - 2},
                                 {r.left + 1, r.bottom - 2}};
            p.setPen(1, Rgb{0, 0, 0});
            p.fillPolygon(tri, 3, Rgb{255, 208, 0});
            p.text("!", {r.left, r.top + 8, r.right, r.bottom - 2}, Font{20, 700}, Rgb{0, 0, 0},
                   alignCenter | alignVCenter);
            return;
        }
        case MbIcon::stop: {
            p.setPen(1, Rgb{96, 0, 0});
            p.ellipse(r, Rgb{208, 16, 16});
            // A white cross of two anti-aliased bars.
            const int c = r.left + r.width() / 2, m = r.top + r.height() / 2, s = 8, d = 3;
            const Point down[] = {
                {c - s + d, m - s}, {c + s, m + s - d}, {c + s - d, m + s}, {c - s, m - s + d}};
            const Point up[] = {
                {c + s - d, m - s}, {c + s, m - s + d}, {c - s + d, m + s}, {c - s, m + s - d}};
            p.setPen(0, Rgb{255, 255, 255});
            p.fillPolygon(down, 4, Rgb{255, 255, 255});
            p.fillPolygon(up, 4, Rgb{255, 255, 255});
            return;
        }
    }
}

intptr_t boxProc(Window w, Msg msg, const MsgArg& arg) {
    // Windows that are not registered in openBoxes are left unhandled.
    OpenBox* b = boxOf(resolve(w));
    if (!b) return 0;
    switch (msg) {
        case Msg::paint:
            if (b->icon != MbIcon::none)
                drawIcon(*arg.painter, b->icon, rectXywh(kMargin, kMargin, kIcon, kIcon));
            arg.painter->text(b->text, b->textRect, kBoxFont, Rgb{0, 0, 0}, alignLeft | alignWrap);
            return 1;
        case Msg::command:
            // Ids outside the button range are consumed without an answer.
            if (arg.id >= kFirstButtonId && arg.id < kFirstButtonId + 5)
                finish(b, static_cast<MbResult>(arg.id - kFirstButtonId));
            return 1;
        case Msg::destroy:
            // A box destroyed some other way ends with its current answer, which is the closed one
            // unless a button was pressed, so the nested loop never waits on a window that is
            // gone.
            finish(b, b->answer);
            return 1;
        default:
            return 0;
    }
}

// The text is wrapped to at most maxText. The client width is the widest of the text row, the
// button row, the caption and 220, capped by kMaxBoxWidth less the frames. For yesNoCancel the
// buttons need 3*92 + 2*12 = 300 pixels, so 332 with margins.
PanelWindow* openBox(OpenBox& b, Window owner, const std::string& caption, MbButtons buttons) {
    const QFont font = qfont(kBoxFont);
    const QFontMetrics fm(font);
    const QString text = QString::fromStdString(b.text);
    const int textLeft = kMargin + (b.icon != MbIcon::none ? kIcon + kIconGap : 0);
    const int maxText =
        std::min(kMaxTextWidth, kMaxBoxWidth - 2 * kModalFrame - textLeft - kMargin);
    const QRect used =
        fm.boundingRect(QRect(0, 0, maxText, 2000), Qt::TextWordWrap | Qt::TextExpandTabs, text);
    const ButtonSet set = buttonSet(buttons);
    const int buttonsWidth = set.count * kButtonWidth + (set.count - 1) * kButtonGap;
    const int captionWidth =
        QFontMetrics(fittedFont(QString::fromStdString(caption), 10000, 13, 12, true, false))
            .horizontalAdvance(QString::fromStdString(caption)) +
        16;
    const int clientWidth = std::min(kMaxBoxWidth - 2 * kModalFrame,
                                     std::max({textLeft + used.width() + kMargin,
                                               buttonsWidth + 2 * kMargin, captionWidth, 220}));
    // The body is at least as tall as the icon, and the text is centred against it. For a 17-pixel
    // line and an icon, bodyHeight = 32 and textTop = 16 + 7 = 23.
    const int bodyHeight = std::max(used.height(), b.icon != MbIcon::none ? kIcon : 0);
    // Below the body: an 18-pixel gap, the buttons, and 14 pixels, so the client is bodyHeight +
    // 82.
    const int clientHeight = kMargin + bodyHeight + 18 + kButtonHeight + 14;
    const int textTop = kMargin + std::max(0, (bodyHeight - used.height()) / 2);
    b.textRect = rectXywh(textLeft, textTop, clientWidth - textLeft - kMargin, used.height() + 2);

    PanelWindow* w = newWindow(Role::messageBox, "MessageBox", boxProc, kBoxBackground, caption,
                               Rect{}, styleCaption, resolve(owner));
    const Insets in = frameInsets(w);
    const int width = clientWidth + in.left + in.right;
    const int height = clientHeight + in.top + in.bottom;
    // The box is centred on the panel; the vertical max keeps a tall box's caption from going
    // above the top.
    w->rect = rectXywh((kPanelWidth - width) / 2, std::max(0, (kPanelHeight - height) / 2), width,
                       height);
    // The button row is centred. For example, two buttons (196 wide) in a client 332 wide start at
    // x = 68.
    int x = (clientWidth - buttonsWidth) / 2;
    const int y = clientHeight - 14 - kButtonHeight;
    for (int i = 0; i < set.count; ++i) {
        makeControl(w, kFirstButtonId + static_cast<int>(set.results[i]), ControlKind::pushButton,
                    label(set.results[i]), rectXywh(x, y, kButtonWidth, kButtonHeight), true);
        x += kButtonWidth + kButtonGap;
    }
    b.window = w;
    setShown(w, true);
    return w;
}

}  // namespace

PanelWindow* modalBox() {
    // The newest box, or null when none is open.
    return openBoxes.empty() ? nullptr : openBoxes.back()->window;
}

void closeMessageBoxes() {
    // Each box ends with its current answer, and each waiting loop is told to quit.
    for (OpenBox* b : openBoxes)
        finish(b, b->answer);
}

void resetMessageBoxes() {
    // Boxes are ended before the list is cleared, so their loops still get the quit.
    closeMessageBoxes();
    openBoxes.clear();
    script.clear();
    answerer = nullptr;
    shown.clear();
}

}  // namespace panel

using namespace panel;

// An answer comes first from the answerer, then from the script, and only then from a box shown on
// screen.
MbResult messageBox(Window owner, const std::string& text, const std::string& caption,
                    MbButtons buttons, MbIcon icon) {
    // The box takes the input: a press under way ends here, without a click.
    if (QCoreApplication::instance() && isUiThread()) cancelPress();
    if (answerer) {
        // The answerer sees the record with ok as a placeholder answer, which its result replaces.
        shown.push_back({text, caption, buttons, icon, MbResult::ok});
        shown.back().answer = answerer(shown.back());
        return shown.back().answer;
    }
    if (!script.empty()) {
        const MbResult answer = script.front();
        script.pop_front();
        shown.push_back({text, caption, buttons, icon, answer});
        return answer;
    }
    const MbResult closed = closedAnswer(buttons);
    shown.push_back({text, caption, buttons, icon, closed});
    // An index is kept rather than a reference: nested boxes push to shown during the loop, and a
    // reset may clear it, hence the check before the final write.
    const size_t record = shown.size() - 1;
    // Once the program is ending nobody is asked any more.
    if (!QCoreApplication::instance() || !isUiThread() || quitRequested()) return closed;

    OpenBox box;
    box.text = text;
    box.icon = icon;
    box.answer = closed;
    QEventLoop loop;
    box.loop = &loop;
    // The box is registered before its window exists, so boxProc can find it from the first
    // message.
    openBoxes.push_back(&box);
    const Window boxWindow = handleOf(openBox(box, owner, caption, buttons));
    if (manualTimers() && !surfaceShown()) {
        // Headless with manual timers only posted work can answer the box: run it, and
        // close the box when none is left rather than wait for ever.
        while (!box.answered) {
            QCoreApplication::sendPostedEvents();
            drainPosted();
            // It keeps going while posted work or a paint is still pending, since either may yet
            // answer the box.
            if (box.answered || postedPending() || paintPending()) continue;
            std::fprintf(stderr, "panel: message box \"%s\" had no answer; closed\n",
                         caption.c_str());
            finish(&box, closed);
        }
    } else if (!box.answered) {
        // The value from enterNestedLoop is handed back to leaveNestedLoop.
        const bool held = enterNestedLoop();
        loop.exec();
        leaveNestedLoop(held);
    }
    // The box is removed by address, wherever it sits in the list.
    openBoxes.erase(std::remove(openBoxes.begin(), openBoxes.end(), &box), openBoxes.end());
    box.loop = nullptr;
    // The box is already out of openBoxes, so the destroy message finds no box and leaves the
    // answer alone.
    destroyWindow(boxWindow);
    if (record < shown.size()) shown[record].answer = box.answer;
    return box.answer;
}

void scriptMessageBoxAnswers(const std::vector<MbResult>& answers) {
    // Replaces any earlier script.
    script.assign(answers.begin(), answers.end());
}

void setMessageBoxAnswerer(MbResult (*answer)(const ShownMessageBox& box)) {
    // Passing null switches the answerer off.
    answerer = answer;
}

// A reference, so callers can read or clear the record.
std::vector<ShownMessageBox>& shownMessageBoxes() {
    return shown;
}

bool messageBoxOpen() {
    return !openBoxes.empty();
}

void answerMessageBox(MbResult answer) {
    // Answers the newest box, and does nothing when none is open.
    if (!openBoxes.empty()) finish(openBoxes.back(), answer);
}
