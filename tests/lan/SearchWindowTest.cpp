/*
 * Tests the search window outside a run: first-use defaults; the range check with its message box
 * and resets; the octet boxes and their bars; storing settings on close and restoring them; result
 * lines kept across windows; handing a line's address over; the MAC boxes' hex entry and focus
 * steps. `stored` and `store` read and write the LANSearch section directly, bypassing the window.
 * Most tests open a new window per case so each case starts from a known state.
 */
#include "SearchWindowFixture.h"
#include "controls/EntryBoxMenu.h"
#include "harness/EditingKeys.h"
#include "harness/PrintQt.h"

#include "harness/Harness.h"
#include "lan/OctetBar.h"
#include "platform/Boxes.h"
#include "platform/Settings.h"
#include "text/FormLanguage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

QString stored(const char *key) {
    return platform::GetSetting(QStringLiteral("LANSearch"), QLatin1String(key), QStringLiteral("<none>"));
}

void store(const char *key, const QString &value) {
    platform::SaveSetting(QStringLiteral("LANSearch"), QLatin1String(key), value);
}

} // namespace

TEST_F(SearchWindowTest, firstUse_showsTheFactoryRangeAndTheMakersPrefix) {
    // An empty list means every control named in the form texts exists in the window.
    EXPECT_EQ(modLanguage::FormTextControlsMissing(*window), QStringList());
    EXPECT_EQ(window->windowTitle(), "Search QLV-LAN");
    const struct {
        const char *name;
        const char *text;
    } boxes[] = {{"txtDot01", "192"},
                 {"txtDot02", "168"},
                 {"txtDot03", "112"},
                 {"txtDotStart", "1"},
                 {"txtDotEnd", "254"}};
    for (const auto &b : boxes)
        EXPECT_EQ(box(b.name)->text(), QLatin1String(b.text)) << b.name;
    const char *mac[] = {"02", "51", "4C", "00", "00", "00"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(macBox(i)->text(), QLatin1String(mac[i])) << i;
    EXPECT_FALSE(window->findChild<QCheckBox *>(QStringLiteral("chkFindAllVelk"))->isChecked());
    EXPECT_TRUE(lines("listIPAdr").isEmpty());
    EXPECT_FALSE(button("cmdStop")->isEnabled());
    EXPECT_EQ(button("cmdSearchPing")->text(), "Search");
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("lblInfo"))->text(), "Stand by ...");
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("Label3"))->text(),
              "default  02 - 51 - 4C - ?? - ?? - ?? (value 0x00-0xFF)");
    window->grab().save(QStringLiteral("/tmp/tolvex-lansearch.png"));
}

