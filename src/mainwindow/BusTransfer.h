#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class ProgressBar;

namespace wizard {

// A bus page's transfer while it runs: the progress bar shows from Min 0 to the given Max and the listed
// controls are disabled; on leaving, whatever way, they are enabled again and the bar is hidden.
class BusTransferLock {
public:
    BusTransferLock(ProgressBar &bar, int max, QList<QWidget *> locked);
    ~BusTransferLock();
    BusTransferLock(const BusTransferLock &) = delete;
    BusTransferLock &operator=(const BusTransferLock &) = delete;

    void showProgress(int position);

private:
    QPointer<ProgressBar> m_bar;
    QList<QPointer<QWidget>> m_locked;
};

// A step the controller did not confirm: msg::TransferFailed, a line break and the step's own text. Nothing
// is shown after a quit or with the port gone (modSendcode::RunCutShort): the user is leaving, or the lost
// port is reported once by the connection.
void showTransferError(const QString &step);

} // namespace wizard
