/*
 * Creates and places every control of the search window and stores each one in its member. A group
 * box holds, top to bottom: a heading, the address row of five box-and-bar pairs on a grid with
 * its Start and End captions, the DHCP row, the six MAC boxes with the find-all check box, the
 * progress bar with its status labels, the result list, and the three command buttons. Wiring is
 * left to connectControls. The heading and the MAC caption start empty. A hidden list, outside the
 * group box, collects ping responders.
 */
#include "controls/EntryBox.h"
#include "controls/ProgressBar.h"
#include "controls/SharedIcons.h"
#include "lan/OctetBar.h"
#include "lan/SearchResultLines.h"
#include "lan/frmSearchLAN.h"
#include "platform/ControlLookup.h"
#include "text/LanStandardValues.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Per address part: the object names of its box and bar, the bar's limits, and the value the part
// starts with.
struct OctetDesign {
    const char *box;
    const char *bar;
    int lowest;
    int highest;
    int initial;
};

// The first three parts take any octet; the last part names hosts, so neither 0 nor 255.
constexpr OctetDesign octetDesigns[frmSearchLAN::OctetBoxCount] = {
    {"txtDot01", "VSDot01", 0, 255, 192},   {"txtDot02", "VSDot02", 0, 255, 168},
    {"txtDot03", "VSDot03", 0, 255, 112},   {"txtDotStart", "VSDotStart", 1, 254, 1},
    {"txtDotEnd", "VSDotEnd", 1, 254, 254},
};

// The name is combined with index through platform::named, so several labels can share one name as
// elements of one array.
QLabel *label(QWidget *parent, const char *name, const QString &text, int index = platform::NoIndex) {
    return platform::named(new QLabel(text, parent), QLatin1String(name), index);
}

QPushButton *button(QWidget *parent, const char *name, const QString &text) {
    auto *control = new QPushButton(text, parent);
    control->setObjectName(QLatin1String(name));
    // Kept off so that no button becomes the dialog's default button that Return would press while
    // typing in a box.
    control->setAutoDefault(false);
    return control;
}

// Wide enough for the widest text of `sample` in the box's own font.
void fitWidth(EntryBox &box, const QString &sample) {
    // Sized from a sample of the widest text ("888" for an octet, "WW" for a hex byte), plus two
    // average character widths and 8 pixels.
    const int textWidth = box.fontMetrics().horizontalAdvance(sample);
    box.setFixedWidth(textWidth + box.fontMetrics().averageCharWidth() * 2 + 8);
}

} // namespace

// The pictures live in this static library; a resource file there has to be registered by hand.
static void registerSearchPictures() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, hence this file-scope function.
    Q_INIT_RESOURCE(lansearch);
}

