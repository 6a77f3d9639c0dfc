#pragma once

#include <QClipboard>
#include <QLineEdit>

#include <functional>

// A text box that behaves as the editor's entry boxes do: every typed or pasted character passes a filter
// first (but one the code page cannot hold, which the box's check refuses by name), the typing limit holds
// for what the user enters but not for text that code puts in, Enter never reaches the dialog's buttons, and
// key releases, edits without a key, double-clicks and focus loss are reported.
class EntryBox : public QLineEdit {
    Q_OBJECT

public:
    // Gets the typed character (13 Enter, 8 Backspace), one the code page holds, and returns 0 to drop it,
    // anything else to let it through. Keys that type no character never reach it: the editing shortcuts work
    // in every box, and Escape goes on to the window.
    using KeyFilter = std::function<int(int keyAscii)>;

    explicit EntryBox(QWidget *parent = nullptr);

    void setKeyFilter(KeyFilter filter) { m_keyFilter = std::move(filter); }
    // The most characters the user can type or paste; 0 for no limit.
    void setTypingLimit(int limit) { m_typingLimit = limit; }
    [[nodiscard]] int typingLimit() const { return m_typingLimit; }

    // Sets the text as code does. The text the box already holds changes nothing: caret and selection
    // stay where they are and no change is reported.
    void setTextUnlessSame(const QString &text);

    // Inserts the clipboard's text at the caret as if it were typed: the filter drops what it would drop
    // from the keyboard, control characters stay out, and the typing limit holds. The paste keys, the
    // box's menu and the middle mouse button all paste this way.
    void pasteAsTyped(QClipboard::Mode mode = QClipboard::Clipboard);

    // The character a key press types, 0 when it types none (arrows, Delete, Tab, Escape, function keys,
    // shortcuts with Ctrl).
    [[nodiscard]] static int keyAsciiOf(const QKeyEvent &event);

    // True when a focus change for this reason hands the focus back to the box afterwards: a pop-up menu
    // (the box's own, for a paste) or another window takes it only for a while.
    [[nodiscard]] static bool isPassingFocusChange(Qt::FocusReason reason);

signals:
    void keyReleased(int keyCode, int shift);
    // The user changed the text without a key of the box: through its menu, a middle-click paste, an input
    // method or an assistive tool. No key release follows such an edit.
    void editedWithoutKey();
    void doubleClicked();
    // The focus went on to another control of the window.
    void focusLost();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    [[nodiscard]] int roomLeft() const;
    [[nodiscard]] QString typedPart(const QString &text) const;
    // The typed text as far as the typing limit leaves room for it, replaced characters of the text counted
    // as room.
    [[nodiscard]] QString withinLimit(const QString &typed, int replaced = 0) const;
    [[nodiscard]] int replacedBy(const QInputMethodEvent &event) const;
    void reportIfEditedSince(int edits);

    KeyFilter m_keyFilter;
    int m_typingLimit = 0;
    // Counts the user's edits, so that an action can tell whether it edited the text.
    int m_edits = 0;
};
