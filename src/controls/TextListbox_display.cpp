#include "controls/TextListbox.h"

#include "controls/CodePageBoxes.h"
#include "controls/MenuButton.h"
#include "controls/ScopedFlag.h"
#include "controls/SharedIcons.h"
#include "controls/SvgPicture.h"
#include "controls/TextListboxHelpers.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

// The pictures live in this static library; their registration must be pulled in explicitly.
static void registerTextListboxPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(textlistbox);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

// The columns across the list panel as designed for the desktop's usual font: image, caption, text, second
// text, second caption (with the menu button at its right end) and the button holder. Neighbouring columns
// leave one pixel of the panel free as a grid line, and the scroll bar follows the last one.
constexpr std::array<int, TextListbox::HeaderCount> designWidths{15, 151, 151, 151, 151, 123};
constexpr int menuWidth = 15;
constexpr std::array<int, 4> buttonXInHold{12, 36, 60, 84};
constexpr int buttonWidth = 25;
constexpr int scrollWidth = 16;
constexpr int panelMargin = 5; // beside the scroll bar
constexpr int captionPadding = 3;
constexpr int headerAndRows = TextListbox::VisibleRows + 1;
// Pictures are kept at twice their size so they stay sharp on a display scaled to 200 %.
constexpr qreal pictureScale = 2.0;

QPixmap emptyPicture() {
    QPixmap picture(QSize(TextListbox::ImageSize, TextListbox::ImageSize) * pictureScale);
    picture.setDevicePixelRatio(pictureScale);
    picture.fill(Qt::transparent);
    return picture;
}

void setShown(QWidget *widget, bool shown) {
    if (widget->isHidden() == shown)
        widget->setVisible(shown);
}

// The part's own state, whatever its parents' or a run's hold make of it meanwhile.
void setEnabledState(QWidget *widget, bool enabled) {
    if (widget->testAttribute(Qt::WA_ForceDisabled) == enabled)
        widget->setEnabled(enabled);
}

void setTextIfDifferent(QLabel *label, const QString &text) {
    if (label->text() != text)
        label->setText(text);
}

// The host's text as it is: what the user brings in is the box's to check.
void setTextIfDifferent(QLineEdit *box, const QString &text) {
    if (box->text() != text)
        controls::showProgramText(*box, text);
}

// Qt tells every tip set of a change, also of one to the same text.
void setToolTipIfDifferent(QWidget *widget, const QString &tip) {
    if (widget->toolTip() != tip)
        widget->setToolTip(tip);
}

void setColours(QWidget *widget, const QColor &fore, const QColor &back) {
    const QPalette::ColorRole foreRole = widget->foregroundRole();
    const QPalette::ColorRole backRole = widget->backgroundRole();
    QPalette palette = widget->palette();
    if (palette.color(QPalette::Active, foreRole) == fore &&
        palette.color(QPalette::Active, backRole) == back)
        return;
    palette.setColor(foreRole, fore);
    palette.setColor(backRole, back);
    widget->setPalette(palette);
}

void setBoxLimits(QLineEdit *box, qint16 maxLength, bool locked, const QString &text) {
    // A box must never cut a text the item already holds, so the limit grows to the text's length.
    const int limit = maxLength <= 0 ? 32767 : std::max<int>(maxLength, int(text.size()));
    if (box->maxLength() != limit)
        box->setMaxLength(limit);
    if (box->isReadOnly() != locked)
        box->setReadOnly(locked);
}

} // namespace

void TextListbox::buildChildren() {
    registerTextListboxPictures();
    picControl = new QWidget(this);
    picControl->setObjectName(QStringLiteral("picControl"));
    picControl->setAutoFillBackground(true);

    for (int k = 0; k < HeaderCount; ++k) {
        auto *label = new QLabel(picControl);
        label->setObjectName(QStringLiteral("lblCaption"));
        label->setProperty("index", k);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        lblCaption[k] = label;
        watch(label, Part::Header, k);
    }

    for (int r = 0; r < VisibleRows; ++r)
        buildRow(r);

    listScroll = new QScrollBar(Qt::Vertical, picControl);
    listScroll->setObjectName(QStringLiteral("VScroll1"));
    listScroll->setRange(0, 0);
    listScroll->setSingleStep(1);
    listScroll->setPageStep(16);
    listScroll->installEventFilter(this);
    connect(listScroll, &QScrollBar::valueChanged, this, &TextListbox::scrollChanged);
    connect(listScroll, &QScrollBar::sliderMoved, this, &TextListbox::scrollDragged);
    setFocusProxy(listScroll);

    tmrEvent = new QTimer(this);
    tmrEvent->setObjectName(QStringLiteral("tmrEvent"));
    tmrEvent->setInterval(FlashIntervalMs);
    connect(tmrEvent, &QTimer::timeout, this, &TextListbox::flashTick);

    m_holdImages.fill(emptyPicture());
    for (QPixmap &hold : m_holdImages)
        hold.detach();
    m_blankImage = emptyPicture();

    applyThemeColours();
    layoutChildren();
}

