/*
 * Applies every application-wide setting the program needs in one call: the shared style, the
 * drawing threads, the scroll bars, names taken from tips, the accessibility factories, the modal
 * gate, code-page text boxes and list selections.
 */
#include "controls/ProgramLook.h"

#include "controls/AccessibleNames.h"
#include "controls/BarValueBox.h"
#include "controls/ChoiceButtons.h"
#include "controls/CodePageBoxes.h"
#include "controls/ComboBoxAccessible.h"
#include "controls/DrawingThreads.h"
#include "controls/ListSelection.h"
#include "controls/MenuButton.h"
#include "controls/Notice.h"
#include "controls/QuietScrollBars.h"
#include "controls/RunGate.h"
#include "controls/SharedDrawingsStyle.h"

#include <QApplication>

namespace controls {

void setUpProgramLook(QApplication &application) {
    shareStyleDrawings(application);
    keepDrawingThreads();
    takeScrollBarMenusAway(application);
    nameControlsByTheirTips(application);
    // Each install call here registers a factory; a marked control gets its interface only when a
    // screen reader first asks for one.
    installComboBoxAccessibility();
    installChoiceButtonAccessibility();
    installBarValueBoxAccessibility();
    installMenuButtonAccessibility();
    installNoticeAccessibility();
    runs::holdBeneathModalWindows(application);
    keepTextBoxesInCodePage(application);
    keepListSelectionsOnTheirChoice(application);
}

} // namespace controls
