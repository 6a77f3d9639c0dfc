/*
 * Pages through the user commands of the project's KNX settings, showing RowCount commands at a
 * time. The scrollbar value picks the page, so the command in a row is page * RowCount + row.
 * FillUsrCmdPage copies the record into the rows under SuppressEvents. Any later change by the
 * user calls SaveUsrCmdRow, which writes the whole row back into project::ProjectData.KnxSettings.
 * For each choice list, keepsStoredValue keeps a stored value that the list cannot show until the
 * user really picks an entry. While a transfer runs, paging stays possible, and a close asked for
 * then is held until the run ends.
 */
#include "commands/frmUserCmd.h"

#include "commands/PictureToggle.h"
#include "commands/UserCmdLists.h"
#include "controls/AccessibleNames.h"
#include "controls/EntryBox.h"
#include "controls/RunGate.h"
#include "controls/ScopedFlag.h"
#include "controls/WindowHandlers.h"
#include "link/HexText.h"
#include "link/modRS232.h"
#include "platform/Encoding.h"
#include "project/ProjectRecord.h"
#include "text/FormLanguage.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

const QColor chosenColour(255, 255, 224);
const QColor noneColour(255, 255, 255);
// This fixed, blank-padded caption replaces the text SetFormLanguage gives lblOut, because it is
// set after it.
const QString outputCaption = QStringLiteral("         Output         ");

project::KnxSettingsRecord &knx() {
    return project::ProjectData.KnxSettings;
}

project::Flag flagOf(bool checked) {
    return checked ? project::FlagTrue : project::FlagFalse;
}

void setTextColour(QWidget &control, const QColor &colour) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, colour);
    control.setPalette(palette);
}

} // namespace

frmUserCmd::frmUserCmd(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmUserCmd"));
    buildControls();
    for (int r = 0; r < RowCount; ++r)
        connectRow(r);
    // Turning the pages and closing stay at hand during the transfer; a close waits for its end.
    // The pages can be turned and the window closed during the transfer.
    runs::connectAtHand(pageScroll, &QScrollBar::valueChanged, this, &frmUserCmd::pageScroll_Change);
    runs::connectAtHand(cmdClose, &QPushButton::clicked, this, &frmUserCmd::cmdClose_Click);
    runs::connect(cmdRefreshQLVUsercmd, &QPushButton::clicked, this, &frmUserCmd::cmdRefreshQLVUsercmd_Click);
    Form_Load();
    // Sets the page arrows for the starting page and fills the page again.
    pageScroll_Change();
}

frmUserCmd::~frmUserCmd() {
    controls::disconnectControlHandlers(*this);
}

void frmUserCmd::showModal(QWidget *owner) {
    frmUserCmd window(owner);
    window.exec();
}