void TextListbox::buildRow(int r) {
    Row &row = m_rows[r];
    const auto named = [r](QWidget *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        widget->setProperty("index", r);
        return widget;
    };

    row.picImage = new QLabel(picControl);
    named(row.picImage, "picImage");
    row.picImage->setAlignment(Qt::AlignCenter);
    row.picImage->setAutoFillBackground(true);
    row.picImage->setBackgroundRole(QPalette::Base);

    const auto makeCaption = [&](const char *name, Part part) {
        auto *label = new QLabel(picControl);
        named(label, name);
        label->setAutoFillBackground(true);
        label->setContentsMargins(captionPadding, 0, captionPadding, 0);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        watch(label, part, r);
        return label;
    };
    const auto makeBox = [&](const char *name, Part part) {
        auto *box = new QLineEdit(picControl);
        named(box, name);
        box->setFrame(false);
        box->setAutoFillBackground(true);
        watch(box, part, r);
        connect(box, &QLineEdit::textEdited, this,
                [this, r, part] { storeEditedText(r, part == Part::SecondText); });
        return box;
    };
    row.lblText = makeCaption("lblText", Part::Caption);
    row.txtText = makeBox("txtText", Part::Text);
    row.txtSecondText = makeBox("txtText2", Part::SecondText);
    row.lblText2 = makeCaption("lblText2", Part::Caption2);

    row.cmdMenu = new QToolButton(picControl);
    controls::makeMenuButton(*row.cmdMenu);
    named(row.cmdMenu, "cmdMenu");
    row.cmdMenu->hide();
    row.cmdMenu->installEventFilter(this);
    connect(row.cmdMenu, &QToolButton::clicked, this, [this, r] { menuButtonClick(r); });

    row.picButtonHold = new QWidget(picControl);
    named(row.picButtonHold, "picButtonHold");
    row.picButtonHold->setAutoFillBackground(true);
    row.picButtonHold->setBackgroundRole(QPalette::Base);
    watch(row.picButtonHold, Part::ButtonHold, r);

    for (int b = 0; b < 4; ++b) {
        auto *button = new QPushButton(QString::number(b + 1), row.picButtonHold);
        button->setObjectName(QStringLiteral("cmdButton%1").arg(b + 1));
        button->setProperty("index", r);
        // A test goes out from its own button only, never as the window's default button on Return.
        button->setAutoDefault(false);
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, r, b] { rowButtonClick(r, b); });
        row.cmdButton[b] = button;
    }
}

void TextListbox::watch(QWidget *widget, Part part, int index) {
    widget->installEventFilter(this);
    m_parts.insert(widget, PartRef{part, index});
}

int TextListbox::rowHeight() const {
    return std::max(ImageSize, fontMetrics().height() + 2);
}

// A header changes seldom: every part of every row is named by it, the hidden buttons too.
void TextListbox::namePartsByTheirHeaders() {
    for (Row &row : m_rows) {
        nameRowBoxes(row);
        nameRowButtons(row);
    }
}

namespace {

// A screen reader hears of every change, so a name or description that stays is not given again.
void nameIfNew(QWidget *part, const QString &given) {
    if (part->accessibleName() != given)
        part->setAccessibleName(given);
}

} // namespace

QString TextListbox::rowPartName(const Row &row, int header) const {
    const QString which = row.lblText->text().trimmed();
    const QString what = lblCaption[header]->text().trimmed();
    return which.isEmpty() ? what : which + QLatin1Char(' ') + what;
}

