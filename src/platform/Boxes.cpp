#include "platform/Boxes.h"

#include "platform/Events.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

namespace platform {

int firstButtonOf(int style) {
    switch (buttonsOf(style)) {
    case vbAbortRetryIgnore:
        return vbAbort;
    case vbYesNoCancel:
    case vbYesNo:
        return vbYes;
    case vbRetryCancel:
        return vbRetry;
    default:
        return vbOK;
    }
}

namespace {

class ConsoleBoxes final : public BoxHandler {
public:
    int msgBox(const QString &text, int style, const QString &title) override {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(text));
        return firstButtonOf(style);
    }
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                     InputEcho) override {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(prompt));
        return defaultText;
    }
};

ConsoleBoxes consoleBoxes;
BoxHandler *currentHandler = &consoleBoxes;

std::vector<const WaitingBox *> waitingBoxes;
std::function<void(bool)> boxWaitWatcher;

// The modal window on top; none without a window system's application (the core's own tests).
QWindow *modalWindowOnTop() {
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::modalWindow()
                                                                         : nullptr;
}

// A box shows its window over the code that runs at depth (of event serving): one asked for there or
// beneath. What the box's own controls ask runs in its own event loop, deeper: a message about what was
// typed into it belongs to it and comes at once.
bool boxShowsOver(int depth) {
    return std::any_of(waitingBoxes.begin(), waitingBoxes.end(), [depth](const WaitingBox *box) {
        return box->showsItsWindow() && box->askedAt() >= depth;
    });
}

// A box that does not hold its caller can be shown from anywhere: it waits for every box that shows.
bool anyBoxShows() {
    return boxShowsOver(std::numeric_limits<int>::min());
}

// A box that does not hold its caller, asked for while another box shows: it comes once that one is answered.
struct LaterBox {
    QString text;
    int style;
    QString title;
    BoxAnswer answered;
};
std::deque<LaterBox> laterBoxes;

void showLaterBox(LaterBox box);

// The boxes that waited for the shown one come, one after the other, each once the one before is answered.
void showNextLaterBox() {
    if (laterBoxes.empty() || anyBoxShows())
        return;
    LaterBox next = std::move(laterBoxes.front());
    laterBoxes.pop_front();
    showLaterBox(std::move(next));
}

} // namespace

int dismissResultOf(int style) {
    switch (buttonsOf(style)) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel:
        return vbCancel;
    default:
        return firstButtonOf(style);
    }
}

void BoxHandler::msgBoxLater(const QString &text, int style, const QString &title, BoxAnswer answered) {
    const int result = msgBox(text, style, title);
    if (!answered)
        return;
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application, [answered = std::move(answered), result] { answered(result); },
            Qt::QueuedConnection);
    else
        answered(result);
}

void BoxHandler::msgBoxAside(const QString &text, int style, const QString &title, BoxAnswer answered) {
    msgBoxLater(text, style, title, std::move(answered));
}

void setBoxHandler(BoxHandler *handler) {
    currentHandler = handler ? handler : &consoleBoxes;
}

// One operation at a time, at one gate: the watcher (the gate) learns when the first box begins to wait and
// when the last one has its answer.
WaitingBox::WaitingBox() : m_askedOver(modalWindowOnTop()), m_askedAt(EventNesting()) {
    waitingBoxes.push_back(this);
    if (waitingBoxes.size() == 1 && boxWaitWatcher)
        boxWaitWatcher(true);
}

WaitingBox::~WaitingBox() {
    std::erase(waitingBoxes, this);
    if (waitingBoxes.empty() && boxWaitWatcher)
        boxWaitWatcher(false);
    if (!laterBoxes.empty() && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), showNextLaterBox, Qt::QueuedConnection);
}

bool WaitingBox::showsItsWindow() const {
    return modalWindowOnTop() != m_askedOver.data();
}

bool boxWaits() {
    return !waitingBoxes.empty();
}

bool boxWaitsWithoutWindow() {
    return std::any_of(waitingBoxes.begin(), waitingBoxes.end(),
                       [](const WaitingBox *box) { return !box->showsItsWindow(); });
}

void awaitShownBoxes() {
    const int depth = EventNesting();
    if (boxShowsOver(depth))
        (void)WaitUntil([depth] { return !boxShowsOver(depth); }, 0);
}

void setBoxWaitWatcher(std::function<void(bool waiting)> watcher) {
    boxWaitWatcher = std::move(watcher);
}

int MsgBox(const QString &text, int style, const QString &title) {
    awaitShownBoxes();
    const WaitingBox waiting;
    return currentHandler->msgBox(text, style, title);
}

namespace {

// It keeps the windows from the user until it is answered, whether or not anything waits for the answer.
void showLaterBox(LaterBox box) {
    auto waiting = std::make_shared<WaitingBox>();
    currentHandler->msgBoxLater(
        box.text, box.style, box.title,
        [waiting = std::move(waiting), answered = std::move(box.answered)](int result) mutable {
            // What stood behind the box is free again before the answer acts.
            waiting.reset();
            if (answered)
                answered(result);
        });
}

} // namespace

void MsgBoxLater(const QString &text, int style, const QString &title, BoxAnswer answered) {
    LaterBox box{text, style, title, std::move(answered)};
    if (anyBoxShows() || !laterBoxes.empty())
        laterBoxes.push_back(std::move(box));
    else
        showLaterBox(std::move(box));
}

void MsgBoxAside(const QString &text, int style, const QString &title, BoxAnswer answered) {
    currentHandler->msgBoxAside(text, style, title, std::move(answered));
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText, InputEcho echo) {
    awaitShownBoxes();
    const WaitingBox waiting;
    return currentHandler->inputBox(prompt, title, defaultText, echo);
}

} // namespace platform
