#pragma once

#include <QStringList>

class QAccessibleEvent;
class QObject;

namespace harness {

// Hears the accessibility events the program sends while it lives, as a screen reader's bridge gets them
// (accessibility is switched on meanwhile), each as
//     Event control Role "name" = value
// with the control's name and index ("cmdLoadSave(0)"), the role and name its interface gives at that moment,
// and for a value, text or state event what it carries (a state change the states it names).
class AccessibleEvents {
public:
    AccessibleEvents();
    ~AccessibleEvents();
    AccessibleEvents(const AccessibleEvents &) = delete;
    AccessibleEvents &operator=(const AccessibleEvents &) = delete;

    [[nodiscard]] const QStringList &heard() const { return m_heard; }
    // The object each event came from, in the order of heard().
    [[nodiscard]] const QList<const QObject *> &sources() const { return m_sources; }
    // Whether the source was a hidden part of a shown window as its event came (on a hidden page or tab; a
    // hide comes from a widget that goes out of sight), in the order of heard().
    [[nodiscard]] const QList<bool> &hiddenInAShownWindow() const { return m_hidden; }
    // Whether any event came from the object since the last clear.
    [[nodiscard]] bool heardFrom(const QObject &source) const;
    void clear();

private:
    static void hear(QAccessibleEvent *event);

    QStringList m_heard;
    QList<const QObject *> m_sources;
    QList<bool> m_hidden;
    bool m_wasActive;
};

} // namespace harness
