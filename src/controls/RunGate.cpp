#include "controls/RunGate.h"

#include "controls/ProgressBar.h"
#include "controls/ReadOnlyBox.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Events.h"
#include "platform/RunStop.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSet>
#include <QTimer>
#include <QWidget>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace runs {

namespace {

// One operation at a time, at one gate: the state of the run going, and what it keeps from the user.

// A window of the program (a tool window such as the code table among them), not a menu, a tip or a box:
// boxes belong to whoever shows them.
bool isProgramWindow(const QWidget &widget) {
    const Qt::WindowType type = widget.windowType();
    return (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool) &&
           !qobject_cast<const QMessageBox *>(&widget);
}

QList<QWidget *> programWindows() {
    QList<QWidget *> windows;
    for (QWidget *each : QApplication::topLevelWidgets())
        if (isProgramWindow(*each))
            windows << each;
    return windows;
}

// Watches a control's events of one type for a handler, through the gate or at hand.
class InputWatch final : public QObject {
public:
    InputWatch(QWidget &control, QEvent::Type type, std::function<void(QEvent *)> handler, bool atHand)
        : QObject(&control), m_type(type), m_handler(std::move(handler)), m_atHand(atHand) {
        control.installEventFilter(this);
    }

    // A press or double-click of a picture or label: what a button's click is to a button.
    [[nodiscard]] bool watchesPresses() const {
        return m_type == QEvent::MouseButtonPress || m_type == QEvent::MouseButtonRelease ||
               m_type == QEvent::MouseButtonDblClick;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QEvent::Type m_type;
    std::function<void(QEvent *)> m_handler;
    bool m_atHand;
};

// Whether a handler watches the widget's input through the gate: any input, or its presses alone.
bool inputWatched(const QWidget &widget, bool pressesOnly = false) {
    const QObjectList &children = widget.children();
    return std::any_of(children.begin(), children.end(), [pressesOnly](const QObject *child) {
        const auto *watch = dynamic_cast<const InputWatch *>(child);
        return watch && (!pressesOnly || watch->watchesPresses());
    });
}

} // namespace

bool takesInput(const QWidget &widget) {
    if (inputWatched(widget))
        return true;
    if (qobject_cast<const QLabel *>(&widget) || qobject_cast<const QProgressBar *>(&widget) ||
        qobject_cast<const ProgressBar *>(&widget))
        return false;
    return widget.focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton *>(&widget) ||
           qobject_cast<const QAbstractSlider *>(&widget);
}

namespace {

// The parts of a window that lie in it, not in a window of their own.
QList<QWidget *> partsOf(const QWidget &container) {
    QList<QWidget *> parts;
    for (QObject *child : container.children())
        if (auto *part = qobject_cast<QWidget *>(child); part && !part->isWindow())
            parts << part;
    return parts;
}

// Holding never walks the focus through a window: a window whose focused control is about to be held hands
// the focus to a control that stays (the run's Stop) or to the window itself first, and gets it back on the
// control that had it when the last hold of the window ends. A window that is not active takes this without
// a word to a screen reader.
class ParkedFocus {
public:
    void park(QWidget &window, QWidget *to);
    void giveBack(QWidget &window);

private:
    struct Parked {
        QPointer<QWidget> had;
        int holds = 0;
    };
    static void giveFocusBack(QWidget &window, QWidget &focus);

