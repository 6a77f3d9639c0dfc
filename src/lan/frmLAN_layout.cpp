/*
 * Builds every control of frmLAN: a RegisterTab strip whose frame holds the factory page and the
 * module configuration page, plus a hidden holder for listing values the window keeps but never
 * shows. The helpers in the anonymous namespace create named controls with shared widths, colours
 * and fonts, so both pages look alike. buildControls must run before fitToPages, because the
 * strip's minimum size comes from the finished pages. The member pointers set here are what the
 * factory and session code read and fill, for example in fillFactoryTab, FillData and
 * SaveLanConfig.
 */
#include "lan/frmLAN.h"

#include "controls/EntryBox.h"
#include "controls/RegisterTab.h"
#include "platform/ControlLookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// An entry box gets a minimum width of half of this many 'W' widths (eight of them). A list shows
// at least this many characters.
constexpr int boxCharacters = 16;
// Typing limit and maximum length of the module's login name and password boxes on the
// configuration page.
constexpr int loginLimit = 10;
// Limit for the hidden PPPoE login boxes and the device name.
constexpr int hiddenNameLimit = 16;

// Blue marks the factory page's captions. Red marks the busy labels and the lblNeed hints.
const QColor labelBlue(0, 0, 192);
const QColor markRed(200, 0, 0);

using platform::named;

// Changes only the WindowText role, which a label's text uses, and leaves the rest of the
// control's palette as it was.
void setTextColour(QWidget &control, const QColor &colour) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, colour);
    control.setPalette(palette);
}

void setBold(QWidget &control) {
    QFont font = control.font();
    font.setBold(true);
    control.setFont(font);
}

// Each control is created through named with its object name and, for a member of a set such as
// lbllanFactory, its index. Single controls take NoIndex.
QLabel *label(QWidget *parent, const char *name, int index = platform::NoIndex) {
    return named(new QLabel(parent), name, index);
}

