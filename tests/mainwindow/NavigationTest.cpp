#include "WizardFixture.h"

#include "controls/RegisterTab.h"
#include "harness/Harness.h"
#include "harness/SimulatedController.h"

#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Settings.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using platform::NoIndex;

struct Step {
    int button; // 0 Back, 1 Next
    int page;
    bool backEnabled;
    const char *nextCaption;
    const char *caption1; // "" when the header line is hidden
    const char *caption2;
    bool loadSide; // lblFileOption, cmdNew, cmdLoadSave(0), cmdRecentFileList
    bool saveSide; // cmdLoadSave(1), CmdFileInfo
    QPoint separator;
};

// One walk through every page and every transition, in the order a user clicks.
const Step walk[] = {
    {1, 1, true, "&Weiter >", "Seite 2", "QLV suchen und verbinden", true, true, {0, 42}},
    {1, 2, true, "&Weiter >", "Seite 3", "QLV Raum/Zone einstellen", false, true, {-6, 42}},
    {1, 3, true, "&Weiter >", "Seite 4", "EIB/KNX Gruppenadresse und Funktionen", false, true, {-6, 42}},
    {1, 4, true, "&Weiter >", "Seite 5", "EIB/KNX Funktionswerte", false, true, {-6, 42}},
    {1, 5, true, "&Anfang >", "Seite 6", "EIB/KNX Gruppenadressen Übersicht QLV", false, true, {-6, 42}},
    {1, 1, true, "&Weiter >", "Seite 2", "QLV suchen und verbinden", true, true, {0, 42}},
    {0, 0, false, "&Weiter >", "", "", false, false, {0, 66}},
    {1, 1, true, "&Weiter >", "Seite 2", "QLV suchen und verbinden", true, true, {0, 42}},
    {1, 2, true, "&Weiter >", "Seite 3", "QLV Raum/Zone einstellen", false, true, {-6, 42}},
    {0, 1, true, "&Weiter >", "Seite 2", "QLV suchen und verbinden", true, true, {0, 42}},
};

QString nameOf(const QWidget &control) {
    const QVariant index = control.property(platform::ControlIndexProperty);
    return index.isValid() ? QStringLiteral("%1(%2)").arg(control.objectName()).arg(index.toInt())
                           : control.objectName();
}

// A part of a control made of others (the edit field of a list, a view's scroll bars), which Tab reaches
// with it.
bool partOfAnotherControl(const QWidget &widget, const QWidget &page) {
    for (const QWidget *outer = widget.parentWidget(); outer && outer != &page; outer = outer->parentWidget())
        if (qobject_cast<const QComboBox *>(outer) || qobject_cast<const QAbstractScrollArea *>(outer))
            return true;
    return false;
}

// The controls of the page that Tab reaches (or would, once enabled), in the order it reaches them.
QList<QWidget *> tabSequenceOn(QWidget &page) {
    QList<QWidget *> sequence;
    QWidget *window = page.window();
    for (QWidget *next = window->nextInFocusChain(); next != window; next = next->nextInFocusChain()) {
        if (page.isAncestorOf(next) && next->isVisible() && (next->focusPolicy() & Qt::TabFocus) &&
            !partOfAnotherControl(*next, page))
            sequence << next;
    }
    return sequence;
}

// The steps of the sequence that go against the reading order: back to the left along a row (the two
// controls share a height), or back up a column (they share a width).
QStringList stepsAgainstTheReadingOrder(QWidget &page) {
    const QList<QWidget *> sequence = tabSequenceOn(page);
    // A tab strip is met at its heads; the controls on its pages have places of their own.
    const auto placeOf = [&page](const QWidget *control) {
        QRect area = control->rect();
        if (const auto *strip = qobject_cast<const RegisterTab *>(control)) {
            area = QRect();
            for (int tab = 1; tab <= strip->TabCount(); ++tab)
                area |= strip->headArea(tab);
        }
        return area.translated(control->mapTo(&page, QPoint(0, 0)));
    };
    QStringList against;
    for (qsizetype step = 1; step < sequence.size(); ++step) {
        const QRect from = placeOf(sequence[step - 1]);
        const QRect to = placeOf(sequence[step]);
        const bool sameRow = from.top() <= to.bottom() && to.top() <= from.bottom();
        const bool sameColumn = from.left() <= to.right() && to.left() <= from.right();
        const bool leftward = sameRow && !sameColumn && to.left() < from.left();
        const bool upward = sameColumn && !sameRow && to.top() < from.top();
        if (leftward || upward)
            against << QStringLiteral("%1 -> %2 (%3)")
                           .arg(nameOf(*sequence[step - 1]), nameOf(*sequence[step]),
                                leftward ? QStringLiteral("leftward") : QStringLiteral("upward"));
    }
    return against;
}

} // namespace

