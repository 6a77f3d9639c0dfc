#pragma once

#include "controls/OleColor.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;
class QWheelEvent;

// A list of short editable records shown twelve at a time under a header row. Each item has an image, a
// caption, two editable texts, a second caption and, on the selected row, a menu button and four row
// buttons. The texts go to the controller, so their boxes take only characters of the program's code page,
// as every text box of the program does (CodePageBoxes.h); a text the host gives is shown as it is. The host
// fills it with Additem and reads and writes every per-item value by index; an index outside 0..ListCount()-1
// reads as the empty value and is ignored on write. The selected row is the one the user works in: a click,
// Up and Down, or the focus coming into a row by Tab selects it.
//
// Colours are 32-bit values: RGB with red in the low byte, or a system colour reference (see OleColor.h).
class TextListbox : public QWidget {
    Q_OBJECT

public:
    static constexpr int VisibleRows = 12;
    static constexpr int HeaderCount = 6;
    static constexpr int MenuEntryCount = 128;
    static constexpr int HoldImageCount = 16;
    static constexpr int MaxListCount = 32000;
    static constexpr int FlashIntervalMs = 500;
    static constexpr int ImageSize = 15;

    explicit TextListbox(QWidget *parent = nullptr);
    ~TextListbox() override;

    // Control-wide state.
    bool Flash() const { return m_flash; }
    void setFlash(bool value);
    bool Autorefresh() const { return m_autorefresh; }
    void setAutorefresh(bool value) { m_autorefresh = value; }
    bool Enabled() const { return isEnabled(); }
    bool EnabledMenu() const { return m_enabledMenu; }
    void setEnabledMenu(bool value) { m_enabledMenu = value; }
    bool EnabledButton() const { return m_enabledButton; }
    void setEnabledButton(bool value);
    quint32 ListBackColor() const { return m_listBackColor; }
    void setListBackColor(quint32 value);

    QString HeadCaption(int HeadIndex) const;
    void setHeadCaption(int HeadIndex, const QString &value);
    quint32 HeadCaptionBackColor(int HeadIndex) const;
    void setHeadCaptionBackColor(int HeadIndex, quint32 value);

    QString MenuCaption(int nIndex) const;
    void setMenuCaption(int nIndex, const QString &value);
    void MenuClear();

    // Draws picture over hold image nIndex (0..15) at its top left corner and shows the result on the rows.
    // Returns false when nothing was drawn (no such hold image, or an empty picture).
    [[nodiscard]] bool setPictureHold(int nIndex, const QPixmap &picture);

    // Selection and list state. ListIndex is -1 (none) or an item; other values written are ignored.
    int ListIndex() const { return m_listIndex; }
    void setListIndex(int value);
    int ListCount() const { return int(m_items.size()); }
    int NewIndex() const { return m_newIndex; }
    int TopIndex() const { return m_topIndex; }

    // Per-item values.
    QString Caption(int nIndex) const;
    void setCaption(int nIndex, const QString &value);
    QString Caption2(int nIndex) const;
    void setCaption2(int nIndex, const QString &value);
    QString Text(int nIndex) const;
    void setText(int nIndex, const QString &value);
    QString List(int nIndex) const { return Text(nIndex); }
    void setList(int nIndex, const QString &value) { setText(nIndex, value); }
    QString SecondText(int nIndex) const;
    void setSecondText(int nIndex, const QString &value);
    qint32 ItemData(int nIndex) const;
    void setItemData(int nIndex, qint32 value);
    quint32 CaptionForeColor(int nIndex) const;
    void setCaptionForeColor(int nIndex, quint32 value);
    quint32 CaptionBackColor(int nIndex) const;
    void setCaptionBackColor(int nIndex, quint32 value);
    quint32 Caption2ForeColor(int nIndex) const;
    void setCaption2ForeColor(int nIndex, quint32 value);
    quint32 Caption2BackColor(int nIndex) const;
    void setCaption2BackColor(int nIndex, quint32 value);
    quint32 TextForeColor(int nIndex) const;
    void setTextForeColor(int nIndex, quint32 value);
    quint32 TextBackColor(int nIndex) const;
    void setTextBackColor(int nIndex, quint32 value);
    quint32 SecondTextForeColor(int nIndex) const;
    void setSecondTextForeColor(int nIndex, quint32 value);
    quint32 SecondTextBackColor(int nIndex) const;
    void setSecondTextBackColor(int nIndex, quint32 value);
    qint16 MaxLength(int nIndex) const;
    void setMaxLength(int nIndex, qint16 value);
    qint16 MaxLength2(int nIndex) const;
    void setMaxLength2(int nIndex, qint16 value);
    bool TextLocked(int nIndex) const;
    void setTextLocked(int nIndex, bool value);
    bool SecondTextLocked(int nIndex) const;
    void setSecondTextLocked(int nIndex, bool value);
    bool ImageFlash(int nIndex) const;
    void setImageFlash(int nIndex, bool value);
    quint8 PictureID(int nIndex) const;
    void setPictureID(int nIndex, quint8 value);

