#include "controls/RunGate.h"

#include "controls/ProgressBar.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Events.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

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

// A window of the program, not a menu, a tip or a box: boxes belong to whoever shows them.
bool isProgramWindow(const QWidget &widget) {
    const Qt::WindowType type = widget.windowType();
    return (type == Qt::Window || type == Qt::Dialog) && !qobject_cast<const QMessageBox *>(&widget);
}

// A control that takes input: a button, a bar, or anything that takes the focus. A label, a picture and a
// progress bar only show, and so does a read-only box that takes no focus.
bool takesInput(const QWidget &widget) {
    if (qobject_cast<const QLabel *>(&widget) || qobject_cast<const QProgressBar *>(&widget) ||
        qobject_cast<const ProgressBar *>(&widget))
        return false;
    return widget.focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton *>(&widget) ||
           qobject_cast<const QAbstractSlider *>(&widget);
}

// The parts of a window that lie in it, not in a window of their own.
QList<QWidget *> partsOf(const QWidget &container) {
    QList<QWidget *> parts;
    for (QObject *child : container.children())
        if (auto *part = qobject_cast<QWidget *>(child); part && !part->isWindow())
            parts << part;
    return parts;
}

bool holdsInput(const QWidget &part) {
    if (takesInput(part))
        return true;
    const QList<QWidget *> inner = partsOf(part);
    return std::any_of(inner.begin(), inner.end(), [](const QWidget *each) { return holdsInput(*each); });
}

// A run holds its controls, and those of every other window. A held part is disabled without the mark of
// its own state (Qt::WA_ForceDisabled), which stays what the part's code sets: before the run, or
// meanwhile, when the run's own code (or a parent's) enables or disables it. A part that comes enabled
// meanwhile is held again at once. When the run ends, each part takes the state that mark gives, and each
// window gets its focus back.
class HeldParts final : public QObject {
public:
    HeldParts(const QList<QWidget *> &windows, const QWidget &running, const QList<QWidget *> &atHand);
    ~HeldParts() override;
    HeldParts(const HeldParts &) = delete;
    HeldParts &operator=(const HeldParts &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The parts of a container that take input, each held as a whole, but in the running window what stays at
    // hand and the parts that hold it: their own parts are held instead.
    void holdWithin(QWidget &container, bool running);
    void hold(QWidget &part);
    static void giveFocusBack(QWidget &window, QWidget &focus);

    QSet<const QWidget *> m_atHand;
    QSet<const QWidget *> m_around;
    std::vector<QPointer<QWidget>> m_parts;
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> m_focus;
    bool m_holding = false;
};

HeldParts::HeldParts(const QList<QWidget *> &windows, const QWidget &running,
                     const QList<QWidget *> &atHand) {
    for (const QWidget *control : atHand) {
        m_atHand.insert(control);
        for (const QWidget *around = control->parentWidget(); around && around != &running;
             around = around->parentWidget())
            m_around.insert(around);
    }
    for (QWidget *window : windows) {
        m_focus.emplace_back(window, window->focusWidget());
        holdWithin(*window, window == &running);
    }
}

// What stays at hand keeps its own working (a list's scroll bars); a tab strip's pages are held all the same.
void HeldParts::holdWithin(QWidget &container, bool running) {
    for (QWidget *part : partsOf(container)) {
        if (running && m_around.contains(part))
            holdWithin(*part, running);
        else if (running && m_atHand.contains(part)) {
            if (!qobject_cast<QAbstractScrollArea *>(part))
                holdWithin(*part, running);
        } else if (holdsInput(*part)) {
            hold(*part);
        }
    }
}

void HeldParts::hold(QWidget &part) {
    const bool ownDisabled = part.testAttribute(Qt::WA_ForceDisabled);
    m_holding = true;
    part.setEnabled(false);
    part.setAttribute(Qt::WA_ForceDisabled, ownDisabled);
    m_holding = false;
    if (std::find(m_parts.begin(), m_parts.end(), &part) == m_parts.end()) {
        m_parts.emplace_back(&part);
        part.installEventFilter(this);
    }
}

bool HeldParts::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::EnabledChange || m_holding)
        return false;
    auto *part = static_cast<QWidget *>(watched);
    if (!part->isEnabled())
        return false;
    hold(*part);
    return true;
}

HeldParts::~HeldParts() {
    for (const QPointer<QWidget> &part : m_parts) {
        if (!part)
            continue;
        part->removeEventFilter(this);
        if (!part->testAttribute(Qt::WA_ForceDisabled))
            part->setEnabled(true);
    }
    for (const auto &[window, focus] : m_focus)
        if (window && focus)
            giveFocusBack(*window, *focus);
}

