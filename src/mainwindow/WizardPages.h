#pragma once

#include "mainwindow/BusPagesControls.h"
#include "mainwindow/ConnectionPageControls.h"
#include "mainwindow/RoomZonePageControls.h"
#include "mainwindow/WelcomePageControls.h"

class QWidget;

// The controls of the six pages, each placed on its page panel MainPic(n) in the state the window opens
// in; a builder returns the controls the window's code works with. Behaviour is connected by the window's
// code, not here.
namespace wizard {

WelcomePage buildWelcomePage(QWidget &page);       // page 0
ConnectionPage buildConnectionPage(QWidget &page); // page 1
RoomZonePage buildRoomZonePage(QWidget &page);     // page 2
BusGroupPage buildBusGroupPage(QWidget &page);     // page 3
BusObjectPage buildBusObjectPage(QWidget &page);   // page 4
OverviewPage buildOverviewPage(QWidget &page);     // page 5

} // namespace wizard
