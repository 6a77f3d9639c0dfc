#include "controls/TextListbox.h"

#include "controls/KeyCodes.h"
#include "controls/ModalStack.h"
#include "controls/ScopedFlag.h"
#include "controls/TextListboxHelpers.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

#include <utility>

bool TextListbox::eventFilter(QObject *watched, QEvent *event) {
    if (opensARowMenu(watched, event)) {
        static_cast<QToolButton *>(watched)->click();
        return true;
    }
    if (watched == listScroll) {
        if (event->type() == QEvent::KeyRelease)
            scrollChanged();
        return false;
    }
    const auto found = m_parts.constFind(watched);
    if (found == m_parts.cend())
        return QWidget::eventFilter(watched, event);
    const PartRef ref = *found;
    const bool textBox = ref.part == Part::Text || ref.part == Part::SecondText;

    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // The second release of a double click ends the double click; it is no further click.
        if (std::exchange(m_swallowRelease, false))
            break;
        if (!static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint()))
            break;
        if (ref.part == Part::Header)
            emit HeadCaptionClick(ref.index);
        else
            cellClick(ref.index, ref.part);
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            break;
        m_swallowRelease = true;
        if (ref.part != Part::Header && ref.part != Part::ButtonHold)
            emit DblClick();
        break;
    case QEvent::KeyPress:
        if (textBox && !m_redelivering)
            return textKeyPress(ref.index, ref.part == Part::SecondText, static_cast<QKeyEvent *>(event));
        break;
    case QEvent::KeyRelease:
        if (textBox && !m_redelivering)
            textKeyRelease(ref.index, ref.part == Part::SecondText, static_cast<QKeyEvent *>(event));
        break;
    case QEvent::FocusIn:
        // A click selects its row when the button is released, as it always has; the focus that comes
        // another way (Tab, Shift+Tab, a screen reader) selects the row it comes into.
        if (textBox && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            selectFocusedRow(ref.index, ref.part == Part::SecondText);
        break;
    default:
        break;
    }
    return false;
}

void TextListbox::wheelEvent(QWheelEvent *event) {
    QCoreApplication::sendEvent(listScroll, event);
}

void TextListbox::raiseLeavingIfDue(bool second, int target) {
    // A click reports the end of editing once per selected item, and always when it selects another item,
    // so an edit is never left without its leaving event.
    if (!isItem(m_listIndex) || (m_listIndex == m_leftIndex && target == m_listIndex))
        return;
    m_leftIndex = m_listIndex;
    if (second)
        emit TextLeaving2(m_listIndex);
    else
        emit TextLeaving(m_listIndex);
}

void TextListbox::cellClick(int r, Part part) {
    // Rows show the items from TopIndex on, even while the scroll bar has moved without a refresh.
    const int i = m_topIndex + r;
    if (!isItem(i))
        return;
    const bool second = part == Part::SecondText;
    raiseLeavingIfDue(second, i);
    m_listIndex = i;
    UpdateRows(!second);
    if (part == Part::Caption2)
        emit ClickCaption2();
    else
        emit Click();
}

// The selected item is the one whose row has the focus, so that what the host does with the selected item
// (its row buttons, its menu, the host's own buttons) acts on the row the user is in.
void TextListbox::selectFocusedRow(int r, bool second) {
    const int i = m_topIndex + r;
    if (m_updating || !isItem(i) || i == m_listIndex)
        return;
    raiseLeavingIfDue(second, i);
    m_listIndex = i;
    UpdateRows(!second);
    if (second)
        emit Click2();
    else
        emit Click();
}

// A click of a row's button that lands while the list is held (a press made just before) does nothing, as a
// click on a disabled control does.
void TextListbox::rowButtonClick(int r, int button) {
    if (m_updating || !runs::reachable(*this) || !isItem(m_topIndex + r))
        return;
    cellClick(r, Part::Caption2);
    if (!isItem(m_listIndex))
        return;
    switch (button) {
    case 0:
        emit Button1Click(m_listIndex);
        break;
    case 1:
        emit Button2Click(m_listIndex);
        break;
    case 2:
        emit Button3Click(m_listIndex);
        break;
    default:
        emit Button4Click(m_listIndex);
        break;
    }
}

// Return and Enter open a row's menu as Space and a click do; left to the window, they would press its
// default button.
bool TextListbox::opensARowMenu(const QObject *watched, const QEvent *event) const {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return (key == Qt::Key_Return || key == Qt::Key_Enter) &&
           std::any_of(m_rows.cbegin(), m_rows.cend(),
                       [watched](const Row &row) { return row.cmdMenu == watched; });
}

void TextListbox::menuButtonClick(int r) {
    if (m_updating || !runs::reachable(*this) || !isItem(m_listIndex))
        return;
    raiseLeavingIfDue(false, m_listIndex);
    if (!isItem(m_listIndex))
        return;
    emit BeforeMenuShow(m_listIndex);
    showRowMenu(rowMenuPlace(*m_rows[r].cmdMenu));
}

// The menu opens where the user is: at the pointer when the press came from it, under the button when a key
// or a screen reader pressed it and the pointer may be anywhere.
QPoint TextListbox::rowMenuPlace(const QToolButton &button) {
    const QPoint pointer = QCursor::pos();
    if (button.rect().contains(button.mapFromGlobal(pointer)))
        return pointer;
    return button.mapToGlobal(QPoint(0, button.height()));
}