// To the control that had it, or, when that one is disabled or out of sight now, to the next control of the
// window that takes it: a key typed after the run lands in the window, not nowhere.
void HeldParts::giveFocusBack(QWidget &window, QWidget &focus) {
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

bool runsOwnCode();

// What the controls of the windows set aside for a run show while it goes: the program's own values.
class KeptValues final : public QObject {
public:
    explicit KeptValues(const QList<QWidget *> &windows);

private:
    template <class Control, class Read, class Write, class Signal>
    void keep(Control &control, Read read, Write write, Signal changed);
    void keepCheckMarks(QListWidget &list);
    // Whether the control's change comes from anything but the program, and so is put back.
    [[nodiscard]] bool fromOutside(const QWidget &control) const {
        return !m_puttingBack && !control.isEnabled() && !runsOwnCode();
    }

    bool m_puttingBack = false;
};

struct Going {
    QPointer<QWidget> window;
    Run::Course course = Run::Course::InPlace;
    // The depth of event serving where the run began: code that runs there is the run's own.
    int depth = 0;
    std::unique_ptr<HeldParts> held;
    std::unique_ptr<KeptValues> kept;
    // The gate refused input meanwhile.
    bool refused = false;
};

// One run at a time: a second one is refused while it goes.
std::optional<Going> runGoing;
bool refusalShown = false;

bool runsOwnCode() {
    return runGoing && runGoing->course == Run::Course::InPlace &&
           platform::EventNesting() <= runGoing->depth;
}

// A window set aside for a run takes no input, from wherever it comes: a text, value, choice, list row or
// check mark that reaches one of its controls from anything but the run's own code (an accessibility tool
// sets the text of a disabled box or the value of a disabled scroll bar; the list of a disabled list box
// opens and takes a pick) is put back at once. Whatever reads the control afterwards, the run itself or a
// later handler, finds what the program showed there.
KeptValues::KeptValues(const QList<QWidget *> &windows) {
    for (QWidget *window : windows) {
        // A window's own controls: the dialogs it owns are windows of their own, the running one among them.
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

// Watches a control's events of one type for a handler, through the gate or not.
class InputWatch final : public QObject {
public:
    InputWatch(QWidget &control, QEvent::Type type, std::function<void(QEvent *)> handler, bool gated)
        : QObject(&control), m_type(type), m_handler(std::move(handler)), m_gated(gated) {
        control.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == m_type && (!m_gated || admits(*watched, isMouseButton())))
            m_handler(event);
        return false;
    }

private:
    [[nodiscard]] bool isMouseButton() const {
        return m_type == QEvent::MouseButtonPress || m_type == QEvent::MouseButtonRelease ||
               m_type == QEvent::MouseButtonDblClick;
    }

    QEvent::Type m_type;
    std::function<void(QEvent *)> m_handler;
    bool m_gated;
};

} // namespace

Run::Run(QWidget &window, Course course, const QList<QWidget *> &atHand) {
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
    QList<QWidget *> windows;
    QList<QWidget *> others;
    for (QWidget *each : QApplication::topLevelWidgets()) {
        if (!isProgramWindow(*each))
            continue;
        windows << each;
        if (each != &top)
            others << each;
    }
    if (!windows.contains(&top))
        windows << &top;
    runGoing = Going{&top, course, platform::EventNesting(), nullptr, nullptr};
    runGoing->held = std::make_unique<HeldParts>(windows, top, atHand);
    runGoing->kept = std::make_unique<KeptValues>(others);
    m_acquired = true;
}

bool Run::refusedInput() const {
    return m_acquired && !m_part && runGoing && runGoing->refused;
}

Run::~Run() {
    if (!m_acquired || m_part)
        return;
    const Going ended = std::move(*runGoing);
    runGoing.reset();
    returnFreedMemory();
}

bool going() {
    return runGoing || modRS232::LinkBusy() || platform::WaitingAside();
}

bool goingIn(const QWidget &window) {
    return runGoing && runGoing->window == window.window();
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

void onInput(QWidget &control, QEvent::Type type, std::function<void(QEvent *)> handler) {
    new InputWatch(control, type, std::move(handler), true);
}

void onInputAtHand(QWidget &control, QEvent::Type type, std::function<void(QEvent *)> handler) {
    new InputWatch(control, type, std::move(handler), false);
}

} // namespace runs
