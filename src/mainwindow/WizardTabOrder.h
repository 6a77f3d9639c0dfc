#pragma once

#include <QList>
#include <QString>

// The control lists of the page navigation: which controls lead the tab sequence on each page, and which
// controls show the hand pointer.
namespace wizard {

struct ControlRef {
    QString name;
    int index;
};

// The five file buttons first, then the controls of the page, in tab order.
[[nodiscard]] QList<ControlRef> pageTabControls(int page);

// Every control that shows the hand pointer from start-up on.
[[nodiscard]] QList<ControlRef> handCursorControls();

} // namespace wizard
