#include "controls/CodePageBoxes.h"

#include "controls/CodePageValidator.h"
#include "controls/EveryWidget.h"
#include "controls/ScopedFlag.h"
#include "controls/TextChange.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <utility>

namespace controls {

namespace {

const QString GuardName = QStringLiteral("codePageGuard");

// The check of one box, a child of the box. It keeps the box's last text that it may hold and tells of
// refused characters once the box has its text back, never from inside the box's own change.
class BoxGuard : public QObject {
public:
    explicit BoxGuard(QWidget &box) : QObject(&box), m_box(box) { setObjectName(GuardName); }

    // The program shows the box's texts itself while this is set: they stay as given.
    bool showingProgramText = false;

    // The characters an edit brought in that the box did not take.
    void refused(const QStringList &characters) {
        if (showingProgramText)
            return;
        const bool first = m_refused.isEmpty();
        for (const QString &character : characters)
            if (!m_refused.contains(character))
                m_refused << character;
        if (first)
            QMetaObject::invokeMethod(this, &BoxGuard::tell, Qt::QueuedConnection);
    }

protected:
    [[nodiscard]] virtual QString boxText() const = 0;
    // Gives the box the kept text again in place of the one it holds.
    virtual void putBack(const QString &held) = 0;

    // Called on every change of the box's text: keeps what may stay, puts back what may not.
    void takeOrPutBack() {
        const QString text = boxText();
        if (m_puttingBack || text == m_kept)
            return;
        const QStringList notHeld = platform::notAnsi(text);
        if (notHeld.isEmpty() || showingProgramText) {
            m_kept = text;
            return;
        }
        {
            const ScopedFlag puttingBack(m_puttingBack);
            putBack(text);
        }
        refused(notHeld);
    }

    void keep(const QString &text) { m_kept = text; }
    [[nodiscard]] const QString &kept() const { return m_kept; }

private:
    // Only characters the box did not take are told of: a text the program showed may hold others, which
    // the box looks at again now and then. A disabled box takes no input and refuses without a word.
    void tell() {
        QStringList characters = std::exchange(m_refused, {});
        const QString text = boxText();
        characters.removeIf([&text](const QString &character) { return text.contains(character); });
        if (characters.isEmpty() || !m_box.isEnabled())
            return;
        const int textId = characters.size() == 1 ? msg::CharacterNotHeld : msg::CharactersNotHeld;
        platform::MsgBox(modLanguage::LanguageText[textId].arg(platform::namedCharacters(characters)),
                         platform::vbExclamation | platform::vbMsgBoxSetForeground);
    }

    QWidget &m_box;
    QString m_kept;
    QStringList m_refused;
    bool m_puttingBack = false;
};

// A line box refuses an input before it changes the text; a text set on it, by an accessibility tool among
// others, bypasses its validator and is put back.
class LineBoxGuard final : public BoxGuard {
public:
    explicit LineBoxGuard(QLineEdit &box) : BoxGuard(box), m_box(box) {
        keep(box.text());
        box.setValidator(new CodePageValidator(
            &box, [this](const QStringList &characters) { refused(characters); }, box.validator()));
        connect(&box, &QLineEdit::textChanged, this, &LineBoxGuard::takeOrPutBack);
    }

private:
    [[nodiscard]] QString boxText() const override { return m_box.text(); }
    void putBack(const QString &) override { m_box.setText(kept()); }

    QLineEdit &m_box;
};

// A multi-line box has no validator: whatever brought the characters in, only the part of its text that
// the change brought is put back, so the caret stays where the change was and an undo undoes both.
template <class Box> class MultiLineBoxGuard final : public BoxGuard {
public:
    explicit MultiLineBoxGuard(Box &box) : BoxGuard(box), m_box(box) {
        keep(box.toPlainText());
        connect(box.document(), &QTextDocument::contentsChanged, this, &MultiLineBoxGuard::takeOrPutBack);
    }

private:
    [[nodiscard]] QString boxText() const override { return m_box.toPlainText(); }
    void putBack(const QString &held) override {
        const TextChange change = changeBetween(kept(), held);
        QTextCursor cursor(m_box.document());
        cursor.joinPreviousEditBlock();
        cursor.setPosition(int(change.start));
        cursor.setPosition(int(change.start + change.inserted), QTextCursor::KeepAnchor);
        cursor.insertText(kept().mid(change.start, change.removed));
        cursor.endEditBlock();
    }

    Box &m_box;
};

BoxGuard *guardOf(const QWidget &box) {
    return box.findChild<BoxGuard *>(GuardName, Qt::FindDirectChildrenOnly);
}

void guard(QWidget &widget) {
    if (guardOf(widget) || inFileDialog(widget))
        return;
    if (auto *line = qobject_cast<QLineEdit *>(&widget))
        new LineBoxGuard(*line);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(&widget))
        new MultiLineBoxGuard<QPlainTextEdit>(*plain);
    else if (auto *rich = qobject_cast<QTextEdit *>(&widget))
        new MultiLineBoxGuard<QTextEdit>(*rich);
}

} // namespace

bool inFileDialog(const QWidget &widget) {
    for (const QWidget *w = &widget; w; w = w->parentWidget())
        if (qobject_cast<const QFileDialog *>(w))
            return true;
    return false;
}

void keepTextBoxesInCodePage(QCoreApplication &application) {
    prepareEveryWidget(application, guard);
}

void showProgramText(QLineEdit &box, const QString &text) {
    BoxGuard *const guard = guardOf(box);
    if (!guard) {
        box.setText(text);
        return;
    }
    const ScopedFlag showing(guard->showingProgramText);
    box.setText(text);
}

} // namespace controls
