#include "commands/frmIRControl.h"
#include "commands/frmIREIB.h"

#include "commands/IRDeviceCommands.h"
#include "commands/IRLearning.h"
#include "commands/IRNamesRead.h"
#include "commands/IRProgress.h"
#include "commands/IRSlotCode.h"
#include "commands/IRWindowState.h"
#include "controls/Notice.h"
#include "controls/ProgressBar.h"
#include "controls/TextListbox.h"
#include "link/ReadAll.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "project/ProjectRecord.h"
#include "text/FormLanguage.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

using platform::vbCrLf;
// The headings of the slot list's columns 1 to 5.
constexpr int slotListHeads[] = {msg::SlotListIndex, msg::SlotListModel, msg::SlotListFunction,
                                 msg::SlotListLearnMode, msg::SlotListSendTest};

project::IRRec &slotRecord(int slot) {
    return project::ProjectData.IRCode[size_t(slot)];
}

void setTextColour(QWidget &control, const QColor &colour) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    control.setPalette(palette);
}

QString slotCaption(int slot) {
    return modLanguage::LanguageText[msg::IRSlotName] + QLatin1Char(' ') +
           QString::number(slot).rightJustified(2, '0');
}

} // namespace

// The slot writer and the erase drive the window's bar of one slot's blocks through this.
class frmIRControl::BlockProgressSink final : public modIRControl::ProgressSink {
public:
    explicit BlockProgressSink(ProgressBar &bar) : m_bar(bar) {}
    void SetRange(int min, int max) override {
        m_bar.setMin(min);
        m_bar.setMax(max);
    }
    void SetPosition(int position) override { m_bar.setPosition(position); }

private:
    ProgressBar &m_bar;
};

frmIRControl::frmIRControl(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmIRControl"));
    setWindowTitle(QStringLiteral("QLV IR-Control"));
    buildControls();
    m_blockProgressSink = std::make_unique<BlockProgressSink>(*blockProgress);
    modIRControl::SetBlockProgress(m_blockProgressSink.get());

    runs::connect(tlbQLVIRData, &TextListbox::AfterMenuShow, this, &frmIRControl::tlbQLVIRData_AfterMenuShow);
    runs::connect(tlbQLVIRData, &TextListbox::Button1Click, this, [this](int row) { sendTest(1, row); });
    runs::connect(tlbQLVIRData, &TextListbox::Button2Click, this, [this](int row) { sendTest(2, row); });
    runs::connect(tlbQLVIRData, &TextListbox::Button3Click, this, [this](int row) { sendTest(3, row); });
    runs::connect(tlbQLVIRData, &TextListbox::Button4Click, this, [this](int row) { sendTest(4, row); });
    runs::connect(tlbIRCFileData, &TextListbox::DblClick, this, &frmIRControl::tlbIRCFileData_DblClick);
    runs::connect(chkFastTransfer, &QCheckBox::toggled, this, &frmIRControl::chkFastTransfer_Click);
    connect(tmrIRLearnAni, &QTimer::timeout, this, &frmIRControl::tmrIRLearnAni_Timer);
    // What a run leaves at hand (beginRun): its STOP, the information, and Quit, which stops the run and
    // closes the window when it has ended.
    runs::connectAtHand(cmdInfo, &QPushButton::clicked, this, &frmIRControl::cmdInfo_Click);
    runs::connectAtHand(cmdIRCStop, &QPushButton::clicked, this, &frmIRControl::cmdIRCStop_Click);
    runs::connectAtHand(cmdQuit, &QPushButton::clicked, this, &frmIRControl::cmdQuit_Click);
    const std::pair<QPushButton *, void (frmIRControl::*)()> handlers[] = {
        {cmdEIBIRCmd, &frmIRControl::cmdEIBIRCmd_Click},
        {cmdZEBBusIRCmd, &frmIRControl::cmdZEBBusIRCmd_Click},
        {cmdIRCLearn, &frmIRControl::cmdIRCLearn_Click},
        {cmdIRCLearnAll, &frmIRControl::cmdIRCLearnAll_Click},
        {cmdIRCLoadQLV, &frmIRControl::cmdIRCLoadQLV_Click},
        {cmdIRCSaveQLV, &frmIRControl::cmdIRCSaveQLV_Click},
        {cmdIRCRemove, &frmIRControl::cmdIRCRemove_Click},
        {cmdIRCRemoveAll, &frmIRControl::cmdIRCRemoveAll_Click},
        {cmdIRCLoad, &frmIRControl::cmdIRCLoad_Click},
        {cmdIRCAdded, &frmIRControl::tlbIRCFileData_DblClick},
        {cmdIRCAddedAll, &frmIRControl::cmdIRCAddedAll_Click},
        {cmdIRCExport, &frmIRControl::cmdIRCExport_Click},
    };
    for (const auto &[control, handler] : handlers)
        runs::connect(control, &QPushButton::clicked, this, handler);
    Form_Load();
}

