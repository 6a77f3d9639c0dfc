#pragma once

#include <QList>

class QWidget;

namespace wizard {

struct BusGroupPage;
struct BusObjectPage;
struct ConnectionPage;
struct OverviewPage;
struct RoomZonePage;
struct WelcomePage;
struct WindowFrame;

// The controls of the whole window, as its code holds them.
struct WindowControls {
    const WindowFrame &frame;
    const WelcomePage &welcome;
    const ConnectionPage &connection;
    const RoomZonePage &roomZone;
    const BusGroupPage &busGroups;
    const BusObjectPage &busObjects;
    const OverviewPage &overview;
};

// The control lists of the page navigation: which controls lead the tab sequence on each page, and which
// controls show the hand pointer.

// The five file buttons first, then the controls of the page, in tab order.
[[nodiscard]] QList<QWidget *> pageTabControls(int page, const WindowControls &controls);

// Every control that shows the hand pointer from start-up on.
[[nodiscard]] QList<QWidget *> handCursorControls(const WindowControls &controls);

} // namespace wizard