// The boxes of a row show no caption of their own: the caption of the item the row shows says which, the
// header of their column what ("IR Command 12 Hersteller/Model").
void TextListbox::nameRowBoxes(Row &row) {
    nameIfNew(row.txtText, rowPartName(row, 2));
    nameIfNew(row.txtSecondText, rowPartName(row, 3));
}

// The menu button and the row buttons show on the selected row only, and a scroll names them there just
// before they show: a scroll moves every row to another item, and renaming the hidden buttons of every
// row would tell a screen reader of a dozen changes it has no use for at every step of a long read.
void TextListbox::nameRowButtons(Row &row) {
    // The menu button stands in the second caption's cell, and chooses what that cell shows. A screen reader
    // here says no value of a button, so its name ends with the choice as well.
    const QString choice = row.lblText2->text().trimmed();
    controls::setMenuButtonValue(*row.cmdMenu, choice);
    const QString menu = rowPartName(row, 4);
    nameIfNew(row.cmdMenu, choice.isEmpty() ? menu : menu + QStringLiteral(": ") + choice);
    // The row buttons are named by their header and number and described by the item they act on.
    const QString which = row.lblText->text().trimmed();
    for (int b = 0; b < int(row.cmdButton.size()); ++b) {
        nameIfNew(row.cmdButton[b],
                  QStringLiteral("%1 %2").arg(lblCaption[5]->text().trimmed()).arg(b + 1).trimmed());
        if (row.cmdButton[b]->accessibleDescription() != which)
            row.cmdButton[b]->setAccessibleDescription(which);
    }
}

// A column is as wide as designed, or wider where its header needs more room (a larger font, a longer
// translation); the columns after it move along.
std::array<TextListbox::Column, TextListbox::HeaderCount> TextListbox::columns() const {
    std::array<Column, HeaderCount> placed{};
    int x = 1;
    for (int k = 0; k < HeaderCount; ++k) {
        const int needed =
            lblCaption[k]->fontMetrics().horizontalAdvance(lblCaption[k]->text()) + 2 * captionPadding;
        placed[k] = {x, std::max(designWidths[k], needed)};
        x += placed[k].width + 1;
    }
    return placed;
}

int TextListbox::panelWidth() const {
    const Column last = columns().back();
    return last.x + last.width + 1 + scrollWidth + panelMargin;
}

void TextListbox::layoutChildren() {
    const int height = rowHeight();
    const int pitch = height + 1;
    const std::array<Column, HeaderCount> column = columns();
    picControl->setGeometry(0, 0, panelWidth(), headerAndRows * pitch);
    for (int k = 0; k < HeaderCount; ++k)
        lblCaption[k]->setGeometry(column[k].x, 0, column[k].width, height);
    const Column &caption2 = column[4];
    const Column menu{caption2.x + caption2.width - menuWidth, menuWidth};
    for (int r = 0; r < VisibleRows; ++r) {
        Row &row = m_rows[r];
        const int y = (r + 1) * pitch;
        const auto place = [y, height](QWidget *widget, Column at) {
            widget->setGeometry(at.x, y, at.width, height);
        };
        place(row.picImage, column[0]);
        place(row.lblText, column[1]);
        place(row.txtText, column[2]);
        place(row.txtSecondText, column[3]);
        place(row.lblText2, caption2);
        place(row.cmdMenu, menu);
        place(row.picButtonHold, column[5]);
        row.cmdMenu->raise();
        QFont buttonFont = font();
        buttonFont.setBold(true);
        for (int b = 0; b < 4; ++b) {
            row.cmdButton[b]->setGeometry(buttonXInHold[b], 0, buttonWidth, height);
            row.cmdButton[b]->setFont(buttonFont);
        }
    }
    const Column &last = column.back();
    listScroll->setGeometry(last.x + last.width + 1, 0, scrollWidth, headerAndRows * pitch);
    updateGeometry();
}

QSize TextListbox::sizeHint() const {
    return {panelWidth(), headerAndRows * (rowHeight() + 1)};
}

void TextListbox::changeEvent(QEvent *event) {
    if (event->type() == QEvent::FontChange)
        layoutChildren();
    else if (event->type() == QEvent::PaletteChange)
        applyThemeColours();
    QWidget::changeEvent(event);
}

QPixmap TextListbox::menuButtonPicture() const {
    QPixmap picture = controls::svgPicture(QStringLiteral(":/controls/textlist-menu.svg"), pictureScale,
                                           {ImageSize, ImageSize});
    QPainter painter(&picture);
    // The drawing only gives the shape; it takes the theme's button text colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(0, 0, ImageSize, ImageSize), palette().color(QPalette::ButtonText));
    return picture;
}