frmIRControl::~frmIRControl() {
    modIRControl::SetBlockProgress(nullptr);
}

int frmIRControl::showModal(QWidget *owner) {
    frmIRControl window(owner);
    return window.exec();
}

void frmIRControl::Form_Load() {
    modLanguage::SetFormLanguage(*this, modLanguage::LanguageID == 0);
    // The runs on the controller need its port; STOP acts only during a run.
    for (QPushButton *control : {cmdIRCLearn, cmdIRCLearnAll, cmdIRCSaveQLV, cmdIRCLoadQLV})
        control->setEnabled(modRS232::PortIsOpen());
    cmdIRCStop->setEnabled(false);
    chkFastTransfer->setChecked(true);
    chkFastTransfer_Click();
    m_animationToggle = false;
    setUpFileList();
    setUpSlotList();
}

void frmIRControl::setUpFileList() {
    tlbIRCFileData->Clear();
    tlbIRCFileData->setAutorefresh(true);
    tlbIRCFileData->MenuClear();
    tlbIRCFileData->setEnabledMenu(false);
    tlbIRCFileData->setEnabledButton(false);
    const auto &text = modLanguage::LanguageText;
    tlbIRCFileData->setHeadCaption(1, text[msg::FileListIndex]);
    tlbIRCFileData->setHeadCaption(2, text[msg::FileListModel]);
    tlbIRCFileData->setHeadCaption(3, text[msg::FileListFunction]);
    tlbIRCFileData->setHeadCaption(4, QString());
}

void frmIRControl::setUpSlotList() {
    for (int n = 0; n < RowPictureCount; ++n)
        (void)tlbQLVIRData->setPictureHold(n, picHoldListIcon[n]->pixmap());
    tlbQLVIRData->Clear();
    tlbQLVIRData->setEnabledButton(false);
    tlbQLVIRData->setAutorefresh(true);
    const auto &text = modLanguage::LanguageText;
    for (int head = 1; head <= 5; ++head)
        tlbQLVIRData->setHeadCaption(head, text[slotListHeads[head - 1]]);
    // Showing 96 rows one by one would redraw the list 96 times.
    tlbQLVIRData->setAutorefresh(false);
    for (int slot = 0; slot < modIRControl::IRSlotCount; ++slot) {
        addSlotRow(slot);
        const project::IRRec &rec = slotRecord(slot);
        showLearnMode(slot, rec.LearnMode);
        tlbQLVIRData->setPictureID(slot, quint8(modIRControl::IRSlotState[size_t(slot)]));
        tlbQLVIRData->setText(slot, modIRControl::ShownName(rec.Model));
        tlbQLVIRData->setSecondText(slot, modIRControl::ShownName(rec.Function));
    }
    tlbQLVIRData->setAutorefresh(true);
    tlbQLVIRData->MenuClear();
    tlbQLVIRData->setMenuCaption(0, text[msg::SlotListLearnMode]);
    for (int mode = 1; mode <= 4; ++mode)
        tlbQLVIRData->setMenuCaption(mode, modIRControl::learnModeCaption(mode).text);
    tlbQLVIRData->setEnabledMenu(true);
    tlbQLVIRData->setListIndex(0);
    tlbQLVIRData->Refresh();
    // Test sends need a port; without one at opening the rows get no test buttons at all.
    if (modRS232::PortIsOpen())
        tlbQLVIRData->setEnabledButton(true);
}