    QHash<QWidget *, Parked> m_parked;
};

ParkedFocus &parkedFocus() {
    static ParkedFocus parked;
    return parked;
}

void ParkedFocus::park(QWidget &window, QWidget *to) {
    Parked &parked = m_parked[&window];
    if (parked.holds++ == 0)
        parked.had = window.focusWidget();
    QWidget *focus = window.focusWidget();
    if (!focus || focus == to || focus == &window)
        return;
    if (to && to->isEnabled() && to->isVisible() && (to->focusPolicy() & Qt::TabFocus))
        to->setFocus(Qt::OtherFocusReason);
    else
        window.setFocus(Qt::OtherFocusReason);
}

void ParkedFocus::giveBack(QWidget &window) {
    const auto found = m_parked.find(&window);
    if (found == m_parked.end() || --found->holds > 0)
        return;
    const QPointer<QWidget> had = found->had;
    m_parked.erase(found);
    if (had)
        giveFocusBack(window, *had);
}

// To the control that had it, or, when that one is disabled or out of sight now, to the next control of the
// window that takes it: a key typed after the run lands in the window, not nowhere.
void ParkedFocus::giveFocusBack(QWidget &window, QWidget &focus) {
    const auto takesFocus = [&window](const QWidget &control) {
        return control.window() == &window && control.isEnabled() && control.isVisible() &&
               (control.focusPolicy() & Qt::TabFocus);
    };
    QWidget *next = &focus;
    while (!takesFocus(*next)) {
        next = next->nextInFocusChain();
        if (next == &focus)
            return;
    }
    if (window.focusWidget() != next)
        next->setFocus(Qt::OtherFocusReason);
}

// A run holds its controls: for a run, every window's, but what the run leaves at hand; behind a waiting box,
// all of them. A held control is disabled without the mark of its own state
// (Qt::WA_ForceDisabled), which stays what the control's code sets: before the hold, or meanwhile, when the
// run's own code (or a parent's) enables or disables it. A control that comes enabled meanwhile is held again
// at once. When the last hold of a control ends, it takes the state that mark gives: holds nest (a run and a
// box that waits during it) and overlap (a run that ends while its box waits) without the control coming free
// in between, which a screen reader would hear twice.
// The controls are held, not the frames and panels around them: a disabled frame would disable every label
// and picture in it as well, and a screen reader hears of each of them twice a run.
class HeldParts final : public QObject {
public:
    HeldParts(const QList<QWidget *> &windows, const QWidget *running, const QList<QWidget *> &atHand,
              QWidget *keepsFocus);
    ~HeldParts() override;
    HeldParts(const HeldParts &) = delete;
    HeldParts &operator=(const HeldParts &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool holdAgain(QWidget &control);
    // A control made or put meanwhile into a frame or panel the held controls lie in is held as it comes.
    void takeNew(const QObject &container, QChildEvent &event);

    // The controls of a container that take input, each held as a whole, but in the running window what
    // stays at hand and the parts that hold it: their own controls are held instead.
    void collect(QWidget &container, QList<QWidget *> &controls);
    void take(QWidget &part, QList<QWidget *> &controls);
    void hold(QWidget &control);
    void disable(QWidget &control);
    [[nodiscard]] bool holds(const QWidget &control) const;
    [[nodiscard]] bool heldByAnother(const QWidget &control) const;

    const QWidget *m_running;
    QSet<const QWidget *> m_atHand;
    QSet<const QWidget *> m_around;
    std::vector<QPointer<QWidget>> m_parts;
    std::vector<QPointer<QWidget>> m_containers;
    std::vector<QPointer<QWidget>> m_windows;
    bool m_holding = false;
};

// The holds that stand now: a run's, and one behind a box that waits.
std::vector<const HeldParts *> &standingHolds() {
    static std::vector<const HeldParts *> holds;
    return holds;
}

HeldParts::HeldParts(const QList<QWidget *> &windows, const QWidget *running, const QList<QWidget *> &atHand,
                     QWidget *keepsFocus)
    : m_running(running) {
    standingHolds().push_back(this);
    // The application's events, not the controls' own: a control's own watch may be what asked for the hold
    // (a picture's double-click that asks for a code), and a filter put on it meanwhile would have Qt hand it
    // the same event once more.
    QCoreApplication::instance()->installEventFilter(this);
    for (const QWidget *control : atHand) {
        m_atHand.insert(control);
        for (const QWidget *around = control->parentWidget(); around && around != running;
             around = around->parentWidget())
            m_around.insert(around);
    }
    for (QWidget *window : windows) {
        QList<QWidget *> controls;
        collect(*window, controls);
        QWidget *focus = window->focusWidget();
        const bool focusHeld =
            focus && std::any_of(controls.begin(), controls.end(), [focus](const QWidget *control) {
                return control == focus || control->isAncestorOf(focus);
            });
        m_windows.emplace_back(window);
        parkedFocus().park(*window, focusHeld ? (window == running ? keepsFocus : nullptr) : focus);
        for (QWidget *control : controls)
            hold(*control);
    }
}

void HeldParts::collect(QWidget &container, QList<QWidget *> &controls) {
    if (std::find(m_containers.begin(), m_containers.end(), &container) == m_containers.end())
        m_containers.emplace_back(&container);
    for (QWidget *part : partsOf(container))
        take(*part, controls);
}

// What stays at hand keeps its own working (a list's scroll bars); a tab strip's pages are held all the same.
void HeldParts::take(QWidget &part, QList<QWidget *> &controls) {
    const bool running = part.window() == m_running;
    if (running && m_around.contains(&part))
        collect(part, controls);
    else if (running && m_atHand.contains(&part)) {
        if (!qobject_cast<QAbstractScrollArea *>(&part))
            collect(part, controls);
    } else if (takesInput(part)) {
        controls << &part;
    } else {
        collect(part, controls);
    }
}

void HeldParts::takeNew(const QObject &container, QChildEvent &event) {
    // A widget is whole once it is polished; one that comes already polished is whole as it comes.
    auto *part = qobject_cast<QWidget *>(event.child());
    if (!part || part->isWindow() ||
        (event.type() == QEvent::ChildAdded && !part->testAttribute(Qt::WA_WState_Polished)) ||
        std::find(m_containers.begin(), m_containers.end(), &container) == m_containers.end())
        return;
    QList<QWidget *> controls;
    take(*part, controls);
    for (QWidget *control : controls)
        hold(*control);
}

void HeldParts::hold(QWidget &control) {
    if (holds(control))
        return;
    m_parts.emplace_back(&control);
    disable(control);
}

void HeldParts::disable(QWidget &control) {
    const bool ownDisabled = control.testAttribute(Qt::WA_ForceDisabled);
    m_holding = true;
    control.setEnabled(false);
    control.setAttribute(Qt::WA_ForceDisabled, ownDisabled);
    m_holding = false;
}

bool HeldParts::holds(const QWidget &control) const {
    return std::find(m_parts.begin(), m_parts.end(), &control) != m_parts.end();
}

bool HeldParts::heldByAnother(const QWidget &control) const {
    const std::vector<const HeldParts *> &standing = standingHolds();
    return std::any_of(standing.begin(), standing.end(), [this, &control](const HeldParts *hold) {
        return hold != this && hold->holds(control);
    });
}

bool HeldParts::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::EnabledChange:
        return watched->isWidgetType() && holdAgain(*static_cast<QWidget *>(watched));
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
        takeNew(*watched, *static_cast<QChildEvent *>(event));
        return false;
    default:
        return false;
    }
}

// What the control's code (or a parent's) enables meanwhile stays held: the change waits for the hold's end.
bool HeldParts::holdAgain(QWidget &control) {
    if (m_holding || !control.isEnabled() || !holds(control))
        return false;
    disable(control);
    return true;
}

HeldParts::~HeldParts() {
    // A box that waits beside the windows can end its wait as the application goes.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
    std::erase(standingHolds(), this);
    for (const QPointer<QWidget> &part : m_parts)
        if (part && !part->testAttribute(Qt::WA_ForceDisabled) && !heldByAnother(*part))
            part->setEnabled(true);
    for (const QPointer<QWidget> &window : m_windows)
        if (window)
            parkedFocus().giveBack(*window);
}

bool runsOwnCode();

// What the held controls of windows show while a run goes or a box waits: the program's own values.
class KeptValues final : public QObject {
public:
    explicit KeptValues(const QList<QWidget *> &windows);

private:
    template <class Control, class Read, class Write, class Signal>
    void keep(Control &control, Read read, Write write, Signal changed);
    void keepCheckMarks(QListWidget &list);
    // Whether the control's change comes from anything but the program, and so is put back: a held control
    // takes nothing from outside, and nor does a read-only box or list, which takes no focus and so is not
    // held, but which an accessibility tool can still write into.
    [[nodiscard]] bool fromOutside(const QWidget &control) const {
        return !m_puttingBack && (!control.isEnabled() || readOnlyBox::isReadOnly(control)) && !runsOwnCode();
    }

