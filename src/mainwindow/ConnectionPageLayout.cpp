/*
 * Builds the connection page's widgets and layouts once and returns pointers to them in a
 * ConnectionPageControls value, which the rest of the page uses field by field.
 * buildConnectionPage passes that value to four frame builders in turn. The port frame and the
 * baud frame are stacked in the left column, the component frame sits on the right, and the
 * transfer frame spans both columns below, followed by a red warning line. Widgets that matter
 * only during a search or a transfer start hidden or disabled, and several keep their size while
 * hidden so the layout does not jump. tabOrder reads the filled value to give a focus order.
 */
#include "mainwindow/ConnectionPageControls.h"
#include "mainwindow/WizardControls.h"
#include "mainwindow/WizardCustomControls.h"

#include "controls/Fader.h"
#include "controls/PageListBox.h"
#include "controls/ProgressBar.h"
#include "controls/ReadOnlyBox.h"
#include "controls/RegisterTab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace wizard {

namespace {

// Number of component rows the list shows at once; it fixes the list's height and decides how many
// component marks are laid out beside it.
constexpr int ComponentRows = 13;

// A hidden widget normally gives its space back to the layout; with the size retained, showing or
// hiding it later leaves its neighbours where they are.
void keepRoomWhenHidden(QWidget &control) {
    QSizePolicy policy = control.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control.setSizePolicy(policy);
}

// withEditField makes the combo editable, which the port frame gives only to rows 0 and 1 (port
// and baud), before readOnlyBox::apply is applied.
QComboBox *serialList(QWidget *parent, const QString &name, bool withEditField) {
    auto *list = make<QComboBox>(parent, name);
    list->setEditable(withEditField);
    // Shown as the search leaves them; the user does not choose.
    readOnlyBox::apply(*list);
    return list;
}

// Word-wrapped label in hintRed, optionally bold, that starts hidden until a caller has a message
// to show in it.
QLabel *redLine(QWidget *parent, const QString &name, bool bold) {
    auto *label = make<QLabel>(parent, name);
    setTextColour(*label, hintRed);
    if (bold)
        label->setFont(boldFont(*label));
    label->setWordWrap(true);
    label->hide();
    return label;
}

// Grid layout: rows 0 to 2 hold a caption and a list each, row 3 the search button, row 4 the
// progress line with its Stop, and rows 6 to 9 close, LAN, module version and read progress; row
// 10 takes the spare height.
QGroupBox *buildPortFrame(QWidget &page, ConnectionPageControls &controls) {
    QGroupBox *box = frame(&page, QStringLiteral("FrameRS232"));
    controls.FrameRS232 = box;
    auto *grid = new QGridLayout(box);
    const QStringList names = {QStringLiteral("Combo1"), QStringLiteral("Combo2"), QStringLiteral("Combo3")};
    // Pointers to the fields, so the loop stores each list in its field by row (0 portList, 1
    // baudList, 2 parityList); names and lists must keep the same length and order.
    QComboBox **lists[] = {&controls.portList, &controls.baudList, &controls.parityList};
    for (int row = 0; row < names.size(); ++row) {
        auto *caption = make<QLabel>(box, QStringLiteral("lblCom"), row);
        grid->addWidget(caption, row, 0);
        *lists[row] = serialList(box, names[row], row < 2);
        // The buddy lets the caption's mnemonic move focus to the list beside it.
        caption->setBuddy(*lists[row]);
        grid->addWidget(*lists[row], row, 1);
    }
    auto *search = make<QPushButton>(box, QStringLiteral("cmdSearchCom"));
    controls.cmdSearchCom = search;
    search->setFont(boldFont(*search));
    search->setMinimumHeight(36);
    // The button spans both columns, as every row below it does.
    grid->addWidget(search, 3, 0, 1, 2);
    // The search's progress line and its Stop button come and go; their row keeps its room so that the
    // buttons under it stay where the user expects them.
    auto *searchRow = new QHBoxLayout;
    QLabel *runFind = redLine(box, QStringLiteral("lblRunFind"), true);
    keepRoomWhenHidden(*runFind);
    searchRow->addWidget(runFind, 1);
    controls.lblRunFind = runFind;
    auto *stop = make<QPushButton>(box, QStringLiteral("cmdSearchStopCOM"));
    keepRoomWhenHidden(*stop);
    // Stop starts hidden like the progress line; because it keeps its room, its width is already
    // reserved in the row.
    stop->hide();
    searchRow->addWidget(stop);
    controls.cmdSearchStopCOM = stop;
    grid->addLayout(searchRow, 4, 0, 1, 2);
    auto *close = make<QPushButton>(box, QStringLiteral("cmdPortClose"));
    // Close starts disabled, as no port is open when the page is built.
    close->setEnabled(false);
    grid->addWidget(close, 6, 0, 1, 2);
    controls.cmdPortClose = close;
    // Connecting over LAN is not built: the button is there, but never offers a click that does nothing.
    auto *overLan = make<QPushButton>(box, QStringLiteral("cmdQLVLAN"));
    overLan->setEnabled(false);
    grid->addWidget(overLan, 7, 0, 1, 2);
    controls.cmdQLVLAN = overLan;
    grid->addWidget(make<QLabel>(box, QStringLiteral("lblModulVersion")), 8, 0);
    controls.lblModulVersionView = make<QLabel>(box, QStringLiteral("lblModulVersionView"));
    grid->addWidget(controls.lblModulVersionView, 8, 1);
    // Range 1 to 100; keeping its room whenever it is hidden keeps row 9 at its height.
    ProgressBar *reading = progressBar(box, QStringLiteral("PBReadQLV"), 1, 100);
    keepRoomWhenHidden(*reading);
    grid->addWidget(reading, 9, 0, 1, 2);
    controls.PBReadQLV = reading;
    // The empty row 10 takes all extra height, so the rows above stay packed at the top; column 1
    // takes extra width for the lists.
    grid->setRowStretch(10, 1);
    grid->setColumnStretch(1, 1);
    return box;
}

// Frame for changing the controller's baud and for the factory reset: a greyed caption over a
// disabled list, a disabled bold factory button, and the hidden red wait line, which
// CmdFactory_Click shows during its wait.
QGroupBox *buildBaudFrame(QWidget &page, ConnectionPageControls &controls) {
    QGroupBox *box = frame(&page, QStringLiteral("Frame2RS232"));
    controls.controllerFrame = box;
    auto *grid = new QGridLayout(box);
    auto *caption = make<QLabel>(box, QStringLiteral("lblBaudCom"), 0);
    setTextColour(*caption, greyTextColour());
    grid->addWidget(caption, 0, 0);
    auto *newBaud = make<QComboBox>(box, QStringLiteral("Combo5"));
    newBaud->setEnabled(false);
    grid->addWidget(newBaud, 0, 1);
    controls.controllerBaudList = newBaud;
    caption->setBuddy(newBaud);
    auto *factory = make<QPushButton>(box, QStringLiteral("CmdFactory"));
    factory->setFont(boldFont(*factory));
    factory->setEnabled(false);
    grid->addWidget(factory, 1, 0, 1, 2);
    controls.CmdFactory = factory;
    QLabel *wait = redLine(box, QStringLiteral("lblWait"), true);
    wait->setAlignment(Qt::AlignCenter);
    grid->addWidget(wait, 2, 0, 1, 2);
    controls.lblWait = wait;
    grid->setColumnStretch(1, 1);
    return box;
}

// Puts a column of component marks left of the list, each mark as tall as one list row, so that
// mark i lines up with row i.
QWidget *buildComponentList(QWidget *parent, ConnectionPageControls &controls) {
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto *marks = new QVBoxLayout;
    marks->setSpacing(0);
    auto *list = make<PageListBox>(holder, QStringLiteral("listQLVComponents"));
    // Font height plus 2, but never under 18: a 15-pixel font gives 17, so 18 is used; a 20-pixel
    // font gives 22.
    const int rowHeight = qMax(18, list->fontMetrics().height() + 2);
    list->setUniformItemSizes(true);
    list->setSpacing(0);
    // Exactly ComponentRows rows plus the frame at top and bottom, e.g. 13 * 18 + 2 * 1 = 236 for
    // 18-pixel rows and a 1-pixel frame; with the scroll bar off only these rows show.
    list->setFixedHeight(ComponentRows * rowHeight + 2 * list->frameWidth());
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row height is also stored as a property, so code that reads the list can use the same
    // value as the marks.
    list->setProperty("rowHeight", rowHeight);
    controls.listQLVComponents = list;
    // Space equal to the list's frame width pushes the first mark down past the frame, level with
    // the first row.
    marks->addSpacing(list->frameWidth());
    for (int element = 0; element < ConnectionPageControls::ComponentPictures; ++element) {
        QLabel *mark = picture(holder, QStringLiteral("imgQLVComponents"), element,
                               QStringLiteral("component-absent.svg"));
        mark->setFixedSize(16, rowHeight);
        mark->setAlignment(Qt::AlignCenter);
        // Pictures with an index of ComponentRows or more are created and stored but stay hidden
        // and out of the layout.
        mark->setVisible(element < ComponentRows);
        if (element < ComponentRows)
            marks->addWidget(mark);
        controls.imgQLVComponents[element] = mark;
    }
    // The stretch takes whatever height the marks leave, keeping them at the top beside their
    // rows.
    marks->addStretch(1);
    row->addLayout(marks);
    row->addWidget(list, 1);
    return holder;
}

// Frame with the component list, a legend that pairs the absent and present pictures with their
// captions, and the edit, service and reset buttons.
QGroupBox *buildComponentFrame(QWidget &page, ConnectionPageControls &controls) {
    QGroupBox *box = frame(&page, QStringLiteral("frameExp"));
    auto *column = new QVBoxLayout(box);
    column->addWidget(buildComponentList(box, controls));
    auto *legend = new QHBoxLayout;
    controls.imgExist[0] =
        picture(box, QStringLiteral("imgExist"), 0, QStringLiteral("component-absent.svg"));
    legend->addWidget(controls.imgExist[0]);
    controls.lblInfo1 = make<QLabel>(box, QStringLiteral("lblInfo1"));
    legend->addWidget(controls.lblInfo1);
    legend->addSpacing(16);
    controls.imgExist[1] =
        picture(box, QStringLiteral("imgExist"), 1, QStringLiteral("component-present.svg"));
    legend->addWidget(controls.imgExist[1]);
    controls.lblInfo2 = make<QLabel>(box, QStringLiteral("lblInfo2"));
    legend->addWidget(controls.lblInfo2);
    legend->addStretch(1);
    column->addLayout(legend);
    // Grid slots: LAN and expanded in row 0, service and reset in row 1, and the hidden
    // cmdEditZEBBus in row 2, column 0.
    auto *buttons = new QGridLayout;
    controls.cmdEditLAN = make<QPushButton>(box, QStringLiteral("cmdEditLAN"));
    buttons->addWidget(controls.cmdEditLAN, 0, 0);
    controls.cmdEditExpanded = make<QPushButton>(box, QStringLiteral("cmdEditExpanded"));
    buttons->addWidget(controls.cmdEditExpanded, 0, 1);
    auto *zebBus = make<QPushButton>(box, QStringLiteral("cmdEditZEBBus"));
    zebBus->hide();
    buttons->addWidget(zebBus, 2, 0);
    controls.cmdEditZEBBus = zebBus;
    controls.cmdService = make<QPushButton>(box, QStringLiteral("cmdService"));
    buttons->addWidget(controls.cmdService, 1, 0);
    auto *reset = make<QPushButton>(box, QStringLiteral("cmdReset"));
    reset->setFont(boldFont(*reset));
    // Reset starts disabled; searchThenTransfer enables it once the transfer has run over a newly
    // opened port.
    reset->setEnabled(false);
    buttons->addWidget(reset, 1, 1);
    controls.cmdReset = reset;
    column->addLayout(buttons);
    column->addStretch(1);
    return box;
}

QGroupBox *buildTransferFrame(QWidget &page, ConnectionPageControls &controls) {
    QGroupBox *box = frame(&page, QStringLiteral("FrameTransfer"));
    controls.FrameTransfer = box;
    auto *grid = new QGridLayout(box);
    // The two looks of the icon share one place; the connection shows one of them.
    auto *available =
        picture(box, QStringLiteral("imgQLVRefreshAll"), platform::NoIndex, QStringLiteral("transfer.svg"));
    auto *unavailable = picture(box, QStringLiteral("imgQLVRefreshAllDisabled"), platform::NoIndex,
                                QStringLiteral("transfer-disabled.svg"));
    available->hide();
    // Both icons fill the same cell, spanning two rows; the enabled one starts hidden, and
    // showRefreshAllLook shows exactly one of them.
    grid->addWidget(available, 0, 0, 2, 1);
    grid->addWidget(unavailable, 0, 0, 2, 1);
    controls.imgQLVRefreshAll = available;
    controls.imgQLVRefreshAllDisabled = unavailable;
    auto *send = make<QPushButton>(box, QStringLiteral("cmdQLVRefreshAll"));
    send->setFont(boldFont(*send));
    // The transfer and its Stop start disabled.
    send->setEnabled(false);
    grid->addWidget(send, 0, 1);
    controls.cmdQLVRefreshAll = send;
    auto *stop = make<QPushButton>(box, QStringLiteral("cmdQLVRefreshStop"));
    stop->setEnabled(false);
    grid->addWidget(stop, 1, 1);
    controls.cmdQLVRefreshStop = stop;
    auto *hint = make<QLabel>(box, QStringLiteral("lblQLVRefreshAll"));
    hint->setWordWrap(true);
    setTextColour(*hint, greyTextColour());
    // The hint spans both button rows in column 2, which takes the spare width.
    grid->addWidget(hint, 0, 2, 2, 1);
    controls.lblQLVRefreshAll = hint;
    // The transfer's progress and status show only while it runs; the frame keeps their room meanwhile.
    ProgressBar *progress = progressBar(box, QStringLiteral("PBTransfer"), 0, 100);
    keepRoomWhenHidden(*progress);
    grid->addWidget(progress, 2, 0, 1, 3);
    controls.PBTransfer = progress;
    auto *status = make<QLabel>(box, QStringLiteral("lblTransferStatus"));
    keepRoomWhenHidden(*status);
    status->hide();
    grid->addWidget(status, 3, 0, 1, 3);
    controls.lblTransferStatus = status;
    grid->setColumnStretch(2, 1);
    return box;
}

} // namespace

