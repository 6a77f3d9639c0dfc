/*
 * Builds the widget tree of the user command editor: a titled frame holding the row panel (header,
 * two arrow pictures, four rows) beside the page scroll bar, then a footer with the transfer
 * button, its label and the close button, and a hidden progress bar. buildControls calls
 * buildHeader, buildRow for each row and buildFooter; buildRow fills the control pointers of
 * m_rows, which setTabOrder and the row handlers read, so those must run after it. Each control
 * gets an object name, with the row number as index for row controls. The header icons, the row
 * toggles and the warning bar share one column width from toggleColumnWidth.
 */
#include "commands/frmUserCmd.h"

#include "commands/CommandPictures.h"
#include "commands/PictureToggle.h"
#include "controls/EntryBox.h"
#include "controls/ProgressBar.h"
#include "platform/ControlLookup.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The gap between the three toggles; toggleColumnWidth and the header's icon width are both
// derived from it, so the icons stay over their toggles.
constexpr int toggleSpacing = 4;
// Used as the side margin of both the header and each row, which keeps the header icons aligned
// with the row toggles.
constexpr int rowMargin = 8;
constexpr int numberWidth = 44;
constexpr int numberPointSize = 20;
constexpr int warnBarHeight = 3;

// A control that keeps its place while hidden, so nothing around it moves when it comes and goes.
void keepPlaceWhenHidden(QWidget &control) {
    QSizePolicy policy = control.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control.setSizePolicy(policy);
}

using platform::named;

// The list's width comes from shownCharacters rather than from its entries, so filling it with
// longer or shorter texts does not resize the row; the filled background lets a colour set in its
// palette show.
QComboBox *choiceList(QWidget *parent, const char *name, int index, int shownCharacters) {
    auto *list = named(new QComboBox(parent), name, index);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(shownCharacters);
    list->setAutoFillBackground(true);
    return list;
}

// The three toggles and the icons over them share one width, so the icons stand over their toggles.
int toggleColumnWidth() {
    // Example: a toggle picture 20 wide gives 3 * 20 + 2 * 4 = 68.
    return 3 * usercmd::pictureSize(QStringLiteral("toggle-off.svg")).width() + 2 * toggleSpacing;
}

} // namespace

void frmUserCmd::buildControls() {
    auto *listFrame = named(new QGroupBox(this), "Frame1");
    picEditList = named(new QWidget(listFrame), "picEditList");
    auto *rows = new QVBoxLayout(picEditList);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(buildHeader(picEditList));
    // The upper arrow stands above the rows and the lower one below them; both keep their place
    // when hidden, so the rows do not move when the first or last page hides one.
    imgUpDownList[0] = usercmd::pictureLabel(picEditList, QStringLiteral("imgUpDownList"), 0,
                                             QStringLiteral("more-above.svg"));
    rows->addWidget(imgUpDownList[0], 0, Qt::AlignHCenter);
    for (int r = 0; r < RowCount; ++r)
        rows->addWidget(buildRow(picEditList, r));
    imgUpDownList[1] = usercmd::pictureLabel(picEditList, QStringLiteral("imgUpDownList"), 1,
                                             QStringLiteral("more-below.svg"));
    rows->addWidget(imgUpDownList[1], 0, Qt::AlignHCenter);
    keepPlaceWhenHidden(*imgUpDownList[0]);
    keepPlaceWhenHidden(*imgUpDownList[1]);

    pageScroll = named(new QScrollBar(Qt::Vertical, listFrame), "VScroll1");
    // Ten pages, 0 to 9, one page per arrow click or page step.
    pageScroll->setRange(0, LastPage);
    pageScroll->setSingleStep(1);
    pageScroll->setPageStep(1);
    // Dragging the box shows the new page only when it is let go.
    pageScroll->setTracking(false);
    // Reached by Tab but not focused by a click.
    pageScroll->setFocusPolicy(Qt::TabFocus);

    auto *frameLayout = new QHBoxLayout(listFrame);
    frameLayout->addWidget(picEditList, 1);
    frameLayout->addWidget(pageScroll);

    // The three toggle pictures sit in a hidden widget outside every layout, so they are never
    // shown.
    auto *templates = new QWidget(this);
    const char *toggleFiles[] = {"toggle-off.svg", "toggle-on.svg", "toggle-locked.svg"};
    for (int i = 0; i < 3; ++i) {
        imgTextOut[i] =
            usercmd::pictureLabel(templates, QStringLiteral("imgTextOut"), i, QLatin1String(toggleFiles[i]));
        imgTextOut[i]->hide();
    }
    templates->hide();

    auto *main = new QVBoxLayout(this);
    main->addWidget(listFrame);
    main->addWidget(buildFooter(this));
    // It keeps its place while hidden, so the window does not grow when the transfer shows it.
    PBRefreshQLVUsercmd = named(new ProgressBar(this), "PBRefreshQLVUsercmd");
    PBRefreshQLVUsercmd->setFixedHeight(14);
    PBRefreshQLVUsercmd->setBorderStyle(ProgressBar::ThinSunken);
    PBRefreshQLVUsercmd->setSmooth(true);
    keepPlaceWhenHidden(*PBRefreshQLVUsercmd);
    PBRefreshQLVUsercmd->hide();
    main->addWidget(PBRefreshQLVUsercmd);
}