    bool m_puttingBack = false;
};

struct Going {
    QPointer<QWidget> window;
    Run::Course course = Run::Course::InPlace;
    // The depth of event serving where the run began: code that runs there is the run's own.
    int depth = 0;
    std::unique_ptr<modRS232::LinkBusyGuard> link;
    std::unique_ptr<HeldParts> held;
    std::unique_ptr<KeptValues> kept;
    // A close of the window asked for meanwhile, done once the run has ended.
    std::function<void()> closeAfter;
    // The gate refused input meanwhile.
    bool refused = false;
};

// One run at a time: a second one is refused while it goes.
std::optional<Going> runGoing;
bool refusalShown = false;

// What stands behind the boxes that wait for their answer.
struct BehindBoxes {
    std::unique_ptr<HeldParts> held;
    std::unique_ptr<KeptValues> kept;
};
std::optional<BehindBoxes> behindBoxes;

bool runsOwnCode() {
    return runGoing && runGoing->course != Run::Course::InEvents && platform::EventNesting() <= runGoing->depth;
}

// A control's value that reaches it from anything but the run's own code (an accessibility tool sets the text
// of a disabled box or the value of a disabled scroll bar; the list of a disabled list box opens and takes a
// pick; a press made before the hold clicks a check box after it) is put back at once. Whatever reads the
// control afterwards, the run itself or a later handler, finds what the program showed there.
KeptValues::KeptValues(const QList<QWidget *> &windows) {
    for (QWidget *window : windows) {
        // A window's own controls: the dialogs it owns are windows of their own.
        const auto own = [window](auto *control) { return control->window() == window; };
        for (QLineEdit *box : window->findChildren<QLineEdit *>())
            if (own(box))
                keep(*box, &QLineEdit::text, &QLineEdit::setText, &QLineEdit::textChanged);
        for (QPlainTextEdit *box : window->findChildren<QPlainTextEdit *>())
            if (own(box))
                keep(*box, &QPlainTextEdit::toPlainText, &QPlainTextEdit::setPlainText,
                     &QPlainTextEdit::textChanged);
        for (QAbstractSlider *bar : window->findChildren<QAbstractSlider *>())
            if (own(bar))
                keep(*bar, &QAbstractSlider::value, &QAbstractSlider::setValue,
                     &QAbstractSlider::valueChanged);
        for (QComboBox *list : window->findChildren<QComboBox *>())
            if (own(list))
                keep(*list, &QComboBox::currentIndex, &QComboBox::setCurrentIndex,
                     &QComboBox::currentIndexChanged);
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
            if (own(button) && button->isCheckable())
                keep(*button, &QAbstractButton::isChecked, &QAbstractButton::setChecked,
                     &QAbstractButton::toggled);
        for (QListWidget *list : window->findChildren<QListWidget *>()) {
            if (!own(list))
                continue;
            keep(*list, &QListWidget::currentRow, qOverload<int>(&QListWidget::setCurrentRow),
                 &QListWidget::currentRowChanged);
            keepCheckMarks(*list);
        }
    }
}

template <class Control, class Read, class Write, class Signal>
void KeptValues::keep(Control &control, Read read, Write write, Signal changed) {
    using Held = std::decay_t<std::invoke_result_t<Read, Control &>>;
    QObject::connect(&control, changed, this,
                     [this, &control, read, write, shown = Held((control.*read)())]() mutable {
                         if (m_puttingBack)
                             return;
                         if (!fromOutside(control)) {
                             shown = (control.*read)();
                             return;
                         }
                         m_puttingBack = true;
                         (control.*write)(shown);
                         m_puttingBack = false;
                     });
}

void KeptValues::keepCheckMarks(QListWidget &list) {
    QHash<const QListWidgetItem *, Qt::CheckState> shown;
    for (int row = 0; row < list.count(); ++row)
        shown.insert(list.item(row), list.item(row)->checkState());
    QObject::connect(&list, &QListWidget::itemChanged, this,
                     [this, &list, shown](QListWidgetItem *item) mutable {
                         if (m_puttingBack)
                             return;
                         if (!fromOutside(list) || !shown.contains(item)) {
                             shown.insert(item, item->checkState());
                             return;
                         }
                         m_puttingBack = true;
                         item->setCheckState(shown.value(item));
                         m_puttingBack = false;
                     });
}

// Held: disabled, by a hold or by its own code; nothing a user does reaches it.
bool held(const QObject &source) {
    if (const auto *control = qobject_cast<const QWidget *>(&source))
        return !control->isEnabled();
    if (const auto *action = qobject_cast<const QAction *>(&source))
        return !action->isEnabled();
    return false;
}

// A press: a button, a menu entry, or a picture whose press or double-click a handler watches. A press
// made while the control was free may click once a hold has disabled it; the user made it and learns why
// it did nothing.
bool isPressable(const QObject &source) {
    if (const auto *watched = qobject_cast<const QWidget *>(&source); watched && inputWatched(*watched, true))
        return true;
    return qobject_cast<const QAbstractButton *>(&source) || qobject_cast<const QAction *>(&source);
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

// The box that waits for its answer comes to the front: it is what waits for the user.
void raiseWaitingBox() {
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    modal->raise();
    modal->activateWindow();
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

bool InputWatch::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == m_type && (m_atHand ? admitsAtHand(*watched) : admits(*watched)))
        m_handler(event);
    return false;
}

} // namespace

