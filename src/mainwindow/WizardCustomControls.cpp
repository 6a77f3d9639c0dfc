#include "mainwindow/WizardCustomControls.h"

#include "mainwindow/WizardControls.h"

#include <QWidget>

namespace wizard {

namespace {

constexpr int FaderBreadth = 40;
constexpr int FaderLength = 190;

} // namespace

QWidget *fader(QWidget *parent, const QString &name, int index, const FaderDesign &design)
{
    auto *control = make<QWidget>(parent, name, index);
    if (design.horizontal)
        control->setFixedSize(FaderLength, FaderBreadth);
    else
        control->setFixedSize(FaderBreadth, FaderLength);
    control->setFocusPolicy(Qt::StrongFocus);
    return control;
}

QWidget *registerTab(QWidget *parent, const QString &name)
{
    auto *control = make<QWidget>(parent, name);
    control->setFixedHeight(28);
    control->setFocusPolicy(Qt::StrongFocus);
    return control;
}

QWidget *progressBar(QWidget *parent, const QString &name, int, int)
{
    auto *control = make<QWidget>(parent, name);
    control->setFixedHeight(16);
    control->hide();
    return control;
}

} // namespace wizard
