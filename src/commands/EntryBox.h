#pragma once

#include <QLineEdit>

#include <functional>

// A text box that behaves as the editor's entry boxes do: every typed character passes a filter first,
// the typing limit holds for what the user enters but not for text that code puts in, Enter never reaches
// the dialog's buttons, and key releases, double-clicks and focus loss are reported.
class EntryBox : public QLineEdit {
    Q_OBJECT

public:
    // Gets the typed character (13 Enter, 8 Backspace, 1 to 26 for Ctrl with a letter) and returns 0 to
    // drop it, anything else to let it through.
    using KeyFilter = std::function<int(int keyAscii)>;

    explicit EntryBox(QWidget *parent = nullptr);

    void setKeyFilter(KeyFilter filter) { m_keyFilter = std::move(filter); }
    // The most characters the user can type or paste; 0 for no limit.
    void setTypingLimit(int limit) { m_typingLimit = limit; }
    [[nodiscard]] int typingLimit() const { return m_typingLimit; }

    // Sets the text as code does. The text the box already holds changes nothing: caret and selection
    // stay where they are and no change is reported.
    void setTextUnlessSame(const QString &text);

    // The character a key press types, 0 when it types none (arrows, Delete, Tab, function keys).
    [[nodiscard]] static int keyAsciiOf(const QKeyEvent &event);

signals:
    void keyReleased(int keyCode, int shift);
    void doubleClicked();
    void focusLost();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    [[nodiscard]] int roomLeft() const;
    void pasteWithinLimit();

    KeyFilter m_keyFilter;
    int m_typingLimit = 0;
};
