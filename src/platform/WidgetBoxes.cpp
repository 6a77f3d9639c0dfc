#include "platform/WidgetBoxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <vector>

namespace platform {

namespace {

QMessageBox::Icon iconFor(int style) {
    switch (iconOf(style)) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct Button {
    QMessageBox::StandardButton standard;
    int result;
};

std::vector<Button> buttonsFor(int style) {
    switch (buttonsOf(style)) {
    case vbOKCancel:
        return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {
            {QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel:
        return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default:
        return {{QMessageBox::Ok, vbOK}};
    }
}

// A window that a box may belong to: it lives at least as long as any box over it. Another box goes when it
// is answered, a window that deletes itself once closed can go while the box waits; either would take the
// box with it, in the middle of the box's own event loop.
bool outlivesItsBoxes(const QWidget &window) {
    return !qobject_cast<const QMessageBox *>(&window) && !qobject_cast<const QInputDialog *>(&window) &&
           !window.testAttribute(Qt::WA_DeleteOnClose);
}

QWidget *mainWindow() {
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(window))
            return window;
    return nullptr;
}

// The window a box stands over and belongs to: the active window, or the nearest one under it that outlives
// its boxes, else the main window.
QWidget *ownerOfBox() {
    QWidget *window = QApplication::activeWindow();
    while (window && !outlivesItsBoxes(*window))
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window ? window : mainWindow();
}

// The window the keys came from gets them back once a box is answered. A desktop's window manager does that
// itself; where none runs (a kiosk session, a bare X server) the keys would otherwise reach no window at all
// until the user clicks one.
class KeyboardGoesBack {
public:
    KeyboardGoesBack() : m_from(QApplication::activeWindow()) {}

    void after(const QWidget &box) const {
        // A window manager has already handed it on when another window is active.
        const QWidget *active = QApplication::activeWindow();
        if (active && active != &box)
            return;
        QWidget *to = m_from && m_from->isVisible() ? m_from.data() : box.parentWidget();
        if (to && to->isVisible())
            to->window()->activateWindow();
    }

private:
    QPointer<QWidget> m_from;
};

// A box with the style's icon, buttons and default button.
void setUp(QMessageBox &box, int style) {
    const auto buttons = buttonsFor(style);
    for (const Button &button : buttons)
        box.addButton(button.standard);
    const size_t defaultIndex = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    if (defaultIndex < buttons.size())
        box.setDefaultButton(buttons[defaultIndex].standard);
    if (style & vbMsgBoxSetForeground) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.activateWindow();
    }
}

int resultOf(const QMessageBox &box, int style) {
    const auto clicked = box.standardButton(box.clickedButton());
    for (const Button &button : buttonsFor(style))
        if (button.standard == clicked)
            return button.result;
    return dismissResultOf(style);
}

// A box shown without an event loop of its own: the caller's loops keep running below it, and the answer
// comes from whichever of them handles the click.
void showLater(const QString &text, int style, const QString &title, Qt::WindowModality modality,
               BoxAnswer answered) {
    const KeyboardGoesBack keyboard;
    auto *box = new QMessageBox(iconFor(style), title, text, QMessageBox::NoButton, ownerOfBox());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(modality);
    setUp(*box, style);
    QObject::connect(box, &QMessageBox::finished, box, [box, keyboard] { keyboard.after(*box); });
    if (answered)
        QObject::connect(box, &QMessageBox::finished, box,
                         [box, style, answered = std::move(answered)] { answered(resultOf(*box, style)); });
    box->show();
    box->activateWindow();
}

} // namespace

int WidgetBoxes::msgBox(const QString &text, int style, const QString &title) {
    const KeyboardGoesBack keyboard;
    QMessageBox box(iconFor(style), title, text, QMessageBox::NoButton, ownerOfBox());
    setUp(box, style);
    box.exec();
    keyboard.after(box);
    return resultOf(box, style);
}

// Modal for the user as every other box.
void WidgetBoxes::msgBoxLater(const QString &text, int style, const QString &title, BoxAnswer answered) {
    showLater(text, style, title, Qt::ApplicationModal, std::move(answered));
}

void WidgetBoxes::msgBoxAside(const QString &text, int style, const QString &title, BoxAnswer answered) {
    showLater(text, style, title, Qt::NonModal, std::move(answered));
}

QString WidgetBoxes::inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                              InputEcho echo) {
    const KeyboardGoesBack keyboard;
    QInputDialog box(ownerOfBox());
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextEchoMode(echo == InputEcho::Masked ? QLineEdit::Password : QLineEdit::Normal);
    box.setTextValue(defaultText);
    const bool accepted = box.exec() == QDialog::Accepted;
    keyboard.after(box);
    return accepted ? box.textValue() : QString();
}

} // namespace platform
