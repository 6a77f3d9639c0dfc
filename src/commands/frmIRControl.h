#pragma once

#include "commands/IRLearning.h"
#include "commands/IRModelNames.h"
#include "commands/IRSlotTransfer.h"
#include "controls/RunGate.h"
#include "link/modRS232.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class ProgressBar;
class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
class TextListbox;

// The manager of the controller's 96 IR code slots: names and learn modes per slot, learning, test sends,
// reading, writing and erasing the controller's slots, and .irc import and export. Long runs are loops in
// the click handlers; STOP only asks the run to stop (runs::requestStop), which the runs see between two
// steps.
class frmIRControl : public QDialog {
    Q_OBJECT

public:
    // The pictures a slot row can show.
    enum RowPicture : quint8 {
        PictureOk = 0,
        PictureError = 1,
        PictureLearning = 2,
        PictureFromFile = 3,
        PictureBlank = 4,
        PictureWriting = 5,
        PictureReading = 6,
    };
    static constexpr int RowPictureCount = 7;

    explicit frmIRControl(QWidget *owner = nullptr);
    ~frmIRControl() override;

    // Opens the window modally over owner (the main window's IR page).
    static int showModal(QWidget *owner);

    void NewIRList();
    void StoreListNames();

    void tlbQLVIRData_AfterMenuShow(int nIndex, int MenuIndex);
    void sendTest(int output, int nIndex);
    void chkFastTransfer_Click();
    void cmdEIBIRCmd_Click();
    void cmdZEBBusIRCmd_Click();
    void cmdInfo_Click();
    void cmdIRCStop_Click();
    void tmrIRLearnAni_Timer();
    void cmdQuit_Click();

    void cmdIRCLearn_Click();
    void cmdIRCLearnAll_Click();

    void cmdIRCLoadQLV_Click();
    void cmdIRCSaveQLV_Click();
    void cmdIRCRemove_Click();
    void cmdIRCRemoveAll_Click();

    void cmdIRCLoad_Click();
    void tlbIRCFileData_DblClick();
    void cmdIRCAddedAll_Click();
    void cmdIRCExport_Click();

protected:
    void reject() override;

private:
    class BlockProgressSink;

    void buildControls();
    QWidget *buildListColumn();
    QWidget *buildButtonColumn();
    QWidget *buildRunRow();
    QWidget *buildStatusRow();
    void Form_Load();
    void setUpFileList();
    void setUpSlotList();
    void addSlotRow(int slot);
    void showLearnMode(int row, int learnMode);

    // The busy state of a run: the run going with STOP (which keeps the focus), the information and Quit at
    // hand; and back. False (and nothing changed) when another run goes or another exchange holds the link.
    [[nodiscard]] bool beginRun();
    void endRun();
    void setStatus(const QString &text, quint32 colour);
    // The status that a screen reader speaks as it appears: what the user must do now, and what came of it.
    void tellStatus(const QString &text, quint32 colour);
    void startAnimation();
    void stopAnimation();

    // Learns one slot with the row shown as being learned; the slot keeps its code when no code came.
    [[nodiscard]] modIRControl::IRLearnResult learnSlot(int slot, const QString &name, int mode);
    enum class LearnEnd { Skipped, Learned, NotLearned };
    [[nodiscard]] LearnEnd learnSlotOfAll(int slot);
    void showCodeTooLong(const QString &name, int codeLength);
    void setLearnState(int slot, qint16 state);
    [[nodiscard]] QString confirmName(int slot) const;

    // Reads one slot into the record and its row; false when the slot could not be read and kept its data.
    [[nodiscard]] bool readSlot(int slot);
    void finishReadAll(const std::vector<int> &unreadable, const modIRControl::ModelNamesRead &models);
    enum class SlotWrite { Written, TakenAsUnchanged, Failed, NameNotHeld };
    // Writes one slot with the names its row shows; NameNotHeld (nothing sent) when a name holds a
    // character the controller's code page cannot hold.
    [[nodiscard]] SlotWrite writeSlot(int slot, bool fast, modIRControl::ModelStep modelStep);
    // The slots of a write-all that failed (those refused for a name among them), and those whose model
    // name was left as the controller holds it; how many slots it went through, how many it wrote in full
    // and how many the fast transfer took as unchanged.
    struct WriteAllOutcome {
        std::vector<int> failed;
        std::vector<int> namesNotHeld;
        std::vector<int> namesKept;
        bool fast = false;
        int slotsDone = 0;
        int writtenInFull = 0;
        int takenAsUnchanged = 0;
    };
    void finishWriteAll(const WriteAllOutcome &outcome);

    [[nodiscard]] bool copyFileEntry(int fileRow, int slot);

    // The closing message of a run: its stop text first when STOP ended it before its last step, then what
    // failed, then the remarks; its success text (with the remarks) only when it was neither stopped nor had
    // a failure.
    static void showRunEnd(bool stopped, int stoppedText, const QStringList &problems,
                           std::optional<int> successText, const QStringList &remarks = {});

    // Where the bus IR command window opens; busType 0 KNX/EIB, 1 the maker's own bus.
    void openBusIRCommandWindow(int busType);

    TextListbox *tlbIRCFileData = nullptr;
    TextListbox *tlbQLVIRData = nullptr;
    QLabel *tlbIRCFileDataCaption = nullptr;
    QLabel *tlbIRCFileDataInfo = nullptr;
    QLabel *lblQLVIRDataCaption = nullptr;
    QPushButton *cmdIRCLoad = nullptr;
    QPushButton *cmdIRCAdded = nullptr;
    QPushButton *cmdIRCAddedAll = nullptr;
    QPushButton *cmdIRCExport = nullptr;
    QPushButton *cmdIRCRemove = nullptr;
    QPushButton *cmdIRCRemoveAll = nullptr;
    QPushButton *cmdInfo = nullptr;
    QPushButton *cmdEIBIRCmd = nullptr;
    QPushButton *cmdZEBBusIRCmd = nullptr;
    QPushButton *cmdQuit = nullptr;
    QPushButton *cmdIRCLearn = nullptr;
    QPushButton *cmdIRCLearnAll = nullptr;
    QPushButton *cmdIRCLoadQLV = nullptr;
    QPushButton *cmdIRCSaveQLV = nullptr;
    QPushButton *cmdIRCStop = nullptr;
    QCheckBox *chkFastTransfer = nullptr;
    QCheckBox *chkIRCAutosaveQLV = nullptr;
    QLabel *imgWarn = nullptr;
    QLabel *imgIRClick1 = nullptr;
    QLabel *imgIRClick2 = nullptr;
    QLabel *lblIRStatus = nullptr;
    // The slots of a read or write of all; the blocks of one slot's write or of the erase.
    ProgressBar *slotProgress = nullptr;
    ProgressBar *blockProgress = nullptr;
    QTimer *tmrIRLearnAni = nullptr;
    std::array<QLabel *, RowPictureCount> picHoldListIcon{};
    std::unique_ptr<BlockProgressSink> m_blockProgressSink;

    bool m_animationToggle = false;
    // Held from the start of a run to its end, the pauses and event points between slots included: the
    // run as the one operation going, with the link.
    std::optional<runs::Run> m_gate;
};
