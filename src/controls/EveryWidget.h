#pragma once

#include <functional>

class QCoreApplication;
class QWidget;

namespace controls {

// Calls prepare for every widget of the application once, when it is polished: before it is first shown,
// whenever and wherever it was made (a window polishes its hidden children too as it is shown).
void prepareEveryWidget(QCoreApplication &application, std::function<void(QWidget &)> prepare);

} // namespace controls
