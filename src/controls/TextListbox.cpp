/*
 * Holds the control's items and settings and turns each change into the matching update of the
 * rows. Per-item values live in m_items and go through itemValue and storeAndRefresh. Header
 * captions, menu captions and hold images sit in fixed arrays bounded by the class constants.
 * Adding, removing and clearing items first move the selection, then adjust the scroll bar while
 * m_updating is held, and only after that redraw the rows and tool tips.
 */
#include "controls/TextListbox.h"

#include "controls/ScopedFlag.h"
#include "controls/TextListboxHelpers.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

// The header colours are set before the children are built; Clear then gives the empty list, the
// scroll bar at 0 and the first drawing of the rows.
TextListbox::TextListbox(QWidget *parent) : QWidget(parent) {
    m_headBackColor.fill(SysColor::DarkShadow3D);
    buildChildren();
    Clear();
}

TextListbox::~TextListbox() = default;

// T{} is the value for an index outside the list: an empty string, 0 or false.
template <typename T> T TextListbox::itemValue(int nIndex, T Item::*field) const {
    return isItem(nIndex) ? m_items[nIndex].*field : T{};
}

// Each store redraws the rows with UpdateRows(true), so setting many values one by one redraws
// each time.
template <typename T> void TextListbox::storeAndRefresh(int nIndex, T Item::*field, const T &value) {
    if (!isItem(nIndex))
        return;
    m_items[nIndex].*field = value;
    UpdateRows(true);
}

void TextListbox::setFlash(bool value) {
    m_flash = value;
    if (value)
        tmrEvent->start();
    else
        tmrEvent->stop();
}

void TextListbox::setEnabledButton(bool value) {
    m_enabledButton = value;
    UpdateRows(true);
}

void TextListbox::setListBackColor(quint32 value) {
    m_listBackColor = value;
    applyListBackColor();
}

QString TextListbox::HeadCaption(int HeadIndex) const {
    return HeadIndex >= 0 && HeadIndex < HeaderCount ? lblCaption[HeadIndex]->text() : QString();
}

// An unchanged caption returns before the row parts are renamed and the columns are laid out
// again.
void TextListbox::setHeadCaption(int HeadIndex, const QString &value) {
    if (HeadIndex < 0 || HeadIndex >= HeaderCount || lblCaption[HeadIndex]->text() == value)
        return;
    lblCaption[HeadIndex]->setText(value);
    // Row parts are named after their column's header, so a new caption renames them.
    namePartsByTheirHeaders();
    // A longer header may widen the columns.
    layoutChildren();
}

quint32 TextListbox::HeadCaptionBackColor(int HeadIndex) const {
    return HeadIndex >= 0 && HeadIndex < HeaderCount ? m_headBackColor[HeadIndex] : 0;
}

void TextListbox::setHeadCaptionBackColor(int HeadIndex, quint32 value) {
    if (HeadIndex < 0 || HeadIndex >= HeaderCount)
        return;
    m_headBackColor[HeadIndex] = value;
    applyThemeColours();
}

QString TextListbox::MenuCaption(int nIndex) const {
    return nIndex >= 0 && nIndex < MenuEntryCount ? m_menuCaption[nIndex] : QString();
}

// A caption outside 0..127 is dropped.
void TextListbox::setMenuCaption(int nIndex, const QString &value) {
    if (nIndex >= 0 && nIndex < MenuEntryCount)
        m_menuCaption[nIndex] = value;
}

void TextListbox::MenuClear() {
    m_menuCaption.fill(QString());
}

// The picture is drawn unscaled into the existing hold image, so anything beyond that image's size
// is clipped and the image's other pixels stay as they were. A hold image that is still null
// cannot be painted on: the painter stays inactive and false is returned.
bool TextListbox::setPictureHold(int nIndex, const QPixmap &picture) {
    if (nIndex < 0 || nIndex >= HoldImageCount || picture.isNull())
        return false;
    QPixmap &hold = m_holdImages[nIndex];
    {
        QPainter painter(&hold);
        if (!painter.isActive())
            return false;
        painter.drawPixmap(0, 0, picture);
    }
    UpdateRows(true);
    return true;
}

void TextListbox::setListIndex(int value) {
    // Only an existing item can be selected: every event that reports ListIndex hands it to the host as
    // an item number.
    if (!isItem(value))
        return;
    // Even -1 is turned away above, so this setter cannot clear the selection. The scroll bar is
    // moved while m_updating is held, and the rows are drawn after the guard has dropped.
    m_listIndex = value;
    {
        const controls::ScopedFlag updating(m_updating);
        applySelectionScroll();
    }
    UpdateRows(true);
}