void frmIRControl::addSlotRow(int slot) {
    tlbQLVIRData->Additem(slotCaption(slot), {}, {}, {}, -1, false, false, false);
    tlbQLVIRData->setMaxLength(slot, 16);
    tlbQLVIRData->setMaxLength2(slot, 16);
}

void frmIRControl::showLearnMode(int row, int learnMode) {
    const modIRControl::LearnModeCaption caption = modIRControl::learnModeCaption(learnMode);
    tlbQLVIRData->setCaption2(row, caption.text);
    tlbQLVIRData->setCaption2ForeColor(row, caption.hasColour ? caption.colour : SysColor::WindowText);
}

// A run holds its controls: the slot lists and every button but STOP, the information and Quit are held, and
// STOP is offered; endRun takes it back.
bool frmIRControl::beginRun() {
    // STOP is offered first, so that the keyboard waits on it while the run holds the rest.
    cmdIRCStop->setEnabled(true);
    m_gate.emplace(*this, QList<QWidget *>{cmdIRCStop, cmdInfo, cmdQuit}, cmdIRCStop);
    if (!m_gate->acquired()) {
        m_gate.reset();
        cmdIRCStop->setEnabled(false);
        return false;
    }
    return true;
}

void frmIRControl::endRun() {
    cmdIRCStop->setEnabled(false);
    m_gate.reset();
}

void frmIRControl::setStatus(const QString &text, quint32 colour) {
    lblIRStatus->setText(text);
    setTextColour(*lblIRStatus,
                  QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF)));
}

void frmIRControl::tellStatus(const QString &text, quint32 colour) {
    setStatus(text, colour);
    controls::announce(*this, text);
}

void frmIRControl::NewIRList() {
    tlbQLVIRData->Clear();
    tlbQLVIRData->setAutorefresh(false);
    const QString modeOne = QStringLiteral("1 ") + modLanguage::LanguageText[msg::LearnModeNormal];
    for (int slot = 0; slot < modIRControl::IRSlotCount; ++slot) {
        addSlotRow(slot);
        tlbQLVIRData->setCaption2(slot, modeOne);
        project::IRRec &rec = slotRecord(slot);
        rec.LearnMode = 0;
        rec.Reserved3 = 0;
        modIRControl::IRSlotState[size_t(slot)] = modIRControl::SlotLearned;
        (void)modIRControl::SetSlotCode(slot, {});
    }
    tlbQLVIRData->setAutorefresh(true);
    tlbQLVIRData->setListIndex(0);
    tlbQLVIRData->Refresh();
}

// What was read goes back as it was read: a name the row shows as the record holds it keeps its bytes, an
// edited one is stored without the blanks around it. A name with a character the controller's code page
// cannot hold (the list takes none as input) leaves the record as it was.
void frmIRControl::StoreListNames() {
    for (int slot = 0; slot < modIRControl::IRSlotCount && slot < tlbQLVIRData->ListCount(); ++slot) {
        (void)modIRControl::TakeShownName(slotRecord(slot).Model, tlbQLVIRData->Text(slot));
        (void)modIRControl::TakeShownName(slotRecord(slot).Function, tlbQLVIRData->SecondText(slot));
    }
}

void frmIRControl::tlbQLVIRData_AfterMenuShow(int nIndex, int MenuIndex) {
    if (MenuIndex < 1 || MenuIndex > 4 || nIndex < 0 || nIndex > modIRControl::IRLastSlot)
        return;
    showLearnMode(nIndex, MenuIndex);
    slotRecord(nIndex).LearnMode = quint8(MenuIndex);
}

// A test send is a single exchange.
void frmIRControl::sendTest(int output, int nIndex) {
    const runs::Run exchange(*this, runs::Run::Course::Exchange);
    if (!exchange.acquired())
        return;
    if (modIRControl::SendIRTest(output, nIndex) == modIRControl::IRTestSend::Refused)
        modSendcode::RunMsgBox(modLanguage::LanguageText[msg::IRTestSendRefused]
                                   .arg(QString::number(nIndex).rightJustified(2, QLatin1Char('0')))
                                   .arg(output),
                               platform::vbExclamation | platform::vbMsgBoxSetForeground);
}