QColor TextListbox::colour(quint32 value) const {
    // A value that names no colour shows the window colour rather than black.
    const QColor colour = oleColorToQColor(value, palette());
    return colour.isValid() ? colour : palette().color(QPalette::Active, QPalette::Window);
}

void TextListbox::applyThemeColours() {
    // System colour references follow the desktop's theme; the rows take it at their next refresh.
    applyListBackColor();
    for (int k = 0; k < HeaderCount; ++k) {
        QPalette palette = lblCaption[k]->palette();
        palette.setColor(QPalette::Window, colour(m_headBackColor[k]));
        palette.setColor(QPalette::WindowText, colour(SysColor::Light3D));
        lblCaption[k]->setPalette(palette);
    }
    // In the theme's button text colour, which makes it an icon of its own.
    const QIcon menuIcon =
        controls::sharedIcon(QStringLiteral(":/controls/textlist-menu.svg@") +
                                 palette().color(QPalette::ButtonText).name(QColor::HexArgb),
                             [this] { return QIcon(menuButtonPicture()); });
    for (Row &row : m_rows)
        row.cmdMenu->setIcon(menuIcon);
}

void TextListbox::applyListBackColor() {
    QPalette palette = picControl->palette();
    palette.setColor(QPalette::Window, colour(m_listBackColor));
    picControl->setPalette(palette);
}

void TextListbox::applyScrollRange() {
    listScroll->setMaximum(ListCount() > VisibleRows ? ListCount() - VisibleRows : 0);
}

void TextListbox::applySelectionScroll() {
    const int bottomRow = VisibleRows - 1;
    const int position = m_listIndex >= bottomRow && ListCount() > VisibleRows ? m_listIndex - bottomRow : 0;
    // The scroll bar refuses a position beyond its range rather than clamping it.
    if (position <= listScroll->maximum())
        listScroll->setValue(position);
}

// The window's focus child, which it keeps while a menu of the row is open.
bool TextListbox::rowButtonHasFocus(const Row &row) const {
    const QWidget *focused = window()->focusWidget();
    return focused && (focused == row.cmdMenu || std::find(row.cmdButton.cbegin(), row.cmdButton.cend(),
                                                           focused) != row.cmdButton.cend());
}

void TextListbox::FocusWindow(QWidget *widget) {
    widget->setFocus(Qt::OtherFocusReason);
}

const QPixmap &TextListbox::holdImageOf(const Item &item) const {
    return item.PictureID < HoldImageCount ? m_holdImages[item.PictureID] : m_blankImage;
}

void TextListbox::showRowPicture(Row &row, const QPixmap &picture) {
    row.picImage->setPixmap(picture);
    row.shownPicture = picture.cacheKey();
}

void TextListbox::UpdateRows(bool FocusFirst) {
    if (!m_autorefresh)
        return;
    const controls::ScopedFlag updating(m_updating);
    m_topIndex = listScroll->value();
    setEnabledState(listScroll, ListCount() > 0);
    for (int r = 0; r < VisibleRows; ++r) {
        const int i = m_topIndex + r;
        if (i < ListCount())
            showItemInRow(r, i, FocusFirst);
        else
            clearRow(r);
    }
    placeTabStop();
}

// The list is one stop of its window's Tab sequence, at the selected row (or the top row while the
// selected item is scrolled out of sight): Tab goes into the list there and on from it out of the list, and
// Up and Down move between the rows. The other rows still take the focus by a click.
void TextListbox::placeTabStop() {
    const int selectedRow = m_listIndex - m_topIndex;
    const int stopRow = selectedRow >= 0 && selectedRow < VisibleRows ? selectedRow : 0;
    for (int r = 0; r < VisibleRows; ++r) {
        const Qt::FocusPolicy policy = r == stopRow ? Qt::StrongFocus : Qt::ClickFocus;
        for (QLineEdit *box : {m_rows[r].txtText, m_rows[r].txtSecondText})
            if (box->focusPolicy() != policy)
                box->setFocusPolicy(policy);
    }
}