// Margins and spacing are in pixels; equal stretches on columns 0 and 1 split the spare width
// evenly, and the empty row 3 takes the spare height.
ConnectionPageControls buildConnectionPage(QWidget &page) {
    ConnectionPageControls controls;
    auto *grid = new QGridLayout(&page);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(16);
    auto *left = new QVBoxLayout;
    left->addWidget(buildPortFrame(page, controls));
    left->addWidget(buildBaudFrame(page, controls));
    grid->addLayout(left, 0, 0);
    grid->addWidget(buildComponentFrame(page, controls), 0, 1);
    grid->addWidget(buildTransferFrame(page, controls), 1, 0, 1, 2);
    // Red, bold and hidden, under the transfer frame; transferWithOpenPort shows it.
    controls.lblTransferWarn = redLine(&page, QStringLiteral("lblTransferWarn"), true);
    grid->addWidget(controls.lblTransferWarn, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    return controls;
}

// Focus order: the port frame's buttons, the baud list and factory button, the transfer buttons,
// then the component list and its buttons; the port, baud and parity lists and cmdReset are not in
// it.
QList<QWidget *> tabOrder(const ConnectionPageControls &page) {
    return {page.cmdSearchCom,       page.cmdPortClose, page.cmdSearchStopCOM, page.cmdQLVLAN,
            page.controllerBaudList, page.CmdFactory,   page.cmdQLVRefreshAll, page.cmdQLVRefreshStop,
            page.listQLVComponents,  page.cmdEditLAN,   page.cmdEditZEBBus,    page.cmdEditExpanded,
            page.cmdService};
}

} // namespace wizard
