// Every double-click the program answers with an action has a way by keys to the same action. The test
// finds them in the windows as they stand, every window the user reaches with something in each of its
// lists: each element that a screen reader finds there (one row of each list) is double-clicked where the
// screen shows it, and where that does what a click does not (asks, opens or closes a window, or changes the
// record or what a window hands over), keys must do the same from the same start: the element's own
// Return, Enter or Space once the keys have chosen it, or Space on a control that Tab reaches in its window,
// on any of its pages. What a double-click only shows (the words of a text box selected) is no action.
#include "TransferFixture.h"

#include "harness/AccessibleUser.h"
#include "harness/Harness.h"
#include "harness/NothingWanted.h"
#include "harness/UserActions.h"
#include "lifetime/WindowFlows.h"

#include "commands/IRCodeFile.h"
#include "commands/IRSlotCode.h"
#include "controls/ScriptedFileDialogs.h"
#include "lan/frmSearchLAN.h"
#include "platform/Boxes.h"
#include "platform/RecordedDesktopOpens.h"
#include "platform/Settings.h"
#include "project/ProjectFileLayout.h"
#include "project/ProjectRecord.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QWindow>

#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <sstream>

namespace {

// What an action did, from a known start.
struct Effect {
    QStringList asked;   // the boxes it asked, in order
    QStringList opened;  // the windows that opened
    bool closed = false; // its own window went
    QByteArray held;     // what the program holds afterwards: the record, the LAN search's hand-over

