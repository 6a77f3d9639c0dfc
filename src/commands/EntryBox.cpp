/*
 * Each key press goes through keyAsciiOf, which maps it to a character code. It then passes the
 * key filter, the Enter swallow, the limited paste and the typing limit before the line edit sees
 * it. Paste by key and paste from the context menu both use pasteWithinLimit. Release,
 * double-click and focus-out events reach the line edit first and are then reported as signals.
 */
#include "commands/EntryBox.h"

#include "controls/KeyCodes.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <memory>

namespace {

constexpr int asciiBackspace = 8;
constexpr int asciiEscape = 27;
constexpr int asciiDelete = 127;

} // namespace

EntryBox::EntryBox(QWidget *parent) : QLineEdit(parent) {
    // A dropped text would bypass the typing limit.
    setAcceptDrops(false);
}

void EntryBox::setTextUnlessSame(const QString &text) {
    if (text != this->text())
        setText(text);
}

int EntryBox::keyAsciiOf(const QKeyEvent &event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return keyCodes::Enter;
    case Qt::Key_Backspace:
        return asciiBackspace;
    case Qt::Key_Escape:
        return asciiEscape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0;
    default:
        break;
    }
    if (event.modifiers().testFlag(Qt::ControlModifier) && event.key() >= Qt::Key_A &&
        event.key() <= Qt::Key_Z)
        return event.key() - Qt::Key_A + 1;
    const QString text = event.text();
    // Other control characters and DEL type nothing.
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == asciiDelete)
        return 0;
    return text.at(0).unicode();
}

int EntryBox::roomLeft() const {
    // Selected text will be replaced, so it counts as room; e.g. limit 10, text 8 and selection 3
    // leave 5.
    return m_typingLimit - int(text().size() - selectedText().size());
}

void EntryBox::pasteWithinLimit() {
    if (isReadOnly())
        return;
    QString pasted = QGuiApplication::clipboard()->text();
    // Negative room, for a text that code set beyond the limit, pastes nothing.
    if (m_typingLimit > 0)
        pasted.truncate(qMax(0, roomLeft()));
    insert(pasted);
}

void EntryBox::keyPressEvent(QKeyEvent *event) {
    const int keyAscii = keyAsciiOf(*event);
    // The filter sees only keys that type a character; a 0 from it swallows the key.
    if (keyAscii != 0 && m_keyFilter && m_keyFilter(keyAscii) == 0) {
        event->accept();
        return;
    }
    if (keyAscii == keyCodes::Enter) {
        // In a dialog Enter would press the default button.
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteWithinLimit();
        event->accept();
        return;
    }
    // Only printable characters stop at the limit, so Backspace and Ctrl shortcuts still work in a
    // full box.
    if (keyAscii >= 32 && m_typingLimit > 0 && roomLeft() <= 0) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EntryBox::keyReleaseEvent(QKeyEvent *event) {
    QLineEdit::keyReleaseEvent(event);
    if (event->isAutoRepeat())
        return;
    emit keyReleased(keyCodes::fromQtKey(event->key(), event->modifiers()),
                     keyCodes::shiftMask(event->modifiers()));
}

void EntryBox::mouseDoubleClickEvent(QMouseEvent *event) {
    // The box first selects the word under the pointer; the handler works on that selection.
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void EntryBox::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    emit focusLost();
}

void EntryBox::contextMenuEvent(QContextMenuEvent *event) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (auto *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        // The standard paste action is rewired so the menu keeps to the limit too.
        paste->disconnect();
        connect(paste, &QAction::triggered, this, &EntryBox::pasteWithinLimit);
    }
    menu->exec(event->globalPos());
}