// The check goes through the boxes in order. Each valid box moves into its bar. The first bad box
// brings a message and is reset to its bar's value, and the boxes after it are left as typed. For
// "third part not a number": 10 and 1 go into the first two bars, "1x" fails and its box shows its
// bar's 112 again, and the last two bars keep 1 and 254. When start is above end, all five values
// are taken, yet the range is refused.
TEST_F(SearchWindowTest, rangeCheck_takesValidBoxesAndResetsTheFirstBadOne) {
    const QString allowed03 = QStringLiteral("Mögliche Werte:0-255");
    const QString allowed14 = QStringLiteral("Mögliche Werte:1-254");
    const struct {
        const char *situation;
        QStringList typed;
        bool accepted;
        QString message; // "" = none
        QStringList boxesAfter;
        QList<int> barsAfter;
    } cases[] = {
        {"every part at its limit",
         {"0", "255", "10", "1", "254"},
         true,
         {},
         {"0", "255", "10", "1", "254"},
         {0, 255, 10, 1, 254}},
        {"blanks around a number",
         {" 10 ", "0", "0", "7", "7"},
         true,
         {},
         {"10", "0", "0", "7", "7"},
         {10, 0, 0, 7, 7}},
        {"first part above 255",
         {"256", "1", "1", "1", "2"},
         false,
         "Der erste Wert in der IP-Adresse ist ungueltig, Wert wird zurückgesetzt !\r\n" + allowed03,
         {"192", "1", "1", "1", "2"},
         {192, 168, 112, 1, 254}},
        {"second part emptied",
         {"10", "", "1", "1", "2"},
         false,
         "Der zweite Wert in der IP-Adresse ist ungueltig, Wert wird zurückgesetzt !\r\n" + allowed03,
         {"10", "168", "1", "1", "2"},
         {10, 168, 112, 1, 254}},
        {"third part not a number",
         {"10", "1", "1x", "1", "2"},
         false,
         "Der dritte Wert in der IP-Adresse ist ungueltig, Wert wird zurückgesetzt !\r\n" + allowed03,
         {"10", "1", "112", "1", "2"},
         {10, 1, 112, 1, 254}},
        {"start 0",
         {"10", "1", "1", "0", "2"},
         false,
         "Der vierte (start) Wert in der IP-Adresse ist ungueltig, Wert wird zurückgesetzt !\r\n" + allowed14,
         {"10", "1", "1", "1", "2"},
         {10, 1, 1, 1, 254}},
        {"end 255",
         {"10", "1", "1", "3", "255"},
         false,
         "Der vierte (end) Wert in der IP-Adresse ist ungueltig, Wert wird zurückgesetzt !\r\n" + allowed14,
         {"10", "1", "1", "3", "254"},
         {10, 1, 1, 3, 254}},
        {"start above end",
         {"10", "1", "1", "100", "20"},
         false,
         "Der IP-Adresse Startwert ist grösser als der Endwert !",
         {"10", "1", "1", "100", "20"},
         {10, 1, 1, 100, 20}},
    };
    const char *boxNames[] = {"txtDot01", "txtDot02", "txtDot03", "txtDotStart", "txtDotEnd"};
    const char *barNames[] = {"VSDot01", "VSDot02", "VSDot03", "VSDotStart", "VSDotEnd"};
    for (const auto &c : cases) {
        freshWindow();
        // The message log is cleared per case, so `shown` holds only this case's box.
        harness::boxes().clear();
        setRange(c.typed);
        EXPECT_EQ(window->CheckIPRange(), c.accepted) << c.situation;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(harness::boxes().shown().isEmpty()) << c.situation;
        } else {
            ASSERT_EQ(harness::boxes().shown().size(), 1) << c.situation;
            const auto &shown = harness::boxes().shown().front();
            EXPECT_EQ(shown.text, c.message) << c.situation;
            // Every message uses the same title, with the critical style brought to the front.
            EXPECT_EQ(shown.title, "Tolvex");
            EXPECT_EQ(shown.style, platform::vbCritical | platform::vbMsgBoxSetForeground);
        }
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(box(boxNames[i])->text(), c.boxesAfter[i]) << c.situation << " box " << i;
            EXPECT_EQ(bar(barNames[i]), c.barsAfter[i]) << c.situation << " bar " << i;
        }
    }
}

TEST_F(SearchWindowTest, rangeBoxesAndBars_acceptDigitsOnlyAndFollowTheBar) {
    EntryBox *first = box("txtDot01");
    first->clear();
    // The filter keeps digits, three at most: "1a2.3-4" becomes "123".
    QTest::keyClicks(first, "1a2.3-4");
    EXPECT_EQ(first->text(), "123") << "digits only, three at most";
    auto *bar = window->findChild<OctetBar *>(QStringLiteral("VSDot01"));
    EXPECT_EQ(bar->octet(), 192) << "typing does not move the bar";
    // The bar runs inverted: a single step down raises the octet, 192 to 193, and the box follows
    // the bar.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(bar->octet(), 193) << "the upper arrow counts up";
    EXPECT_EQ(first->text(), "193");
    bar->setOctet(0);
    EXPECT_EQ(first->text(), "0");
    // 256 is outside 0 to 255, so the bar keeps the 0 it held.
    bar->setOctet(256);
    EXPECT_EQ(bar->octet(), 0) << "out of range: ignored";
    auto *start = window->findChild<OctetBar *>(QStringLiteral("VSDotStart"));
    // The start bar holds 1 to 254, so 0 leaves it at 1.
    start->setOctet(0);
    EXPECT_EQ(start->octet(), 1);
}

