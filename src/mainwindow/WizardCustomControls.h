#pragma once

#include <QString>

class Fader;
class ProgressBar;
class QWidget;
class RegisterTab;

// The program's own controls as the main window places them, with their design-time settings.
namespace wizard {

struct FaderDesign {
    int max = 0;
    int value = 0;
    bool horizontal = false;
    int tickSpacing = 0;
    int knobPicture = 0;
    bool halfMark = false;
    quint32 halfMarkColour = 0; // RGB with red in the low byte
};

Fader *fader(QWidget *parent, const QString &name, int index, const FaderDesign &design);
RegisterTab *registerTab(QWidget *parent, const QString &name);
// Hidden and smooth, as every progress bar of the window starts.
ProgressBar *progressBar(QWidget *parent, const QString &name, int min, int max);

} // namespace wizard