class NavigationTest : public WizardFixture {
protected:
    void click(const QString &name, int index = NoIndex) {
        QTest::mouseClick(control<QPushButton>(name, index), Qt::LeftButton);
    }

    void expectStep(const Step &step, int number) {
        SCOPED_TRACE(::testing::Message() << "step " << number << ", page " << step.page);
        EXPECT_EQ(window().currentPage(), step.page);
        for (int page = 0; page < frmWizard::PageCount; ++page)
            EXPECT_EQ(control<QWidget>(QStringLiteral("MainPic"), page)->isVisible(), page == step.page);
        EXPECT_EQ(control<QWidget>(QStringLiteral("cmdNavi"), 0)->isEnabled(), step.backEnabled);
        EXPECT_TRUE(control<QWidget>(QStringLiteral("cmdNavi"), 1)->isEnabled());
        EXPECT_EQ(control<QPushButton>(QStringLiteral("cmdNavi"), 1)->text(),
                  QString::fromUtf8(step.nextCaption));
        const bool header = step.page != 0;
        EXPECT_EQ(control<QWidget>(QStringLiteral("lblCaption1"))->isVisible(), header);
        EXPECT_EQ(control<QWidget>(QStringLiteral("imgBanner"))->isVisible(), header);
        EXPECT_EQ(control<QWidget>(QStringLiteral("ImgLogo"))->isVisible(), !header);
        if (header) {
            EXPECT_EQ(control<QLabel>(QStringLiteral("lblCaption1"))->text(),
                      QString::fromUtf8(step.caption1));
            EXPECT_EQ(control<QLabel>(QStringLiteral("lblCaption2"))->text(),
                      QString::fromUtf8(step.caption2));
        }
        for (const char *name : {"lblFileOption", "cmdNew", "cmdRecentFileList"})
            EXPECT_EQ(control<QWidget>(QLatin1String(name))->isVisible(), step.loadSide) << name;
        EXPECT_EQ(control<QWidget>(QStringLiteral("cmdLoadSave"), 0)->isVisible(), step.loadSide);
        EXPECT_EQ(control<QWidget>(QStringLiteral("cmdLoadSave"), 1)->isVisible(), step.saveSide);
        EXPECT_EQ(control<QWidget>(QStringLiteral("CmdFileInfo"))->isVisible(), step.saveSide);
        EXPECT_EQ(control<QWidget>(QStringLiteral("FrameTop"))->pos(), step.separator);
    }

    QWidget *focusAfterTab(QWidget *from) {
        QApplication::setActiveWindow(&window());
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(from, Qt::Key_Tab);
        return QApplication::focusWidget();
    }
};

TEST_F(NavigationTest, backAndNextWalkThePagesWithTheirHeaderCaptionAndFileControls) {
    ASSERT_TRUE(start());

    int number = 0;
    for (const Step &step : walk) {
        click(QStringLiteral("cmdNavi"), step.button);
        expectStep(step, ++number);
    }
}

TEST_F(NavigationTest, quitAnsweredNoKeepsThePageAsItWas) {
    ASSERT_TRUE(start());
    for (int page = 1; page <= 5; ++page)
        click(QStringLiteral("cmdNavi"), 1);
    harness::boxes().answer(platform::vbNo);

    click(QStringLiteral("cmdNavi"), 2);

    EXPECT_TRUE(harness::boxes().texts().contains(QStringLiteral("Wollen Sie wirklich beenden ?")));
    EXPECT_TRUE(window().isVisible());
    expectStep(walk[4], 0);
}