    bool operator==(const Effect &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Effect &effect) {
    return out << "asked [" << effect.asked.join(QStringLiteral(" | ")).toStdString() << "] opened ["
               << effect.opened.join(QLatin1Char(' ')).toStdString() << "]"
               << (effect.closed ? " closed" : "");
}

QByteArray whatTheProgramHolds() {
    return project::dataBytes(project::ProjectData) + SearchSelectedIP.toUtf8();
}

// A button, a box to tick, a list to open, a bar: a double-click on it is two presses by its own nature.
bool pressedByItsNature(const QAccessibleInterface &element) {
    switch (element.role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ComboBox:
    case QAccessible::Slider:
    case QAccessible::ScrollBar:
    case QAccessible::SpinBox:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::MenuItem:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

bool isControl(const QWidget &widget) {
    return widget.focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton *>(&widget);
}

// Where the screen shows the element: its middle, when the widget there is the element's own (a row's list
// shows its rows in a part of its own) and no other control lies over it.
std::optional<QPoint> shownMiddle(QAccessibleInterface &element) {
    QWidget *widget = harness::widgetOf(element);
    if (!widget || element.state().invisible || !widget->isVisible() || !widget->isEnabled())
        return std::nullopt;
    const QRect shown = QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()) & element.rect();
    const QPoint middle = element.rect().center();
    if (shown.isEmpty() || !shown.contains(middle))
        return std::nullopt;
    QWidget *window = widget->window();
    const QWidget *under = window->childAt(window->mapFromGlobal(middle));
    for (const QWidget *at = under ? under : window; at != widget; at = at->parentWidget())
        if (!at || at->isWindow() || isControl(*at))
            return std::nullopt;
    return middle;
}

// The elements of the window to double-click: all but those pressed by their nature, and of the rows of a
// list only the first one shown.
QList<harness::AccessibleUser::Element> candidatesIn(const QWidget &window,
                                                     const harness::AccessibleUser &tool) {
    QList<harness::AccessibleUser::Element> candidates;
    QSet<const QObject *> listsTaken;
    for (const harness::AccessibleUser::Element &element : tool.elements()) {
        QAccessibleInterface *found = harness::AccessibleUser::find(element);
        if (!found || pressedByItsNature(*found) || !shownMiddle(*found))
            continue;
        QWidget *widget = harness::widgetOf(*found);
        if (widget->window() != &window)
            continue;
        if (harness::isRow(*found)) {
            const QObject *list = found->parent() ? found->parent()->object() : nullptr;
            if (listsTaken.contains(list))
                continue;
            listsTaken.insert(list);
        }
        candidates << element;
    }
    return candidates;
}

using Element = harness::AccessibleUser::Element;

// The element as the tool names it, with the controls it lies in: the rows of two lists may have parts of the
// same names.
QString whereItIs(const Element &element) {
    QString where = element.name;
    for (const QObject *outer = element.anchor ? element.anchor->parent() : nullptr; outer;
         outer = outer->parent()) {
        if (outer->isWidgetType() && static_cast<const QWidget *>(outer)->isWindow())
            break;
        if (!outer->objectName().isEmpty())
            where += QStringLiteral(" in ") + harness::nameOf(*outer);
    }
    return where;
}

// The element found there among those the tool finds now.
std::optional<Element> elementAt(const harness::AccessibleUser &tool, const QString &where) {
    for (const Element &element : tool.elements())
        if (whereItIs(element) == where)
            return element;
    return std::nullopt;
}

bool chosen(const Element &element) {
    QAccessibleInterface *found = harness::AccessibleUser::find(element);
    return found && (found->state().selected || found->state().focused);
}

void typeKey(QWidget &window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (QWindow *handle = window.windowHandle())
        QTest::keyClick(handle, key, modifiers);
}

// Gives the element's control the focus as Tab gives it and, for a row, moves to the row with the keys; false
// when the keys cannot reach it.
bool chooseByKeys(const Element &element) {
    QAccessibleInterface *found = harness::AccessibleUser::find(element);
    QWidget *control = found ? harness::widgetOf(*found) : nullptr;
    if (!control || !control->isEnabled() || !(control->focusPolicy() & Qt::TabFocus))
        return false;
    QWidget &window = *control->window();
    QApplication::setActiveWindow(&window);
    control->setFocus(Qt::TabFocusReason);
    if (QApplication::focusWidget() != control)
        return false;
    if (!harness::isRow(*found))
        return true;
    typeKey(window, Qt::Key_Home);
    // The rows chosen are the first shown: up from wherever Home left the choice.
    for (int step = 0; step < 300 && !chosen(element); ++step)
        typeKey(window, Qt::Key_Up);
    return chosen(element);
}

// The controls Tab reaches in the window as it stands.
QList<QPointer<QAbstractButton>> tabStopButtons(const QWidget &window) {
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (button->window() == &window && button->isVisible() && button->isEnabled() &&
            (button->focusPolicy() & Qt::TabFocus))
            buttons << button;
    return buttons;
}

// A double-click that acts, and what it does.
struct Found {
    QString element;
    int page = 0;
    Effect effect;
};

struct Case {
    int flow; // a window's flow, or -1 for the main window's pages
};

void PrintTo(const Case &c, std::ostream *out) {
    *out << "flow " << c.flow;
}

std::string caseName(const ::testing::TestParamInfo<Case> &info) {
    return info.param.flow < 0
               ? std::string("MainWindow")
               : std::string(windowflows::everySecondaryWindow()[size_t(info.param.flow)].name);
}

std::vector<Case> everyCase() {
    std::vector<Case> cases{{-1}};
    for (int flow = 0; flow < int(windowflows::everySecondaryWindow().size()); ++flow)
        cases.push_back({flow});
    return cases;
}

} // namespace

// Each case: the main window's pages, or a window the user reaches, its lists holding something.
class DoubleClickKeysTest : public TransferFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        TransferFixture::SetUp();
        startOnConnectionPage(false);
        fillTheLists();
        window().FillTabCtrl();
        window().FillCtrl();
        m_record = project::ProjectData;
    }

    // Changed objects on the bus page, search results found on loopback (a search the test starts pings two
    // addresses there), and an IR code file to import.
    void fillTheLists() {
        auto &changed = project::ProjectData.KnxSettings.ModifiedObject;
        // Not the objects at the top of the object list, whose first row is then still one to add.
        changed[0][0] = 5;
        changed[1][0] = 6;
        SearchResultList[0] = QStringLiteral("IP:192.168.112.185        MAC:02-51-4C-12-34-56");
        SearchResultList[1] = QStringLiteral("192.168.112.20");
        const std::pair<const char *, const char *> range[] = {
            {"Dot1", "127"}, {"Dot2", "0"}, {"Dot3", "0"}, {"Dot4Start", "1"}, {"Dot4End", "2"}};
        for (const auto &[key, value] : range)
            platform::SaveSetting(QStringLiteral("LANSearch"), QLatin1String(key), QLatin1String(value));
        project::ProjectData.IRCode[3].Model = QStringLiteral("Beamer");
        project::ProjectData.IRCode[3].Function = QStringLiteral("Power");
        QByteArray code(12, 'a');
        code[0] = char(code.size()); // an exported code starts with its length
        ASSERT_TRUE(modIRControl::SetSlotCode(3, code));
        m_codeFile = harness::scratchPath(QStringLiteral("codes.irc"));
        ASSERT_TRUE(modIRControl::ExportIRCFile(m_codeFile));
    }