void TextListbox::showItemInRow(int r, int i, bool focusFirst) {
    Row &row = m_rows[r];
    Item &item = m_items[i];
    setShown(row.lblText2, true);
    const QPixmap &picture = holdImageOf(item);
    if (row.shownPicture != picture.cacheKey())
        showRowPicture(row, picture);

    item.Text = textListbox::trimBlanks(item.Text);
    item.SecondText = textListbox::trimBlanks(item.SecondText);
    setBoxLimits(row.txtText, item.MaxLength, item.TextLocked, item.Text);
    setBoxLimits(row.txtSecondText, item.MaxLength2, item.SecondTextLocked, item.SecondText);
    setTextIfDifferent(row.txtText, item.Text);
    setTextIfDifferent(row.txtSecondText, item.SecondText);
    setTextIfDifferent(row.lblText, item.Caption);
    setTextIfDifferent(row.lblText2, item.Caption2);
    nameRowBoxes(row);

    setEnabledState(row.txtText, true);
    setEnabledState(row.txtSecondText, true);
    setColours(row.txtText, colour(item.TextForeColor), colour(item.TextBackColor));
    setColours(row.txtSecondText, colour(item.SecondTextForeColor), colour(item.SecondTextBackColor));
    setColours(row.lblText2, colour(item.Caption2ForeColor), colour(item.Caption2BackColor));
    setShown(row.txtText, true);
    setShown(row.txtSecondText, true);

    const bool selected = i == m_listIndex;
    if (selected) {
        nameRowButtons(row);
        // The user on the row's menu or test button stays there while the row shows what it did.
        if (!rowButtonHasFocus(row))
            FocusWindow(focusFirst ? row.txtText : row.txtSecondText);
        if (m_enabledMenu)
            setShown(row.cmdMenu, true);
        if (m_enabledButton)
            for (QPushButton *button : row.cmdButton)
                setShown(button, true);
    } else {
        setShown(row.cmdMenu, false);
        for (QPushButton *button : row.cmdButton)
            setShown(button, false);
    }
    setShown(row.lblText, true);
    setShown(row.picImage, true);
    setShown(row.picButtonHold, true);

    if (selected)
        setColours(row.lblText, colour(SysColor::HighlightText), colour(SysColor::Highlight));
    else
        setColours(row.lblText, colour(item.CaptionForeColor), colour(item.CaptionBackColor));
}

// A row already cleared is left as it is: every change a row takes is news to a screen reader.
void TextListbox::clearRow(int r) {
    Row &row = m_rows[r];
    const QColor text = colour(SysColor::WindowText);
    const QColor background = colour(SysColor::Window);
    row.picImage->hide();
    for (QLineEdit *box : {row.txtText, row.txtSecondText}) {
        box->setEnabled(false);
        setColours(box, text, background);
        setBoxLimits(box, 0, true, {});
        box->hide();
        setToolTipIfDifferent(box, {});
    }
    row.cmdMenu->hide();
    for (QPushButton *button : row.cmdButton)
        button->hide();
    row.picButtonHold->hide();
    for (QLabel *caption : {row.lblText, row.lblText2}) {
        setColours(caption, text, background);
        caption->hide();
    }
    setToolTipIfDifferent(row.lblText, {});
}

void TextListbox::UpdateToolTips() {
    for (Row &row : m_rows) {
        const QFontMetrics metrics(row.txtText->font());
        const QString caption = row.lblText->text();
        const bool captionCut =
            metrics.horizontalAdvance(caption) > textListbox::captionTextRoom(*row.lblText);
        setToolTipIfDifferent(row.lblText, captionCut ? caption : QString());
        for (QLineEdit *box : {row.txtText, row.txtSecondText}) {
            const bool cut = metrics.horizontalAdvance(box->text()) > textListbox::lineEditTextRoom(*box);
            setToolTipIfDifferent(box, cut ? box->text() : QString());
        }
    }
}

void TextListbox::flashTick() {
    const controls::ScopedFlag updating(m_updating);
    m_topIndex = listScroll->value();
    for (int r = 0; r < VisibleRows; ++r) {
        const int i = m_topIndex + r;
        if (i >= ListCount())
            showRowPicture(m_rows[r], m_blankImage);
        else if (m_items[i].ImageFlash && !m_flashPhase)
            showRowPicture(m_rows[r], m_blankImage);
        else
            showRowPicture(m_rows[r], holdImageOf(m_items[i]));
    }
    m_flashPhase = !m_flashPhase;
}