Run::Run(QWidget &window, Course course, const QList<QWidget *> &atHand, QWidget *keepsFocus) {
    if (runsOwnCode()) {
        m_acquired = true;
        m_part = true;
        return;
    }
    if (going()) {
        sayAnotherRunGoes();
        return;
    }
    QWidget &top = *window.window();
    QList<QWidget *> windows = programWindows();
    if (!windows.contains(&top))
        windows << &top;
    runGoing.emplace();
    runGoing->window = &top;
    runGoing->course = course;
    runGoing->depth = platform::EventNesting();
    // A run holds the link, for its whole length; what goes on in events is not on the link.
    if (course != Course::InEvents)
        runGoing->link = std::make_unique<modRS232::LinkBusyGuard>();
    clearStopRequest();
    // A single exchange holds no control: it is short, and the focus stays where the user is.
    if (course != Course::Exchange) {
        runGoing->held = std::make_unique<HeldParts>(windows, &top, atHand, keepsFocus);
        // A run that goes on in events has no code of its own to tell apart: its window shows what it sets.
        if (course == Course::InEvents)
            windows.removeOne(&top);
        runGoing->kept = std::make_unique<KeptValues>(windows);
    }
    m_acquired = true;
}

bool Run::refusedInput() const {
    return m_acquired && !m_part && runGoing && runGoing->refused;
}