    bool onMainWindow() const { return GetParam().flow < 0; }

    // Works in the window of the case, as the user has it open; false when the flow did not open it. The IR
    // window has the code file imported.
    bool inTheWindow(int page, const std::function<void(QWidget &)> &work) {
        if (onMainWindow()) {
            QApplication::setActiveWindow(&window());
            showOnly(page);
            work(window());
            return true;
        }
        const windowflows::Flow &flow = windowflows::everySecondaryWindow()[size_t(GetParam().flow)];
        startAgain();
        bool worked = false;
        windowflows::openAndClose(flow, window(), harness::boxes(), [&](QWidget &opened) {
            if (opened.objectName() != flow.windows.last() &&
                QLatin1String(opened.metaObject()->className()) != flow.windows.last())
                return;
            if (opened.objectName() == QLatin1String("frmIRControl")) {
                ScriptedFileDialogs dialogs;
                dialogs.answer(m_codeFile);
                if (auto *load = opened.findChild<QAbstractButton *>(QStringLiteral("cmdIRCLoad")))
                    load->click();
            }
            work(opened);
            worked = true;
        });
        return worked;
    }

    void showOnly(int page) {
        while (window().currentPage() > page)
            window().cmdNavi_Click(0);
        showPage(page);
    }

    // What the program holds back to where the case started; the main window shows it again (another window
    // is opened anew for each look).
    void startAgain() {
        if (whatTheProgramHolds() == heldAtTheStart())
            return;
        project::ProjectData = m_record;
        SearchSelectedIP.clear();
        if (onMainWindow()) {
            window().FillTabCtrl();
            window().FillCtrl();
        }
    }

    // What the deed does to the program, as the boxes, the tool that leaves what opens, and the window see
    // it.
    Effect effectOf(QWidget &window, harness::AccessibleUser &tool, const QString &what,
                    const std::function<void()> &deed) {
        const harness::NothingWanted boxes;
        const QPointer<QWidget> own(&window);
        const qsizetype openedBefore = tool.windowsOpened().size();
        tool.actAs(what, deed);
        QApplication::processEvents();
        Effect effect;
        effect.asked = boxes.asked();
        effect.opened = tool.windowsOpened().mid(openedBefore);
        effect.closed = !own || !own->isVisible();
        effect.held = whatTheProgramHolds();
        return effect;
    }

    // Nothing handed over yet.
    [[nodiscard]] QByteArray heldAtTheStart() const { return project::dataBytes(m_record); }

    [[nodiscard]] bool nothingDone(const Effect &effect) const {
        return effect.asked.isEmpty() && effect.opened.isEmpty() && !effect.closed &&
               effect.held == heldAtTheStart();
    }

    // Every element of the window, double-clicked and clicked once, from the start; a look that changed
    // anything ends a secondary window's opening, and the next opening goes on from there.
    std::vector<Found> doubleClicksThatAct() {
        std::vector<Found> found;
        QSet<QString> examined;
        const int pages = onMainWindow() ? frmWizard::PageCount : 1;
        for (int page = 0; page < pages; ++page) {
            for (bool more = true; more;) {
                more = false;
                const bool opened = inTheWindow(page, [&](QWidget &window) {
                    harness::AccessibleUser tool;
                    for (const Element &element : candidatesIn(window, tool)) {
                        if (examined.contains(whereItIs(element)))
                            continue;
                        examined.insert(whereItIs(element));
                        const std::optional<Effect> once = clickedOn(window, tool, element, false);
                        const std::optional<Effect> twice = clickedOn(window, tool, element, true);
                        if (!once || !twice)
                            continue;
                        if (*twice != *once && !nothingDone(*twice))
                            found.push_back({whereItIs(element), page, *twice});
                        if (!nothingDone(*once) || !nothingDone(*twice)) {
                            startAgain();
                            if (!onMainWindow()) {
                                more = true;
                                return;
                            }
                        }
                    }
                });
                EXPECT_TRUE(opened);
            }
        }
        return found;
    }

