#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Hardware Service": four panels that show the controller's raw replies for service staff, the internal
// and external EEPROM, the I2C bus and a system summary. Nothing is sent until a panel's Refresh is pressed;
// nothing of the record changes. Modeless, without an owner; it deletes itself when closed.
class frmService : public QWidget {
    Q_OBJECT

public:
    frmService();

    void readInternalEeprom();
    void readExternalEeprom();
    void readI2cDump();
    void readSystemSummary();

private:
    struct Panel {
        QPlainTextEdit *text;
        QPushButton *refresh;
        QLabel *wait;
    };

    void Form_Load();
    Panel buildPanel(int number);
    void run(int panel, const std::function<QString()> &work);
    void showReply(int panel, const QString &reply);

    std::array<Panel, 4> m_panels;
};