TEST_F(NavigationTest, busTransferButtonsFollowThePortStateWhenTheirPageIsShown) {
    for (int port = 2; port <= 8; ++port)
        platform::SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(port),
                              QStringLiteral("/nonexistent"));
    harness::SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    ASSERT_TRUE(start());
    const struct {
        const char *button, *hint, *available, *unavailable;
    } transfers[] = {
        {"cmdQLVRefreshFuncGrp", "lblQLVRefreshFuncGrp", "imgQLVRefreshFuncGrp", "imgQLVRefreshFuncGrp2"},
        {"cmdRefreshFuncValue", "lblQLVRefreshMod", "imgRefreshFuncValue", "imgRefreshFuncValue2"},
    };
    auto expectTransfers = [&](bool open) {
        for (const auto &t : transfers) {
            SCOPED_TRACE(t.button);
            EXPECT_EQ(control<QWidget>(QLatin1String(t.button))->isEnabled(), open);
            EXPECT_EQ(control<QWidget>(QLatin1String(t.hint))->palette().color(QPalette::WindowText),
                      open ? QColor(255, 0, 0)
                           : QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
            EXPECT_EQ(control<QWidget>(QLatin1String(t.available))->isHidden(), !open);
            EXPECT_EQ(control<QWidget>(QLatin1String(t.unavailable))->isHidden(), open);
        }
    };
    for (int page = 1; page <= 3; ++page)
        click(QStringLiteral("cmdNavi"), 1);
    expectTransfers(false);

    QString parity = QStringLiteral("N");
    ASSERT_TRUE(modRS232::OpenPort(controller.portName(), QStringLiteral("9600"), parity));
    expectTransfers(false); // the state changes only when a page is shown

    click(QStringLiteral("cmdNavi"), 1);
    expectTransfers(true);
    modRS232::ClosePort();
}

TEST_F(NavigationTest, onThePageOfTheZonesTabGoesFromTheHelpButtonToTheTabStripAndTheName) {
    ASSERT_TRUE(start());
    click(QStringLiteral("cmdNavi"), 1);
    click(QStringLiteral("cmdNavi"), 1);

    // The name box is in the sequence only while a room tab shows it.
    EXPECT_EQ(focusAfterTab(control<QWidget>(QStringLiteral("CmdHelp"))),
              control<QWidget>(QStringLiteral("TabRoomZone")));
    EXPECT_EQ(focusAfterTab(control<QWidget>(QStringLiteral("TabRoomZone"))),
              control<QWidget>(QStringLiteral("faderInputGain"), 0));

    control<RegisterTab>(QStringLiteral("TabRoomZone"))->setCurrentTabIndex(3);
    EXPECT_EQ(focusAfterTab(control<QWidget>(QStringLiteral("CmdHelp"))),
              control<QWidget>(QStringLiteral("TabRoomZone")));
    EXPECT_EQ(focusAfterTab(control<QWidget>(QStringLiteral("TabRoomZone"))),
              control<QWidget>(QStringLiteral("txtRoomName")));
}

TEST_F(NavigationTest, onTheConnectionPageTabSkipsHiddenAndDisabledControls) {
    ASSERT_TRUE(start());
    click(QStringLiteral("cmdNavi"), 1);

    // After the search button come the close button (disabled), the stop button (hidden), the button for a
    // connection over LAN (never enabled) and the controls that need a connection (disabled).
    EXPECT_EQ(focusAfterTab(control<QWidget>(QStringLiteral("cmdSearchCom"))),
              control<QWidget>(QStringLiteral("listQLVComponents")));
}

TEST_F(NavigationTest, handPointerShowsOverClickableControlsOnly) {
    ASSERT_TRUE(start());

    const struct {
        const char *name;
        int index;
        bool hand;
    } pointers[] = {
        {"cmdNew", NoIndex, true},         {"CmdFileInfo", NoIndex, true},
        {"CmdHelp", NoIndex, true},        {"cmdNavi", 2, true},
        {"lblWeb", NoIndex, true},         {"cmdPortClose", NoIndex, true},
        {"PicGermanyShow", NoIndex, true}, {"listQLVComponents", NoIndex, true},
        {"txtAdrArea", NoIndex, true},     {"VSAdrArea", NoIndex, true},
        {"cmbOptionValue", 3, true},       {"cmdPlayer", 11, true},
        {"cmdExFilter", NoIndex, true},    {"cmdPrintEIBList", NoIndex, true},
        {"cmdReset", NoIndex, false},      {"Combo1", NoIndex, false},
        {"Combo3", NoIndex, false},        {"lblFileOption", NoIndex, false},
        {"imgFlag", NoIndex, false},       {"faderVolume", NoIndex, false},
        {"faderInputGain", 0, false},      {"TabRoomZone", NoIndex, false},
        {"txtEIBList", NoIndex, false},    {"lblRS232Connection", NoIndex, false},
    };
    for (const auto &p : pointers) {
        const QWidget *widget = control<QWidget>(QLatin1String(p.name), p.index);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->cursor().shape() == Qt::PointingHandCursor, p.hand)
            << p.name << "(" << p.index << ")";
    }
}

