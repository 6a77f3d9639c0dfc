#include "mainwindow/WizardPage.h"

#include "mainwindow/PageHost.h"

#include "controls/Fader.h"
#include "controls/RegisterTab.h"
#include "platform/ControlLookup.h"

#include <QPlainTextEdit>

namespace wizard {

namespace {

// The window's design gives the tab strip, the faders and a multi-line text box no hand pointer.
bool keepsDefaultPointer(const QWidget &control) {
    return qobject_cast<const RegisterTab *>(&control) || qobject_cast<const Fader *>(&control) ||
           qobject_cast<const QPlainTextEdit *>(&control);
}

} // namespace

WizardPage::WizardPage(PageHost &host, int index, QWidget *parent)
    : QWidget(parent), SuppressEvents(host.suppressEvents()), SuppressValueEvents(host.suppressValueEvents()),
      m_host(host) {
    platform::named(this, QStringLiteral("MainPic"), index);
}

QList<QWidget *> WizardPage::handCursorControls() const {
    QList<QWidget *> list;
    for (QWidget *control : tabOrder()) {
        if (!keepsDefaultPointer(*control))
            list << control;
    }
    return list;
}

} // namespace wizard
