#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>

class QWidget;

namespace harness {

class AccessibleEvents;

// What a screen reader must learn of what the windows show, held against what it hears (AccessibleEvents),
// found from the controls of every shown window as they are, not from a list:
// - every text, value or check mark that a control changes while it stays shown reaches the reader as its
//   name, value, text or checked state changing (a row of a list as the row's), or the control appears as a
//   notification. It looks at the controls every few milliseconds while the event loop turns (inside the
//   pauses of a run too) and whenever look() is called; a change and what tells of it come together, so how
//   often it looks decides only how much it sees.
// - what a reader speaks of a control it is not on, a focus or a selection, comes only from a shown control:
//   never from a hidden page or tab of a window that shows.
class HeardChanges {
public:
    explicit HeardChanges(const AccessibleEvents &events);
    HeardChanges(const HeardChanges &) = delete;
    HeardChanges &operator=(const HeardChanges &) = delete;

    void look();
    // "window: control: what changed: before -> after", each control and kind of change once.
    [[nodiscard]] QStringList unheard() const;
    // The focus and selection events from hidden controls of shown windows.
    [[nodiscard]] QStringList heardFromHidden() const;
    // How many changes of shown controls it saw, and how many looks it took.
    [[nodiscard]] int changesSeen() const { return m_changesSeen; }

    // What one control shows, by kind of change.
    struct Shown {
        QString text;  // its caption or title
        QString value; // what it holds: its user property
        QStringList rowTexts;
        QStringList rowChecks;
    };

private:
    void compare(const QWidget &control, const Shown &before, const Shown &after, qsizetype firstEvent);

    const AccessibleEvents &m_events;
    // Each control seen at the last look, held so that one made anew where a gone one was is not taken for
    // it.
    struct Seen {
        QPointer<QWidget> control;
        Shown shown;
    };
    QHash<const QWidget *, Seen> m_shown;
    qsizetype m_eventsSeen = 0;
    QStringList m_unheard;
    QSet<QString> m_faultsNamed;
    int m_changesSeen = 0;
    QTimer m_timer;
};

} // namespace harness
