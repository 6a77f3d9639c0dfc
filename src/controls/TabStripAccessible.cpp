#include "controls/TabStripAccessible.h"

#include "controls/ModalStack.h"
#include "controls/RegisterTab.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace controls {

namespace {

// One tab head of a strip: it has no widget of its own, so it knows its strip and its number (1-based).
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabAccessible(RegisterTab &strip, int tab) : m_strip(&strip), m_tab(tab) {}

    // A tab beyond a lowered tab count is gone until the count grows again.
    bool isValid() const override { return m_strip && m_tab <= m_strip->TabCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_strip ? m_strip->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_strip); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (!isValid())
            return {};
        if (kind == QAccessible::Name)
            return m_strip->GetTabCaption(m_tab).trimmed();
        if (kind == QAccessible::Description)
            return m_strip->GetTabToolTipText(m_tab).trimmed();
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect head = m_strip->headArea(m_tab);
        return QRect(m_strip->mapToGlobal(head.topLeft()), head.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const bool selected = m_strip->CurrentTabIndex() == m_tab;
        state.selectable = true;
        state.selected = selected;
        state.focusable = m_strip->focusPolicy() != Qt::NoFocus;
        state.focused = selected && m_strip->hasFocus();
        state.disabled = !m_strip->isEnabled();
        state.invisible = !m_strip->isVisible();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                    : nullptr;
    }
    // A disabled strip takes no click, so its tabs offer nothing to do.
    QStringList actionNames() const override {
        return isValid() && runs::reachable(*m_strip) ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString &action) override {
        if (action == pressAction() && actionNames().contains(action))
            m_strip->setCurrentTabIndex(m_tab);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<RegisterTab> m_strip;
    int m_tab;
};

// The strip: its tabs first, in their order, then the widgets on its pages, as any widget lists them.
class TabStripAccessible : public QAccessibleWidget {
public:
    explicit TabStripAccessible(RegisterTab &strip) : QAccessibleWidget(&strip, QAccessible::PageTabList) {}
    ~TabStripAccessible() override {
        for (const QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return tabCount() + QAccessibleWidget::childCount(); }
    QAccessibleInterface *child(int index) const override {
        if (index < 0)
            return nullptr;
        if (index < tabCount())
            return tab(index + 1);
        return QAccessibleWidget::child(index - tabCount());
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        for (auto each = m_tabs.cbegin(); each != m_tabs.cend(); ++each) {
            if (QAccessible::accessibleInterface(each.value()) == child)
                return each.key() <= tabCount() ? each.key() - 1 : -1;
        }
        const int widget = QAccessibleWidget::indexOfChild(child);
        return widget < 0 ? -1 : tabCount() + widget;
    }
    QAccessibleInterface *focusChild() const override {
        const int selected = strip().CurrentTabIndex();
        if (strip().hasFocus() && selected >= 1 && selected <= tabCount())
            return tab(selected);
        return QAccessibleWidget::focusChild();
    }

private:
    RegisterTab &strip() const { return *static_cast<RegisterTab *>(widget()); }
    int tabCount() const { return strip().TabCount(); }

    // Made when first asked for and kept, so that a screen reader meets the same tab each time; the cache
    // owns it until the strip goes.
    QAccessibleInterface *tab(int number) const {
        if (const auto known = m_tabs.constFind(number); known != m_tabs.cend())
            return QAccessible::accessibleInterface(known.value());
        QAccessibleInterface *made = new TabAccessible(strip(), number);
        m_tabs.insert(number, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    mutable QHash<int, QAccessible::Id> m_tabs;
};

QAccessibleInterface *tabStripFactory(const QString &, QObject *object) {
    if (auto *strip = qobject_cast<RegisterTab *>(object))
        return new TabStripAccessible(*strip);
    return nullptr;
}

// Without a screen reader there is no one to tell, and no interface need be made for it. A strip out of sight
// (on a hidden page) tells nothing: a reader learns its tab when the page shows.
void announce(RegisterTab &strip, QAccessible::Event event) {
    if (!QAccessible::isActive() || !strip.isVisible())
        return;
    QAccessibleEvent announcement(&strip, event);
    announcement.setChild(strip.CurrentTabIndex() - 1);
    QAccessible::updateAccessibility(&announcement);
}

bool hasSelectedTab(const RegisterTab &strip) {
    return strip.CurrentTabIndex() >= 1 && strip.CurrentTabIndex() <= strip.TabCount();
}

} // namespace

void installTabStripAccessibility() {
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(tabStripFactory);
}

void announceSelectedTab(RegisterTab &strip) {
    announceFocusedTab(strip);
    if (hasSelectedTab(strip))
        announce(strip, QAccessible::Selection);
}

void announceFocusedTab(RegisterTab &strip) {
    if (hasSelectedTab(strip) && strip.hasFocus())
        announce(strip, QAccessible::Focus);
}

} // namespace controls