QString TextListbox::Caption(int nIndex) const {
    return itemValue(nIndex, &Item::Caption);
}
void TextListbox::setCaption(int nIndex, const QString &value) {
    storeAndRefresh(nIndex, &Item::Caption, value);
}
QString TextListbox::Caption2(int nIndex) const {
    return itemValue(nIndex, &Item::Caption2);
}
void TextListbox::setCaption2(int nIndex, const QString &value) {
    storeAndRefresh(nIndex, &Item::Caption2, value);
}
QString TextListbox::Text(int nIndex) const {
    return itemValue(nIndex, &Item::Text);
}
void TextListbox::setText(int nIndex, const QString &value) {
    storeAndRefresh(nIndex, &Item::Text, value);
}
QString TextListbox::SecondText(int nIndex) const {
    return itemValue(nIndex, &Item::SecondText);
}
void TextListbox::setSecondText(int nIndex, const QString &value) {
    storeAndRefresh(nIndex, &Item::SecondText, value);
}
qint32 TextListbox::ItemData(int nIndex) const {
    return itemValue(nIndex, &Item::ItemData);
}

// Stored without redrawing the rows, as are MaxLength, MaxLength2 and ImageFlash.
void TextListbox::setItemData(int nIndex, qint32 value) {
    if (isItem(nIndex))
        m_items[nIndex].ItemData = value;
}

quint32 TextListbox::CaptionForeColor(int nIndex) const {
    return itemValue(nIndex, &Item::CaptionForeColor);
}
void TextListbox::setCaptionForeColor(int nIndex, quint32 value) {
    storeAndRefresh(nIndex, &Item::CaptionForeColor, value);
}
quint32 TextListbox::CaptionBackColor(int nIndex) const {
    return itemValue(nIndex, &Item::CaptionBackColor);
}
void TextListbox::setCaptionBackColor(int nIndex, quint32 value) {
    storeAndRefresh(nIndex, &Item::CaptionBackColor, value);
}
quint32 TextListbox::Caption2ForeColor(int nIndex) const {
    return itemValue(nIndex, &Item::Caption2ForeColor);
}
void TextListbox::setCaption2ForeColor(int nIndex, quint32 value) {
    storeAndRefresh(nIndex, &Item::Caption2ForeColor, value);
}
quint32 TextListbox::Caption2BackColor(int nIndex) const {
    return itemValue(nIndex, &Item::Caption2BackColor);
}
void TextListbox::setCaption2BackColor(int nIndex, quint32 value) {
    storeAndRefresh(nIndex, &Item::Caption2BackColor, value);
}
quint32 TextListbox::TextForeColor(int nIndex) const {
    return itemValue(nIndex, &Item::TextForeColor);
}
void TextListbox::setTextForeColor(int nIndex, quint32 value) {
    storeAndRefresh(nIndex, &Item::TextForeColor, value);
}
quint32 TextListbox::TextBackColor(int nIndex) const {
    return itemValue(nIndex, &Item::TextBackColor);
}
void TextListbox::setTextBackColor(int nIndex, quint32 value) {
    storeAndRefresh(nIndex, &Item::TextBackColor, value);
}
quint32 TextListbox::SecondTextForeColor(int nIndex) const {
    return itemValue(nIndex, &Item::SecondTextForeColor);
}
void TextListbox::setSecondTextForeColor(int nIndex, quint32 value) {
    storeAndRefresh(nIndex, &Item::SecondTextForeColor, value);
}
quint32 TextListbox::SecondTextBackColor(int nIndex) const {
    return itemValue(nIndex, &Item::SecondTextBackColor);
}
void TextListbox::setSecondTextBackColor(int nIndex, quint32 value) {
    storeAndRefresh(nIndex, &Item::SecondTextBackColor, value);
}

qint16 TextListbox::MaxLength(int nIndex) const {
    return itemValue(nIndex, &Item::MaxLength);
}

void TextListbox::setMaxLength(int nIndex, qint16 value) {
    if (isItem(nIndex))
        m_items[nIndex].MaxLength = value;
}

qint16 TextListbox::MaxLength2(int nIndex) const {
    return itemValue(nIndex, &Item::MaxLength2);
}

void TextListbox::setMaxLength2(int nIndex, qint16 value) {
    if (isItem(nIndex))
        m_items[nIndex].MaxLength2 = value;
}

bool TextListbox::TextLocked(int nIndex) const {
    return itemValue(nIndex, &Item::TextLocked);
}
void TextListbox::setTextLocked(int nIndex, bool value) {
    storeAndRefresh(nIndex, &Item::TextLocked, value);
}
bool TextListbox::SecondTextLocked(int nIndex) const {
    return itemValue(nIndex, &Item::SecondTextLocked);
}
void TextListbox::setSecondTextLocked(int nIndex, bool value) {
    storeAndRefresh(nIndex, &Item::SecondTextLocked, value);
}
bool TextListbox::ImageFlash(int nIndex) const {
    return itemValue(nIndex, &Item::ImageFlash);
}