QWidget *frmUserCmd::buildHeader(QWidget *parent) {
    auto *header = new QWidget(parent);
    auto *layout = new QGridLayout(header);
    // Same side margins as the rows, so the header columns line up with the row columns.
    layout->setContentsMargins(rowMargin, 0, rowMargin, 0);
    layout->setHorizontalSpacing(toggleSpacing);
    layout->setColumnStretch(0, 1);
    auto *lblOut = named(new QLabel(header), "lblOut");
    lblOut->setAlignment(Qt::AlignCenter);
    // The caption spans columns 1 to 3, over all three output icons; column 0 stretches and pushes
    // them to the right edge.
    layout->addWidget(lblOut, 0, 1, 1, 3, Qt::AlignHCenter);
    // The inverse of toggleColumnWidth: a column of 68 gives (68 - 8) / 3 = 20 per icon.
    const int iconWidth = (toggleColumnWidth() - 2 * toggleSpacing) / 3;
    const struct {
        const char *name;
        const char *file;
    } icons[] = {
        {"imgRS232", "output-rs232.svg"}, {"imgLAN", "output-lan.svg"}, {"imgExcard", "output-card.svg"}};
    for (int i = 0; i < 3; ++i) {
        QLabel *icon = usercmd::pictureLabel(header, QLatin1String(icons[i].name), platform::NoIndex,
                                             QLatin1String(icons[i].file));
        icon->setAlignment(Qt::AlignCenter);
        icon->setFixedWidth(iconWidth);
        // The hidden card icon still takes its width, so the other two stay over their toggles.
        keepPlaceWhenHidden(*icon);
        layout->addWidget(icon, 1, 1 + i);
    }
    // The external card's toggles stay, but its icon is not shown.
    header->findChild<QLabel *>(QStringLiteral("imgExcard"))->hide();
    return header;
}

