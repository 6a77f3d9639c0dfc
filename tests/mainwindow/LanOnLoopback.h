#pragma once

class QWidget;

// The LAN windows pointed at the loopback addresses, as the user types them into their boxes, so that what
// they reach is a simulated module or nothing, never a machine of the network the tests run in.
namespace lanonloopback {

// The LAN window's login to 127.0.0.1 at port.
void login(QWidget &lan, int port);
// The LAN search window's range: 127.0.0.1 to 127.0.0.last.
void search(QWidget &search, int last);

} // namespace lanonloopback