void TextListbox::setImageFlash(int nIndex, bool value) {
    if (isItem(nIndex))
        m_items[nIndex].ImageFlash = value;
}

quint8 TextListbox::PictureID(int nIndex) const {
    return itemValue(nIndex, &Item::PictureID);
}
void TextListbox::setPictureID(int nIndex, quint8 value) {
    storeAndRefresh(nIndex, &Item::PictureID, value);
}

// Both texts are compared after trimBlanks, and the item itself is skipped by index, so each of
// two equal items reports true. Each call walks the whole list.
bool TextListbox::isDoubleEntry(int nIndex, QString Item::*field) const {
    if (!isItem(nIndex))
        return false;
    const QString wanted = textListbox::trimBlanks(m_items[nIndex].*field);
    for (int i = 0; i < ListCount(); ++i)
        if (i != nIndex && textListbox::trimBlanks(m_items[i].*field) == wanted)
            return true;
    return false;
}

bool TextListbox::IsDoubleEntryText(int nIndex) const {
    return isDoubleEntry(nIndex, &Item::Text);
}
bool TextListbox::IsDoubleEntrySecondText(int nIndex) const {
    return isDoubleEntry(nIndex, &Item::SecondText);
}

void TextListbox::Additem(const QString &NewCaption, const QString &NewText, const QString &NewSecondText,
                          const QString &NewCaption2, int nIndex, bool nLocked, bool nLocked2,
                          bool DoRefresh) {
    // nIndex -1 appends; 0..ListCount() inserts in front of that item (ListCount() at the end).
    if (ListCount() >= MaxListCount || nIndex < -1 || nIndex > ListCount())
        return;
    // Reached only below MaxListCount items and with nIndex in -1..ListCount(). The new item
    // starts with Item's default colours, lengths and flags.
    Item item;
    item.Caption = NewCaption;
    item.Caption2 = NewCaption2;
    item.Text = NewText;
    item.SecondText = NewSecondText;
    item.TextLocked = nLocked;
    item.SecondTextLocked = nLocked2;
    // With 3 items, nIndex -1 or 3 gives place 3 (the end), and nIndex 0 puts the item first.
    const int place = nIndex == -1 ? ListCount() : nIndex;
    m_items.insert(place, item);
    m_newIndex = place;
    m_listIndex = place;
    {
        const controls::ScopedFlag updating(m_updating);
        // The range is widened before the selection is scrolled to, since a scroll bar clamps its
        // value to its range.
        applyScrollRange();
        applySelectionScroll();
    }
    // With DoRefresh false, the rows and tool tips are left as they were, so a batch of items can
    // be added and shown once afterwards.
    if (DoRefresh) {
        UpdateRows(true);
        UpdateToolTips();
    }
}

void TextListbox::RemoveItem(int nIndex, bool DoRefresh) {
    if (!isItem(nIndex))
        return;
    m_items.removeAt(nIndex);
    // The selection moves to the item before the removed one. Removing item 2 of 4 selects item 1,
    // removing item 0 selects the new item 0, and removing the only item leaves -1.
    m_listIndex = nIndex - 1;
    if (m_listIndex < 0 && ListCount() > 0)
        m_listIndex = 0;
    {
        const controls::ScopedFlag updating(m_updating);
        applyScrollRange();
        applySelectionScroll();
    }
    if (DoRefresh) {
        UpdateRows(true);
        UpdateToolTips();
    }
}

void TextListbox::Clear() {
    m_leftIndex = -1;
    m_listIndex = -1;
    m_newIndex = -1;
    m_items.clear();
    {
        const controls::ScopedFlag updating(m_updating);
        // The scroll bar goes back to 0 with an empty range while m_updating is held.
        listScroll->setValue(0);
        listScroll->setMaximum(0);
    }
    // Autorefresh is forced on for this one UpdateRows and then restored, so the emptied rows show
    // even when the host has it off; Refresh does the same.
    const bool autorefresh = m_autorefresh;
    m_autorefresh = true;
    UpdateRows(true);
    m_autorefresh = autorefresh;
    UpdateToolTips();
}

void TextListbox::Refresh() {
    const bool autorefresh = m_autorefresh;
    m_autorefresh = true;
    UpdateRows(true);
    m_autorefresh = autorefresh;
    // Besides the rows, picControl is repainted as well.
    picControl->update();
}
