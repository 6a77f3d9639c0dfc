/*
 * Collects accessibility events for every live AccessibleEvents object through one update handler
 * shared by the process. The first object to be built installs hear as Qt's update handler and
 * keeps the handler it replaced; when the last one goes, that handler is put back. Each object
 * also switches accessibility on and restores the earlier active state when it is destroyed. hear
 * turns each event into one line and appends to every listener the line, its source and the hidden
 * flag, so the three lists always stay the same length and in step.
 */
#include "harness/AccessibleEvents.h"

#include "harness/UserActions.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QWidget>

namespace harness {

namespace {

// The listeners in the order they were built. handlerBefore means something only while this list
// is non-empty.
QList<AccessibleEvents *> listening;
QAccessible::UpdateHandler handlerBefore = nullptr;

// Falls back to the value as a hexadecimal number when the enum has no key for it.
QString eventName(QAccessible::Event type) {
    const char *key = QMetaEnum::fromType<QAccessible::Event>().valueToKey(type);
    return key ? QLatin1String(key) : QString::number(int(type), 16);
}

QString roleName(QAccessible::Role role) {
    const char *key = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
    return key ? QLatin1String(key) : QString::number(int(role), 16);
}

// The states a state change names, those a screen reader speaks of.
QString changedStates(const QAccessible::State &states) {
    QStringList names;
    const std::pair<bool, const char *> named[] = {
        {bool(states.disabled), "disabled"}, {bool(states.checked), "checked"},
        {bool(states.focused), "focused"},   {bool(states.selected), "selected"},
        {bool(states.readOnly), "readOnly"}, {bool(states.invisible), "invisible"},
        {bool(states.active), "active"}};
    for (const auto &[changed, name] : named)
        if (changed)
            names << QLatin1String(name);
    return names.join(QLatin1Char(','));
}

// Each cast matches the type checked in its case. Every other event type carries nothing, and
// described then adds no " = " part.
QString whatItCarries(QAccessibleEvent &event) {
    switch (event.type()) {
    case QAccessible::StateChanged:
        return changedStates(static_cast<QAccessibleStateChangeEvent &>(event).changedStates());
    case QAccessible::ValueChanged:
        return static_cast<QAccessibleValueChangeEvent &>(event).value().toString();
    case QAccessible::TextUpdated:
        return static_cast<QAccessibleTextUpdateEvent &>(event).textInserted();
    case QAccessible::TextInserted:
        return static_cast<QAccessibleTextInsertEvent &>(event).textInserted();
    default:
        return {};
    }
}

// Each part is added only when present. The child index appears only when child() is zero or more,
// so an event about the object itself gives no "#".
QString described(QAccessibleEvent &event) {
    QString line = eventName(event.type());
    if (const QObject *object = event.object())
        line += QLatin1Char(' ') + nameOf(*object);
    if (event.child() >= 0)
        line += QStringLiteral(" #%1").arg(event.child());
    if (QAccessibleInterface *accessible = event.accessibleInterface())
        line += QStringLiteral(" %1 \"%2\"")
                    .arg(roleName(accessible->role()), accessible->text(QAccessible::Name));
    if (const QString carried = whatItCarries(event); !carried.isEmpty())
        line += QStringLiteral(" = ") + carried;
    return line;
}

} // namespace

void AccessibleEvents::hear(QAccessibleEvent *event) {
    const QString line = described(*event);
    const auto *widget = qobject_cast<const QWidget *>(event->object());
    // Only a widget source can count as hidden. A widget whose window is itself hidden gives
    // false.
    const bool hidden = widget && !widget->isVisible() && widget->window()->isVisible();
    for (AccessibleEvents *events : std::as_const(listening)) {
        events->m_heard << line;
        events->m_sources << event->object();
        events->m_hidden << hidden;
    }
}

// The active state is read before setActive(true), so the destructor restores what was there.
AccessibleEvents::AccessibleEvents() : m_wasActive(QAccessible::isActive()) {
    if (listening.isEmpty())
        handlerBefore = QAccessible::installUpdateHandler(hear);
    listening << this;
    QAccessible::setActive(true);
}

AccessibleEvents::~AccessibleEvents() {
    listening.removeOne(this);
    if (listening.isEmpty())
        QAccessible::installUpdateHandler(handlerBefore);
    QAccessible::setActive(m_wasActive);
}

// Compares by address, over the sources gathered since the last clear().
bool AccessibleEvents::heardFrom(const QObject &source) const {
    return m_sources.contains(&source);
}

void AccessibleEvents::clear() {
    m_heard.clear();
    m_sources.clear();
    m_hidden.clear();
}

} // namespace harness
