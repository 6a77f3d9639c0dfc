#include "platform/Boxes.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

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

int boxesWaiting = 0;
std::function<void(bool)> boxWaitWatcher;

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

// One operation at a time, at one gate: the watcher (the gate) holds what stands behind the first box that
// waits, and gives it back when the last one has its answer.
WaitingBox::WaitingBox() {
    if (boxesWaiting++ == 0 && boxWaitWatcher)
        boxWaitWatcher(true);
}

WaitingBox::~WaitingBox() {
    if (--boxesWaiting == 0 && boxWaitWatcher)
        boxWaitWatcher(false);
}

bool boxWaits() {
    return boxesWaiting > 0;
}

void setBoxWaitWatcher(std::function<void(bool waiting)> watcher) {
    boxWaitWatcher = std::move(watcher);
}

int MsgBox(const QString &text, int style, const QString &title) {
    const WaitingBox waiting;
    return currentHandler->msgBox(text, style, title);
}

// It keeps the windows from the user until it is answered, whether or not anything waits for the answer.
void MsgBoxLater(const QString &text, int style, const QString &title, BoxAnswer answered) {
    auto waiting = std::make_shared<WaitingBox>();
    currentHandler->msgBoxLater(
        text, style, title, [waiting = std::move(waiting), answered = std::move(answered)](int result) mutable {
            // What stood behind the box is free again before the answer acts.
            waiting.reset();
            if (answered)
                answered(result);
        });
}

void MsgBoxAside(const QString &text, int style, const QString &title, BoxAnswer answered) {
    currentHandler->msgBoxAside(text, style, title, std::move(answered));
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText, InputEcho echo) {
    const WaitingBox waiting;
    return currentHandler->inputBox(prompt, title, defaultText, echo);
}

} // namespace platform