// A page title is bold, underlined and 1.4 times the font's size. For example, a 9-point font
// becomes 12.6 points.
QLabel *heading(QWidget *parent, const char *name) {
    auto *title = label(parent, name);
    QFont font = title->font();
    font.setBold(true);
    font.setUnderline(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    title->setFont(font);
    return title;
}

QGroupBox *frame(QWidget *parent, const char *name) {
    auto *box = named(new QGroupBox(parent), name);
    box->setFlat(true);
    return box;
}

// The limit always goes to setTypingLimit, but only a positive one also sets a maximum length, so
// 0 adds no cap here. Width example: a 'W' of 11 px gives 11 * 16 / 2 = 88 px. Multiplying before
// dividing keeps odd widths exact.
EntryBox *entryBox(QWidget *parent, const char *name, int limit = 0) {
    auto *box = named(new EntryBox(parent), name);
    box->setTypingLimit(limit);
    if (limit > 0)
        box->setMaxLength(limit);
    const int width = box->fontMetrics().horizontalAdvance(QLatin1Char('W')) * boxCharacters / 2;
    box->setMinimumWidth(width);
    return box;
}

// An editable combo box whose edit field filters typed keys like the window's other entry boxes.
QComboBox *editableList(QWidget *parent, const char *name) {
    auto *list = named(new QComboBox(parent), name);
    list->setEditable(true);
    // The combo box takes ownership of the EntryBox it is given as its edit field.
    list->setLineEdit(new EntryBox(list));
    // Enter in the edit field does not add the typed text to the list, so the list keeps only its
    // own entries.
    list->setInsertPolicy(QComboBox::NoInsert);
    // The width comes from the minimum contents length, not the longest item, so long entries do
    // not widen the list.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(boxCharacters);
    return list;
}

// A pick-only list. The code reads and sets its index, as FillData and SaveLanConfig do.
QComboBox *dropDownList(QWidget *parent, const char *name) {
    auto *list = named(new QComboBox(parent), name);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(boxCharacters);
    return list;
}

QPushButton *button(QWidget *parent, const char *name, int index = platform::NoIndex, bool bold = false) {
    auto *pressed = named(new QPushButton(parent), name, index);
    // With auto-default off, the button does not take the default role when it gets the focus.
    pressed->setAutoDefault(false);
    if (bold)
        setBold(*pressed);
    return pressed;
}

// Adds a label and its box as one row of a two-column grid.
// The caption beside its box, which it names.
void addCaptioned(QGridLayout &grid, int row, int captionColumn, QLabel *caption, QWidget *box) {
    // The buddy lets the caption's mnemonic move the focus to its box.
    caption->setBuddy(box);
    grid.addWidget(caption, row, captionColumn);
    grid.addWidget(box, row, captionColumn + 1);
}

void addRow(QGridLayout &grid, int row, int column, QLabel *caption, QWidget *box) {
    // Columns count caption-and-box pairs: column 0 uses grid columns 0 and 1, column 1 uses 2 and
    // 3.
    addCaptioned(grid, row, column * 2, caption, box);
}

// Tab visits a page as its user reads it, left to right and top to bottom, whatever order its controls
// were made in.
void setReadingOrder(const QList<QWidget *> &order) {
    // Links each control to the one after it, so n controls take n - 1 links. A list with fewer
    // than two controls changes nothing.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace

void frmLAN::buildControls() {
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    pageTabs = named(new RegisterTab(this), "RegisterTab1");
    outer->addWidget(pageTabs, 1);

    // The strip draws the tab heads and the page frame; the two pages lie inside that frame.
    const int headHeight = QFontMetrics(pageTabs->captionFont()).height() + 9;
    // The top margin puts the pages below the tab heads. For example, a caption font 15 px high
    // gives 24, so the pages start 34 px down.
    auto *inside = new QVBoxLayout(pageTabs);
    inside->setContentsMargins(12, headHeight + 10, 12, 10);
    auto *pages = new QStackedLayout;
    // In StackAll mode every page is visible and gets the same geometry. The layout's size hint is
    // the larger page's, which fitToPages then uses. Which page shows is set by pageTabs_TabClick
    // through setVisible.
    pages->setStackingMode(QStackedLayout::StackAll);
    // The factory page is added first, so it sits at index 0 and the configuration page at index
    // 1.
    pages->addWidget(buildFactoryTab(pageTabs));
    pages->addWidget(buildConfigTab(pageTabs));
    inside->addLayout(pages, 1);
    // The holders belong to the window but to no layout, so they take no space.
    buildHiddenHolders(this);
}

void frmLAN::fitToPages() {
    // The strip's own size hint knows nothing of the pages; the pages decide how large it must be. Only
    // polished controls know their true sizes, so this runs when the window is first shown.
    pageTabs->setMinimumSize(pageTabs->layout()->sizeHint());
    // Fixes the window at the size its outer layout asks for, the strip's new minimum plus the 8
    // px margins, so the user cannot resize it.
    setFixedSize(sizeHint());
}

QWidget *frmLAN::buildFactoryTab(QWidget *parent) {
    frameRS232 = frame(parent, "frameRS232");
    auto *column = new QVBoxLayout(frameRS232);
    column->addWidget(heading(frameRS232, "lblRS232LANFactory"));
    column->addSpacing(8);

    // Nine captions, lbllanFactory 0 to 8. Index 0 names the address mode, 1 to 4 name address,
    // mask, gateway and port, 5 to 7 name the login boxes, and 8 stands alone below the port.
    std::array<QLabel *, 9> captions{};
    for (int i = 0; i < int(captions.size()); ++i) {
        captions[i] = label(frameRS232, "lbllanFactory", i);
        setTextColour(*captions[i], labelBlue);
    }
    txtFactoryUsername = entryBox(frameRS232, "txtFactoryUsername");
    txtFactoryPassword = entryBox(frameRS232, "txtFactoryPassword");
    txtFactoryPassword2 = entryBox(frameRS232, "txtFactoryPassword2");
    chkFactoryPassword = named(new QCheckBox(frameRS232), "chkFactoryPassword");
    factoryAddressMode = dropDownList(frameRS232, "Combo5");
    factoryAddress = editableList(frameRS232, "Combo1");
    factoryMask = editableList(frameRS232, "Combo2");
    factoryGateway = editableList(frameRS232, "Combo3");
    factoryPort = editableList(frameRS232, "Combo4");

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    // Column 2 is a gap at least 24 px wide between the two caption-and-box pairs, and it holds
    // the password check box.
    grid->setColumnMinimumWidth(2, 24);
    addRow(*grid, 0, 0, captions[5], txtFactoryUsername);
    addRow(*grid, 1, 0, captions[6], txtFactoryPassword);
    addRow(*grid, 2, 0, captions[7], txtFactoryPassword2);
    addRow(*grid, 3, 0, captions[0], factoryAddressMode);
    // The check box spans rows 1 and 2, beside both password boxes it belongs to.
    grid->addWidget(chkFactoryPassword, 1, 2, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    addCaptioned(*grid, 0, 3, captions[1], factoryAddress);
    addCaptioned(*grid, 1, 3, captions[2], factoryMask);
    addCaptioned(*grid, 2, 3, captions[3], factoryGateway);
    addCaptioned(*grid, 3, 3, captions[4], factoryPort);
    // Caption 8 has no box and spans both columns of the right pair under the port.
    grid->addWidget(captions[8], 4, 3, 1, 2);
    column->addLayout(grid);
    column->addStretch(1);

    lblFactoryBusy = label(frameRS232, "lblFactoryBusy");
    setBold(*lblFactoryBusy);
    setTextColour(*lblFactoryBusy, markRed);
    QSizePolicy keepPlace = lblFactoryBusy->sizePolicy();
    // The hidden busy label keeps its space, so showing it during cmdQLVLANFactory_Click does not
    // shift the buttons.
    keepPlace.setRetainSizeWhenHidden(true);
    lblFactoryBusy->setSizePolicy(keepPlace);
    lblFactoryBusy->hide();
    // The factory write button is bold and sits rightmost, after the standard-values button.
    cmdQLVLANFactory = button(frameRS232, "cmdQLVLANFactory", platform::NoIndex, true);
    cmdStdValue = button(frameRS232, "cmdStdValue");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblFactoryBusy);
    buttons->addStretch(1);
    buttons->addWidget(cmdStdValue);
    buttons->addWidget(cmdQLVLANFactory);
    column->addLayout(buttons);
    setReadingOrder({txtFactoryUsername, txtFactoryPassword, txtFactoryPassword2, chkFactoryPassword,
                     factoryAddressMode, factoryAddress, factoryMask, factoryGateway, factoryPort,
                     cmdStdValue, cmdQLVLANFactory});
    return frameRS232;
}

QWidget *frmLAN::buildConfigTab(QWidget *parent) {
    frameVELKControl = frame(parent, "frameVELKControl");
    auto *column = new QVBoxLayout(frameVELKControl);
    column->addWidget(heading(frameVELKControl, "Label3"));
    column->addSpacing(8);

    auto *addressCaption = label(frameVELKControl, "Label1");
    setBold(*addressCaption);
    txtVELK10IPAddress = entryBox(frameVELKControl, "txtVELK10IPAddress");
    addressCaption->setBuddy(txtVELK10IPAddress);
    setBold(*txtVELK10IPAddress);
    // The search button shows only a standard icon and no text of its own here.
    openSearch = button(frameVELKControl, "Command1");
    openSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    lblTCPIPBusy = label(frameVELKControl, "lblTCPIPBusy");
    setBold(*lblTCPIPBusy);
    setTextColour(*lblTCPIPBusy, markRed);
    QSizePolicy keepPlace = lblTCPIPBusy->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    lblTCPIPBusy->setSizePolicy(keepPlace);
    lblTCPIPBusy->hide();
    // Buttons 0 and 1 are bold. Going by the reading order and cmdVelk10_Click, these are Login
    // and Save/Reboot.
    for (int i = 0; i < int(cmdVelk10.size()); ++i)
        cmdVelk10[i] = button(frameVELKControl, "cmdVelk10", i, i <= 1);
    auto *address = new QHBoxLayout;
    address->addWidget(addressCaption);
    address->addWidget(txtVELK10IPAddress);
    address->addWidget(openSearch);
    address->addWidget(lblTCPIPBusy);
    address->addStretch(1);
    // Login and Close (exit) sit at the right end of the address row.
    address->addWidget(cmdVelk10[0]);
    address->addWidget(cmdVelk10[4]);
    column->addLayout(address);

    // The telnet port and the Factory and Reboot buttons work but have no place on the page.
    auto *offPage = new QWidget(frameVELKControl);
    // The port box, though never shown, still supplies the port that cmdVelk10_Click passes to
    // ConnectLanModule. showLoggedOut and showConnected still enable and disable it together with
    // buttons 2 and 3.
    offPage->hide();
    auto *offLayout = new QHBoxLayout(offPage);
    offLayout->addWidget(label(offPage, "Label2"));
    txtVELK10Port = entryBox(offPage, "txtVELK10Port");
    txtVELK10Port->setToolTip(QStringLiteral("Telnet-port (23)"));
    offLayout->addWidget(txtVELK10Port);
    // Reparenting moves the two buttons out of the page into the hidden widget, and Qt hides a
    // widget when its parent changes.
    cmdVelk10[2]->setParent(offPage);
    cmdVelk10[3]->setParent(offPage);
    offLayout->addWidget(cmdVelk10[2]);
    offLayout->addWidget(cmdVelk10[3]);

    // The centred status line, which showStatus writes and colours green or red.
    lblTCPIP = label(frameVELKControl, "lblTCPIP");
    lblTCPIP->setAlignment(Qt::AlignCenter);
    setBold(*lblTCPIP);
    column->addWidget(lblTCPIP);

    // Each call makes a new sunken horizontal rule. The two calls frame the module's information
    // grid.
    auto line = [this] {
        auto *rule = new QFrame(frameVELKControl);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        return rule;
    };
    column->addWidget(line());
    auto *info = new QGridLayout;
    // These four labels start empty. FillData fills each one with its caption followed by the
    // listing's value.
    lblIPaddress = label(frameVELKControl, "lblIPaddress");
    lblSerialnumber = label(frameVELKControl, "lblSerialnumber");
    lblFirmwareRev = label(frameVELKControl, "lblFirmwareRev");
    lblEthernetAddress = label(frameVELKControl, "lblEthernetAddress");
    for (QLabel *shown : {lblIPaddress, lblSerialnumber, lblFirmwareRev, lblEthernetAddress})
        setBold(*shown);
    info->addWidget(lblIPaddress, 0, 0);
    info->addWidget(lblSerialnumber, 0, 1);
    info->addWidget(lblFirmwareRev, 1, 0);
    info->addWidget(lblEthernetAddress, 1, 1);
    column->addLayout(info);
    column->addWidget(line());

    // Name and both password boxes accept at most 10 characters.
    txtUserID = entryBox(frameVELKControl, "txtUserID", loginLimit);
    txtPassword = entryBox(frameVELKControl, "txtPassword", loginLimit);
    txtPassword2 = entryBox(frameVELKControl, "txtPassword2", loginLimit);
    chkPassword = named(new QCheckBox(frameVELKControl), "chkPassword");
    cboIPmode = dropDownList(frameVELKControl, "cboIPmode");
    cboIPaddress = editableList(frameVELKControl, "cboIPaddress");
    cboSubnetmask = editableList(frameVELKControl, "cboSubnetmask");
    cboGateway = editableList(frameVELKControl, "cboGateway");
    cboLocalport = editableList(frameVELKControl, "cboLocalport");
    cboInactivity = editableList(frameVELKControl, "cboInactivity");

    // Red hints lblNeed 0 to 2. Two sit beside the name and password boxes, and one sits below the
    // repeat box.
    std::array<QLabel *, 3> need{};
    for (int i = 0; i < int(need.size()); ++i) {
        need[i] = label(frameVELKControl, "lblNeed", i);
        setTextColour(*need[i], markRed);
    }
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    addCaptioned(*grid, 0, 0, label(frameVELKControl, "lblUserID"), txtUserID);
    grid->addWidget(need[0], 0, 2);
    addCaptioned(*grid, 1, 0, label(frameVELKControl, "lblPassword"), txtPassword);
    grid->addWidget(need[1], 1, 2);
    // chkPassword spans rows 1 and 2 in column 3, beside the two password boxes.
    grid->addWidget(chkPassword, 1, 3, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    addCaptioned(*grid, 2, 0, label(frameVELKControl, "lblPassword2"), txtPassword2);
    // The third hint takes row 3 under the repeat box, across its caption and box columns.
    grid->addWidget(need[2], 3, 0, 1, 2);
    // Column 4 is a gap of at least 16 px before the module settings in columns 5 and 6.
    grid->setColumnMinimumWidth(4, 16);
    addCaptioned(*grid, 0, 5, label(frameVELKControl, "lblIPmode"), cboIPmode);
    addCaptioned(*grid, 1, 5, label(frameVELKControl, "lblIP"), cboIPaddress);
    addCaptioned(*grid, 2, 5, label(frameVELKControl, "lblSubnetmask"), cboSubnetmask);
    addCaptioned(*grid, 3, 5, label(frameVELKControl, "lblGateway"), cboGateway);
    addCaptioned(*grid, 4, 5, label(frameVELKControl, "lblLocalport"), cboLocalport);
    addCaptioned(*grid, 5, 5, label(frameVELKControl, "lblInactivity"), cboInactivity);
    column->addLayout(grid);
    column->addStretch(1);

    cmdStdValue2 = button(frameVELKControl, "cmdStdValue2");
    auto *buttons = new QHBoxLayout;
    // Save/Reboot sits at the left. showListing enables it only after a whole listing has arrived.
    buttons->addWidget(cmdVelk10[1]);
    buttons->addStretch(1);
    buttons->addWidget(cmdStdValue2);
    column->addLayout(buttons);
    // The address row with Login and Close at its right end, the login and the module's settings, then
    // Save/Reboot and the defaults at the bottom.
    setReadingOrder({txtVELK10IPAddress, openSearch, cmdVelk10[0], cmdVelk10[4], txtUserID, txtPassword,
                     txtPassword2, chkPassword, cboIPmode, cboIPaddress, cboSubnetmask, cboGateway,
                     cboLocalport, cboInactivity, cmdVelk10[1], cmdStdValue2});
    return frameVELKControl;
}

QWidget *frmLAN::buildHiddenHolders(QWidget *parent) {
    // Values of the listing that the window keeps but never shows.
    auto *holders = new QWidget(parent);
    // Hidden and in no layout, these controls only carry values between FillData and
    // SaveLanConfig.
    holders->hide();
    auto *layout = new QVBoxLayout(holders);

    auto *frameIP = frame(holders, "frameIP");
    auto *ip = new QGridLayout(frameIP);
    cboAllowedIP = editableList(frameIP, "cboAllowedIP");
    cboAllowedMask = editableList(frameIP, "cboAllowedMask");
    // The PPPoE name and both passwords accept at most 16 characters.
    txtPPPOEUser = entryBox(frameIP, "txtPPPOEUser", hiddenNameLimit);
    txtPPPOEPassword = entryBox(frameIP, "txtPPPOEPassword", hiddenNameLimit);
    txtPPPOEPassword2 = entryBox(frameIP, "txtPPPOEPassword2", hiddenNameLimit);
    chkPPPOEPassword = named(new QCheckBox(frameIP), "chkPPPOEPassword");
    addRow(*ip, 0, 0, label(frameIP, "lblAllowedIP"), cboAllowedIP);
    addRow(*ip, 1, 0, label(frameIP, "lblAllowedImask"), cboAllowedMask);
    addRow(*ip, 2, 0, label(frameIP, "lblPPPOEUser"), txtPPPOEUser);
    addRow(*ip, 3, 0, label(frameIP, "lblPPPOEPassword"), txtPPPOEPassword);
    addRow(*ip, 4, 0, label(frameIP, "lblPPPOEPassword2"), txtPPPOEPassword2);
    // The PPPoE password check box sits in column 2 beside the first PPPoE password box.
    ip->addWidget(chkPPPOEPassword, 3, 2);
    layout->addWidget(frameIP);

    auto *frameHost = frame(holders, "frameHost");
    auto *host = new QGridLayout(frameHost);
    // Never shown, yet SaveLanConfig sends the host line only when this list's index is 0.
    // FillData sets that index from the listing's host mode.
    cboHostmode = dropDownList(frameHost, "cboHostmode");
    cboDestIP = editableList(frameHost, "cboDestIP");
    cboDestport = editableList(frameHost, "cboDestport");
    cboCyclicCI = editableList(frameHost, "cboCyclicCI");
    addRow(*host, 0, 0, label(frameHost, "lblHostmode"), cboHostmode);
    addRow(*host, 1, 0, label(frameHost, "lblDestIP"), cboDestIP);
    addRow(*host, 2, 0, label(frameHost, "lblDestPort"), cboDestport);
    addRow(*host, 3, 0, label(frameHost, "lblCyclicCI"), cboCyclicCI);
    layout->addWidget(frameHost);

    auto *frameSerial = frame(holders, "frameSerial");
    auto *serial = new QGridLayout(frameSerial);
    cboBaudrate = dropDownList(frameSerial, "cboBaudrate");
    cboParity = dropDownList(frameSerial, "cboParity");
    cboFlowCntl = dropDownList(frameSerial, "cboFlowCntl");
    cboDTR = dropDownList(frameSerial, "cboDTR");
    cboDSR = dropDownList(frameSerial, "cboDSR");
    cboIntCharTimeout = editableList(frameSerial, "cboIntCharTimeout");
    addRow(*serial, 0, 0, label(frameSerial, "lblBaudrate"), cboBaudrate);
    addRow(*serial, 1, 0, label(frameSerial, "lblParity"), cboParity);
    addRow(*serial, 2, 0, label(frameSerial, "lblFlowCntl"), cboFlowCntl);
    addRow(*serial, 3, 0, label(frameSerial, "lblDTR"), cboDTR);
    addRow(*serial, 4, 0, label(frameSerial, "lblDSR"), cboDSR);
    addRow(*serial, 5, 0, label(frameSerial, "lblIntCharTimeout"), cboIntCharTimeout);
    // This check box is kept in no member; only its object name identifies it.
    serial->addWidget(named(new QCheckBox(frameSerial), "chkTransferSerial"), 6, 0);
    layout->addWidget(frameSerial);

    auto *frameAdmin = frame(holders, "frameAdmin");
    auto *admin = new QGridLayout(frameAdmin);
    // The device name box is filled from the listing by FillData.
    txtDevicename = entryBox(frameAdmin, "txtDevicename", hiddenNameLimit);
    addRow(*admin, 0, 0, label(frameAdmin, "lblDevicename"), txtDevicename);
    layout->addWidget(frameAdmin);
    return holders;
}
