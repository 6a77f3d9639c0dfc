#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;

// The collected codes as hex digits (two a code, no blanks) when the code table closed with Ok; empty
// after any other way of closing it. The user-command editor reads it after the table's modal show.
extern QString AscCodeResult;

// The table of all 256 character codes: the user clicks codes one after another, sees them collected as
// hex digits and as characters, and takes them over (Ok), copies them to the clipboard (Kopieren) or
// leaves (Abbrechen).
class frmAscCode : public QDialog {
    Q_OBJECT

public:
    explicit frmAscCode(QWidget *owner = nullptr);

    // The list entry of a code: the code in hex without a leading zero, a blank, then the ASCII name of a
    // control character (codes 0 to 31) or the character itself.
    [[nodiscard]] static QString entryText(int code);

    // Adds the code chosen in the list to the collected hex digits and characters.
    void addChosenCode();
    // button is one of the three under the table: cancel, copy (the hex digits to the clipboard) or Ok.
    void closeWithButton(int button);

signals:
    // Enter or Space chose the selected code, as a click does.
    void codeChosenByKey();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void Form_Load();

    QListWidget *codeList = nullptr;
    QLineEdit *collectedHex = nullptr;
    QLineEdit *collectedCharacters = nullptr;
};