// Closing stores the bars' values, not the boxes' text (Dot3 stays 112 although 50 was typed),
// plus the first five MAC boxes and the find-all choice.
TEST_F(SearchWindowTest, closing_storesTheBarsMacBoxesAndCheckBox_andReopeningRestoresThem) {
    window->findChild<OctetBar *>(QStringLiteral("VSDot01"))->setOctet(10);
    window->findChild<OctetBar *>(QStringLiteral("VSDot02"))->setOctet(0);
    window->findChild<OctetBar *>(QStringLiteral("VSDotEnd"))->setOctet(77);
    box("txtDot03")->setText(QStringLiteral("50")); // typed only: the bar's value is what counts
    for (int i = 0; i < 6; ++i)
        macBox(i)->setText(QStringLiteral("A%1").arg(i));
    window->findChild<QCheckBox *>(QStringLiteral("chkFindAllVelk"))->setChecked(true);
    window->close();

    const struct {
        const char *key;
        const char *value;
    } expected[] = {{"Dot1", "10"},    {"Dot2", "0"},  {"Dot3", "112"},    {"Dot4Start", "1"},
                    {"Dot4End", "77"}, {"Mac0", "A0"}, {"Mac1", "A1"},     {"Mac2", "A2"},
                    {"Mac3", "A3"},    {"Mac4", "A4"}, {"Mac5", "<none>"}, {"SearchAll", "1"}};
    for (const auto &e : expected)
        EXPECT_EQ(stored(e.key), QLatin1String(e.value)) << e.key;

    reopen();
    EXPECT_EQ(box("txtDot01")->text(), "10");
    EXPECT_EQ(box("txtDot02")->text(), "0");
    EXPECT_EQ(box("txtDot03")->text(), "112");
    EXPECT_EQ(box("txtDotEnd")->text(), "77");
    EXPECT_EQ(macBox(4)->text(), "A4");
    EXPECT_EQ(macBox(5)->text(), "00") << "the sixth box is never stored";
    EXPECT_TRUE(window->findChild<QCheckBox *>(QStringLiteral("chkFindAllVelk"))->isChecked());
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(macBox(i)->isEnabled()) << "a restored find-all disables the MAC boxes";
}

// Each case stores one value, then opens a new window. "abc" and "256" leave the design values 192
// and 168. 0 is valid for the third part. 0 and 255 are outside the start and end range 1 to 254.
// " 20 " is trimmed to 20.
TEST_F(SearchWindowTest, storedValuesOutsideTheRange_leaveTheDesignValues) {
    const struct {
        const char *key;
        const char *value;
        const char *box;
        const char *shown;
    } cases[] = {
        {"Dot1", "abc", "txtDot01", "192"},     {"Dot2", "256", "txtDot02", "168"},
        {"Dot3", "0", "txtDot03", "0"},         {"Dot4Start", "0", "txtDotStart", "1"},
        {"Dot4End", "255", "txtDotEnd", "254"}, {"Dot4End", " 20 ", "txtDotEnd", "20"},
    };
    for (const auto &c : cases) {
        window->close();
        window.reset();
        store(c.key, QLatin1String(c.value));
        open();
        EXPECT_EQ(box(c.box)->text(), QLatin1String(c.shown)) << c.key << "=" << c.value;
    }
}