void frmUserCmd::connectRow(int r) {
    Row &row = m_rows[r];
    // Adapts a handler that takes a row to the int signal: the new index is dropped and the row is
    // passed.
    const auto onIndexChange = [this, r](void (frmUserCmd::*handler)(int)) {
        return [this, r, handler](int) { (this->*handler)(r); };
    };
    runs::connect(row.choices[WaitChoice], &QComboBox::currentIndexChanged, this,
                  onIndexChange(&frmUserCmd::cboWaitNextUsrCmd_Click));
    runs::connect(row.choices[NextChoice], &QComboBox::currentIndexChanged, this,
                  onIndexChange(&frmUserCmd::cboNextUsrCmd_Click));
    runs::connect(row.choices[NextWaitChoice], &QComboBox::currentIndexChanged, this,
                  onIndexChange(&frmUserCmd::cboNextUsrCmdWait_Click));
    // activated fires even when the user picks the entry that is already current, which
    // currentIndexChanged does not; choicePicked relies on that to take over a shown "none".
    for (Choice choice : {WaitChoice, NextChoice, NextWaitChoice})
        runs::connect(row.choices[choice], &QComboBox::activated, this,
                      [this, r, choice] { choicePicked(r, choice); });
    // A toggle reacts to every change of its state, by the user or by code, as its click handler did.
    for (PictureToggle *toggle : {row.chkOutRS232, row.chkOutLAN, row.chkOutExt})
        runs::connect(toggle, &QCheckBox::toggled, this, [this, r] { chkOut_Click(r); });

    // An edit without a key (a paste from the box's menu, an input method) is taken over at once, as the
    // key release takes over a typed one. Taking it over only when the box is left would switch RS232 under
    // the very click that leaves the box for that switch.
    row.txtInfo->setKeyFilter([this, r](int keyAscii) { return txtInfo_KeyPress(r, keyAscii); });
    runs::connect(row.txtInfo, &EntryBox::keyReleased, this, [this, r] { txtInfo_KeyUp(r); });
    runs::connect(row.txtInfo, &EntryBox::editedWithoutKey, this, [this, r] { txtInfo_KeyUp(r); });
    runs::connect(row.txtInfo, &EntryBox::focusLost, this, [this, r] { txtInfo_LostFocus(r); });

    row.txtUserASC->setKeyFilter([this, r](int keyAscii) { return txtUserASC_KeyPress(r, keyAscii); });
    // textEdited fires for user edits only, so asciiEdited is not set by the setText calls of
    // FillUsrCmdPage.
    runs::connect(row.txtUserASC, &QLineEdit::textEdited, this, [this, r] { m_rows[r].asciiEdited = true; });
    runs::connect(row.txtUserASC, &EntryBox::keyReleased, this,
                  [this, r](int keyCode) { txtUserASC_KeyUp(r, keyCode); });
    // An edit made without a key reaches the handler with key code 0.
    runs::connect(row.txtUserASC, &EntryBox::editedWithoutKey, this, [this, r] { txtUserASC_KeyUp(r, 0); });

    row.txtUserHEX->setKeyFilter([this, r](int keyAscii) { return txtUserHEX_KeyPress(r, keyAscii); });
    // textChanged also fires on setText, including during page fills.
    runs::connect(row.txtUserHEX, &QLineEdit::textChanged, this, [this, r] { txtUserHEX_Change(r); });
    runs::connect(row.txtUserHEX, &EntryBox::keyReleased, this,
                  [this, r](int keyCode) { txtUserHEX_KeyUp(r, keyCode); });
    runs::connect(row.txtUserHEX, &EntryBox::focusLost, this, [this, r] { txtUserHEX_LostFocus(r); });
    runs::connect(row.txtUserHEX, &EntryBox::doubleClicked, this, [this, r] { txtUserHEX_DblClick(r); });

    runs::connect(row.cmdAscHex, &QPushButton::clicked, this, [this, r] { cmdAscHex_Click(r); });
}

void frmUserCmd::Form_Load() {
    modLanguage::SetFormLanguage(*this, modLanguage::LanguageID == 0);
    findChild<QLabel *>(QStringLiteral("lblOut"))->setText(outputCaption);
    const controls::ScopedFlag filling(SuppressEvents);
    // The three toggle pictures (unchecked, checked, locked) are taken from imgTextOut entries 0,
    // 1 and 2.
    const QPixmap unchecked = imgTextOut[0]->pixmap();
    const QPixmap checked = imgTextOut[1]->pixmap();
    const QPixmap locked = imgTextOut[2]->pixmap();
    for (Row &row : m_rows) {
        row.txtUserASC->setTypingLimit(28);
        row.txtInfo->setTypingLimit(64);
        row.txtUserHEX->setTypingLimit(84);
        for (PictureToggle *toggle : {row.chkOutRS232, row.chkOutLAN, row.chkOutExt})
            toggle->setPictures(unchecked, checked, locked);
    }
    setTabOrder();
    // The transfer button follows the port state at load only.
    setTransferAvailable(modRS232::PortIsOpen());
    const QStringList waits = usercmd::waitListEntries();
    for (Row &row : m_rows) {
        for (Choice choice : {WaitChoice, NextWaitChoice}) {
            row.choices[choice]->clear();
            row.choices[choice]->addItems(waits);
        }
    }
    // Filling the follow-up lists first leaves them with their entries before the page is filled
    // from the record.
    FillNextUsrCmdList();
    FillUsrCmdPage();
}

