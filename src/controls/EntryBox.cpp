#include "controls/EntryBox.h"

#include "controls/KeyCodes.h"
#include "platform/Encoding.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {

constexpr int asciiBackspace = 8;
constexpr int asciiDelete = 127;

// The box's own paste action. Qt 6.4 gives the menu's actions no names, so it is found by its caption.
QAction *pasteActionOf(const QMenu &menu) {
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction *action : menu.actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return action;
    }
    return nullptr;
}

} // namespace

EntryBox::EntryBox(QWidget *parent) : QLineEdit(parent) {
    // A dropped text would bypass the filter and the typing limit.
    setAcceptDrops(false);
    connect(this, &QLineEdit::textEdited, this, [this] { ++m_edits; });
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
    default:
        break;
    }
    // With Ctrl a key is a shortcut (select all, copy, undo, ...) that the box itself handles.
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return 0;
    // Escape, like every other control character, is no text; it goes on to the window.
    const QString text = event.text();
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == asciiDelete)
        return 0;
    return text.at(0).unicode();
}

bool EntryBox::isPassingFocusChange(Qt::FocusReason reason) {
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

int EntryBox::roomLeft() const {
    return m_typingLimit - int(text().size() - selectedText().size());
}

QString EntryBox::typedPart(const QString &text) const {
    QString typed;
    for (const QChar c : text) {
        // Line breaks, tabs and the other control characters cannot be typed into a box.
        if (c.unicode() < 32 || c.unicode() == asciiDelete)
            continue;
        // A character the code page cannot hold is not the filter's to drop without a word: the box's
        // check refuses the text that holds it and names it.
        if (!platform::isAnsi(QString(c))) {
            typed += c;
            continue;
        }
        const int kept = m_keyFilter ? m_keyFilter(c.unicode()) : c.unicode();
        if (kept >= 32)
            typed += QChar(kept);
    }
    return typed;
}

QString EntryBox::withinLimit(const QString &typed, int replaced) const {
    // Cut short, a text could lose the very character the box's check would name.
    if (m_typingLimit <= 0 || !platform::isAnsi(typed))
        return typed;
    return typed.left(qMax(0, roomLeft() + replaced));
}

// The input replaces its range from the caret on, once the selection has gone.
int EntryBox::replacedBy(const QInputMethodEvent &event) const {
    const int remaining = int(text().size() - selectedText().size());
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    const int from = qBound(0, caret + event.replacementStart(), remaining);
    return qBound(from, caret + event.replacementStart() + event.replacementLength(), remaining) - from;
}

void EntryBox::pasteAsTyped(QClipboard::Mode mode) {
    if (isReadOnly())
        return;
    const QString typed = withinLimit(typedPart(QGuiApplication::clipboard()->text(mode)));
    if (!typed.isEmpty())
        insert(typed);
}

void EntryBox::reportIfEditedSince(int edits) {
    if (m_edits != edits)
        emit editedWithoutKey();
}

void EntryBox::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteAsTyped();
        event->accept();
        return;
    }
    // A key whose character the code page cannot hold goes on to the box's check, which refuses it and
    // names it; neither the filter nor the typing limit drops it without a word.
    if (!platform::isAnsi(event->text())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int keyAscii = keyAsciiOf(*event);
    if (keyAscii != 0 && m_keyFilter && m_keyFilter(keyAscii) == 0) {
        event->accept();
        return;
    }
    if (keyAscii == keyCodes::Enter) {
        // In a dialog Enter would press the default button.
        event->accept();
        return;
    }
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

// What an input method (or an assistive tool, which writes the same way) commits is typed text: it passes the
// same filter and limit as a key. Characters it replaces make room; so does the selection, which goes first.
void EntryBox::inputMethodEvent(QInputMethodEvent *event) {
    const int edits = m_edits;
    if (event->commitString().isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
    } else {
        QInputMethodEvent filtered(event->preeditString(), event->attributes());
        filtered.setCommitString(withinLimit(typedPart(event->commitString()), replacedBy(*event)),
                                 event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&filtered);
    }
    reportIfEditedSince(edits);
}

void EntryBox::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::MiddleButton || isReadOnly() ||
        !QGuiApplication::clipboard()->supportsSelection()) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    // The desktop's middle-click paste of the selected text, at the place the press put the caret.
    deselect();
    const int edits = m_edits;
    pasteAsTyped(QClipboard::Selection);
    reportIfEditedSince(edits);
    event->accept();
}

void EntryBox::mouseDoubleClickEvent(QMouseEvent *event) {
    // The box first selects the word under the pointer; the handler works on that selection.
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void EntryBox::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    if (!isPassingFocusChange(event->reason()))
        emit focusLost();
}

void EntryBox::contextMenuEvent(QContextMenuEvent *event) {
    // The menu is the box's child: should the box go while the menu is open, the menu goes with it. It has
    // no event loop of its own: opened at an event point of a run, it would hold the run still until closed.
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction *paste = pasteActionOf(*menu)) {
        paste->disconnect();
        connect(paste, &QAction::triggered, this, [this] { pasteAsTyped(); });
    }
    // An entry's edit is reported after the entry has done its work.
    const QList<QAction *> entries = menu->actions();
    for (QAction *entry : entries)
        connect(entry, &QAction::triggered, this, [this, edits = m_edits] { reportIfEditedSince(edits); });
    menu->popup(event->globalPos());
}
