/*
 * Builds the transfer row of a bus page and runs a transfer with its controls held.
 * buildBusTransfer lays out the two look pictures, the disabled send button, the grey hint and the
 * progress bar, and returns the new widgets through the made references. showBusTransferAvailable
 * then enables the button by the port state. A BusTransferLock lives for one run. It shows and
 * resets the bar, disables the given controls, and undoes both when it is destroyed.
 * showTransferError reports a failed step in a critical message box.
 */
#include "mainwindow/BusTransfer.h"

#include "mainwindow/WizardControls.h"
#include "mainwindow/WizardCustomControls.h"

#include "controls/ProgressBar.h"
#include "link/ReadAll.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace wizard {

QWidget *buildBusTransfer(QWidget &page, const BusTransferNames &names, const BusTransferControls &made) {
    auto *holder = new QWidget(&page);
    auto *grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    // Only the unavailable picture is visible at first, which matches the disabled button; both
    // pictures share one cell.
    QLabel *shown =
        picture(holder, QLatin1String(names.available), platform::NoIndex, QStringLiteral("transfer.svg"));
    QLabel *greyed = picture(holder, QLatin1String(names.unavailable), platform::NoIndex,
                             QStringLiteral("transfer-disabled.svg"));
    shown->hide();
    grid->addWidget(shown, 0, 0);
    grid->addWidget(greyed, 0, 0);
    auto *send = make<QPushButton>(holder, QLatin1String(names.button));
    send->setFont(boldFont(*send));
    send->setEnabled(false);
    grid->addWidget(send, 0, 1);
    auto *note = make<QLabel>(holder, QLatin1String(names.hint));
    note->setWordWrap(true);
    setTextColour(*note, greyTextColour());
    grid->addWidget(note, 0, 2);
    ProgressBar *progress = progressBar(holder, QLatin1String(names.progress), 0, names.progressMax);
    grid->addWidget(progress, 1, 0, 1, 3);
    made.button = send;
    made.hint = note;
    made.available = shown;
    made.unavailable = greyed;
    made.progress = progress;
    grid->setColumnStretch(2, 1);
    return holder;
}

void showBusTransferAvailable(QPushButton &button, QLabel &hint, QLabel &available, QLabel &unavailable,
                              bool portOpen) {
    // The button state follows the port directly; the hint and the pictures take the matching
    // look.
    button.setEnabled(portOpen);
    showTransferLook(hint, available, unavailable, portOpen);
}

// A run holds its controls: the bus page's own controls stay disabled for the whole transfer, whichever way
// it ends; the window holds its own ones around the run.
BusTransferLock::BusTransferLock(ProgressBar &bar, int max, QList<QWidget *> locked) : m_bar(&bar) {
    // The bar is shown and reset to 0 of max before any control is disabled.
    bar.setVisible(true);
    bar.setMin(0);
    bar.setMax(max);
    bar.setPosition(0);
    for (QWidget *control : locked) {
        control->setEnabled(false);
        // Each control is kept as a QPointer, so a control deleted during the run is skipped when
        // the controls are enabled again.
        m_locked << control;
    }
}

BusTransferLock::~BusTransferLock() {
    for (const QPointer<QWidget> &control : std::as_const(m_locked)) {
        if (control) {
            control->setEnabled(true);
            control->update();
        }
    }
    // The bar is hidden only when m_bar is set.
    if (m_bar)
        m_bar->setVisible(false);
}

void BusTransferLock::showProgress(int position) {
    if (m_bar)
        m_bar->setPosition(position);
}

void showTransferError(const QString &step) {
    // The step text follows the general failure text on its own line; the box is critical and is
    // brought to the foreground.
    modSendcode::RunMsgBox(modLanguage::LanguageText[msg::TransferFailed] + platform::vbCrLf + step,
                           platform::vbCritical | platform::vbMsgBoxSetForeground);
}

} // namespace wizard