void frmSearchLAN::buildControls() {
    // Registered before the button icons below load from it.
    registerSearchPictures();
    auto *outer = new QVBoxLayout(this);
    auto *searchFrame = new QGroupBox(this);
    searchFrame->setObjectName(QStringLiteral("Frame1"));
    outer->addWidget(searchFrame);
    auto *column = new QVBoxLayout(searchFrame);

    QLabel *searchHeading = label(searchFrame, "Label4", QString());
    QFont headingFont = searchHeading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    searchHeading->setFont(headingFont);
    column->addWidget(searchHeading);

    // Shares the name "Label1" with the MAC caption below: index 1 here, index 0 there.
    addressCaption = label(searchFrame, "Label1", QStringLiteral("IP-Address"), 1);
    column->addWidget(addressCaption);
    auto *range = new QGridLayout;
    range->setHorizontalSpacing(2);
    // The dots between the parts; the last one leads to the fourth part's range.
    const int dotIndexes[3] = {0, 3, 2};
    for (int i = 0; i < OctetBoxCount; ++i) {
        const OctetDesign &design = octetDesigns[i];
        auto *box = new EntryBox(searchFrame);
        box->setObjectName(QLatin1String(design.box));
        box->setTypingLimit(3);
        box->setAlignment(Qt::AlignRight);
        box->setText(QString::number(design.initial));
        fitWidth(*box, QStringLiteral("888"));
        auto *bar = new OctetBar(design.lowest, design.highest, design.initial, searchFrame);
        bar->setObjectName(QLatin1String(design.bar));
        // The bar's height matches its box, so the pair lines up on the row.
        bar->setFixedHeight(box->sizeHint().height());
        m_octetBoxes[i] = box;
        m_octetBars[i] = bar;
        // Each part takes three grid columns: box, bar and dot. The parts start at columns 0, 3
        // and 6; Start sits at 9–10, the dash at 11 (where a fourth dot would go), and End at
        // 12–13.
        const int col = i * 3;
        range->addWidget(box, 1, col);
        range->addWidget(bar, 1, col + 1);
        if (i < 3)
            range->addWidget(label(searchFrame, "lblPoint", QStringLiteral("."), dotIndexes[i]), 1, col + 2,
                             Qt::AlignBottom);
    }
    range->addWidget(label(searchFrame, "lblLine", QStringLiteral("-")), 1, 11, Qt::AlignCenter);
    // The fourth part's range boxes are named by the captions over them.
    QLabel *start = label(searchFrame, "lblStart", QStringLiteral("Start"));
    // The captions' buddies tie Start and End to their boxes, so nameBoxesByTheirCaptions names
    // only the first three.
    start->setBuddy(m_octetBoxes[3]);
    range->addWidget(start, 0, 9, 1, 2);
    QLabel *end = label(searchFrame, "lblEnd", QStringLiteral("End"));
    end->setBuddy(m_octetBoxes[4]);
    range->addWidget(end, 0, 12, 1, 2);
    // The empty column after End takes the extra width, so the row stays packed to the left.
    range->setColumnStretch(15, 1);
    column->addLayout(range);

    auto *dhcpRow = new QHBoxLayout;
    dhcpRow->addWidget(label(searchFrame, "Label2",
                             QStringLiteral("LAN IP default ") + QLatin1String(lanstandard::Address)));
    dhcpRow->addStretch(1);
    cmdDHCPServer = button(searchFrame, "cmdDHCPServer", QStringLiteral("DHCP Server IP"));
    dhcpRow->addWidget(cmdDHCPServer);
    column->addLayout(dhcpRow);

    column->addSpacing(fontMetrics().height() / 2);
    // Empty at first; nameBoxesByTheirCaptions reads this text after SetFormLanguage has run.
    macCaption = label(searchFrame, "Label1", QString(), 0);
    column->addWidget(macCaption);
    auto *macRow = new QHBoxLayout;
    macRow->setSpacing(2);
    for (int i = 0; i < MacBoxCount; ++i) {
        auto *box = new EntryBox(searchFrame);
        platform::markArrayElement(*box, QStringLiteral("txtMACAdr"), i);
        box->setTypingLimit(2);
        box->setAlignment(Qt::AlignCenter);
        box->setFrame(false);
        // The same values macRefill gives for a MAC box.
        box->setText(i < 3 ? lanSearch::prefixByte(i) : QStringLiteral("00"));
        fitWidth(*box, QStringLiteral("WW"));
        txtMACAdr[i] = box;
        macRow->addWidget(box);
        // Five dashes, one between each pair of the six boxes.
        if (i < MacBoxCount - 1)
            macRow->addWidget(label(searchFrame, "lblMACAdrLine", QStringLiteral("-"), i));
    }
    macRow->addSpacing(fontMetrics().averageCharWidth() * 2);
    chkFindAllVelk = new QCheckBox(searchFrame);
    chkFindAllVelk->setObjectName(QStringLiteral("chkFindAllVelk"));
    macRow->addWidget(chkFindAllVelk);
    macRow->addStretch(1);
    column->addLayout(macRow);
    QString hint = QStringLiteral("default  ");
    for (int i = 0; i < 3; ++i)
        hint += lanSearch::prefixByte(i) + QStringLiteral(" - ");
    // Form_Load replaces this text with the MacHint message.
    macHint = label(searchFrame, "Label3", hint + QStringLiteral("?? - ?? - ?? (value 0x00-0xFF)"));
    column->addWidget(macHint);

    column->addSpacing(fontMetrics().height() / 2);
    searchProgress = new ProgressBar(searchFrame);
    searchProgress->setObjectName(QStringLiteral("ProgressBar1"));
    searchProgress->setSmooth(true);
    searchProgress->setBorderStyle(ProgressBar::ThinSunken);
    // The host range 1–254. beginRun sets it again, and probeResponders changes it to 0 up to the
    // responder count minus one.
    searchProgress->setMin(1);
    searchProgress->setMax(254);
    searchProgress->setFixedHeight(fontMetrics().height());
    column->addWidget(searchProgress);
    auto *statusRow = new QHBoxLayout;
    lblNumber = label(searchFrame, "lblNumber", QStringLiteral("1- 254"));
    // Wide enough for the idle text, so the info label does not shift as the numbers change.
    lblNumber->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("1 - 254  ")));
    statusRow->addWidget(lblNumber);
    lblInfo = label(searchFrame, "lblInfo", QStringLiteral("Stand by ..."));
    QPalette red = lblInfo->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblInfo->setPalette(red);
    statusRow->addWidget(lblInfo, 1);
    column->addLayout(statusRow);

    listIPAdr = new QListWidget(searchFrame);
    listIPAdr->setObjectName(QStringLiteral("listIPAdr"));
    listIPAdr->setMinimumHeight(fontMetrics().height() * 7);
    // The list takes any extra height the window is given.
    column->addWidget(listIPAdr, 1);

    auto *buttons = new QHBoxLayout;
    cmdSearchMAC = button(searchFrame, "cmdSearchMAC", QString());
    cmdSearchMAC->setIcon(controls::sharedIcon(QStringLiteral(":/lansearch/network.svg")));
    cmdSearchPing = button(searchFrame, "cmdSearchPing", QStringLiteral("Search"));
    cmdSearchPing->setIcon(controls::sharedIcon(QStringLiteral(":/lansearch/search.svg")));
    cmdStop = button(searchFrame, "cmdStop", QStringLiteral("Stop"));
    // beginRun enables Stop and endRun disables it again.
    cmdStop->setEnabled(false);
    buttons->addWidget(cmdSearchMAC);
    buttons->addWidget(cmdSearchPing);
    buttons->addStretch(1);
    buttons->addWidget(cmdStop);
    column->addLayout(buttons);

    // The responders of a ping run; the user never sees them.
    pingResponders = new QListWidget(this);
    pingResponders->setObjectName(QStringLiteral("List1"));
    pingResponders->hide();
}
