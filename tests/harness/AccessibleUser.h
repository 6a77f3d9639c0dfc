#pragma once

#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <functional>

class QAccessibleInterface;
class QObject;
class QWidget;

namespace harness {

// Plays an assistive tool (a screen reader, switch access, voice control) that acts on the program as the
// accessibility bus hands its requests to the window thread: through QAccessible::queryAccessibleInterface
// and the action, editable-text and value interfaces of what it finds. Each pass walks the accessible tree
// of every visible window of the program, hidden parts included (a tool reaches them as well), and acts on
// every element it meets. A press is the toolkit's own: a button clicks 100 ms later, and only while it is
// enabled when pressed; the presses of a pass wait for their clicks, serving events as the event loop does.
//
// A window that opens meanwhile, or a menu or dialog with an event loop of its own (it would hold still
// whatever waits under it), is noted and left at once, from inside its loop too. A menu or list that pops
// up without a loop of its own is only left.
class AccessibleUser {
public:
    // skipped: controls left alone with everything inside them, by object name and any index
    // ("cmdVelk10(4)"), such as the running window's Stop and Close.
    explicit AccessibleUser(QStringList skipped = {});
    ~AccessibleUser();
    AccessibleUser(const AccessibleUser &) = delete;
    AccessibleUser &operator=(const AccessibleUser &) = delete;

    // Every action of every element but moving the focus: press, toggle, open a list or menu, step a value;
    // returns once the presses have clicked.
    void pressEverything();
    // A text on every element whose text can be edited, a value on every element that takes one (another
    // than it holds: the other end of its range).
    void setEveryTextAndValue();

    // Presses a control as a tool does; false when it offers no press (it is disabled).
    static bool press(QWidget &control);
    // A window that the test itself opens meanwhile: taken as one that was there, not as a finding.
    void expect(QWidget &window) { m_windowsBefore.insert(&window); }
    // A window that is not walked, such as the box whose answer the test gives itself.
    void leaveAlone(QWidget &window);
    // The windows it walks: every visible window of the program but those left alone, in a fixed order.
    [[nodiscard]] QList<QWidget *> windows() const;
    // Whether the control lies in one that is left alone with everything inside it.
    [[nodiscard]] bool skips(const QObject &control) const;
    // An element of the tree, found again from its nearest control for every use: acting on one element may
    // remove another.
    struct Element {
        QPointer<QObject> anchor;
        QList<int> path;
        QString name;
    };
    // Every element of the tree of the windows it walks but what it leaves alone.
    [[nodiscard]] QList<Element> elements() const;
    // The element as it is now; null when it is gone.
    static QAccessibleInterface *find(const Element &element);
    // Every element, found again for each use.
    void
    forEachElement(const std::function<void(const QString &name, QAccessibleInterface &element)> &use) const;
    // One element at a time, as the passes above do it: one of its actions (a press clicks later), a text if
    // its text can be edited, the other end of its range if it takes a value.
    void act(const Element &element, const QString &action);
    void setText(const Element &element);
    void setValue(const Element &element);
    // Returns once the presses made have clicked.
    void waitForTheClicks();
    // What another user does beside this one (a click, a key): listed in done() as what, and whatever it
    // opens is noted and left as after an action of this user's own.
    void actAs(const QString &what, const std::function<void()> &deed);

    // What was done, in order: "window: element: action".
    [[nodiscard]] const QStringList &done() const { return m_done; }
    // "element: what opened" for every window that opened, and every menu or dialog that held an event loop
    // of its own, while this user was about.
    [[nodiscard]] const QStringList &opened() const { return m_opened; }
    // The name of every window that opened meanwhile (harness::nameOf), lists and menus not counted.
    [[nodiscard]] const QStringList &windowsOpened() const { return m_windowsOpened; }

private:
    void collect(QAccessibleInterface &node, const Element &at, QList<Element> &found, int depth) const;
    void leaveWhatOpened(const QString &cause);
    void watchNestedLoop();

    QStringList m_skipped;
    QStringList m_done;
    QStringList m_opened;
    QStringList m_windowsOpened;
    QString m_current;
    QSet<QWidget *> m_windowsBefore;
    QList<QPointer<QWidget>> m_leftAlone;
    QTimer m_watch;
    int m_loopLevel = 0;
    bool m_acting = false;
};

} // namespace harness
