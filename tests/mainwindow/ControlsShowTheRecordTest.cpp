// A control and the record never disagree, whichever way the control was operated: after every input that a
// user or an assistive tool gives a control of the room/zone page that shows a value (each action it offers,
// a text or value set, a click, another entry, the keys and a text typed), with no box waiting and no run
// going, the window shows what it shows once the page has shown its tab's record again. Every tab, with the
// controller connected. The page's controls take each change into the record (or give it back) at once; the
// bus pages edit a copy that a button takes, and show the record again only from their first entry.
#include "TransferFixture.h"

#include "harness/AccessibleUser.h"
#include "harness/Harness.h"
#include "harness/MouseAndKeys.h"
#include "harness/UserActions.h"

#include "controls/RegisterTab.h"
#include "platform/RecordedDesktopOpens.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QWindow>

#include <functional>
#include <iostream>
#include <optional>

namespace {

using Element = harness::AccessibleUser::Element;

constexpr int RoomZonePage = 2;

// An element that shows a value the user can change: a mark, a value, a text or a choice.
bool showsAValue(QAccessibleInterface &element) {
    const QAccessible::State state = element.state();
    return !state.invisible && !state.disabled && !state.readOnly &&
           (state.checkable || element.valueInterface() || element.editableTextInterface() ||
            element.role() == QAccessible::ComboBox);
}

QWidget *widgetOf(QAccessibleInterface &element) {
    for (QAccessibleInterface *at = &element; at; at = at->parent())
        if (auto *widget = qobject_cast<QWidget *>(at->object()))
            return widget;
    return nullptr;
}

// What one element shows: its mark, its value and its value's text.
QString shownBy(QAccessibleInterface &element) {
    QStringList parts;
    if (element.state().checkable)
        parts << (element.state().checked ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    if (QAccessibleValueInterface *value = element.valueInterface())
        parts << value->currentValue().toString();
    if (element.role() == QAccessible::StaticText)
        parts << element.text(QAccessible::Name);
    else
        parts << element.text(QAccessible::Value);
    return parts.join(QLatin1Char(' '));
}

class ControlAndRecord : public TransferFixture {
protected:
    void SetUp() override {
        TransferFixture::SetUp();
        startOnConnectionPage();
        connectWithoutReading();
        showPage(RoomZonePage);
        m_tool.emplace();
        m_hands.emplace(*m_tool);
    }

    // What every element of the window shows, by its control's name and its place under it.
    QStringList shown() const {
        QStringList lines;
        for (const Element &element : m_tool->elements()) {
            QAccessibleInterface *found = harness::AccessibleUser::find(element);
            if (!found || !element.anchor)
                continue;
            QString place = harness::nameOf(*element.anchor);
            for (const int index : element.path)
                place += QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
            lines << place + QStringLiteral(": ") + shownBy(*found);
        }
        return lines;
    }

    // After an input: the window shows what it shows once it has shown the record again.
    void expectTheRecordShown(const QString &input) {
        const QStringList before = shown();
        window().FillTabCtrl();
        const QStringList after = shown();
        QStringList differing;
        for (qsizetype line = 0; line < std::max(before.size(), after.size()); ++line)
            if (before.value(line) != after.value(line))
                differing << before.value(line) + QStringLiteral(" / the record: ") + after.value(line);
        EXPECT_TRUE(differing.isEmpty()) << input.toStdString() << " shows what the record does not hold:\n"
                                         << differing.join(QLatin1Char('\n')).toStdString();
    }

    // Gives the element one input and checks the window against the record.
    void give(const Element &element, const QString &input, const std::function<void()> &deed) {
        if (!harness::AccessibleUser::find(element))
            return;
        deed();
        m_tool->waitForTheClicks();
        expectTheRecordShown(element.name + QStringLiteral(": ") + input);
    }

    void everyInput(const Element &element);
    void everyControlShownNow();

    platform::RecordedDesktopOpens m_desktop;
    // The users, once the window stands: the tool takes what opens after it for a finding.
    std::optional<harness::AccessibleUser> m_tool;
    std::optional<harness::MouseAndKeys> m_hands;
    QSet<QString> m_given;
};

// Each action the element offers but the focus, a text and a value as a tool sets them, a click and, on a
// row, a double-click and a click in its check mark, another entry of a list box, the keys to its control
// and a text typed into it, left with Tab.
void ControlAndRecord::everyInput(const Element &element) {
    QAccessibleInterface *found = harness::AccessibleUser::find(element);
    if (!found || !showsAValue(*found))
        return;
    const QStringList actions =
        found->actionInterface() ? found->actionInterface()->actionNames() : QStringList();
    for (const QString &action : actions)
        if (action != QAccessibleActionInterface::setFocusAction())
            give(element, action, [&] { m_tool->act(element, action); });
    give(element, QStringLiteral("text set"), [&] { m_tool->setText(element); });
    give(element, QStringLiteral("value set"), [&] { m_tool->setValue(element); });
    give(element, QStringLiteral("click"), [&] {
        if (QAccessibleInterface *now = harness::AccessibleUser::find(element))
            m_hands->click(element.name, *now);
    });
    auto *list = qobject_cast<QComboBox *>(element.anchor.data());
    if (list && element.path.isEmpty())
        give(element, QStringLiteral("another entry"), [&] { m_hands->pickAnotherEntry(*list); });
    QWidget *control = nullptr;
    if (QAccessibleInterface *now = harness::AccessibleUser::find(element))
        control = widgetOf(*now);
    if (!control)
        return;
    const QPointer<QWidget> held(control);
    give(element, QStringLiteral("keys"), [&] {
        if (!held)
            return;
        m_hands->typeInto(*held);
        if (held && QApplication::focusWidget() == held)
            harness::MouseAndKeys::typeKey(*held->window()->windowHandle(), Qt::Key_Tab);
    });
}

// The controls the window shows now, each once for the whole page.
void ControlAndRecord::everyControlShownNow() {
    for (const Element &element : m_tool->elements()) {
        if (m_given.contains(element.name))
            continue;
        QAccessibleInterface *found = harness::AccessibleUser::find(element);
        if (!found || !showsAValue(*found) || !widgetOf(*found) || !widgetOf(*found)->isVisible())
            continue;
        m_given.insert(element.name);
        everyInput(element);
    }
}

} // namespace

// What the page shows at first, then each tab of each of its tab strips in turn.
TEST_F(ControlAndRecord, everyControlOfTheRoomPage_showsWhatTheRecordHoldsAfterEveryInput) {
    everyControlShownNow();
    QList<QPointer<RegisterTab>> strips;
    for (RegisterTab *strip : window().findChildren<RegisterTab *>())
        if (strip->isVisible())
            strips << strip;
    for (const QPointer<RegisterTab> &strip : std::as_const(strips)) {
        for (int tab = 0; strip && tab < strip->TabCount(); ++tab) {
            strip->setCurrentTabIndex(tab);
            everyControlShownNow();
        }
    }
    EXPECT_EQ(m_tool->opened(), QStringList());
    if (HasFailure())
        std::cout << "What the users did, in order:\n"
                  << m_tool->done().join(QLatin1Char('\n')).toStdString() << std::endl;
}
