/*
 * Gives each line box the program makes an accessibility interface of its own, through a factory
 * that Qt asks for every object. Reads go straight to the box: a masked box gives only stars for
 * its value and nothing of its words or characters. Every kind of write (insert, delete, replace,
 * set value) meets in edit, which sends an input-method event into the box. Which interfaces a
 * tool gets, and whether the state says editable, follow the box's read-only flag at the moment it
 * is asked.
 */
#include "controls/LineBoxAccessible.h"

#include "controls/CodePageBoxes.h"
#include "controls/ModalStack.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLineEdit>

namespace controls {

namespace {

class LineBoxAccessible final : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
public:
    // The role stays editable text for read-only boxes too; their state tells them apart.
    explicit LineBoxAccessible(QLineEdit &box) : QAccessibleWidget(&box, QAccessible::EditableText) {}

    // A box the user only reads offers a tool no way to write into it.
    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        // Checked on every cast, so a box made read-only later stops offering the editable
        // interface at the next query.
        if (type == QAccessible::EditableTextInterface && !box().isReadOnly())
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !box().isReadOnly();
        state.readOnly = box().isReadOnly();
        state.passwordEdit = masked();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        QString text;
        // A value of "abc" under password echo reads as "***"; a NoEcho box gives no value of its
        // own and falls back to the base class.
        if (kind == QAccessible::Value && box().echoMode() != QLineEdit::NoEcho)
            text = masked() ? QString(box().text().size(), QLatin1Char('*')) : box().text();
        if (text.isEmpty())
            text = QAccessibleWidget::text(kind);
        if (text.isEmpty() && kind == QAccessible::Description)
            text = box().placeholderText();
        return text;
    }

    void setText(QAccessible::Text kind, const QString &text) override {
        // Setting the value replaces the whole text through edit, so it meets the same read-only
        // and reachability checks as an inserted text.
        if (kind == QAccessible::Value)
            replaceText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    // What a screen reader reads: nothing of a masked text but its length.
    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset || box().echoMode() != QLineEdit::Normal)
            return {};
        return box().text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box().text().size()); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override {
        return unlessMasked(startOffset, endOffset, [&] {
            return QAccessibleTextInterface::textBeforeOffset(atCaretIfAsked(offset), boundary, startOffset,
                                                              endOffset);
        });
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override {
        return unlessMasked(startOffset, endOffset, [&] {
            return QAccessibleTextInterface::textAfterOffset(atCaretIfAsked(offset), boundary, startOffset,
                                                             endOffset);
        });
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override {
        return unlessMasked(startOffset, endOffset, [&] {
            return QAccessibleTextInterface::textAtOffset(atCaretIfAsked(offset), boundary, startOffset,
                                                          endOffset);
        });
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override {
        *startOffset = *endOffset = 0;
        // The box has at most one selection, so only index 0 answers; any other index reports the
        // empty range 0..0.
        if (selectionIndex != 0 || !box().hasSelectedText())
            return;
        *startOffset = box().selectionStart();
        *endOffset = box().selectionEnd();
    }
    int selectionCount() const override { return box().hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            box().deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        // Offsets become the box's start-and-length form: 3..7 selects four characters from 3.
        if (selectionIndex == 0)
            box().setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return box().cursorPosition(); }
    void setCursorPosition(int position) override { box().setCursorPosition(position); }
    void scrollToSubstring(int startIndex, int endIndex) override {
        // The box scrolls to keep its caret in view, so putting the caret at the end and then at
        // the start brings the range into view with its start shown.
        box().setCursorPosition(endIndex);
        box().setCursorPosition(startIndex);
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

    // The box draws its text from the caret's place on: a character lies as far from the caret as the text
    // between them is wide.
    QRect characterRect(int offset) const override {
        const QString character = text(offset, offset + 1);
        if (character.isEmpty())
            return {};
        const QFontMetrics metrics(box().font());
        const QString shown = box().text();
        // The caret's rectangle stands centred on it.
        const QRect caret = box().inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // With the caret's centre at x 40, the caret at 5 and offset 2, x is 40 plus the width of
        // two characters minus that of five, so the character sits left of the caret by the width
        // of characters 2 to 4.
        const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                      metrics.horizontalAdvance(shown.left(box().cursorPosition()));
        const QRect place(x, caret.y(), metrics.horizontalAdvance(character), caret.height());
        // The rectangle is worked out in the box's coordinates and handed back in screen
        // coordinates.
        return {box().mapToGlobal(place.topLeft()), place.size()};
    }
    int offsetAtPoint(const QPoint &point) const override {
        return box().cursorPositionAt(box().mapFromGlobal(point));
    }

    void deleteText(int startOffset, int endOffset) override { edit(startOffset, endOffset, {}); }
    void insertText(int offset, const QString &text) override { edit(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override {
        edit(startOffset, endOffset, text);
    }

    using QAccessibleWidget::text;

private:
    QLineEdit &box() const { return *static_cast<QLineEdit *>(widget()); }
    bool masked() const { return box().echoMode() != QLineEdit::Normal; }
    // A masked text has no words, lines or characters to read.
    template <class Reading> QString unlessMasked(int *startOffset, int *endOffset, Reading reading) const {
        if (!masked())
            return reading();
        *startOffset = *endOffset = -1;
        return {};
    }
    // -2 stands for the caret.
    int atCaretIfAsked(int offset) const { return offset == -2 ? cursorPosition() : offset; }

    // The range's characters give way to the text as an input method's text replaces them: the box's own
    // input takes it, or refuses it, as it takes what the user types.
    void edit(int startOffset, int endOffset, const QString &text) {
        QLineEdit &line = box();
        // A held box, and one a modal window covers, takes nothing from a tool.
        if (!runs::reachable(line) || line.isReadOnly())
            return;
        // Offsets are clamped to the text, and the end is kept at or after the start: with ten
        // characters, -3..99 becomes 0..10.
        const int length = characterCount();
        const int start = qBound(0, startOffset, length);
        const int end = qBound(start, endOffset, length);
        // The commit string's replacement is counted from the caret, so the caret must stand on
        // the range's start before the event is sent.
        line.setCursorPosition(start);
        QInputMethodEvent input;
        input.setCommitString(text, 0, end - start);
        QCoreApplication::sendEvent(&line, &input);
    }
};

QAccessibleInterface *lineBoxFactory(const QString &, QObject *object) {
    auto *box = qobject_cast<QLineEdit *>(object);
    // Returning null leaves a file dialog's boxes, and any object that is not a QLineEdit, to the
    // interfaces the toolkit gives them otherwise.
    if (!box || inFileDialog(*box))
        return nullptr;
    return new LineBoxAccessible(*box);
}

} // namespace

void installLineBoxAccessibility() {
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(lineBoxFactory);
}

} // namespace controls
