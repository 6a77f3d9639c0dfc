#pragma once

#include "platform/RecordedDesktopOpens.h"
#include "platform/WidgetBoxes.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

class QAction;
class QWidget;

namespace harness {

// Plays a user who, while a run goes on, uses every control of a window as a mouse can (a double-click,
// the right-click menu, each entry of a menu that opens) at the run's event points, and leaves whatever
// that opens with Escape. A dialog or menu that runs an event loop of its own holds the run still at the
// event point where it opened, for as long as it stays open: the control that opened it is a finding.
// Message boxes and file dialogs are the real ones meanwhile, and the desktop has no program to open
// documents, web pages or mail with, so that the failure boxes show too.
class ControlsDuringRun {
public:
    // skipped: controls not used, by object name and any index ("cmdNavi(2)"), such as the run's Stop.
    ControlsDuringRun(QWidget &window, QStringList skipped);
    ~ControlsDuringRun();
    ControlsDuringRun(const ControlsDuringRun &) = delete;
    ControlsDuringRun &operator=(const ControlsDuringRun &) = delete;

    // Uses the controls one after the other at the run's event points while running() holds, from the
    // first one at which it does on. When all are used, or the run ended first, done is called.
    void startWhen(std::function<bool()> running, std::function<void()> done = {});

    [[nodiscard]] bool finished() const { return m_finished; }
    // "control: what it opened" for each dialog or menu that held the run still.
    [[nodiscard]] const QStringList &stalled() const { return m_stalled; }
    // "control: what it opened" for each dialog or menu that left the run going.
    [[nodiscard]] const QStringList &openedWhileRunning() const { return m_opened; }
    // Controls, and entries of the menus they opened, that were still to be used when the run ended.
    [[nodiscard]] qsizetype unusedAtRunEnd() const { return m_unusedAtEnd; }
    [[nodiscard]] qsizetype used() const { return m_used; }

private:
    struct Step {
        QPointer<QWidget> control;
        QPointer<QAction> action;
        enum Kind { DoubleClick, ContextMenu, Trigger } kind;
        QString name;
    };

    void useNext();
    void perform(const Step &step);
    void leaveWhatOpened();
    void queueMenuEntries(QWidget &opened);
    void watchNestedLoop();
    void finish();

    QPointer<QWidget> m_window;
    std::function<bool()> m_running;
    std::function<void()> m_done;
    std::deque<Step> m_steps;
    platform::WidgetBoxes m_realBoxes;
    platform::RecordedDesktopOpens m_desktop;
    QTimer m_user;
    QTimer m_watch;
    QString m_current;
    int m_runLevel = 0;
    QStringList m_stalled;
    QStringList m_opened;
    qsizetype m_unusedAtEnd = 0;
    qsizetype m_used = 0;
    bool m_started = false;
    bool m_finished = false;
};

} // namespace harness