void frmUserCmd::setTransferAvailable(bool available) {
    cmdRefreshQLVUsercmd->setEnabled(available);
    // The refresh caption is red while a transfer is possible, and otherwise takes the system's
    // disabled text colour.
    setTextColour(*lblRefreshQLVUsercmd,
                  available ? QColor(255, 0, 0)
                            : QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    imgRefreshQLVUsercmd->setVisible(available);
    imgRefreshQLVUsercmd2->setVisible(!available);
}

int frmUserCmd::commandOf(int row) const {
    // For example, page 2 and row 3 give command 2 * RowCount + 3, counted from 0; lblNumber shows
    // it plus one.
    return pageScroll->value() * RowCount + row;
}

void frmUserCmd::colourByIndex(QComboBox &list) {
    QPalette palette = list.palette();
    // Index 0, the "none" entry, is white; any other pick is pale yellow.
    const QColor colour = list.currentIndex() > 0 ? chosenColour : noneColour;
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    list.setPalette(palette);
}

void frmUserCmd::showChoice(int row, Choice choice, int stored) {
    QComboBox &list = *m_rows[row].choices[choice];
    const bool fits = usercmd::inList(stored, list.count());
    // When inList rejects the stored value, the list shows "none" and the flag stops storeChoice
    // from writing that "none" back.
    m_rows[row].keepsStoredValue[choice] = !fits;
    list.setCurrentIndex(fits ? stored : 0);
}

void frmUserCmd::storeChoice(int row, Choice choice, quint8 &stored) {
    const int index = m_rows[row].choices[choice]->currentIndex();
    // While the flag is set, a shown "none" leaves the record as it is; a real pick above 0 clears
    // the flag and is stored, and index -1 (an empty list) stores nothing.
    if (m_rows[row].keepsStoredValue[choice] && index <= 0)
        return;
    m_rows[row].keepsStoredValue[choice] = false;
    if (index >= 0)
        stored = quint8(index);
}

void frmUserCmd::choicePicked(int row, Choice choice) {
    // Picking the "none" entry that stands for a value outside the list takes "none" over.
    if (!m_rows[row].keepsStoredValue[choice])
        return;
    // The flag is cleared before the handler runs, so storeChoice then writes 0 into the record.
    m_rows[row].keepsStoredValue[choice] = false;
    switch (choice) {
    case WaitChoice:
        cboWaitNextUsrCmd_Click(row);
        break;
    case NextChoice:
        cboNextUsrCmd_Click(row);
        break;
    // The only remaining case is NextWaitChoice.
    default:
        cboNextUsrCmdWait_Click(row);
        break;
    }
}

void frmUserCmd::FillUsrCmdPage() {
    const controls::ScopedFlag filling(SuppressEvents);
    // The wait cursor is restored at the end of the method.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int r = 0; r < RowCount; ++r) {
        Row &row = m_rows[r];
        const int k = commandOf(r);
        row.lblNumber->setText(QString::number(k + 1));
        showChoice(r, WaitChoice, knx().UserCmdTimer[k]);
        showChoice(r, NextChoice, knx().UserCmdNext[k]);
        showChoice(r, NextWaitChoice, knx().UserCmdNextDelay[k]);
        colourByIndex(*row.choices[WaitChoice]);
        // A row without a follow-up command has its wait-after list disabled and shown as none.
        const bool noFollowUp = row.choices[NextChoice]->currentIndex() == 0;
        row.choices[NextWaitChoice]->setEnabled(!noFollowUp);
        if (noFollowUp)
            row.choices[NextWaitChoice]->setCurrentIndex(0);
        colourByIndex(*row.choices[NextChoice]);
        colourByIndex(*row.choices[NextWaitChoice]);
        row.txtInfo->setText(knx().UserCmdInfo[k].withoutPadding());
        const QString hex = usercmd::storedHexDigits(k);
        // An empty stored hex string leaves the box empty rather than formatted.
        row.txtUserHEX->setText(hex.isEmpty() ? QString() : modHelp2::FormatHexPairs(hex, false));
        showAsciiOfHex(r);
        // Reset after the ASCII box has been filled from the hex, so only later user edits count.
        row.asciiEdited = false;
        // Any nonzero flag in the record shows as checked; setChecked fires toggled, which
        // chkOut_Click ignores while SuppressEvents is set.
        row.chkOutRS232->setChecked(knx().UserCmdOutRS232[k] != 0);
        row.chkOutLAN->setChecked(knx().UserCmdOutLAN[k] != 0);
        row.chkOutExt->setChecked(knx().UserCmdOutExt[k] != 0);
        nameRow(r);
    }
    UpdateCOMWarn();
    QApplication::restoreOverrideCursor();
}

