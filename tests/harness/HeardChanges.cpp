/*
 * Watches the controls of every program window on a timer and on each look() call, keeping a
 * snapshot of what each shown control shows. Between two looks it compares each control's old and
 * new text, value, row texts and row check marks. For each difference it searches the accessible
 * event log, but only the part added since the previous look, for a fitting event from that same
 * control. A difference with no such event becomes one fault line, named once per window, control
 * and kind of change. heardFromHidden separately scans the whole log for focus and selection
 * events flagged as coming from hidden controls of shown windows.
 */
#include "harness/HeardChanges.h"

#include "harness/AccessibleEvents.h"
#include "harness/UserActions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMetaProperty>
#include <QWidget>

namespace harness {

namespace {

constexpr int LookEveryMs = 10;

// A label that shows a pixmap gives no text. A row that cannot be checked adds an empty string, so
// rowChecks stays one entry per row, just as rowTexts does.
HeardChanges::Shown whatItShows(const QWidget &control) {
    HeardChanges::Shown shown;
    if (const auto *label = qobject_cast<const QLabel *>(&control); label && label->pixmap().isNull())
        shown.text = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(&control))
        shown.text = button->text();
    else if (const auto *frame = qobject_cast<const QGroupBox *>(&control))
        shown.text = frame->title();
    if (const QMetaProperty user = control.metaObject()->userProperty(); user.isValid())
        shown.value = user.read(&control).toString();
    if (const auto *list = qobject_cast<const QListWidget *>(&control))
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem *item = list->item(row);
            shown.rowTexts << item->text();
            // int(checkState) gives 0, 1 or 2 for unchecked, partly checked and checked.
            shown.rowChecks << ((item->flags() & Qt::ItemIsUserCheckable)
                                    ? QString::number(int(item->checkState()))
                                    : QString());
        }
    return shown;
}

QString kindOf(const QString &event) {
    return event.section(QLatin1Char(' '), 0, 0);
}

// The kinds of event that tell a reader of each kind of change.
bool tellsText(const QString &event) {
    static const QStringList kinds{QStringLiteral("NameChanged"), QStringLiteral("ObjectShow"),
                                   QStringLiteral("TextUpdated"), QStringLiteral("TextInserted"),
                                   QStringLiteral("TextRemoved"), QStringLiteral("ValueChanged")};
    return kinds.contains(kindOf(event));
}

bool tellsChecked(const QString &event) {
    // Takes the text after the last " = " and splits it at commas, so "... = focusable,checked"
    // matches but "... = focusable" does not.
    return kindOf(event) == QLatin1String("StateChanged") && event.section(QStringLiteral(" = "), -1)
                                                                 .split(QLatin1Char(','))
                                                                 .contains(QLatin1String("checked"));
}

bool tellsRowText(const QString &event) {
    return kindOf(event) == QLatin1String("NameChanged") && event.contains(QLatin1String(" #"));
}

QString shortened(const QString &text) {
    // A 70-character text becomes its first 57 characters plus "...", which is 60 in all.
    return text.size() > 60 ? text.left(57) + QStringLiteral("...") : text;
}

} // namespace

HeardChanges::HeardChanges(const AccessibleEvents &events) : m_events(events) {
    // Events heard before construction are never weighed. The first look only takes a snapshot,
    // since there is nothing yet to compare against.
    m_eventsSeen = m_events.heard().size();
    QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
    m_timer.start(LookEveryMs);
    look();
}

void HeardChanges::look() {
    QHash<const QWidget *, Seen> now;
    for (QWidget *window : programWindows())
        for (QWidget *control : window->findChildren<QWidget *>())
            if (control->isVisible() && control->window() == window)
                now.insert(control, {control, whatItShows(*control)});
    for (auto each = now.cbegin(); each != now.cend(); ++each) {
        const auto before = m_shown.constFind(each.key());
        // The QPointer is null once the old widget is gone, so a new widget at the same address is
        // not compared against the old one's snapshot.
        if (before != m_shown.cend() && before->control)
            compare(*each->control, before->shown, each->shown, m_eventsSeen);
    }
    m_shown = std::move(now);
    // Advanced only after comparing, so that the next look searches just the events that arrived
    // after this one.
    m_eventsSeen = m_events.heard().size();
}

void HeardChanges::compare(const QWidget &control, const Shown &before, const Shown &after,
                           qsizetype firstEvent) {
    const auto heardFrom = [&](bool (*tells)(const QString &)) {
        for (qsizetype i = firstEvent; i < m_events.heard().size(); ++i)
            if (m_events.sources()[i] == &control && tells(m_events.heard()[i]))
                return true;
        return false;
    };
    const auto check = [&](const QString &what, const QString &was, const QString &is,
                           bool (*tells)(const QString &)) {
        if (was == is)
            return;
        // Every difference is counted, whether or not an event told of it.
        ++m_changesSeen;
        if (heardFrom(tells))
            return;
        const QString fault =
            nameOf(*control.window()) + QStringLiteral(": ") + nameOf(control) + QStringLiteral(": ") + what;
        if (m_faultsNamed.contains(fault))
            return;
        m_faultsNamed.insert(fault);
        m_unheard << fault + QStringLiteral(": \"") + shortened(was) + QStringLiteral("\" -> \"") +
                         shortened(is) + QLatin1Char('"');
    };
    check(QStringLiteral("text"), before.text, after.text, tellsText);
    // A button's user property is its checked state, so its value change must come as a
    // StateChanged event that names "checked". Other controls need a text-kind event.
    const bool checkedValue = qobject_cast<const QAbstractButton *>(&control);
    check(QStringLiteral("value"), before.value, after.value, checkedValue ? tellsChecked : tellsText);
    // Rows are compared only when the row count stayed the same; a list that gained or lost rows
    // is skipped. Joining all marks into one string makes any row's mark change a single check.
    if (before.rowChecks.size() == after.rowChecks.size()) {
        check(QStringLiteral("a row's check mark"), before.rowChecks.join(QLatin1Char(' ')),
              after.rowChecks.join(QLatin1Char(' ')), tellsChecked);
        for (qsizetype row = 0; row < before.rowTexts.size(); ++row)
            check(QStringLiteral("a row's text"), before.rowTexts[row], after.rowTexts[row], tellsRowText);
    }
}

QStringList HeardChanges::unheard() const {
    return m_unheard;
}

QStringList HeardChanges::heardFromHidden() const {
    static const QStringList spoken{QStringLiteral("Focus"), QStringLiteral("Selection"),
                                    QStringLiteral("SelectionAdd"), QStringLiteral("SelectionRemove"),
                                    QStringLiteral("SelectionWithin")};
    QStringList found;
    for (qsizetype i = 0; i < m_events.heard().size(); ++i)
        if (m_events.hiddenInAShownWindow()[i] && spoken.contains(kindOf(m_events.heard()[i])))
            found << m_events.heard()[i];
    found.removeDuplicates();
    return found;
}

} // namespace harness