    std::optional<Effect> clickedOn(QWidget &window, harness::AccessibleUser &tool, const Element &element,
                                    bool twice) {
        QAccessibleInterface *found = harness::AccessibleUser::find(element);
        const std::optional<QPoint> middle = found ? shownMiddle(*found) : std::nullopt;
        if (!middle)
            return std::nullopt;
        const QString what =
            element.name + (twice ? QStringLiteral(": double-click") : QStringLiteral(": click"));
        return effectOf(window, tool, what, [&] { harness::clickOnScreen(window, *middle, twice); });
    }

    // None once keys did what the double-click does; else the ways by keys tried that did anything, and what.
    std::optional<QStringList> keysDoingTheSame(const Found &doubleClick) {
        QStringList tried;
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char *name;
        } ownKeys[] = {{Qt::Key_Return, Qt::NoModifier, "Return"},
                       {Qt::Key_Enter, Qt::KeypadModifier, "Enter"},
                       {Qt::Key_Space, Qt::NoModifier, "Space"}};
        for (const auto &own : ownKeys) {
            std::optional<Effect> effect;
            inTheWindow(doubleClick.page, [&](QWidget &window) {
                harness::AccessibleUser tool;
                const std::optional<Element> element = elementAt(tool, doubleClick.element);
                if (element && chooseByKeys(*element))
                    effect = effectOf(window, tool, QLatin1String(own.name),
                                      [&] { typeKey(window, own.key, own.modifiers); });
            });
            startAgain();
            if (!effect)
                break;
            if (*effect == doubleClick.effect)
                return std::nullopt;
            tried << QStringLiteral("%1: %2").arg(QLatin1String(own.name), describeEffect(*effect));
        }
        const int pages = onMainWindow() ? frmWizard::PageCount : 1;
        for (int offset = 0; offset < pages; ++offset) {
            const int page = (doubleClick.page + offset) % pages;
            for (int next = 0, count = 1; next < count; ++next) {
                std::optional<Effect> effect;
                QString pressed;
                inTheWindow(doubleClick.page, [&](QWidget &window) {
                    harness::AccessibleUser tool;
                    const std::optional<Element> element = elementAt(tool, doubleClick.element);
                    if (element)
                        (void)chooseByKeys(*element);
                    if (onMainWindow())
                        showOnly(page);
                    const QList<QPointer<QAbstractButton>> buttons = tabStopButtons(window);
                    count = int(buttons.size());
                    if (next >= count || !buttons[next])
                        return;
                    QAbstractButton &button = *buttons[next];
                    pressed = harness::nameOf(button);
                    effect = effectOf(window, tool, pressed, [&] {
                        button.setFocus(Qt::TabFocusReason);
                        typeKey(window, Qt::Key_Space);
                    });
                });
                startAgain();
                if (!effect)
                    continue;
                if (*effect == doubleClick.effect)
                    return std::nullopt;
                if (!nothingDone(*effect))
                    tried << QStringLiteral("Space on %1: %2").arg(pressed, describeEffect(*effect));
            }
        }
        return tried;
    }

    static QString describeEffect(const Effect &effect) {
        std::ostringstream out;
        out << effect;
        return QString::fromStdString(out.str());
    }

    platform::RecordedDesktopOpens m_desktop;
    project::ProjectDataRecord m_record;
    QString m_codeFile;
};

TEST_P(DoubleClickKeysTest, everyDoubleClickThatActs_hasKeysThatDoTheSame) {
    QStringList faults;
    const std::vector<Found> doubleClicks = doubleClicksThatAct();
    std::cout << caseName({GetParam(), 0}) << ": double-clicks that act:";
    for (const Found &doubleClick : doubleClicks) {
        std::cout << "\n  " << doubleClick.element.toStdString() << " " << doubleClick.effect;
        if (const std::optional<QStringList> tried = keysDoingTheSame(doubleClick))
            faults << QStringLiteral("%1 (%2) has no keys that do the same; tried:\n  %3")
                          .arg(doubleClick.element, describeEffect(doubleClick.effect),
                               tried->join(QStringLiteral("\n  ")));
    }
    std::cout << std::endl;
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // The finding itself: the bottom bar's "COM" answers a double-click on every page.
    if (onMainWindow()) {
        EXPECT_FALSE(doubleClicks.empty()) << "no double-click found where one is";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, DoubleClickKeysTest, ::testing::ValuesIn(everyCase()), caseName);
