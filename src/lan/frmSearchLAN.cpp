/*
 * Runs the LAN search dialog from start to close. The constructor builds and wires the controls,
 * then Form_Load shows the result lines kept in SearchResultList, attaches the ping and probe
 * listeners to the ICMP and socket objects, and restores the boxes from settings. Closing goes
 * through done: a running search is stopped first, then Form_Unload copies the list back into
 * SearchResultList, saves the boxes and drops the socket and ICMP objects. Each address box
 * follows its octet bar, and CheckIPRange writes checked box values back into the bars; showModal
 * returns SearchSelectedIP once the window has closed.
 */
#include "lan/frmSearchLAN.h"

#include "controls/EntryBox.h"
#include "controls/ProgressBar.h"
#include "controls/WindowHandlers.h"
#include "lan/OctetBar.h"
#include "lan/SearchResultLines.h"
#include "lan/SearchRunListeners.h"
#include "lan/Winsock.h"
#include "lan/clsICMP.h"
#include "lan/modMacAdr.h"
#include "platform/Boxes.h"
#include "platform/Settings.h"
#include "text/FormLanguage.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

QString SearchSelectedIP;
std::array<QString, 256> SearchResultList;

namespace {

using modLanguage::LanguageText;

const QString section = QStringLiteral("LANSearch");
// Settings keys in the same order as m_octetBoxes and m_octetBars; restoreSettings and
// saveSettings both index all three by the same i.
const char *const octetKeys[frmSearchLAN::OctetBoxCount] = {"Dot1", "Dot2", "Dot3", "Dot4Start", "Dot4End"};
// The part of the address that a range message names, box by box.
constexpr int partTexts[frmSearchLAN::OctetBoxCount] = {msg::FirstPart, msg::SecondPart, msg::ThirdPart,
                                                        msg::FourthPartStart, msg::FourthPartEnd};
// The sixth box is neither stored nor restored.
constexpr int storedMacBoxes = 5;

constexpr int rangeErrorStyle = platform::vbCritical | platform::vbMsgBoxSetForeground;

// What a MAC box falls back to: the module prefix byte for the first three boxes, "00" for the
// rest. Index 1 gives prefixByte(1), index 4 gives "00". It serves as the stored-setting default
// and as the refill given to formMacByte.
QString macRefill(int index) {
    return index < 3 ? lanSearch::prefixByte(index) : QStringLiteral("00");
}

bool isHexDigit(int keyAscii) {
    return (keyAscii >= '0' && keyAscii <= '9') || (keyAscii >= 'A' && keyAscii <= 'F') ||
           (keyAscii >= 'a' && keyAscii <= 'f');
}

// Return or keypad Enter with no modifier besides the keypad flag, so Shift+Return or Ctrl+Return
// is not taken.
bool isReturn(const QKeyEvent &key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           !(key.modifiers() & ~Qt::KeypadModifier);
}

// The codes the EntryBox key filters pass in; a filter that returns 0 drops the key.
constexpr int asciiBackspace = 8;
constexpr int asciiEnter = 13;

} // namespace

