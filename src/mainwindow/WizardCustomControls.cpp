/*
 * Creates the program's own controls through make and applies their design-time values. The fader
 * takes range, value, half mark, ticks, knob picture, background and event interval from one
 * FaderDesign. It gets a fixed length along its axis and Fader::thickness across. A progress bar
 * starts smooth and hidden, at a fixed height of 16.
 */
#include "mainwindow/WizardCustomControls.h"

#include "controls/Fader.h"
#include "controls/ProgressBar.h"
#include "controls/RegisterTab.h"
#include "mainwindow/WizardControls.h"

namespace wizard {

namespace {

constexpr quint32 ButtonFace = 0x8000000F;
constexpr int FaderLength = 190;
constexpr int BigKnob = 1;
constexpr int SlowEventMs = 250;

} // namespace

Fader *fader(QWidget *parent, const QString &name, int index, const FaderDesign &design) {
    auto *control = make<Fader>(parent, name, index);
    // The style number encodes the orientation: 1 for horizontal, 0 for vertical.
    control->setStyle(design.horizontal ? 1 : 0);
    control->setMax(design.max);
    control->setValue(design.value);
    control->setHalfMark(design.halfMark);
    control->setHalfMarkColor(design.halfMarkColour);
    control->setBackColor(ButtonFace);
    control->setTickMarkCnt(design.tickSpacing);
    control->setButSz(BigKnob);
    control->setFaderColor(design.knobPicture);
    control->setSlowEventInterval(SlowEventMs);
    // The 190-pixel length goes along the fader's axis: a horizontal fader is 190 × thickness, a
    // vertical one thickness × 190.
    if (design.horizontal)
        control->setFixedSize(FaderLength, Fader::thickness);
    else
        control->setFixedSize(Fader::thickness, FaderLength);
    return control;
}

RegisterTab *registerTab(QWidget *parent, const QString &name) {
    return make<RegisterTab>(parent, name);
}

ProgressBar *progressBar(QWidget *parent, const QString &name, int min, int max) {
    auto *control = make<ProgressBar>(parent, name);
    control->setSmooth(true);
    control->setMin(min);
    control->setMax(max);
    control->setFixedHeight(16);
    // Hidden until a run shows it.
    control->hide();
    return control;
}

} // namespace wizard
