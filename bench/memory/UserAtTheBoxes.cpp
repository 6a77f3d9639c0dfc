/*
 * Every 20 ms the visible top-level windows are scanned, and each message box or file dialog not
 * seen before is handed to `lookedAt` and then answered. The answer is a queued click, so it runs
 * from the event loop after the scan returns. m_answered keeps guarded pointers to the windows
 * already handled. Planned answers are used up in order, one per box.
 */
#include "UserAtTheBoxes.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int lookEveryMs = 20;

// The click is queued, so it happens only after the current scan has finished.
void pressLater(QAbstractButton *button) {
    // Null when the box has none of the wanted buttons, or has no buttons at all; then nothing is
    // pressed.
    if (button)
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}

} // namespace

UserAtTheBoxes::UserAtTheBoxes(QString projectFile, std::function<void()> lookedAt)
    : m_projectFile(std::move(projectFile)), m_lookedAt(std::move(lookedAt)) {
    connect(&m_look, &QTimer::timeout, this, &UserAtTheBoxes::lookAtTheScreen);
    m_look.start(lookEveryMs);
}

void UserAtTheBoxes::lookAtTheScreen() {
    // Destroyed windows leave null pointers behind, and dropping them keeps the list to live
    // windows.
    std::erase_if(m_answered, [](const QPointer<QWidget> &window) { return window.isNull(); });
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (auto *box = qobject_cast<QMessageBox *>(window); box && firstLookAt(*box))
            answer(*box);
        else if (auto *dialog = qobject_cast<QFileDialog *>(window); dialog && firstLookAt(*dialog))
            answer(*dialog);
    }
}

bool UserAtTheBoxes::firstLookAt(QWidget &window) {
    const bool seen =
        std::any_of(m_answered.cbegin(), m_answered.cend(),
                    [&window](const QPointer<QWidget> &answered) { return answered == &window; });
    if (seen)
        return false;
    // The window is recorded before the callback, so if the callback runs the event loop, a timer
    // scan meanwhile finds it already seen.
    m_answered.emplace_back(&window);
    const QPointer<QWidget> looked(&window);
    m_lookedAt();
    // The callback may close and delete the window; a deleted window is not answered.
    return !looked.isNull();
}

void UserAtTheBoxes::answer(QMessageBox &box) {
    if (box.icon() == QMessageBox::Critical)
        std::fprintf(stderr, "box: %s\n", qPrintable(box.text().simplified()));
    QAbstractButton *button = nullptr;
    // A planned answer is used up even when this box lacks that button. For example, Cancel
    // planned for a Yes/No box falls back to Yes.
    if (!m_planned.empty()) {
        button = box.button(m_planned.front());
        m_planned.pop_front();
    }
    for (QMessageBox::StandardButton usual : {QMessageBox::Yes, QMessageBox::Ok})
        if (!button)
            button = box.button(usual);
    // With no Yes or OK, the first button is pressed; value(0) gives null for a box without
    // buttons.
    pressLater(button ? button : box.buttons().value(0));
}

void UserAtTheBoxes::answer(QFileDialog &dialog) {
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    // Without these children the name cannot be typed, so the dialog is rejected rather than left
    // open.
    if (!name || !buttons) {
        std::fprintf(stderr, "file dialog without its name box or buttons\n");
        dialog.reject();
        return;
    }
    name->setText(m_projectFile);
    pressLater(buttons->button(dialog.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                              : QDialogButtonBox::Open));
}
