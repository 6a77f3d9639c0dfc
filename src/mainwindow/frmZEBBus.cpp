/*
 * Builds a fixed-size dialog holding one bold, centred 24-point label named Label1 and hands the
 * dialog to modLanguage::SetFormLanguage in Form_Load. The dialog is then sized to its contents
 * and centred on the primary screen's available area.
 */
#include "mainwindow/frmZEBBus.h"

#include "mainwindow/WizardControls.h"
#include "text/FormLanguage.h"
#include "text/LanguageText.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

frmZEBBus::frmZEBBus(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmZEBBus"));
    setWindowTitle(QStringLiteral("QLV-ZEBBus"));
    auto *label = wizard::make<QLabel>(this, QStringLiteral("Label1"));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(24);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->addWidget(label);
    // Runs before the size is fixed and measured, so adjustSize below sizes the dialog around what
    // the language step puts into the label.
    Form_Load();
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        adjustSize();
        // Subtracting the dialog's own centre puts its centre on the area's centre, e.g. a 200x100
        // dialog on a 1920x1040 area at 0,0 lands at 860,470.
        move(screen->availableGeometry().center() - rect().center());
    }
}

void frmZEBBus::Form_Load() {
    modLanguage::SetFormLanguage(*this, modLanguage::LanguageID == 0);
}
