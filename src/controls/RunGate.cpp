#include "controls/RunGate.h"

#include "platform/Boxes.h"
#include "platform/Events.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

namespace runs {

namespace {

// One operation at a time, at one gate: the state of the run going, and what it keeps from the user.

// A window that the run keeps from the user: its parts are disabled, and the part that had the focus gets
// it back afterwards.
struct SetAside {
    QPointer<QWidget> window;
    QPointer<QWidget> focus;
    std::vector<QPointer<QWidget>> parts;
};

struct Going {
    Run::Course course = Run::Course::InPlace;
    // The depth of event serving where the run began: code that runs there is the run's own.
    int depth = 0;
    std::vector<SetAside> setAside;
};

// One run at a time: a second one is refused while it goes.
std::optional<Going> runGoing;
bool refusalShown = false;

// A window of the program, not a menu, a tip or a box: boxes belong to whoever shows them.
bool isProgramWindow(const QWidget &widget) {
    const Qt::WindowType type = widget.windowType();
    return (type == Qt::Window || type == Qt::Dialog) && !qobject_cast<const QMessageBox *>(&widget);
}

// Disabling a window itself would disable the dialogs it owns with it, the running one among them: its
// parts are disabled instead, each but those that are disabled of their own, which stay so.
SetAside setAside(QWidget &window) {
    SetAside aside{&window, window.focusWidget(), {}};
    for (QObject *child : window.children()) {
        auto *part = qobject_cast<QWidget *>(child);
        if (!part || part->isWindow() || part->testAttribute(Qt::WA_ForceDisabled))
            continue;
        part->setEnabled(false);
        aside.parts.emplace_back(part);
    }
    return aside;
}

void giveBack(const SetAside &aside) {
    for (const QPointer<QWidget> &part : aside.parts)
        if (part)
            part->setEnabled(true);
    if (aside.window && aside.focus && !aside.window->focusWidget())
        aside.focus->setFocus();
}

std::vector<SetAside> setAsideAllBut(const QWidget &running) {
    std::vector<SetAside> all;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != &running && isProgramWindow(*window))
            all.push_back(setAside(*window));
    return all;
}

bool runsOwnCode() {
    return runGoing && runGoing->course == Run::Course::InPlace &&
           platform::EventNesting() <= runGoing->depth;
}

bool enabled(const QObject &source) {
    if (const auto *control = qobject_cast<const QWidget *>(&source))
        return control->isEnabled();
    if (const auto *action = qobject_cast<const QAction *>(&source))
        return action->isEnabled();
    return true;
}

// One message at a time: presses that keep coming while it shows add nothing. It keeps no window from the
// user: the run's Stop and its window's close box stay at hand.
void sayAnotherRunGoes() {
    if (std::exchange(refusalShown, true))
        return;
    platform::MsgBoxAside(modLanguage::LanguageText[msg::AnotherRunGoing],
                          platform::vbOKOnly | platform::vbExclamation | platform::vbMsgBoxSetForeground,
                          platform::programTitle, [](int) { refusalShown = false; });
}

} // namespace

Run::Run(QWidget &window, Course course) {
    if (going()) {
        sayAnotherRunGoes();
        return;
    }
    QWidget &top = *window.window();
    runGoing = Going{course, platform::EventNesting(), setAsideAllBut(top)};
    m_acquired = true;
}

Run::~Run() {
    if (!m_acquired)
        return;
    const Going ended = *std::exchange(runGoing, std::nullopt);
    for (const SetAside &aside : ended.setAside)
        giveBack(aside);
}

bool going() {
    return runGoing || platform::WaitingAside();
}

bool admits(const QObject &source) {
    if (runsOwnCode())
        return true;
    if (going()) {
        sayAnotherRunGoes();
        return false;
    }
    return enabled(source);
}

} // namespace runs