void TextListbox::showRowMenu(const QPoint &place) {
    QMenu menu;
    const QString &title = m_menuCaption[0];
    if (!textListbox::trimBlanks(title).isEmpty()) {
        QAction *titleEntry = menu.addAction(title);
        titleEntry->setEnabled(false);
        titleEntry->setData(0);
        menu.addSeparator();
    }
    int choices = 0;
    for (int k = 1; k < MenuEntryCount; ++k) {
        const QString caption = textListbox::trimBlanks(m_menuCaption[k]);
        if (caption.isEmpty())
            continue;
        menu.addAction(caption)->setData(k);
        ++choices;
    }
    if (choices == 0)
        return;

    // The menu runs its own event loop; the host may close the window (and this control) meanwhile.
    const QPointer<TextListbox> alive(this);
    const QAction *chosen = menu.exec(place);
    if (!alive)
        return;
    emit AfterMenuShow(m_listIndex, chosen ? chosen->data().toInt() : 0);
}

bool TextListbox::textKeyPress(int r, bool second, QKeyEvent *event) {
    const int keyCode = keyCodes::fromQtKey(event->key(), event->modifiers());
    if (!m_updating) {
        if (keyCode == keyCodes::Up || keyCode == keyCodes::Down || keyCode == keyCodes::Enter) {
            navigateByKey(r, second, keyCode);
            return true;
        }
        if (raiseKeyDown(r, second, event))
            return true;
    }
    return raiseKeyPress(r, second, event);
}

void TextListbox::navigateByKey(int r, bool second, int keyCode) {
    const controls::ScopedFlag updating(m_updating);
    if (isItem(m_listIndex)) {
        if (second)
            emit TextLeaving2(m_listIndex);
        else
            emit TextLeaving(m_listIndex);
    }
    const int position = listScroll->value();
    const bool up = keyCode == keyCodes::Up;
    if (keyCode == keyCodes::Enter && !second) {
        FocusWindow(m_rows[r].txtSecondText);
        return;
    }
    if (up ? m_listIndex <= 0 : m_listIndex >= ListCount() - 1)
        return;
    if (up) {
        --m_listIndex;
        if (position > 0 && r == 0) {
            listScroll->setValue(position - 1);
            m_topIndex = listScroll->value();
        }
    } else {
        ++m_listIndex;
        if (position < listScroll->maximum() && r == VisibleRows - 1) {
            listScroll->setValue(position + 1);
            m_topIndex = listScroll->value();
        }
    }
    // The first column keeps the focus in the first text box; in the second, Up and Down stay there and
    // Enter goes on to the first text box of the next row.
    UpdateRows(!second || keyCode == keyCodes::Enter);
    if (second)
        emit Click2();
    else
        emit Click();
}

bool TextListbox::raiseKeyDown(int r, bool second, QKeyEvent *event) {
    int keyCode = keyCodes::fromQtKey(event->key(), event->modifiers());
    if (keyCode == 0)
        return false;
    const int original = keyCode;
    const int shift = keyCodes::shiftMask(event->modifiers());
    if (second)
        emit KeyDown2(keyCode, shift, m_topIndex + r);
    else
        emit KeyDown(keyCode, shift, m_topIndex + r);
    if (keyCode == original)
        return false;
    const int replacementKey = keyCodes::toQtKey(keyCode);
    if (keyCode != 0 && replacementKey != Qt::Key_unknown) {
        QKeyEvent replacement(QEvent::KeyPress, replacementKey, event->modifiers());
        QLineEdit *box = second ? m_rows[r].txtSecondText : m_rows[r].txtText;
        m_redelivering = true;
        QCoreApplication::sendEvent(box, &replacement);
        m_redelivering = false;
    }
    return true;
}

bool TextListbox::raiseKeyPress(int r, bool second, QKeyEvent *event) {
    if (event->text().isEmpty())
        return false;
    int keyAscii = event->text().at(0).unicode();
    const int original = keyAscii;
    if (second)
        emit KeyPress2(keyAscii, m_topIndex + r);
    else
        emit KeyPress(keyAscii, m_topIndex + r);
    if (keyAscii == keyCodes::Enter)
        keyAscii = 0;
    if (keyAscii == original)
        return false;
    if (keyAscii != 0) {
        QKeyEvent replacement(QEvent::KeyPress, event->key(), event->modifiers(), QString(QChar(keyAscii)));
        QLineEdit *box = second ? m_rows[r].txtSecondText : m_rows[r].txtText;
        m_redelivering = true;
        QCoreApplication::sendEvent(box, &replacement);
        m_redelivering = false;
    }
    return true;
}

void TextListbox::textKeyRelease(int r, bool second, QKeyEvent *event) {
    if (event->isAutoRepeat())
        return;
    const int i = m_topIndex + r;
    if (!isItem(i))
        return;
    selectFocusedRow(r, second);
    storeEditedText(r, second);
    UpdateToolTips();
    const int keyCode = keyCodes::fromQtKey(event->key(), event->modifiers());
    const int shift = keyCodes::shiftMask(event->modifiers());
    if (second)
        emit KeyUp2(keyCode, shift, i);
    else
        emit KeyUp(keyCode, shift, i);
}

void TextListbox::storeEditedText(int r, bool second) {
    const int i = m_topIndex + r;
    if (!isItem(i))
        return;
    if (second)
        m_items[i].SecondText = m_rows[r].txtSecondText->text();
    else
        m_items[i].Text = m_rows[r].txtText->text();
}

void TextListbox::scrollChanged() {
    if (m_updating)
        return;
    UpdateRows(true);
    UpdateToolTips();
}

void TextListbox::scrollDragged(int position) {
    if (m_updating)
        return;
    {
        // The thumb moves before the value follows; show the rows of where the thumb is now.
        const controls::ScopedFlag updating(m_updating);
        listScroll->setValue(position);
    }
    UpdateRows(true);
    UpdateToolTips();
    emit Scroll();
}
