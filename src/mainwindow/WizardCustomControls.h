#pragma once

#include "platform/ControlLookup.h"

#include <QString>

class QWidget;

// The program's own controls as the main window places them, with their design-time settings.
namespace wizard {

struct FaderDesign {
    int max = 0;
    int value = 0;
    bool horizontal = false;
    int tickSpacing = 0;
    int knobPicture = 0;
    bool halfMark = false;
    unsigned halfMarkColour = 0;
};

QWidget *fader(QWidget *parent, const QString &name, int index, const FaderDesign &design);
QWidget *registerTab(QWidget *parent, const QString &name);
QWidget *progressBar(QWidget *parent, const QString &name, int min, int max);

} // namespace wizard