    // True when another item has the same text, blanks at both ends ignored, letter case respected.
    bool IsDoubleEntryText(int nIndex) const;
    bool IsDoubleEntrySecondText(int nIndex) const;

    // Appends (nIndex -1) or inserts in front of item nIndex (0..ListCount()); selects the new item.
    void Additem(const QString &NewCaption, const QString &NewText = {}, const QString &NewSecondText = {},
                 const QString &NewCaption2 = {}, int nIndex = -1, bool nLocked = false,
                 bool nLocked2 = false, bool DoRefresh = true);
    void RemoveItem(int nIndex, bool DoRefresh = true);
    void Clear();
    // Shows the items again even while Autorefresh is off.
    void Refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void Click();
    void Click2();
    void DblClick();
    void ClickCaption2();
    void HeadCaptionClick(int HeadIndex);
    void Button1Click(int nIndex);
    void Button2Click(int nIndex);
    void Button3Click(int nIndex);
    void Button4Click(int nIndex);
    void TextLeaving(int nIndex);
    void TextLeaving2(int nIndex);
    // The handler may change KeyCode: 0 drops the key, another key number replaces it.
    void KeyDown(int &KeyCode, int Shift, int nListindex);
    // The handler may change KeyAscii: 0 drops the character, another one replaces it.
    void KeyPress(int &KeyAscii, int nListindex);
    void KeyUp(int KeyCode, int Shift, int nListindex);
    void KeyDown2(int &KeyCode, int Shift, int nListindex);
    void KeyPress2(int &KeyAscii, int nListindex);
    void KeyUp2(int KeyCode, int Shift, int nListindex);
    void Scroll();
    void BeforeMenuShow(int nIndex);
    void AfterMenuShow(int nIndex, int MenuIndex);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct Item {
        QString Caption;
        QString Caption2;
        QString Text;
        QString SecondText;
        qint32 ItemData = 0;
        quint32 CaptionForeColor = SysColor::WindowText;
        quint32 CaptionBackColor = SysColor::Window;
        quint32 Caption2ForeColor = SysColor::WindowText;
        quint32 Caption2BackColor = SysColor::Window;
        quint32 TextForeColor = SysColor::WindowText;
        quint32 TextBackColor = SysColor::Window;
        qint16 MaxLength = 0;
        bool TextLocked = false;
        quint32 SecondTextForeColor = SysColor::WindowText;
        quint32 SecondTextBackColor = SysColor::Window;
        qint16 MaxLength2 = 0;
        bool SecondTextLocked = false;
        bool ImageFlash = false;
        quint8 PictureID = 0;
    };

    struct Row {
        QLabel *picImage = nullptr;
        QLabel *lblText = nullptr;
        QLineEdit *txtText = nullptr;
        QLineEdit *txtSecondText = nullptr;
        QLabel *lblText2 = nullptr;
        QToolButton *cmdMenu = nullptr;
        QWidget *picButtonHold = nullptr;
        std::array<QPushButton *, 4> cmdButton{};
        qint64 shownPicture = 0;
    };

