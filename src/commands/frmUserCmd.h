#pragma once

#include <QDialog>

#include <array>

class EntryBox;
class PictureToggle;
class ProgressBar;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

// The editor of the 40 user commands of the project record, four at a time on ten pages. Every edit goes
// into the record at once; closing the window keeps it there. The transfer button writes all commands
// to the controller.
class frmUserCmd : public QDialog {
    Q_OBJECT

public:
    static constexpr int RowCount = 4;
    static constexpr int LastPage = 9;

    explicit frmUserCmd(QWidget *owner = nullptr);
    ~frmUserCmd() override;

    // Opens the editor modally over owner (the main window's "Benutzerbefehle bearbeiten").
    static void showModal(QWidget *owner);

    void FillUsrCmdPage();
    void SaveUsrCmdRow(int row);
    void FillNextUsrCmdList();
    void UpdateCOMWarn();

    // True while code fills the rows or sets a control itself: the handlers then store nothing.
    bool SuppressEvents = false;

    void pageScroll_Change();
    void cboWaitNextUsrCmd_Click(int index);
    void cboNextUsrCmd_Click(int index);
    void cboNextUsrCmdWait_Click(int index);
    void chkOut_Click(int index);
    void txtInfo_KeyUp(int index);
    void txtInfo_LostFocus(int index);
    void cmdClose_Click();

    int txtInfo_KeyPress(int index, int keyAscii);
    int txtUserASC_KeyPress(int index, int keyAscii);
    void txtUserASC_KeyUp(int index, int keyCode);
    int txtUserHEX_KeyPress(int index, int keyAscii);
    void txtUserHEX_Change(int index);
    void txtUserHEX_KeyUp(int index, int keyCode);
    void txtUserHEX_LostFocus(int index);
    void txtUserHEX_DblClick(int index);
    void cmdAscHex_Click(int index);

    void cmdRefreshQLVUsercmd_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    // The three choice lists of a row; a stored value outside its list is shown as entry 0 and kept in
    // the record until the user picks an entry of that list.
    enum Choice { WaitChoice, NextChoice, NextWaitChoice, ChoiceCount };
    enum Box { InfoBox, AsciiBox, HexBox };

    struct Row {
        QLabel *lblNumber = nullptr;
        EntryBox *txtInfo = nullptr;
        EntryBox *txtUserASC = nullptr;
        EntryBox *txtUserHEX = nullptr;
        QPushButton *cmdAscHex = nullptr;
        PictureToggle *chkOutRS232 = nullptr;
        PictureToggle *chkOutLAN = nullptr;
        PictureToggle *chkOutExt = nullptr;
        QFrame *shpCOMWarn = nullptr;
        std::array<QComboBox *, ChoiceCount> choices{};
        // The ASCII text was edited since its bytes were last rebuilt from it.
        bool asciiEdited = false;
        std::array<bool, ChoiceCount> keepsStoredValue{};
    };

    void buildControls();
    QWidget *buildRow(QWidget *parent, int r);
    QWidget *buildHeader(QWidget *parent);
    QWidget *buildFooter(QWidget *parent);
    void connectRow(int r);
    void setTabOrder();
    void Form_Load();
    void setTransferAvailable(bool available);

    [[nodiscard]] int commandOf(int row) const;
    void nameRow(int r);
    void showChoice(int row, Choice choice, int stored);
    void storeChoice(int row, Choice choice, quint8 &stored);
    void choicePicked(int row, Choice choice);
    void focusToEnd(EntryBox *box);
    void enterWalk(int row, Box from);
    void showAsciiOfHex(int row);
    void colourByIndex(QComboBox &list);
    void setRS232(int row, bool checked);

    std::array<Row, RowCount> m_rows;
    QWidget *picEditList = nullptr;
    QScrollBar *pageScroll = nullptr;
    std::array<QLabel *, 2> imgUpDownList{};
    QPushButton *cmdRefreshQLVUsercmd = nullptr;
    QLabel *lblRefreshQLVUsercmd = nullptr;
    QLabel *imgRefreshQLVUsercmd = nullptr;
    QLabel *imgRefreshQLVUsercmd2 = nullptr;
    ProgressBar *PBRefreshQLVUsercmd = nullptr;
    QPushButton *cmdClose = nullptr;
    std::array<QLabel *, 3> imgTextOut{};
};
