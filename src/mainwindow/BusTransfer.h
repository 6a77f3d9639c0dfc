#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class ProgressBar;
class QLabel;
class QPushButton;

namespace wizard {

// A bus page's transfer: the button, its hint, its picture in the available and the unavailable look at
// one place, and its progress bar, made under the given names in a holder on the page.
struct BusTransferNames {
    const char *button, *hint, *available, *unavailable, *progress;
    int progressMax;
};
struct BusTransferControls {
    QPushButton *&button;
    QLabel *&hint;
    QLabel *&available;
    QLabel *&unavailable;
    ProgressBar *&progress;
};
QWidget *buildBusTransfer(QWidget &page, const BusTransferNames &names, const BusTransferControls &made);

// With the port open the transfer can start: the button is enabled and the transfer looks so
// (showTransferLook); otherwise the button is disabled.
void showBusTransferAvailable(QPushButton &button, QLabel &hint, QLabel &available, QLabel &unavailable,
                              bool portOpen);

// A bus page's transfer while it runs: the progress bar shows from Min 0 to the given Max; on leaving,
// whatever way, it is hidden again.
class BusTransferProgress {
public:
    BusTransferProgress(ProgressBar &bar, int max);
    ~BusTransferProgress();
    BusTransferProgress(const BusTransferProgress &) = delete;
    BusTransferProgress &operator=(const BusTransferProgress &) = delete;

    void showProgress(int position);

private:
    QPointer<ProgressBar> m_bar;
};

// A step the controller did not confirm: msg::TransferFailed, a line break and the step's own text. Nothing
// is shown after a quit or with the port gone (modSendcode::RunCutShort): the user is leaving, or the lost
// port is reported once by the connection.
void showTransferError(const QString &step);

} // namespace wizard