TEST_F(SearchWindowTest, resultLines_comeBackInOrderAndOnly256Of_them) {
    QListWidget *results = list("listIPAdr");
    for (int i = 0; i < 300; ++i)
        results->addItem(QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250));
    reopen();
    const QStringList shown = lines("listIPAdr");
    ASSERT_EQ(shown.size(), 256);
    EXPECT_EQ(shown.first(), "10.0.0.0");
    EXPECT_EQ(shown.last(), "10.0.1.5");
    EXPECT_EQ(SearchResultList[255], "10.0.1.5");
}

// A double-click on a line, or Return (or the keypad's Enter) on the line the keys chose, hands its address
// over and closes the window.
TEST_F(SearchWindowTest, doubleClickOrReturn_handsTheLinesAddressOverAndCloses) {
    const struct {
        const char *line;
        const char *address;
    } cases[] = {
        {"IP:10.0.0.7        MAC:00-1A-2B-3C-4D-5E", "10.0.0.7"},
        {"IP:192.168.112.185        MAC:02-51-4C-12-34-56", "192.168.112.185"},
        {"192.168.112.185", "192.168.112.185"},
    };
    enum class Way { DoubleClick, Return, Enter };
    // Three ways times three line forms. A line with an IP part and a MAC part hands over just the
    // address; a bare address line hands over as it is.
    for (const Way way : {Way::DoubleClick, Way::Return, Way::Enter}) {
        for (const auto &c : cases) {
            reopen();
            SearchSelectedIP.clear();
            QListWidget *results = list("listIPAdr");
            results->clear();
            results->addItem(QStringLiteral("192.168.1.1"));
            results->addItem(QLatin1String(c.line));
            if (way == Way::DoubleClick) {
                // A single click first makes the line current, then the double-click lands on it.
                const QPoint at = results->visualItemRect(results->item(1)).center();
                QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, at);
            } else {
                results->setFocus(Qt::TabFocusReason);
                // The first Down puts the keys on the first line, the second on the wanted one;
                // the assertion confirms row 1.
                QTest::keyClick(results, Qt::Key_Down);
                QTest::keyClick(results, Qt::Key_Down);
                ASSERT_EQ(results->currentRow(), 1);
                if (way == Way::Return)
                    QTest::keyClick(results, Qt::Key_Return);
                else
                    QTest::keyClick(results, Qt::Key_Enter, Qt::KeypadModifier);
            }
            EXPECT_EQ(SearchSelectedIP, QLatin1String(c.address)) << c.line << " way " << int(way);
            EXPECT_FALSE(window->isVisible()) << c.line << " way " << int(way);
        }
    }

    reopen();
    list("listIPAdr")->clear();
    list("listIPAdr")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list("listIPAdr"), Qt::Key_Return);
    EXPECT_TRUE(window->isVisible()) << "Return on a list without a line hands nothing over";

    reopen();
    window->close();
    EXPECT_EQ(SearchSelectedIP, "192.168.112.185") << "closing otherwise keeps the earlier choice";

    reopen();
    list("listIPAdr")->clearSelection();
    window->listIPAdr_DblClick();
    EXPECT_EQ(SearchSelectedIP, "") << "no line selected";

    reopen();
    // The window must be active for the focus, and so the key presses, to reach the list.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    list("listIPAdr")->addItems({QStringLiteral("192.168.1.1"), QStringLiteral("192.168.1.2")});
    list("listIPAdr")->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(list("listIPAdr")->currentRow(), 0) << "the keys are on the first line, framed, not selected";
    QTest::keyClick(list("listIPAdr"), Qt::Key_Return);
    EXPECT_EQ(SearchSelectedIP, "192.168.1.1") << "Return takes the line the keys are on";
}