Run::~Run() {
    if (!m_acquired || m_part)
        return;
    Going ended = std::move(*runGoing);
    runGoing.reset();
    ended.kept.reset();
    ended.held.reset();
    ended.link.reset();
    if (ended.closeAfter && ended.window)
        ended.closeAfter();
    if (ended.course != Course::Exchange)
        returnFreedMemory();
}

bool going() {
    return runGoing || modRS232::LinkBusy() || platform::WaitingAside();
}

bool goingIn(const QWidget &window) {
    return runGoing && runGoing->window == window.window();
}

// Quit waits for a stop point: the close is never lost, and never cuts the run.
bool closeAfterRun(QWidget &window, std::function<void()> close) {
    if (!goingIn(window))
        return false;
    runGoing->closeAfter = std::move(close);
    return true;
}

void holdBehindBoxes() {
    platform::setBoxWaitWatcher([](bool waiting) {
        if (!waiting) {
            behindBoxes.reset();
            return;
        }
        QList<QWidget *> windows = programWindows();
        behindBoxes.emplace();
        behindBoxes->held = std::make_unique<HeldParts>(windows, nullptr, QList<QWidget *>{}, nullptr);
        // A run that goes on in events has no code of its own to tell apart: its window shows what it sets.
        if (runGoing && runGoing->course == Run::Course::InEvents)
            windows.removeOne(runGoing->window);
        behindBoxes->kept = std::make_unique<KeptValues>(windows);
    });
}

bool admits(const QObject &source) {
    if (runsOwnCode())
        return true;
    const bool heldSource = held(source);
    const bool runGoes = going();
    if (!runGoes && !heldSource)
        return true;
    if (runGoing)
        runGoing->refused = true;
    if (platform::boxWaits())
        raiseWaitingBox();
    else if (runGoes && (!heldSource || isPressable(source)))
        sayAnotherRunGoes();
    return false;
}

bool admitsAtHand(const QObject &source) {
    return runsOwnCode() || !held(source);
}

void onInput(QWidget &control, QEvent::Type type, std::function<void(QEvent *)> handler) {
    new InputWatch(control, type, std::move(handler), false);
}

void onInputAtHand(QWidget &control, QEvent::Type type, std::function<void(QEvent *)> handler) {
    new InputWatch(control, type, std::move(handler), true);
}

} // namespace runs
