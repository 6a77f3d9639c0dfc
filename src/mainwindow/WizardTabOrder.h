#pragma once

#include "mainwindow/BusGroupPageControls.h"
#include "mainwindow/BusObjectPageControls.h"
#include "mainwindow/ConnectionPageControls.h"
#include "mainwindow/OverviewPageControls.h"
#include "mainwindow/RoomZonePageControls.h"
#include "mainwindow/WelcomePageControls.h"
#include "mainwindow/WindowFrameControls.h"

#include <QList>

class QWidget;

// The control lists of the page navigation: which controls lead the tab sequence on each page, and which
// controls show the hand pointer.
namespace wizard {

// The main window's controls, page by page.
struct WindowControls {
    const WindowFrame &frame;
    const WelcomePageControls &welcome;
    const ConnectionPageControls &connection;
    const RoomZonePageControls &roomZone;
    const BusGroupPageControls &busGroups;
    const BusObjectPageControls &busObjects;
    const OverviewPageControls &overview;
};

// The five file buttons first, then the controls of the page, in tab order.
[[nodiscard]] QList<QWidget *> pageTabControls(const WindowControls &window, int page);

// Every control that shows the hand pointer from start-up on.
[[nodiscard]] QList<QWidget *> handCursorControls(const WindowControls &window);

} // namespace wizard