// The box's menu takes the focus for a moment; the paste still lands where the caret was, through the
// box's filter, and the box is neither formed nor selected under it.
TEST_F(SearchWindowTest, macBox_pasteFromItsMenuLandsAtTheCaret) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EntryBox *fourth = macBox(3);
    QTest::mouseClick(fourth, Qt::LeftButton);
    QApplication::processEvents(); // the click's focus selects the whole box
    // The typed "a" replaces the selection the click made.
    QTest::keyClicks(fourth, "a");
    QApplication::clipboard()->setText(QStringLiteral("-f-"));
    // The clipboard's "-f-" passes the hex filter as "f" alone, landing after the "a": "af" with
    // the caret at 2.
    pasteFromBoxMenu(fourth);
    QApplication::processEvents();
    EXPECT_EQ(fourth->text(), "af");
    EXPECT_EQ(fourth->cursorPosition(), 2);
    EXPECT_FALSE(fourth->hasSelectedText());
    EXPECT_EQ(QApplication::focusWidget(), fourth);
}

TEST_F(SearchWindowTest, macBoxes_takeHexStepOnAndAreFormedWhenLeft) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EntryBox *fourth = macBox(3);
    fourth->setFocus();
    fourth->selectAll();
    // "g" and "-" are dropped, so only "a" remains.
    QTest::keyClicks(fourth, "g-a");
    EXPECT_EQ(fourth->text(), "a") << "hex digits only";
    QTest::keyClick(fourth, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), macBox(4)) << "Enter moves on";
    EXPECT_EQ(fourth->text(), "0A") << "formed when it lost the focus";

    // The second digit completes the box and moves the focus to the next box, with that box's text
    // selected.
    QTest::keyClicks(macBox(4), "7f");
    EXPECT_EQ(QApplication::focusWidget(), macBox(5)) << "two digits step to the next box";
    EXPECT_EQ(macBox(4)->text(), "7F");
    EXPECT_EQ(macBox(5)->selectedText(), "00");
    QTest::keyClick(macBox(5), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), macBox(0)) << "from the last box to the first";

    macBox(0)->setText(QStringLiteral("7"));
    macBox(1)->clear();
    // Moving the focus forms the boxes that lost it: "7" becomes "07", and the emptied second box
    // shows 51, the text it held before.
    macBox(2)->setFocus();
    const char *formed[] = {"07", "51", "4C", "0A", "7F", "00"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(macBox(i)->text(), QLatin1String(formed[i])) << i;

    auto *findAll = window->findChild<QCheckBox *>(QStringLiteral("chkFindAllVelk"));
    // The click lands on the check box's indicator, near its left edge; each click toggles whether
    // the MAC boxes are usable.
    QTest::mouseClick(findAll, Qt::LeftButton, {}, QPoint(4, findAll->height() / 2));
    EXPECT_FALSE(macBox(2)->isEnabled());
    QTest::mouseClick(findAll, Qt::LeftButton, {}, QPoint(4, findAll->height() / 2));
    EXPECT_TRUE(macBox(2)->isEnabled());
}

// The key filters judge typed characters only: the editing keys work in the range and MAC boxes, and a
// full range box, once selected, is typed over.
TEST_F(SearchWindowTest, editingKeys_workInTheRangeAndMacBoxes) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const char *name : {"txtDot01", "txtDot02", "txtDot03", "txtDotStart", "txtDotEnd"})
        EXPECT_TRUE(harness::editingKeysWork(*box(name)));
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(harness::editingKeysWork(*macBox(i))) << i;

    EntryBox *first = box("txtDot01");
    first->setFocus();
    // Without the selection, a box already holding "192" would refuse more digits; with it, "127"
    // replaces the text.
    QTest::keySequence(first, QKeySequence::SelectAll);
    QTest::keyClicks(first, "127");
    EXPECT_EQ(first->text(), "127");
}

// Escape belongs to the window, whichever box has the focus: it closes the search window.
TEST_F(SearchWindowTest, escapeInABox_closesTheWindow) {
    // Indexes 0 to 5 are the MAC boxes, 6 the first range box and 7 the end box.
    for (int i = 0; i < 6 + 2; ++i) {
        SCOPED_TRACE(i);
        reopen();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        EntryBox *target = i < 6 ? macBox(i) : box(i == 6 ? "txtDot01" : "txtDotEnd");
        QTest::mouseClick(target, Qt::LeftButton);
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
}
