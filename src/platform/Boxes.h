#pragma once

#include <QPointer>
#include <QString>
#include <QWindow>

#include <functional>

// Message and input boxes. The running program shows real boxes (WidgetBoxes); tests install a scripted
// responder (ScriptedBoxes) and read back exactly what would have been shown.
namespace platform {

// Style bits and results of a message box, with the values the program's texts and callers use.
enum BoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbApplicationModal = 0,
    vbSystemModal = 4096,
    vbMsgBoxSetForeground = 0x10000,
};

enum BoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Whether an input box shows what is typed, or stands a mark for each character (codes, passwords).
enum class InputEcho { Shown, Masked };

constexpr int buttonsOf(int style) {
    return style & 0x7;
}
constexpr int iconOf(int style) {
    return style & 0x70;
}

int firstButtonOf(int style);
// The result a box gives when it is closed without a choice: Cancel where it has one, else its first button.
int dismissResultOf(int style);

inline const QString programTitle = QStringLiteral("Tolvex");

using BoxAnswer = std::function<void(int result)>;

class BoxHandler {
public:
    virtual ~BoxHandler() = default;
    virtual int msgBox(const QString &text, int style, const QString &title) = 0;
    // Shows the box and returns at once; answered gets the result from a later pass of event processing.
    // By default the box is answered as msgBox answers it, and the result is handed over later.
    virtual void msgBoxLater(const QString &text, int style, const QString &title, BoxAnswer answered);
    // As msgBoxLater, for a box that keeps no window from the user. By default as msgBoxLater.
    virtual void msgBoxAside(const QString &text, int style, const QString &title, BoxAnswer answered);
    // An empty text when the user cancels, as the program's callers expect.
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                             InputEcho echo) = 0;
};

// The handler is not owned; nullptr restores the fallback, which writes the box to stderr and
// answers with the box's first button.
void setBoxHandler(BoxHandler *handler);

int MsgBox(const QString &text, int style = vbOKOnly, const QString &title = programTitle);
// A box that does not hold up its caller: whatever runs goes on while the box is open, but nothing behind it
// acts until it is answered. Without answered, nothing else waits for the box's answer.
void MsgBoxLater(const QString &text, int style, const QString &title = programTitle,
                 BoxAnswer answered = {});
// A box that only informs: it holds up nothing and keeps no window from the user, so that a run's Stop and
// a window's close box stay at hand while it shows. answered, when given, learns of its closing.
void MsgBoxAside(const QString &text, int style, const QString &title = programTitle,
                 BoxAnswer answered = {});
QString InputBox(const QString &prompt, const QString &title = programTitle, const QString &defaultText = {},
                 InputEcho echo = InputEcho::Shown);

// A box waiting for its answer: a message or input box (MsgBox, InputBox, and MsgBoxLater until it is
// answered) or a file dialog holds one for as long as it waits. Nothing that stands behind a waiting box may
// act, whatever way the input comes; the gate of runs watches them for that. One box at a time: a box asked
// for while another one shows comes once that one is answered.
class WaitingBox {
public:
    WaitingBox();
    ~WaitingBox();
    WaitingBox(const WaitingBox &) = delete;
    WaitingBox &operator=(const WaitingBox &) = delete;

    // Whether the box shows a window of its own now: the modal window on top is no longer the one it was
    // asked over. A box that a script answers has none.
    [[nodiscard]] bool showsItsWindow() const;
    // The depth of event serving the box was asked for at (platform::EventNesting).
    [[nodiscard]] int askedAt() const { return m_askedAt; }

private:
    QPointer<QWindow> m_askedOver;
    int m_askedAt;
};

[[nodiscard]] bool boxWaits();
// A box waits without a window of its own (one a script answers): it stands over every window there is.
[[nodiscard]] bool boxWaitsWithoutWindow();
// Returns once no box shows its window over the caller any more: what a box asked for meanwhile would stand
// over it. What a box's own controls ask for (a message about what was typed into it) does not wait for it.
// Input that comes meanwhile is taken (the user answers that box).
void awaitShownBoxes();
// Learns when the first box begins to wait (true) and when the last one has its answer (false); nullptr
// removes it. Not owned.
void setBoxWaitWatcher(std::function<void(bool waiting)> watcher);

} // namespace platform