void frmIRControl::chkFastTransfer_Click() {
    setTextColour(*chkFastTransfer, chkFastTransfer->isChecked() ? QColor(255, 0, 0) : QColor(0, 0, 0));
}

void frmIRControl::cmdEIBIRCmd_Click() {
    StoreListNames();
    openBusIRCommandWindow(0);
}

void frmIRControl::cmdZEBBusIRCmd_Click() {
    StoreListNames();
    openBusIRCommandWindow(1);
}

// The bus IR command window edits the table of busType (0 EIB/KNX, 1 the maker's own bus), modally.
void frmIRControl::openBusIRCommandWindow(int busType) {
    frmIREIB::showModal(this, busType);
}

void frmIRControl::cmdInfo_Click() {
    const auto &text = modLanguage::LanguageText;
    QString message;
    for (int mode = 1; mode <= 4; ++mode)
        message += text[msg::IRLearnMode] + QLatin1Char(' ') + QString::number(mode) + vbCrLf +
                   modIRControl::GetLearnModeInfo(mode) + vbCrLf + vbCrLf;
    const QString version = project::ProjectData.ControllerState.IRVersion.value();
    const bool noVersion = version.isEmpty() || version.front() == QChar(0) || version.trimmed().isEmpty();
    message += vbCrLf + text[msg::IRVersion] + (noVersion ? QStringLiteral(" ???") : version);
    // It stays at hand during a run and only informs: it holds nothing up while it waits for its OK, and
    // keeps neither STOP nor the close box from the user.
    platform::MsgBoxAside(message,
                          platform::vbOKOnly | platform::vbInformation | platform::vbMsgBoxSetForeground);
}

// Count what failed: a run never ends on its success text when something went wrong, nor on its stop text
// when the stop came after its last step.
void frmIRControl::showRunEnd(bool stopped, int stoppedText, const QStringList &problems,
                              std::optional<int> successText, const QStringList &remarks) {
    const auto &text = modLanguage::LanguageText;
    const int warning = platform::vbExclamation | platform::vbMsgBoxSetForeground;
    const int information = platform::vbInformation | platform::vbMsgBoxSetForeground;
    // A lost port ends the run; the main window reports it once.
    if (stopped)
        modSendcode::RunMsgBox((QStringList{text[stoppedText]} + problems + remarks).join(vbCrLf), warning);
    else if (!problems.isEmpty())
        modSendcode::RunMsgBox((problems + remarks).join(vbCrLf), warning);
    else if (successText)
        modSendcode::RunMsgBox((QStringList{text[*successText]} + remarks).join(vbCrLf), information);
    else if (!remarks.isEmpty())
        modSendcode::RunMsgBox(remarks.join(vbCrLf), information);
}

void frmIRControl::cmdIRCStop_Click() {
    runs::requestStop();
}

void frmIRControl::tmrIRLearnAni_Timer() {
    m_animationToggle = !m_animationToggle;
    imgIRClick1->setVisible(!m_animationToggle);
    imgIRClick2->setVisible(m_animationToggle);
}

void frmIRControl::startAnimation() {
    tmrIRLearnAni->start();
}

void frmIRControl::stopAnimation() {
    tmrIRLearnAni->stop();
    imgIRClick1->hide();
    imgIRClick2->hide();
}

void frmIRControl::cmdQuit_Click() {
    reject();
}

// Quit waits for a stop point: closing in the middle of a run stops the run first, the loop ends at its
// next step with the record consistent and the port free, and the window closes once the run has ended.
void frmIRControl::reject() {
    // The run's closing message comes first; the window goes at the next turn of events.
    if (runs::closeAfterRun(*this, [this] { QTimer::singleShot(0, this, &frmIRControl::reject); })) {
        runs::requestStop();
        return;
    }
    StoreListNames();
    QDialog::reject();
}
