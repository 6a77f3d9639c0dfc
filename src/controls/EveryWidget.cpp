/*
 * Runs a callback on each widget as it receives its Polish event, through one event filter on the
 * application object for each call.
 */
#include "controls/EveryWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace controls {

namespace {

class Preparer final : public QObject {
public:
    // Parented to the application, so the filter lives as long as the application does.
    Preparer(QCoreApplication &application, std::function<void(QWidget &)> prepare)
        : QObject(&application), m_prepare(std::move(prepare)) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Polish && watched->isWidgetType())
            m_prepare(*static_cast<QWidget *>(watched));
        // Returning false lets the Polish event go on, so the widget is still polished after the
        // callback.
        return false;
    }

private:
    std::function<void(QWidget &)> m_prepare;
};

} // namespace

void prepareEveryWidget(QCoreApplication &application, std::function<void(QWidget &)> prepare) {
    application.installEventFilter(new Preparer(application, std::move(prepare)));
}

} // namespace controls