// The rows look alike but for their number: each control's name says which command it belongs to.
void frmUserCmd::nameRow(int r) {
    Row &row = m_rows[r];
    // Names carry the command's 1-based number, so they change with each page.
    const QString command = QString::number(commandOf(r) + 1);
    const auto name = [&command](QWidget *control, const QString &what) {
        control->setAccessibleName(modLanguage::LanguageText[msg::CommandPart].arg(command, what));
    };
    for (QWidget *control : std::initializer_list<QWidget *>{row.txtInfo, row.txtUserASC, row.txtUserHEX,
                                                             row.cmdAscHex, row.chkOutRS232, row.chkOutLAN,
                                                             row.chkOutExt, row.choices[NextChoice]})
        name(control, controls::whatItIs(*control));
    // The two wait lists would otherwise read alike, so they are named by what they mean instead
    // of by control type.
    name(row.choices[WaitChoice], modLanguage::LanguageText[msg::WaitBeforeNext]);
    name(row.choices[NextWaitChoice], modLanguage::LanguageText[msg::WaitAfterNext]);
}

// Each handled change rewrites the whole row, so every field of the record is taken from what the
// row shows at that moment.
void frmUserCmd::SaveUsrCmdRow(int row) {
    const Row &shown = m_rows[row];
    const int k = commandOf(row);
    // Bytes and a description that still read as the record shows them stay byte for byte as they were; an
    // edited description loses the blanks at its ends and nothing else.
    if (const QString digits = modHelp2::FormatHexPairs(shown.txtUserHEX->text(), true).trimmed();
        digits != modHelp2::FormatHexPairs(usercmd::storedHexDigits(k), true))
        knx().UserCmdHex[k] = digits;
    knx().UserCmdInfo[k].assignIfEdited(platform::trimBlanks(shown.txtInfo->text()));
    knx().UserCmdOutRS232[k] = flagOf(shown.chkOutRS232->isChecked());
    knx().UserCmdOutLAN[k] = flagOf(shown.chkOutLAN->isChecked());
    knx().UserCmdOutExt[k] = flagOf(shown.chkOutExt->isChecked());
    // Each choice is written through storeChoice, so a value kept for being outside its list
    // survives saves caused by other controls.
    storeChoice(row, WaitChoice, knx().UserCmdTimer[k]);
    storeChoice(row, NextChoice, knx().UserCmdNext[k]);
    storeChoice(row, NextWaitChoice, knx().UserCmdNextDelay[k]);
    UpdateCOMWarn();
}