    // The parts of a row (and the header) whose input the control handles.
    enum class Part { Caption, Text, SecondText, Caption2, ButtonHold, Header };
    struct PartRef {
        Part part;
        int index;
    };

    bool isItem(int nIndex) const { return nIndex >= 0 && nIndex < ListCount(); }
    template <typename T> T itemValue(int nIndex, T Item::*field) const;
    template <typename T> void storeAndRefresh(int nIndex, T Item::*field, const T &value);
    bool isDoubleEntry(int nIndex, QString Item::*field) const;

    // Construction and layout (TextListbox_display.cpp).
    void buildChildren();
    void buildRow(int r);
    void layoutChildren();
    int rowHeight() const;
    struct Column {
        int x;
        int width;
    };
    [[nodiscard]] std::array<Column, HeaderCount> columns() const;
    [[nodiscard]] int panelWidth() const;
    void namePartsByTheirHeaders();
    // The caption of the row's item followed by the header of the column.
    [[nodiscard]] QString rowPartName(const Row &row, int header) const;
    void nameRowBoxes(Row &row);
    void nameRowButtons(Row &row);
    QPixmap menuButtonPicture() const;
    void watch(QWidget *widget, Part part, int index);

    // Display.
    void UpdateRows(bool FocusFirst);
    void placeTabStop();
    void showItemInRow(int r, int i, bool focusFirst);
    void clearRow(int r);
    void showRowPicture(Row &row, const QPixmap &picture);
    const QPixmap &holdImageOf(const Item &item) const;
    void UpdateToolTips();
    bool rowButtonHasFocus(const Row &row) const;
    void FocusWindow(QWidget *widget);
    void applyScrollRange();
    void applySelectionScroll();
    void flashTick();
    QColor colour(quint32 value) const;
    void applyListBackColor();
    void applyThemeColours();

    // Input (TextListbox_input.cpp).
    void cellClick(int r, Part part);
    void selectFocusedRow(int r, bool second);
    void rowButtonClick(int r, int button);
    bool opensARowMenu(const QObject *watched, const QEvent *event) const;
    void menuButtonClick(int r);
    static QPoint rowMenuPlace(const QToolButton &button);
    void showRowMenu(const QPoint &place);
    void raiseLeavingIfDue(bool second, int target);
    bool textKeyPress(int r, bool second, QKeyEvent *event);
    void textKeyRelease(int r, bool second, QKeyEvent *event);
    void navigateByKey(int r, bool second, int keyCode);
    bool raiseKeyDown(int r, bool second, QKeyEvent *event);
    bool raiseKeyPress(int r, bool second, QKeyEvent *event);
    void storeEditedText(int r, bool second);
    void scrollChanged();
    void scrollDragged(int position);

    QList<Item> m_items;
    int m_listIndex = -1;
    int m_newIndex = -1;
    int m_topIndex = 0;
    int m_leftIndex = -1;
    bool m_updating = false;
    bool m_autorefresh = true;
    bool m_flash = false;
    bool m_flashPhase = false;
    bool m_enabledMenu = false;
    bool m_enabledButton = false;
    bool m_swallowRelease = false;
    bool m_redelivering = false;
    quint32 m_listBackColor = SysColor::ButtonShadow;
    std::array<QString, MenuEntryCount> m_menuCaption;
    std::array<quint32, HeaderCount> m_headBackColor{};
    std::array<QPixmap, HoldImageCount> m_holdImages;
    QPixmap m_blankImage;

    QWidget *picControl = nullptr;
    std::array<QLabel *, HeaderCount> lblCaption{};
    std::array<Row, VisibleRows> m_rows;
    QScrollBar *listScroll = nullptr;
    QTimer *tmrEvent = nullptr;
    QHash<const QObject *, PartRef> m_parts;
};
