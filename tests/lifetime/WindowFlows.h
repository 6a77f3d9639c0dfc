#pragma once

#include <QStringList>

#include <functional>
#include <iosfwd>
#include <vector>

class QAbstractButton;
class QWidget;
class frmWizard;

namespace platform {
class ScriptedBoxes;
}

// The secondary windows as the user reaches them from the main window. A flow opens its window (a window
// opened from another one, with that one first), lets it paint, and closes each by its own button or by
// its close box.
namespace windowflows {

// Sees each window of a flow while it is open and painted, outermost first.
using Visit = std::function<void(QWidget &window)>;

struct Flow {
    const char *name;
    // The windows it opens, by object name, outermost first.
    QStringList windows;
    // The boxes answer the boxes that come up on the way.
    void (*run)(frmWizard &main, platform::ScriptedBoxes &boxes, const Visit &visit);
};

void PrintTo(const Flow &flow, std::ostream *out);

[[nodiscard]] const std::vector<Flow> &everySecondaryWindow();

// Opens a modal window by its opener's button; once it is up and painted, shows it to visit, works in it and
// closes it. A window that never opens leaves nothing behind that could act later.
void throughModal(QAbstractButton *opener, const Visit &visit, const Visit &work, const Visit &close);

// A close request as the window system sends it for the close box.
void pressCloseBox(QWidget &window);

// Runs the flow once; the names of the windows it found open, outermost first.
QStringList openAndClose(const Flow &flow, frmWizard &main, platform::ScriptedBoxes &boxes,
                         const Visit &visit = {});

} // namespace windowflows