// The follow-up list is rebuilt from followUpEntry whenever a description box loses focus, and
// each item's data is its index.
void frmUserCmd::FillNextUsrCmdList() {
    const controls::ScopedFlag filling(SuppressEvents);
    QStringList entries;
    for (int n = 0; n < usercmd::FollowUpEntryCount; ++n)
        entries << usercmd::followUpEntry(n);
    for (int r = 0; r < RowCount; ++r) {
        QComboBox &list = *m_rows[r].choices[NextChoice];
        list.clear();
        for (int n = 0; n < entries.size(); ++n)
            list.addItem(entries[n], n);
        // Clearing the list lost its selection, so the record's follow-up command is selected
        // again.
        showChoice(r, NextChoice, knx().UserCmdNext[commandOf(r)]);
    }
}

void frmUserCmd::UpdateCOMWarn() {
    for (Row &row : m_rows) {
        const bool noOutput =
            !row.chkOutRS232->isChecked() && !row.chkOutLAN->isChecked() && !row.chkOutExt->isChecked();
        // The warning shows only where the ASCII box has text but none of the three outputs is
        // ticked.
        row.shpCOMWarn->setVisible(!row.txtUserASC->text().isEmpty() && noOutput);
    }
}

void frmUserCmd::pageScroll_Change() {
    const int page = pageScroll->value();
    // The up arrow is hidden on the first page and the down arrow on LastPage.
    imgUpDownList[0]->setVisible(page != 0);
    imgUpDownList[1]->setVisible(page != LastPage);
    FillUsrCmdPage();
}

void frmUserCmd::cboWaitNextUsrCmd_Click(int index) {
    if (SuppressEvents)
        return;
    SaveUsrCmdRow(index);
    colourByIndex(*m_rows[index].choices[WaitChoice]);
}

void frmUserCmd::cboNextUsrCmdWait_Click(int index) {
    if (SuppressEvents)
        return;
    SaveUsrCmdRow(index);
    colourByIndex(*m_rows[index].choices[NextWaitChoice]);
}

void frmUserCmd::cboNextUsrCmd_Click(int index) {
    if (SuppressEvents)
        return;
    Row &row = m_rows[index];
    QComboBox &wait = *row.choices[NextWaitChoice];
    // With no follow-up chosen, the wait-after list is set to none under SuppressEvents, so its
    // own handler does not save in between; the single save at the end stores both values.
    if (row.choices[NextChoice]->currentIndex() == 0) {
        wait.setEnabled(false);
        {
            const controls::ScopedFlag selecting(SuppressEvents);
            wait.setCurrentIndex(0);
        }
        // No follow-up command means no wait before it, whatever the record held.
        row.keepsStoredValue[NextWaitChoice] = false;
        colourByIndex(wait);
    } else {
        wait.setEnabled(true);
    }
    colourByIndex(*row.choices[NextChoice]);
    SaveUsrCmdRow(index);
}

void frmUserCmd::chkOut_Click(int index) {
    // toggled also fires on setChecked during page fills, hence the flag check.
    if (!SuppressEvents)
        SaveUsrCmdRow(index);
}

// No SuppressEvents check here: this runs only on key releases and keyless edits, never from code
// filling the box.
void frmUserCmd::txtInfo_KeyUp(int index) {
    SaveUsrCmdRow(index);
}

void frmUserCmd::txtInfo_LostFocus(int) {
    FillNextUsrCmdList();
}

void frmUserCmd::cmdClose_Click() {
    close();
}

// The transfer runs inside this window's event handling and has no point where it could stop without
// leaving the commands and their tables half sent: a close asked for meanwhile is taken when it has ended.
void frmUserCmd::closeEvent(QCloseEvent *event) {
    // closeAfterRun returns true while a run is active and calls close again once the run has
    // ended; until then the close is ignored.
    if (runs::closeAfterRun(*this, [this] { close(); })) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmUserCmd::reject() {
    // Escape goes through reject, so it is held back during a run in the same way as a close.
    if (!runs::closeAfterRun(*this, [this] { close(); }))
        QDialog::reject();
}
