#pragma once

#include "mainwindow/BusPagesControls.h"
#include "mainwindow/RoomZonePageControls.h"

class QWidget;

// The controls of the six pages, each placed on its page panel MainPic(n) in the state the window opens
// in. Behaviour is connected by the window's code, not here; a builder hands that code the page's controls
// it works with.
namespace wizard {

void buildWelcomePage(QWidget &page);            // page 0
void buildConnectionPage(QWidget &page);         // page 1
RoomZonePage buildRoomZonePage(QWidget &page);   // page 2
BusGroupPage buildBusGroupPage(QWidget &page);   // page 3
BusObjectPage buildBusObjectPage(QWidget &page); // page 4
OverviewPage buildOverviewPage(QWidget &page);   // page 5

} // namespace wizard
