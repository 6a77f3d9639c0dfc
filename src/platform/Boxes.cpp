#include "platform/Boxes.h"

#include <QCoreApplication>

#include <cstdio>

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

int MsgBox(const QString &text, int style, const QString &title) {
    return currentHandler->msgBox(text, style, title);
}

void MsgBoxLater(const QString &text, int style, const QString &title, BoxAnswer answered) {
    currentHandler->msgBoxLater(text, style, title, std::move(answered));
}

void MsgBoxAside(const QString &text, int style, const QString &title, BoxAnswer answered) {
    currentHandler->msgBoxAside(text, style, title, std::move(answered));
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText, InputEcho echo) {
    return currentHandler->inputBox(prompt, title, defaultText, echo);
}

} // namespace platform