QWidget *frmUserCmd::buildRow(QWidget *parent, int r) {
    Row &row = m_rows[r];
    auto *group = named(new QFrame(parent), "picListgrp", r);
    group->setFrameShape(QFrame::StyledPanel);
    group->setFrameShadow(QFrame::Raised);

    row.lblNumber = named(new QLabel(group), "lblNumber", r);
    QFont big = row.lblNumber->font();
    big.setBold(true);
    big.setPointSize(numberPointSize);
    row.lblNumber->setFont(big);
    row.lblNumber->setAlignment(Qt::AlignCenter);
    row.lblNumber->setFixedWidth(numberWidth);

    row.txtInfo = named(new EntryBox(group), "txtInfo", r);
    row.txtUserASC = named(new EntryBox(group), "txtUserASC", r);
    row.txtUserHEX = named(new EntryBox(group), "txtUserHEX", r);
    row.cmdAscHex = named(new QPushButton(group), "cmdAscHex", r);
    row.cmdAscHex->setIcon(usercmd::icon(QStringLiteral("code-table.svg"), devicePixelRatioF()));
    row.cmdAscHex->setIconSize(usercmd::pictureSize(QStringLiteral("code-table.svg")));
    // Without auto-default, focusing this button does not make it the dialog's default, so Enter
    // in a box does not press it.
    row.cmdAscHex->setAutoDefault(false);
    row.cmdAscHex->setCursor(Qt::PointingHandCursor);

    row.chkOutRS232 = named(new PictureToggle(group), "chkOutRS232", r);
    row.chkOutLAN = named(new PictureToggle(group), "chkOutLAN", r);
    row.chkOutExt = named(new PictureToggle(group), "chkOutExt", r);
    // The external card toggle is shown but never takes a click.
    row.chkOutExt->setEnabled(false);
    row.shpCOMWarn = named(new QFrame(group), "shpCOMWarn", r);
    // A red bar as wide as the toggle column and three pixels high, under the toggles; hidden, it
    // still keeps its height.
    row.shpCOMWarn->setFixedSize(toggleColumnWidth(), warnBarHeight);
    row.shpCOMWarn->setAutoFillBackground(true);
    QPalette red = row.shpCOMWarn->palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    row.shpCOMWarn->setPalette(red);
    keepPlaceWhenHidden(*row.shpCOMWarn);
    row.shpCOMWarn->hide();

    // Widths in characters: 14 for the two wait lists, 24 for the follow-up command list.
    row.choices[WaitChoice] = choiceList(group, "cboWaitNextUsrCmd", r, 14);
    row.choices[NextChoice] = choiceList(group, "cboNextUsrCmd", r, 24);
    row.choices[NextWaitChoice] = choiceList(group, "cboNextUsrCmdWait", r, 14);

    // The code-table button fills the hex box, so it stands beside it, where Tab meets it after the box.
    auto *hex = new QHBoxLayout;
    hex->addWidget(row.txtUserHEX, 1);
    hex->addWidget(row.cmdAscHex);
    auto *chain = new QHBoxLayout;
    chain->addWidget(row.choices[WaitChoice]);
    chain->addWidget(
        usercmd::pictureLabel(group, QStringLiteral("imgArrowNext"), r, QStringLiteral("list-arrow.svg")));
    chain->addWidget(row.choices[NextChoice], 1);
    chain->addWidget(usercmd::pictureLabel(group, QStringLiteral("imgArrowNextWait"), r,
                                           QStringLiteral("list-arrow.svg")));
    chain->addWidget(row.choices[NextWaitChoice]);

    auto *toggles = new QHBoxLayout;
    toggles->setSpacing(toggleSpacing);
    toggles->addWidget(row.chkOutRS232);
    toggles->addWidget(row.chkOutLAN);
    toggles->addWidget(row.chkOutExt);
    auto *outputs = new QVBoxLayout;
    outputs->addLayout(toggles);
    outputs->addWidget(row.shpCOMWarn);
    outputs->addStretch();

    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(rowMargin, rowMargin / 2, rowMargin, rowMargin / 2);
    grid->setVerticalSpacing(3);
    // The command number spans all four lines of the row.
    grid->addWidget(row.lblNumber, 0, 0, 4, 1);
    const char *labels[] = {"lblInfo", "lblASC", "lblHEX", "lblNextCmd"};
    // Each label names the box of its line.
    QWidget *boxes[] = {row.txtInfo, row.txtUserASC, row.txtUserHEX, row.choices[NextChoice]};
    for (int line = 0; line < 4; ++line) {
        auto *caption = named(new QLabel(group), labels[line], r);
        // A buddy lets the label's accelerator focus the box, and controls::nameOfLabelNaming
        // finds the label through it.
        caption->setBuddy(boxes[line]);
        grid->addWidget(caption, line, 1);
    }
    grid->addWidget(row.txtInfo, 0, 2);
    grid->addWidget(row.txtUserASC, 1, 2);
    grid->addLayout(hex, 2, 2);
    grid->addLayout(chain, 3, 2);
    // The output column spans all four lines, with the stretch keeping toggles and bar at its top.
    grid->addLayout(outputs, 0, 3, 4, 1);
    grid->setColumnStretch(2, 1);
    // Never narrower than the header's icon columns.
    grid->setColumnMinimumWidth(3, toggleColumnWidth());
    return group;
}

QWidget *frmUserCmd::buildFooter(QWidget *parent) {
    auto *footer = new QWidget(parent);
    imgRefreshQLVUsercmd = usercmd::pictureLabel(footer, QStringLiteral("imgRefreshQLVUsercmd"),
                                                 platform::NoIndex, QStringLiteral("transfer.svg"));
    imgRefreshQLVUsercmd2 = usercmd::pictureLabel(footer, QStringLiteral("imgRefreshQLVUsercmd2"),
                                                  platform::NoIndex, QStringLiteral("transfer-disabled.svg"));
    cmdRefreshQLVUsercmd = named(new QPushButton(footer), "cmdRefreshQLVUsercmd");
    cmdRefreshQLVUsercmd->setAutoDefault(false);
    lblRefreshQLVUsercmd = named(new QLabel(footer), "lblRefreshQLVUsercmd");
    lblRefreshQLVUsercmd->setWordWrap(true);
    cmdClose = named(new QPushButton(footer), "Command1");
    cmdClose->setAutoDefault(false);

    auto *layout = new QHBoxLayout(footer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(imgRefreshQLVUsercmd);
    layout->addWidget(imgRefreshQLVUsercmd2);
    layout->addWidget(cmdRefreshQLVUsercmd);
    layout->addWidget(lblRefreshQLVUsercmd, 1);
    // A fixed gap that keeps the close button apart from the label.
    layout->addSpacing(24);
    layout->addWidget(cmdClose);
    return footer;
}

// Ten controls per row, rows in order, then the scroll bar, the transfer button and the close
// button; the row pointers must already be filled by buildControls.
void frmUserCmd::setTabOrder() {
    QList<QWidget *> order;
    for (const Row &row : m_rows)
        order << row.txtInfo << row.txtUserASC << row.txtUserHEX << row.cmdAscHex << row.choices[WaitChoice]
              << row.choices[NextChoice] << row.choices[NextWaitChoice] << row.chkOutRS232 << row.chkOutLAN
              << row.chkOutExt;
    order << pageScroll << cmdRefreshQLVUsercmd << cmdClose;
    // Links each control to the one after it, starting with the pair at 0 and 1.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
