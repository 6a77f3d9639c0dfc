#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <vector>

class QChildEvent;
class QWidget;

// A run holds its controls: for its whole length every input control of every window is disabled, the running
// window's own included, but for what the run leaves at hand (its Stop, its Close or Quit), so that neither
// the mouse, the keys nor an accessibility tool reaches it and a screen reader hears it unavailable. What
// only shows (a label, a picture, a progress bar) stays as it is. A hold never walks the focus through a
// window.
namespace runs {

// A control, as a hold holds it: a button, a bar, anything that takes the focus, or anything whose input a
// handler watches through the gate (a picture that is pressed). A label, a picture and a progress bar only
// show, and so does a read-only box that takes no focus; a frame or panel only holds controls.
[[nodiscard]] bool takesInput(const QWidget &widget);

// What a handler watches of a control that has no signal for it (runs::onInput): any input, or its presses
// (a picture's click or double-click, which is to it what a click is to a button).
enum class WatchedInput { Any, Presses };
void markWatched(QWidget &control, WatchedInput input);
[[nodiscard]] bool watchesPresses(const QWidget &control);

namespace detail {

// The controls of windows held for a run. A held control is disabled without the mark of its own state
// (Qt::WA_ForceDisabled), which stays what the control's code sets: before the hold, or meanwhile, when the
// run's own code (or a parent's) enables or disables it. A control that comes enabled meanwhile is held again
// at once. When the last hold of a control ends, it takes the state that mark gives. The controls are held,
// not the frames and panels around them: a disabled frame would disable every label and picture in it as
// well, and a screen reader would hear of each of them twice a run.
class HeldControls final : public QObject {
public:
    HeldControls(const QList<QWidget *> &windows, const QWidget *running, const QList<QWidget *> &atHand,
                 QWidget *keepsFocus);
    ~HeldControls() override;
    HeldControls(const HeldControls &) = delete;
    HeldControls &operator=(const HeldControls &) = delete;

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
    void parkFocus(QWidget &window, const QList<QWidget *> &controls, QWidget *keepsFocus);
    static void giveFocusBack(QWidget &window, QWidget &focus);

    // A window and the control that had its focus when the hold began.
    struct Held {
        QPointer<QWidget> window;
        QPointer<QWidget> focus;
    };

    const QWidget *m_running;
    QSet<const QWidget *> m_atHand;
    QSet<const QWidget *> m_around;
    std::vector<QPointer<QWidget>> m_parts;
    std::vector<QPointer<QWidget>> m_containers;
    std::vector<Held> m_windows;
    bool m_holding = false;
};

} // namespace detail

} // namespace runs
