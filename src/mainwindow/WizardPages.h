#pragma once

#include "mainwindow/BusGroupPageControls.h"
#include "mainwindow/BusObjectPageControls.h"
#include "mainwindow/ConnectionPageControls.h"
#include "mainwindow/OverviewPageControls.h"
#include "mainwindow/RoomZonePageControls.h"
#include "mainwindow/WelcomePageControls.h"

class QWidget;

// The controls of the six pages, each placed on its page panel MainPic(n) in the state the window opens
// in; a builder returns the controls the window's code works with. Behaviour is connected by the window's
// code, not here.
namespace wizard {

ConnectionPageControls buildConnectionPage(QWidget &page); // page 1

} // namespace wizard
