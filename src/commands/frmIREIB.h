#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

// Assigns code slots to the 24 bus IR commands of each of the four IR outputs, for one of the two bus
// tables of the project record. Every choice goes into the record at once; closing keeps it there.
class frmIREIB : public QDialog {
    Q_OBJECT

public:
    static constexpr int RowCount = 24;

    // busType 0 edits the KNX/EIB table, 1 the maker's bus table (the IR code manager's IRBusType).
    explicit frmIREIB(int busType, QWidget *owner = nullptr);

    // Opens the window modally over owner; returns when it is closed.
    static int showModal(QWidget *owner, int busType);

    // Shows output 1 to 4 in the rows; any other number changes nothing.
    void ShowOutputAssignments(int output);

    // True while code fills or selects the lists: the list handlers then store nothing.
    bool SuppressEvents = false;

    void cmbOutput_Click();
    void cmbList_Click(int row);
    void cmdIRSend_Click(int row);
    void cmdDelList_Click();
    void cmdQuit_Click();

private:
    void buildControls();
    QWidget *buildHead();
    QWidget *buildRows();
    QWidget *buildFooter();
    void Form_Load();

    // The selected output as 0 to 3, or -1 when none is selected.
    [[nodiscard]] int shownOutputIndex() const;
    // Colours and tooltip of a row after its list changed.
    void showRowSelection(int row);

    int m_busType;
    QLabel *lblHead = nullptr;
    QComboBox *cmbOutput = nullptr;
    std::array<QLabel *, RowCount> lblCaption{};
    std::array<QComboBox *, RowCount> cmbList{};
    std::array<QPushButton *, RowCount> cmdIRSend{};
    QPushButton *cmdDelList = nullptr;
    QPushButton *cmdQuit = nullptr;
    std::array<QLabel *, 2> busEmblems{};
};
