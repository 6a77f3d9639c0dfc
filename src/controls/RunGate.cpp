#include "controls/RunGate.h"

#include "platform/Boxes.h"
#include "platform/Events.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <memory>
#include <optional>
#include <type_traits>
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

// What the controls of the windows set aside for a run show while it goes: the program's own values.
class KeptValues final : public QObject {
public:
    explicit KeptValues(const std::vector<QWidget *> &windows);

private:
    template <class Control, class Read, class Write, class Signal>
    void keep(Control &control, Read read, Write write, Signal changed);

    bool m_puttingBack = false;
};

struct Going {
    Run::Course course = Run::Course::InPlace;
    // The depth of event serving where the run began: code that runs there is the run's own.
    int depth = 0;
    std::vector<SetAside> setAside;
    std::unique_ptr<KeptValues> kept;
    // The gate refused input meanwhile.
    bool refused = false;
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

// A window set aside for a run takes no input, from wherever it comes: a text, value or choice that reaches
// one of its controls from anything but the run's own code (an accessibility tool sets the text of a
// disabled box or the value of a disabled scroll bar; the list of a disabled list box opens and takes a
// pick) is put back at once. Whatever reads the control afterwards, the run itself or a later handler, finds
// what the program showed there.
KeptValues::KeptValues(const std::vector<QWidget *> &windows) {
    for (QWidget *window : windows) {
        for (QLineEdit *box : window->findChildren<QLineEdit *>())
            keep(*box, &QLineEdit::text, &QLineEdit::setText, &QLineEdit::textChanged);
        for (QAbstractSlider *bar : window->findChildren<QAbstractSlider *>())
            keep(*bar, &QAbstractSlider::value, &QAbstractSlider::setValue, &QAbstractSlider::valueChanged);
        for (QComboBox *list : window->findChildren<QComboBox *>())
            keep(*list, &QComboBox::currentIndex, &QComboBox::setCurrentIndex,
                 &QComboBox::currentIndexChanged);
    }
}

template <class Control, class Read, class Write, class Signal>
void KeptValues::keep(Control &control, Read read, Write write, Signal changed) {
    using Held = std::decay_t<std::invoke_result_t<Read, Control &>>;
    QObject::connect(&control, changed, this,
                     [this, &control, read, write, shown = Held((control.*read)())]() mutable {
                         if (m_puttingBack)
                             return;
                         if (control.isEnabled() || runsOwnCode()) {
                             shown = (control.*read)();
                             return;
                         }
                         m_puttingBack = true;
                         (control.*write)(shown);
                         m_puttingBack = false;
                     });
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

// A message or input box that waits for its answer before the program's windows. The mouse and the keyboard
// cannot reach what stands behind it, an assistive tool's press can: a question it asked would stand over
// the box and go on with whatever the box's answer left, or the box would go from under it.
QWidget *boxWaiting() {
    QWidget *modal = QApplication::activeModalWidget();
    return qobject_cast<QMessageBox *>(modal) || qobject_cast<QInputDialog *>(modal) ? modal : nullptr;
}

// A run's replies, records and redrawn pages are freed by its end, but the allocator keeps the pages they
// held in its heap and does not always fit the next run's into them: over a day of searches and reads the
// program grew by hundreds of kilobytes a run while what it held stayed the same. Once a run has ended,
// the pages that hold nothing go back to the system.
void returnFreedMemory() {
#if defined(__GLIBC__)
    (void)malloc_trim(0);
#endif
}

} // namespace

Run::Run(QWidget &window, Course course) {
    if (going()) {
        sayAnotherRunGoes();
        return;
    }
    QWidget &top = *window.window();
    std::vector<SetAside> others = setAsideAllBut(top);
    std::vector<QWidget *> windows;
    for (const SetAside &aside : others)
        windows.push_back(aside.window);
    runGoing =
        Going{course, platform::EventNesting(), std::move(others), std::make_unique<KeptValues>(windows)};
    m_acquired = true;
}

bool Run::refusedInput() const {
    return m_acquired && runGoing && runGoing->refused;
}

Run::~Run() {
    if (!m_acquired)
        return;
    const Going ended = std::move(*runGoing);
    runGoing.reset();
    for (const SetAside &aside : ended.setAside)
        giveBack(aside);
    returnFreedMemory();
}

bool going() {
    return runGoing || platform::WaitingAside();
}

bool admits(const QObject &source, bool press) {
    if (runsOwnCode())
        return true;
    const bool enabledSource = enabled(source);
    if (going()) {
        if (runGoing)
            runGoing->refused = true;
        if (press || enabledSource)
            sayAnotherRunGoes();
        return false;
    }
    // A press behind a box is refused, as the window system refuses a click there, and the box comes to the
    // front: it is what waits for the user.
    if (QWidget *box = press ? boxWaiting() : nullptr) {
        box->raise();
        box->activateWindow();
        return false;
    }
    return enabledSource;
}

} // namespace runs
