#include "mainwindow/BusTransfer.h"

#include "controls/ProgressBar.h"
#include "link/ReadAll.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

namespace wizard {

BusTransferLock::BusTransferLock(ProgressBar &bar, int max, QList<QWidget *> locked) : m_bar(&bar) {
    bar.setVisible(true);
    bar.setMin(0);
    bar.setMax(max);
    bar.setPosition(0);
    for (QWidget *control : locked) {
        control->setEnabled(false);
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
    if (m_bar)
        m_bar->setVisible(false);
}

void BusTransferLock::showProgress(int position) {
    if (m_bar)
        m_bar->setPosition(position);
}

void showTransferError(const QString &step) {
    if (modSendcode::RunCutShort())
        return;
    platform::MsgBox(modLanguage::LanguageText[msg::TransferFailed] + platform::vbCrLf + step,
                     platform::vbCritical | platform::vbMsgBoxSetForeground);
}

} // namespace wizard