// Tab walks each page as it reads: along a row from left to right, down a column from top to bottom; the
// room page with its input tab and with a zone's tab.
TEST_F(NavigationTest, everyPagesTabSequence_goesRightAlongARowAndDownAColumn) {
    ASSERT_TRUE(start());
    QStringList against;
    for (int page = 0; page < frmWizard::PageCount; ++page) {
        if (page > 0)
            click(QStringLiteral("cmdNavi"), 1);
        QWidget &shown = *control<QWidget>(QStringLiteral("MainPic"), page);
        EXPECT_FALSE(tabSequenceOn(shown).isEmpty()) << "page " << page + 1;
        for (const QString &step : stepsAgainstTheReadingOrder(shown))
            against << QStringLiteral("page %1: %2").arg(page + 1).arg(step);
        if (page == 2) {
            control<RegisterTab>(QStringLiteral("TabRoomZone"))->setCurrentTabIndex(2);
            for (const QString &step : stepsAgainstTheReadingOrder(shown))
                against << QStringLiteral("page 3, a zone's tab: %1").arg(step);
        }
    }
    EXPECT_TRUE(against.isEmpty()) << against.join(QLatin1Char('\n')).toStdString();
}

namespace {

// Calls back for every control that the focus comes into while it lives.
class FocusWatch final : public QObject {
public:
    explicit FocusWatch(std::function<void(QWidget &)> seen) : m_seen(std::move(seen)) {
        qApp->installEventFilter(this);
    }
    ~FocusWatch() override { qApp->removeEventFilter(this); }
    FocusWatch(const FocusWatch &) = delete;
    FocusWatch &operator=(const FocusWatch &) = delete;

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType())
            m_seen(*static_cast<QWidget *>(watched));
        return false;
    }

private:
    std::function<void(QWidget &)> m_seen;
};

} // namespace

// A page changed by its Alt keys, or by Space on Next, puts the keys on the new page's first control, so that
// the next Tab goes on through the page and not from the bottom bar; Quit answered No leaves them on Quit.
TEST_F(NavigationTest, aPageChangedByKeys_putsTheFocusOnItsFirstControl) {
    const auto focused = [] {
        return QApplication::focusWidget() ? nameOf(*QApplication::focusWidget()) : QStringLiteral("(none)");
    };
    ASSERT_TRUE(start());
    QApplication::setActiveWindow(&window());
    auto *next = control<QPushButton>(QStringLiteral("cmdNavi"), 1);
    next->setFocus(Qt::TabFocusReason);
    QTest::keyClick(next, Qt::Key_Space);
    ASSERT_EQ(window().currentPage(), 1);
    EXPECT_EQ(focused(), QStringLiteral("cmdSearchCom"));

    const struct {
        Qt::Key altKey;
        int page;
        const char *first;
    } steps[] = {
        {Qt::Key_W, 2, "TabRoomZone"}, {Qt::Key_W, 3, "txtAdrArea"},   {Qt::Key_W, 4, "cmbQLVFunc"},
        {Qt::Key_W, 5, "txtEIBList"},  {Qt::Key_A, 1, "cmdSearchCom"}, {Qt::Key_Z, 0, "imgFlag"},
    };
    for (const auto &step : steps) {
        QStringList focusedOnTheWay;
        const FocusWatch watch([&](QWidget &control) { focusedOnTheWay << nameOf(control); });
        QTest::keyClick(QApplication::focusWidget(), step.altKey, Qt::AltModifier);
        // A button pressed by its Alt key clicks a moment later; the limit only tells a click that comes from
        // one that never does.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window().currentPage() == step.page; }, 10000))
            << "page " << step.page + 1;
        EXPECT_EQ(focused(), QString::fromLatin1(step.first)) << "page " << step.page + 1;
        EXPECT_EQ(focusedOnTheWay, QStringList{QString::fromLatin1(step.first)})
            << "a screen reader hears only where the keys land";
    }

    window().cmdNavi_Click(1);
    auto *quit = control<QPushButton>(QStringLiteral("cmdNavi"), 2);
    quit->setFocus(Qt::TabFocusReason);
    harness::boxes().answer(platform::vbNo);
    QTest::keyClick(quit, Qt::Key_Space);
    ASSERT_EQ(harness::boxes().shown().size(), 1);
    EXPECT_EQ(focused(), QStringLiteral("cmdNavi(2)"));
}