// buildControls must create every widget before connectControls and Form_Load use them.
frmSearchLAN::frmSearchLAN(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_macLookup(&modMacAdr::GetRemoteMacAddress) {
    setObjectName(QStringLiteral("frmSearchLAN"));
    setWindowTitle(QStringLiteral("Search QLV-LAN"));
    buildControls();
    connectControls();
    Form_Load();
}

frmSearchLAN::~frmSearchLAN() {
    // Form_Unload does nothing here when done has already run it, because m_unloaded is set.
    controls::disconnectControlHandlers(*this);
    Form_Unload();
}

// The exec result code is not used; the chosen address comes only from the global.
QString frmSearchLAN::showModal(QWidget *owner) {
    frmSearchLAN window(owner);
    window.exec();
    return SearchSelectedIP;
}

void frmSearchLAN::connectControls() {
    for (int i = 0; i < OctetBoxCount; ++i) {
        // The octet boxes take only digits, and a bar's change writes its box; a box edit reaches
        // its bar only through CheckIPRange.
        m_octetBoxes[i]->setKeyFilter([this](int keyAscii) { return txtDot_KeyPress(keyAscii); });
        EntryBox *box = m_octetBoxes[i];
        runs::connect(m_octetBars[i], &OctetBar::octetChanged, box,
                      [box](int octet) { box->setText(QString::number(octet)); });
    }
    for (int i = 0; i < MacBoxCount; ++i) {
        EntryBox *box = txtMACAdr[i];
        // i is captured by value so each filter and key-up handler knows its own box.
        box->setKeyFilter([this, i](int keyAscii) { return txtMACAdr_KeyPress(i, keyAscii); });
        runs::connect(box, &EntryBox::keyReleased, this, [this, i] { txtMACAdr_KeyUp(i); });
        // Any MAC box losing focus reformats all six boxes in txtMACAdr_LostFocus.
        runs::connect(box, &EntryBox::focusLost, this, &frmSearchLAN::txtMACAdr_LostFocus);
        box->installEventFilter(this);
    }
    runs::connect(chkFindAllVelk, &QCheckBox::toggled, this, &frmSearchLAN::chkFindAllVelk_Click);
    runs::connect(cmdDHCPServer, &QPushButton::clicked, this, &frmSearchLAN::cmdDHCPServer_Click);
    // A search's Stop, and a result picked to end it with, stay at hand during it.
    runs::connectAtHand(cmdStop, &QPushButton::clicked, this, &frmSearchLAN::cmdStop_Click);
    runs::connectAtHand(listIPAdr, &QListWidget::itemDoubleClicked, this, &frmSearchLAN::listIPAdr_DblClick);
    listIPAdr->installEventFilter(this);
    runs::connect(cmdSearchPing, &QPushButton::clicked, this, &frmSearchLAN::cmdSearchPing_Click);
    runs::connect(cmdSearchMAC, &QPushButton::clicked, this, &frmSearchLAN::cmdSearchMAC_Click);
}

bool frmSearchLAN::eventFilter(QObject *watched, QEvent *event) {
    // Return takes the result the keys are on as a double-click takes the one it hits, and goes no further:
    // the window is closed. The keys' row is taken though the list shows it only framed (the focus came in
    // by Tab).
    if (watched == listIPAdr && event->type() == QEvent::KeyPress &&
        isReturn(*static_cast<QKeyEvent *>(event)) && listIPAdr->currentItem()) {
        // When the gate does not admit the list, the Return is still consumed by the return below.
        if (runs::admitsAtHand(*listIPAdr)) {
            // listIPAdr_DblClick takes the current item only if it is selected.
            listIPAdr->currentItem()->setSelected(true);
            listIPAdr_DblClick();
        }
        return true;
    }
    // Focus back from the box's own menu or from another window finds the box as it was left.
    if (event->type() == QEvent::FocusIn &&
        !EntryBox::isPassingFocusChange(static_cast<QFocusEvent *>(event)->reason())) {
        // Only the MAC boxes are EntryBoxes among the watched objects; the list passes by.
        if (auto *box = qobject_cast<EntryBox *>(watched))
            // A click that brought the focus would clear a selection made at once.
            QTimer::singleShot(0, box, &EntryBox::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}

// The language is set before nameBoxesByTheirCaptions, which reads the caption texts. The
// listeners are made before their raw pointers are handed to objICMP and the socket. Settings come
// last, so they override the built-in defaults.
void frmSearchLAN::Form_Load() {
    modLanguage::SetFormLanguage(*this, modLanguage::LanguageID == 0);
    nameBoxesByTheirCaptions();
    macHint->setText(LanguageText[msg::MacHint].arg(lanSearch::prefixByte(0), lanSearch::prefixByte(1),
                                                    lanSearch::prefixByte(2)));
    listIPAdr->clear();
    // Empty entries mark unused slots and are skipped.
    for (const QString &line : SearchResultList)
        if (!line.isEmpty())
            listIPAdr->addItem(line);
    m_pingListener = std::make_unique<lanSearch::PingListener>(
        [this](const QString &host) { objICMP_PingResponce(host); });
    m_probeListener = std::make_unique<lanSearch::ProbeListener>(
        [this] { search_DataSocket_DataArrival(); }, [this] { search_DataSocket_CloseConnection(); });
    objICMP = std::make_unique<clsICMP>();
    objICMP->EventHandler = m_pingListener.get();
    search_DataSocket = std::make_unique<Winsock>();
    search_DataSocket->EventHandler = m_probeListener.get();
    restoreSettings();
}

void frmSearchLAN::restoreSettings() {
    for (int i = 0; i < OctetBoxCount; ++i) {
        bool isNumber = false;
        const int stored =
            platform::GetSetting(section, QLatin1String(octetKeys[i])).trimmed().toInt(&isNumber);
        // A setting that is missing or not a number leaves the bar at its built-in value; " 10 "
        // is trimmed and taken as 10.
        if (isNumber)
            m_octetBars[i]->setOctet(stored);
    }
    for (int i = 0; i < storedMacBoxes; ++i)
        txtMACAdr[i]->setText(platform::GetSetting(section, QStringLiteral("Mac%1").arg(i), macRefill(i)));
    // A missing or non-numeric value turns into 0, which leaves the box unchecked. Checking it
    // emits toggled, which disables the MAC boxes.
    chkFindAllVelk->setChecked(platform::GetSetting(section, QStringLiteral("SearchAll")).trimmed().toInt() !=
                               0);
}

void frmSearchLAN::Form_Unload() {
    // done and the destructor both call Form_Unload; only the first call runs.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // All 256 slots are cleared first, so a shorter list leaves no stale lines behind; lines past
    // 256 are dropped.
    SearchResultList.fill(QString());
    for (int i = 0; i < listIPAdr->count() && i < int(SearchResultList.size()); ++i)
        SearchResultList[i] = listIPAdr->item(i)->text();
    listIPAdr->clear();
    saveSettings();
    if (search_DataSocket)
        search_DataSocket->EventHandler = nullptr;
    search_DataSocket.reset();
    objICMP.reset();
}

// The octets come from the bars, not the boxes, so a box edit that never passed CheckIPRange is
// not stored.
void frmSearchLAN::saveSettings() {
    for (int i = 0; i < OctetBoxCount; ++i)
        platform::SaveSetting(section, QLatin1String(octetKeys[i]), QString::number(m_octetBars[i]->octet()));
    for (int i = 0; i < storedMacBoxes; ++i)
        platform::SaveSetting(section, QStringLiteral("Mac%1").arg(i), txtMACAdr[i]->text());
    platform::SaveSetting(section, QStringLiteral("SearchAll"),
                          chkFindAllVelk->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmSearchLAN::done(int result) {
    // The run ends first (as after Stop), then the window closes once it has ended.
    if (runs::closeAfterRun(*this, [this, result] { done(result); })) {
        runs::requestStop();
        return;
    }
    // Every close, including reject from listIPAdr_DblClick, unloads here before the dialog
    // closes.
    Form_Unload();
    QDialog::done(result);
}

// Checks the boxes in order and stops at the first one out of its bar's limits: an End box holding
// 300 against 1–254 gives the FourthPartEnd message with 1 and 254, and the box is reset to its
// bar's octet. Boxes before the failing one are already committed to their bars. Last, Start 10
// with End 5 fails with StartAboveEnd.
bool frmSearchLAN::CheckIPRange() {
    for (int i = 0; i < OctetBoxCount; ++i) {
        OctetBar &bar = *m_octetBars[i];
        const int number = lanSearch::octetBoxNumber(m_octetBoxes[i]->text());
        if (number < bar.lowest() || number > bar.highest()) {
            platform::MsgBox(LanguageText[msg::InvalidAddressPart]
                                 .arg(LanguageText[partTexts[i]])
                                 .arg(bar.lowest())
                                 .arg(bar.highest()),
                             rangeErrorStyle, platform::programTitle);
            m_octetBoxes[i]->setText(QString::number(bar.octet()));
            return false;
        }
        bar.setOctet(number);
    }
    // Start equal to End is accepted and searches one address.
    if (m_octetBars[4]->octet() >= m_octetBars[3]->octet())
        return true;
    platform::MsgBox(LanguageText[msg::StartAboveEnd], rangeErrorStyle, platform::programTitle);
    return false;
}

void frmSearchLAN::EnableMacInput(bool enabled) {
    for (EntryBox *box : txtMACAdr)
        box->setEnabled(enabled);
}

int frmSearchLAN::txtDot_KeyPress(int keyAscii) {
    return keyAscii == asciiBackspace || (keyAscii >= '0' && keyAscii <= '9') ? keyAscii : 0;
}

int frmSearchLAN::txtMACAdr_KeyPress(int index, int keyAscii) {
    if (keyAscii == asciiEnter) {
        // Enter moves on and wraps from the sixth box to the first: (5 + 1) % 6 = 0.
        moveToMacBox((index + 1) % MacBoxCount);
        return 0;
    }
    return keyAscii == asciiBackspace || isHexDigit(keyAscii) ? keyAscii : 0;
}

void frmSearchLAN::txtMACAdr_KeyUp(int index) {
    const EntryBox &box = *txtMACAdr[index];
    // The second hex digit moves on at once unless the text is selected, so a selected byte can be
    // retyped in place.
    if (box.text().size() == 2 && !box.hasSelectedText())
        moveToMacBox((index + 1) % MacBoxCount);
}

void frmSearchLAN::moveToMacBox(int index) {
    txtMACAdr[index]->setFocus(Qt::OtherFocusReason);
    // Selecting the whole byte lets the next two keys replace it.
    txtMACAdr[index]->selectAll();
}

void frmSearchLAN::txtMACAdr_LostFocus() {
    for (int i = 0; i < MacBoxCount; ++i)
        txtMACAdr[i]->setText(lanSearch::formMacByte(txtMACAdr[i]->text(), macRefill(i)));
}

// When checked, modules are matched by prefix alone, so the exact MAC address is not needed.
void frmSearchLAN::chkFindAllVelk_Click() {
    EnableMacInput(!chkFindAllVelk->isChecked());
}

// The address and MAC boxes stand in a row under one caption each: every box is named by its row's caption
// and its place in the row.
void frmSearchLAN::nameBoxesByTheirCaptions() {
    // A generic lambda, so it serves both arrays; a caption of "IP-Address" names the boxes
    // "IP-Address 1" to "IP-Address 3".
    const auto nameRow = [](const QString &caption, auto &boxes, int count) {
        for (int i = 0; i < count; ++i)
            boxes[i]->setAccessibleName(QStringLiteral("%1 %2").arg(caption.trimmed()).arg(i + 1));
    };
    // The fourth part's range boxes have their own captions (Start, End).
    nameRow(addressCaption->text(), m_octetBoxes, 3);
    nameRow(macCaption->text(), txtMACAdr, MacBoxCount);
}

void frmSearchLAN::cmdDHCPServer_Click() {
    // The button is disabled while the lookup runs. When the lookup fails, the bars keep their
    // values. The fourth octet is not used, because the Start and End range sets it.
    cmdDHCPServer->setEnabled(false);
    quint8 octets[4] = {};
    if (modMacAdr::GetDhcpServerOctets(octets[0], octets[1], octets[2], octets[3]))
        for (int i = 0; i < 3; ++i)
            m_octetBars[i]->setOctet(octets[i]);
    cmdDHCPServer->setEnabled(true);
}

void frmSearchLAN::cmdStop_Click() {
    runs::requestStop();
}

void frmSearchLAN::listIPAdr_DblClick() {
    QListWidgetItem *selected = listIPAdr->currentItem();
    // An empty string when nothing is selected, so a double-click that hits no row clears an
    // earlier choice.
    SearchSelectedIP = listIPAdr->count() > 0 && selected && selected->isSelected()
                           ? lanSearch::addressOfResultLine(selected->text())
                           : QString();
    reject();
}
