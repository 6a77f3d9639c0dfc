/*
 * Drives page 3 of the bus settings. The list checks write the group flags one index above their
 * row. The five address bars and their boxes write the group byte as main * 8 + middle and the two
 * physical bytes. The four value boxes write an up/down set for the groups that have one. A
 * transfer sends all of this to a simulated controller, and the fixture reads back the
 * controller's state and requests. Further cases write a small function table beside the program
 * before start, to check how titled, blank and missing groups map list items to flags, value sets
 * and object rows.
 */
#include "BusPagesFixture.h"

#include "harness/Harness.h"
#include "harness/ReadOnlyLook.h"
#include "harness/SimulatedController.h"

#include "controls/ProgressBar.h"
#include "project/FunctionTable.h"
#include "project/ProjectRecord.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

namespace {

using project::FlagFalse;
using project::FlagTrue;

project::KnxSettingsRecord &knx() {
    return project::ProjectData.KnxSettings;
}

// List item 6 is flag 7 and value set 0. Each later item up to BassItem 10, which uses set 4,
// takes the set of its item minus 6.
constexpr int VolumeItem = 6;
constexpr int BassItem = 10;

// The middle of one part of a scroll bar as its style lays it out: an arrow, the track or the knob.
QPoint middleOf(QScrollBar &bar, QStyle::SubControl part) {
    // QScrollBar fills its style option only in a protected method, so the fields the style reads
    // to lay out the arrows, track and knob are copied from the bar one by one.
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    const QRect area = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
    // If the style lays out no such part, the empty rect's centre would send the click elsewhere,
    // so the test fails here instead.
    EXPECT_FALSE(area.isEmpty()) << part;
    return area.center();
}

} // namespace

class BusGroupPageTest : public BusPagesFixture {
protected:
    // Every test in this class starts with the group page shown.
    void SetUp() override {
        ASSERT_TRUE(start());
        showPage(3);
    }

    // Changing the item's check state goes through the same path as a click on its box, so the
    // handler rewrites the flags.
    void setChecked(int item, bool checked) {
        groupList().item(item)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }

    // Slots 0 to 3 are the four values of one up/down set, and combo index equals the value, from
    // 0 to 255.
    QComboBox &valueCombo(int slot) { return *control<QComboBox>(QStringLiteral("cmbNewValue"), slot); }
    QString text(const QString &name, int index = platform::NoIndex) {
        return control<QLabel>(name, index)->text();
    }
};

// At start no item is current, so the four value boxes stay disabled. Objects 67 to 121 start at
// their defaults 1, 0, 9, 8 after the object number.
TEST_F(BusGroupPageTest, startUp_listsTheTwentySixGroupsCheckedAsTheRecordHoldsThem) {
    ASSERT_EQ(groupList().count(), 26);
    EXPECT_EQ(groupList().item(0)->text(), QStringLiteral("Video/Audio direkte Kanalwahl"));
    EXPECT_EQ(groupList().item(VolumeItem)->text(), QStringLiteral("Audio Volume +/-"));
    EXPECT_EQ(groupList().item(25)->text(), QStringLiteral("IR-Steuerung Direkt"));
    for (int item = 0; item < groupList().count(); ++item)
        EXPECT_EQ(groupList().item(item)->checkState(), Qt::Checked) << item;
    EXPECT_EQ(groupList().currentRow(), -1);
    EXPECT_EQ(groupChoice().count(), 26);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(valueCombo(slot).count(), 256);
        EXPECT_EQ(valueCombo(slot).itemText(255), QStringLiteral("255"));
        EXPECT_FALSE(valueCombo(slot).isEnabled());
    }
    for (int id = 67; id <= 121; ++id)
        EXPECT_EQ(project::ObjectValue[id], (std::array<quint8, 5>{quint8(id), 1, 0, 9, 8})) << id;
}

// Flag 30, which the list does not show, must survive the rewrite. The range label reads "frei"
// while the group is unchecked and "besetzt" once it is checked again.
TEST_F(BusGroupPageTest, clickingACheckBoxRewritesEveryFlagAndShowsTheGroupsRange) {
    knx().FuncGroupActive[30] = FlagFalse; // a flag the list does not show
    groupList().setCurrentRow(VolumeItem);

    setChecked(VolumeItem, false);

    EXPECT_EQ(knx().FuncGroupActive[VolumeItem + 1], FlagFalse);
    EXPECT_EQ(text(QStringLiteral("lblAdr1")), QStringLiteral("Untergruppenbereich frei: 067-077"));
    EXPECT_EQ(knx().FuncGroupActive[0], FlagTrue);
    EXPECT_EQ(knx().FuncGroupActive[30], FlagFalse);

    setChecked(VolumeItem, true);

    EXPECT_EQ(knx().FuncGroupActive[VolumeItem + 1], FlagTrue);
    EXPECT_EQ(text(QStringLiteral("lblAdr1")), QStringLiteral("Untergruppenbereich besetzt: 067-077"));
}

// Button 0 sets every listed flag and button 1 clears them, flags 1 to 26. Flag 0 stays set and
// flags 28 and 29 stay as they were. Running None, then All, then None checks both ways and a
// repeat, and after each press the current row moves to item 0.
TEST_F(BusGroupPageTest, allAndNoneSetEveryListedGroupAndLeaveTheOthersAlone) {
    knx().FuncGroupActive[28] = FlagFalse;
    knx().FuncGroupActive[29] = FlagTrue;
    const struct {
        int button;
        project::Flag listed;
    } cases[] = {{1, FlagFalse}, {0, FlagTrue}, {1, FlagFalse}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        click(QStringLiteral("cmdQLVFuncGroupActivSelect"), c.button);

        for (int flag = 1; flag <= 26; ++flag)
            EXPECT_EQ(knx().FuncGroupActive[flag], c.listed) << flag;
        EXPECT_EQ(knx().FuncGroupActive[0], FlagTrue);
        EXPECT_EQ(knx().FuncGroupActive[28], FlagFalse);
        EXPECT_EQ(knx().FuncGroupActive[29], FlagTrue);
        EXPECT_EQ(groupList().currentRow(), 0);
        EXPECT_EQ(groupList().item(13)->checkState(), c.listed ? Qt::Checked : Qt::Unchecked);
    }
}

TEST_F(BusGroupPageTest, movingAnAddressBarStoresTheAddressByteAndShowsThePart) {
    const struct {
        const char *bar;
        int value;
        const char *box;
    } moves[] = {
        {"VSAdrArea", 15, "txtAdrArea"},           {"VSAdrLine", 7, "txtAdrLine"},
        {"VSAdrAreaPhy", 15, "txtAdrAreaPhy"},     {"VSAdrLinePhy", 15, "txtAdrLinePhy"},
        {"VSAdrMemberPhy", 42, "txtAdrMemberPhy"},
    };
    for (const auto &move : moves) {
        control<QScrollBar>(QLatin1String(move.bar))->setValue(move.value);
        EXPECT_EQ(control<QLineEdit>(QLatin1String(move.box))->text(), QString::number(move.value))
            << move.bar;
    }
    EXPECT_EQ(knx().GroupAddrMainMiddle, 127);
    EXPECT_EQ(knx().PhysAddrAreaLine, 255);
    EXPECT_EQ(knx().PhysAddrMember, 42);

    control<QScrollBar>(QStringLiteral("VSAdrArea"))->setValue(1);
    control<QScrollBar>(QStringLiteral("VSAdrLine"))->setValue(0);
    EXPECT_EQ(knx().GroupAddrMainMiddle, 8);
}

// A new project's group byte 80 shows main 10 and middle 0, and both physical parts show 15 from
// 255.
TEST_F(BusGroupPageTest, startUp_barsAndBoxesShowTheRecordsAddressSoAMoveKeepsTheOtherParts) {
    const struct {
        const char *bar, *box;
        int value; // of the new project's address: group byte 80, physical bytes 255 and 255
    } parts[] = {
        {"VSAdrArea", "txtAdrArea", 10},
        {"VSAdrLine", "txtAdrLine", 0},
        {"VSAdrAreaPhy", "txtAdrAreaPhy", 15},
        {"VSAdrLinePhy", "txtAdrLinePhy", 15},
        {"VSAdrMemberPhy", "txtAdrMemberPhy", 255},
    };
    for (const auto &part : parts) {
        EXPECT_EQ(control<QScrollBar>(QLatin1String(part.bar))->value(), part.value) << part.bar;
        EXPECT_EQ(control<QLineEdit>(QLatin1String(part.box))->text(), QString::number(part.value))
            << part.box;
    }

    auto *main = control<QScrollBar>(QStringLiteral("VSAdrArea"));
    // The upper arrow raises the main group from 10 to 11, so the byte becomes 11 * 8 + 0 = 88,
    // with middle kept at 0 and both physical bytes untouched.
    QTest::mouseClick(main, Qt::LeftButton, {}, middleOf(*main, QStyle::SC_ScrollBarSubLine));

    EXPECT_EQ(knx().GroupAddrMainMiddle, 11 * 8 + 0);
    EXPECT_EQ(knx().PhysAddrAreaLine, 255);
    EXPECT_EQ(knx().PhysAddrMember, 255);
}

// The arrows work inverted: the upper arrow and Up raise the value, the lower arrow and Down lower
// it. The value stops at the ends, 1 to 15 for main and 0 to 7 for middle, as the cases 15 up, 1
// down and 0 down show.
TEST_F(BusGroupPageTest, upperArrowAndUpKeyRaiseAGroupAddressPartLowerArrowAndDownKeyLowerIt) {
    enum How { UpperArrow, LowerArrow, UpKey, DownKey };
    const struct {
        const char *bar, *box;
        int from;
        How how;
        int to;
    } cases[] = {
        {"VSAdrArea", "txtAdrArea", 5, UpperArrow, 6},   {"VSAdrArea", "txtAdrArea", 5, LowerArrow, 4},
        {"VSAdrArea", "txtAdrArea", 5, UpKey, 6},        {"VSAdrArea", "txtAdrArea", 5, DownKey, 4},
        {"VSAdrArea", "txtAdrArea", 15, UpperArrow, 15}, {"VSAdrArea", "txtAdrArea", 1, DownKey, 1},
        {"VSAdrLine", "txtAdrLine", 3, UpperArrow, 4},   {"VSAdrLine", "txtAdrLine", 3, LowerArrow, 2},
        {"VSAdrLine", "txtAdrLine", 3, UpKey, 4},        {"VSAdrLine", "txtAdrLine", 0, LowerArrow, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.bar) + " from " + std::to_string(c.from) + " by " + std::to_string(c.how));
        auto *bar = control<QScrollBar>(QLatin1String(c.bar));
        bar->setValue(c.from);
        switch (c.how) {
        case UpperArrow:
            QTest::mouseClick(bar, Qt::LeftButton, {}, middleOf(*bar, QStyle::SC_ScrollBarSubLine));
            break;
        case LowerArrow:
            QTest::mouseClick(bar, Qt::LeftButton, {}, middleOf(*bar, QStyle::SC_ScrollBarAddLine));
            break;
        case UpKey:
            QTest::keyClick(bar, Qt::Key_Up);
            break;
        case DownKey:
            QTest::keyClick(bar, Qt::Key_Down);
            break;
        }
        EXPECT_EQ(bar->value(), c.to);
        EXPECT_EQ(control<QLineEdit>(QLatin1String(c.box))->text(), QString::number(c.to));
        // After every move the stored byte is recomputed from both bars, so a move of one part
        // keeps the other.
        EXPECT_EQ(knx().GroupAddrMainMiddle, control<QScrollBar>(QStringLiteral("VSAdrArea"))->value() * 8 +
                                                 control<QScrollBar>(QStringLiteral("VSAdrLine"))->value());
    }
}

// The group address by keys alone: Tab comes to the main group's box and goes on to the middle group's, in
// reading order; the arrow, page, Home and End keys in a box move its bar as they do on the bar, store the
// address as a click on the bar does, and a screen reader hears each box as a spin box named by its caption,
// with the bar's value and range.
TEST_F(BusGroupPageTest, groupAddressParts_takeTheKeysInReadingOrderAndChangeTheAddressAsTheMouseDoes) {
    QApplication::setActiveWindow(&window());
    auto *mainBox = control<QLineEdit>(QStringLiteral("txtAdrArea"));
    auto *middleBox = control<QLineEdit>(QStringLiteral("txtAdrLine"));
    // Focus starts on the help button, so the two Tabs that follow check the tab order from there
    // into the address boxes.
    control<QWidget>(QStringLiteral("CmdHelp"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), mainBox);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), middleBox);

    const struct {
        const char *box;
        int from;
        Qt::Key key;
        int to;
    } presses[] = {
        {"txtAdrArea", 5, Qt::Key_Up, 6},      {"txtAdrArea", 5, Qt::Key_Down, 4},
        {"txtAdrArea", 2, Qt::Key_PageUp, 12}, {"txtAdrArea", 12, Qt::Key_PageDown, 2},
        {"txtAdrArea", 9, Qt::Key_End, 15},    {"txtAdrArea", 9, Qt::Key_Home, 1},
        {"txtAdrArea", 15, Qt::Key_Up, 15},    {"txtAdrLine", 3, Qt::Key_Up, 4},
        {"txtAdrLine", 3, Qt::Key_PageUp, 7},  {"txtAdrLine", 0, Qt::Key_Down, 0},
    };
    for (const auto &press : presses) {
        SCOPED_TRACE(std::string(press.box) + " from " + std::to_string(press.from));
        auto *box = control<QLineEdit>(QLatin1String(press.box));
        // Each box's bar has the box's name with "txt" replaced by "VS".
        auto *bar = control<QScrollBar>(
            QLatin1String(press.box).toString().replace(QStringLiteral("txt"), QStringLiteral("VS")));
        bar->setValue(press.from);
        box->setFocus(Qt::TabFocusReason);
        // The page step is 10 and the value is clamped at the ends. Example: main from 2 gives 12
        // and back, and middle from 3 on PageUp stops at its maximum 7.
        QTest::keyClick(box, press.key);
        EXPECT_EQ(bar->value(), press.to);
        EXPECT_EQ(box->text(), QString::number(press.to));
        EXPECT_EQ(knx().GroupAddrMainMiddle, control<QScrollBar>(QStringLiteral("VSAdrArea"))->value() * 8 +
                                                 control<QScrollBar>(QStringLiteral("VSAdrLine"))->value());
    }

    // A click on a bar leaves the keys at its box.
    auto *middleBar = control<QScrollBar>(QStringLiteral("VSAdrLine"));
    mainBox->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(middleBar, Qt::LeftButton, {}, middleOf(*middleBar, QStyle::SC_ScrollBarSubLine));
    // Focus given to the bar, as a mouse press would give it, must end up in the middle box.
    middleBar->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), middleBox);

    control<QScrollBar>(QStringLiteral("VSAdrArea"))->setValue(11);
    QAccessibleInterface *main = QAccessible::queryAccessibleInterface(mainBox);
    EXPECT_EQ(main->role(), QAccessible::SpinBox);
    EXPECT_EQ(main->text(QAccessible::Name), QStringLiteral("Hauptgrp."));
    EXPECT_EQ(main->text(QAccessible::Value), QStringLiteral("11"));
    ASSERT_NE(main->valueInterface(), nullptr);
    EXPECT_EQ(main->valueInterface()->minimumValue(), QVariant(1));
    EXPECT_EQ(main->valueInterface()->maximumValue(), QVariant(15));
    // Setting the value through the accessible interface goes through the bar as well: the box
    // shows 3 and the byte becomes 3 * 8 + middle.
    main->valueInterface()->setCurrentValue(3);
    EXPECT_EQ(mainBox->text(), QStringLiteral("3"));
    EXPECT_EQ(knx().GroupAddrMainMiddle, 3 * 8 + middleBar->value());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(middleBox)->text(QAccessible::Name),
              QStringLiteral("Mittelgrp."));
}

TEST_F(BusGroupPageTest, typingIntoAnAddressBoxIsNotTakenAndChangesNothing) {
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    // The page came with the keys at its first box; a click must not be what brings them there.
    groupList().setFocus(Qt::OtherFocusReason);
    for (const char *name :
         {"txtAdrArea", "txtAdrLine", "txtAdrAreaPhy", "txtAdrLinePhy", "txtAdrMemberPhy"}) {
        auto *box = control<QLineEdit>(QLatin1String(name));
        const QString before = box->text();
        EXPECT_TRUE(harness::looksReadOnly(*box)) << "only the arrows change the box";
        box->setFocus();
        // Typed and deleted characters are not taken; the arrows, pages, Home and End move the part's bar.
        QTest::keyClicks(box, QStringLiteral("7"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_EQ(box->text(), before) << name;
    }
    // Nothing typed reached the record: it still holds the new project's 80, 255 and 255.
    EXPECT_EQ(knx().GroupAddrMainMiddle, 80);
    EXPECT_EQ(knx().PhysAddrAreaLine, 255);
    EXPECT_EQ(knx().PhysAddrMember, 255);
}

// Bass uses value set 4, whose values 2 to 5 select combo indices 2 to 5. Item 1 is not an up/down
// group, so its boxes are disabled and show the table's values, 1 to 4. Its caption is painted in
// the disabled text colour, and the arrow picture changes from 0 to 1.
TEST_F(BusGroupPageTest, anUpDownGroupOffersItsValuesAndAnyOtherShowsTheTableValuesGreyed) {
    knx().DUSValue[4] = {2, 3, 4, 5};
    groupList().setCurrentRow(BassItem);

    EXPECT_EQ(text(QStringLiteral("lblNewValueCaption")), QStringLiteral("Werte für Gruppe Audio Bass +/-:"));
    EXPECT_EQ(text(QStringLiteral("lblNewValueStd")),
              QStringLiteral("Standard: 1=Down 0=DownStop 9=Up 8=UpStop"));
    const char *slotTexts[] = {"Ab", "Ab Stopp", "Auf", "Auf Stopp"};
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_TRUE(valueCombo(slot).isEnabled()) << slot;
        EXPECT_EQ(valueCombo(slot).currentIndex(), 2 + slot);
        EXPECT_EQ(text(QStringLiteral("lblNewValue"), slot), QString::fromUtf8(slotTexts[slot]));
    }
    EXPECT_TRUE(shown(QStringLiteral("imgArrow"), 0));
    EXPECT_FALSE(shown(QStringLiteral("imgArrow"), 1));

    groupList().setCurrentRow(1);

    EXPECT_EQ(text(QStringLiteral("lblNewValueCaption")),
              QStringLiteral("Werte für Gruppe Video direkte Kanalwahl:"));
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_FALSE(valueCombo(slot).isEnabled()) << slot;
        EXPECT_EQ(valueCombo(slot).currentIndex(), 1 + slot);
    }
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblNewValueCaption"))->palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    EXPECT_FALSE(shown(QStringLiteral("imgArrow"), 0));
    EXPECT_TRUE(shown(QStringLiteral("imgArrow"), 1));
}

TEST_F(BusGroupPageTest, aGroupWithUnusedSlotsHidesThemAndShowsThemDisabledAtZero) {
    // Slots 2 and 3 have no use here: they are hidden together with their labels and set to index
    // 0.
    groupList().setCurrentRow(12); // video channel up/down: two slots only

    for (int slot : {0, 1})
        EXPECT_TRUE(shown(QStringLiteral("cmbNewValue"), slot)) << slot;
    for (int slot : {2, 3}) {
        EXPECT_FALSE(shown(QStringLiteral("cmbNewValue"), slot)) << slot;
        EXPECT_FALSE(shown(QStringLiteral("lblNewValue"), slot)) << slot;
        EXPECT_EQ(valueCombo(slot).currentIndex(), 0);
    }
}

// Balance uses set 1, whose default is 1, 0, 9, 8. Setting slot 2 to 0 makes slots 1 and 2 equal,
// so both are framed in red. Setting it to 7 removes the frames. A value changed for group item 0
// must reach no set's first slot.
TEST_F(BusGroupPageTest, changingAValueStoresItOnlyForAnUpDownGroupAndFramesEqualValues) {
    groupList().setCurrentRow(VolumeItem + 1); // balance: 1, 0, 9, 8
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_FALSE(shown(QStringLiteral("shpNewValue"), slot)) << slot;

    valueCombo(2).setCurrentIndex(0);

    EXPECT_EQ(knx().DUSValue[1], (std::array<quint8, 4>{1, 0, 0, 8}));
    const bool framed[] = {false, true, true, false};
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(shown(QStringLiteral("shpNewValue"), slot), framed[slot]) << slot;
    EXPECT_EQ(control<QFrame>(QStringLiteral("shpNewValue"), 1)->palette().color(QPalette::WindowText),
              QColor(255, 0, 0));

    valueCombo(2).setCurrentIndex(7);

    for (int slot = 0; slot < 4; ++slot)
        EXPECT_FALSE(shown(QStringLiteral("shpNewValue"), slot)) << slot;

    groupList().setCurrentRow(0);
    valueCombo(0).setCurrentIndex(9);
    for (const auto &values : knx().DUSValue)
        EXPECT_NE(values[0], 9);
}

class BusGroupTransferTest : public BusGroupPageTest {
protected:
    // The transfer button is enabled only when the page is shown with a port open, so the port is
    // opened first and page 3 is shown again after page 4.
    void SetUp() override {
        ASSERT_TRUE(controller.isRunning());
        BusGroupPageTest::SetUp();
        openPortTo(controller.portName());
        showPage(4);
        showPage(3); // the page enables its transfer button when it is shown with an open port
    }

    // The controller's requests start with a command prefix, so filtering by prefix picks out one
    // kind of step.
    QByteArrayList requestsStartingWith(const QByteArray &prefix) {
        QByteArrayList found;
        for (const QByteArray &request : controller.requests())
            if (request.startsWith(prefix))
                found << request;
        return found;
    }

    ProgressBar &progress() { return *control<ProgressBar>(QStringLiteral("PBDUS")); }

    harness::SimulatedController controller;
};

// After None and a check on item 3, the controller must hold flag 4 and flag 0 set. Flags 27 to 31
// keep their record values, with only 30 cleared. Set 2 is sent as one request: set number and the
// four bytes in hex. When the transfer ends, the progress bar is hidden at position 36 and the
// options page is enabled again.
TEST_F(BusGroupTransferTest, transferSendsAddressesGroupFlagsAndUpDownValuesAsTheRecordHoldsThem) {
    knx().GroupAddrMainMiddle = 26;
    knx().PhysAddrAreaLine = 0x12;
    knx().PhysAddrMember = 7;
    click(QStringLiteral("cmdQLVFuncGroupActivSelect"), 1);
    setChecked(3, true);
    knx().FuncGroupActive[30] = FlagFalse;
    knx().DUSValue[2] = {0x0A, 0x0B, 0x0C, 0xFF};

    click(QStringLiteral("cmdQLVRefreshFuncGrp"));

    EXPECT_TRUE(harness::boxes().shown().isEmpty()) << harness::boxes().texts().join(" | ").toStdString();
    const qlvsim::KnxState state = controller.simulator()->state().knx;
    EXPECT_EQ(state.groupMainMiddle, 26);
    EXPECT_EQ(state.physAreaLine, 0x12);
    EXPECT_EQ(state.physMember, 7);
    for (int group = 0; group < 32; ++group) {
        const bool expected = group == 0 || group == 4 || (group > 26 && group != 30);
        EXPECT_EQ(state.functionGroupActive[group], expected) << group;
    }
    EXPECT_EQ(state.upDownValues[2], (std::array<quint8, 4>{0x0A, 0x0B, 0x0C, 0xFF}));
    EXPECT_EQ(requestsStartingWith("PKSP02"), QByteArrayList{"PKSP020A0B0CFF"});
    EXPECT_FALSE(progress().isVisibleTo(&window()));
    EXPECT_EQ(progress().Position(), 36);
    EXPECT_TRUE(control<QWidget>(QStringLiteral("picOptions"))->isEnabled());
    EXPECT_TRUE(control<QWidget>(QStringLiteral("cmdQLVRefreshFuncGrp"))->isEnabled());
}

// The controller refuses the first step, the addresses. The transfer reports it in one critical
// box, sends no group request and unlocks the frame again.
TEST_F(BusGroupTransferTest, refusingController_reportsTheAddressStepAndSendsNothingMore) {
    controller.simulator()->setFault(qlvsim::Fault::Error);

    click(QStringLiteral("cmdQLVRefreshFuncGrp"));

    ASSERT_EQ(harness::boxes().shown().size(), 1);
    const auto &box = harness::boxes().shown().first();
    EXPECT_EQ(box.text, QStringLiteral("Fehler bei der Übertragung !\r\nPhyGrpAdr Error"));
    EXPECT_EQ(platform::iconOf(box.style), platform::vbCritical);
    EXPECT_EQ(box.title, QStringLiteral("Tolvex"));
    EXPECT_TRUE(requestsStartingWith("PKG").isEmpty());
    EXPECT_TRUE(control<QWidget>(QStringLiteral("FrameFuncGrp"))->isEnabled());
    EXPECT_FALSE(progress().isVisibleTo(&window()));
}

TEST_F(BusGroupTransferTest, refusedGroupStopsTheTransferWhileThePageAndTheFileButtonsStayLocked) {
    // The controller refuses only group 5. The check at 400 ms runs inside the loop that the click
    // waits in, which is why it can see the controls locked while the transfer runs.
    controller.simulator()->setScriptedReply("PKGA05", {{0, "ER\r\n"}});
    bool lockedMeanwhile = false;
    QTimer::singleShot(400, &window(), [&] {
        lockedMeanwhile = !control<QWidget>(QStringLiteral("cmdLoadSave"), 0)->isEnabled() &&
                          !control<QWidget>(QStringLiteral("CmdFileInfo"))->isEnabled() &&
                          !control<QWidget>(QStringLiteral("txtAdrArea"))->isEnabled() &&
                          !control<QWidget>(QStringLiteral("VSAdrLine"))->isEnabled() &&
                          !control<QWidget>(QStringLiteral("cmbNewValue"), 0)->isEnabled() &&
                          progress().isVisibleTo(&window());
    });

    click(QStringLiteral("cmdQLVRefreshFuncGrp"));

    EXPECT_TRUE(lockedMeanwhile);
    EXPECT_EQ(harness::boxes().texts(),
              QStringList{QStringLiteral("Fehler bei der Übertragung !\r\nGrpAct Error5")});
    // Groups 0 to 5 are requested, six requests, and the transfer stops before any up/down set.
    // The progress bar is left at 5, and every locked control is enabled again.
    EXPECT_EQ(requestsStartingWith("PKGA").size(), 6);
    EXPECT_TRUE(requestsStartingWith("PKSP").isEmpty());
    EXPECT_EQ(progress().Position(), 5);
    for (const char *name :
         {"picOptions", "cmdQLVRefreshFuncGrp", "FrameGrpAdr", "FrameFuncGrp", "FramePhyAdr"})
        EXPECT_TRUE(control<QWidget>(QLatin1String(name))->isEnabled()) << name;
    EXPECT_TRUE(control<QWidget>(QStringLiteral("picHoldValue2"), 0)->isEnabled());
}

struct SmallTableCase {
    const char *name;
    // A line starting with "G " becomes a group title with no object number. Any other line
    // becomes the next numbered object.
    QStringList groupLines; // "G" lines are group titles, other lines object captions
    QStringList listed;
    int item;
    const char *range;
    QStringList objectsOfItem;
};

namespace {

// A function table beside the program in place of the shipped one; objects are numbered in order.
void writeTable(const QStringList &lines) {
    // The table goes into the program folder under the name the program loads, so start() reads it
    // instead of the shipped one.
    QFile file(QDir(harness::programFolder()).filePath(QStringLiteral("EIBFunc01.qld")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ID;Caption;Std;Type;Switch;1;2;3;4;T1;T2;T3;T4\r\n");
    int object = 0;
    for (const QString &line : lines) {
        // Title rows leave the ID and every value column empty. Object rows get standard S, type
        // 8, switch 1, values 1 to 4 and texts A to D.
        if (line.startsWith(QLatin1String("G ")))
            file.write(";" + line.mid(2).toLatin1() + ";;;;;;;;;;;;\r\n");
        else
            file.write(QByteArray::number(++object) + ";" + line.toLatin1() + ";S;8;1;1;2;3;4;A;B;C;D\r\n");
    }
}

} // namespace

class BusPagesWithSmallTableTest : public BusPagesFixture,
                                   public ::testing::WithParamInterface<SmallTableCase> {};
class BusPagesWithGapTest : public BusPagesFixture {};

TEST_P(BusPagesWithSmallTableTest, listedItemsStandForTheirOwnGroup) {
    const SmallTableCase &c = GetParam();
    // Clearing the loaded table makes start() read the file just written.
    modDatatable::FunctionTable = {};
    writeTable(c.groupLines);
    ASSERT_TRUE(start());

    EXPECT_EQ(textsOf(groupList()), c.listed);
    EXPECT_EQ(groupChoice().count(), c.listed.size());
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
    // A table with no title line has no group: both lists stay empty and the combo has no current
    // index.
    if (c.listed.isEmpty()) {
        EXPECT_EQ(groupChoice().currentIndex(), -1);
        EXPECT_EQ(objectList().count(), 0);
        return;
    }
    groupList().setCurrentRow(c.item);
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblAdr1"))->text(),
              QStringLiteral("Untergruppenbereich besetzt: ") + QLatin1String(c.range));
    groupChoice().setCurrentIndex(c.item);
    EXPECT_EQ(textsOf(objectList()).mid(0, c.objectsOfItem.size()), c.objectsOfItem);
}

// The dashes around "Eins" are dropped from the listed title. The last listed group's range runs
// on to 255, and a title of only blanks and dashes is not listed. Example: "Drei" is then item 1,
// with objects 4 and 5, range 004-255.
INSTANTIATE_TEST_SUITE_P(
    Tables, BusPagesWithSmallTableTest,
    ::testing::Values(SmallTableCase{"fewerGroups_lastRunsToRow255",
                                     {"G --- Eins ---", "a1", "a2", "G --- Zwei ---", "b1", "b2"},
                                     {"Eins", "Zwei"},
                                     1,
                                     "003-255",
                                     {"003 b1", "004 b2"}},
                      SmallTableCase{"blankTitle_laterGroupsMoveUpAndStillWorkOnTheirOwnRows",
                                     {"G Eins", "a1", "a2", "G  --- ", "x1", "G Drei", "c1", "c2"},
                                     {"Eins", "Drei"},
                                     1,
                                     "004-255",
                                     {"004 c1", "005 c2"}},
                      SmallTableCase{"noGroupLine_leavesBothListsEmpty", {"a1", "a2"}, {}, 0, "", {}}),
    [](const auto &info) { return std::string(info.param.name); });

// Group 1 has no title, so every later group stands one item higher in the lists than its number.
TEST_F(BusPagesWithGapTest, afterAnUnlistedGroupEachItemWorksOnItsOwnFlagValuesAndRows) {
    // Group 0 holds object 1 and unlisted group 1 holds object 2. Each group g from 2 to 12 then
    // holds object g + 1, so group 6 owns only object 7.
    modDatatable::FunctionTable = {};
    QStringList lines{"G Null", "n1", "G ---", "x1"};
    for (int g = 2; g <= 12; ++g)
        lines << QStringLiteral("G Gruppe %1").arg(g) << QStringLiteral("o%1").arg(g);
    writeTable(lines);
    ASSERT_TRUE(start());
    const int volumeItem = 5; // group 6, the first up/down group
    ASSERT_EQ(groupList().item(volumeItem)->text(), QStringLiteral("Gruppe 6"));

    // Group 6 reads flag 7 and value set 0, one more and six less than its group number, not its
    // item 5.
    knx().FuncGroupActive[7] = FlagFalse;
    knx().DUSValue[0] = {11, 22, 33, 44};
    window().FillCtrl();
    EXPECT_EQ(groupList().item(volumeItem)->checkState(), Qt::Unchecked) << "the check shows group 6's flag";
    EXPECT_EQ(groupList().item(volumeItem - 1)->checkState(), Qt::Checked);

    groupList().setCurrentRow(volumeItem);
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblAdr1"))->text(),
              QStringLiteral("Untergruppenbereich frei: 007-007"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblNewValueCaption"))->text(),
              QStringLiteral("Werte für Gruppe Gruppe 6:"));
    auto *firstValue = control<QComboBox>(QStringLiteral("cmbNewValue"), 0);
    EXPECT_TRUE(firstValue->isEnabled());
    // Set 0's first value 11 selects combo index 11, and choosing 12 stores 12.
    EXPECT_EQ(firstValue->currentIndex(), 11);
    firstValue->setCurrentIndex(12);
    EXPECT_EQ(knx().DUSValue[0][0], 12);

    groupList().item(volumeItem)->setCheckState(Qt::Checked);
    EXPECT_EQ(knx().FuncGroupActive[7], FlagTrue);
    // Unchecking item 4, which is group 5, clears flag 6. Flag 2 of the unlisted group 1 is never
    // rewritten.
    groupList().item(volumeItem - 1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(knx().FuncGroupActive[6], FlagFalse);
    EXPECT_EQ(knx().FuncGroupActive[2], FlagTrue) << "the unlisted group keeps its flag";
    click(QStringLiteral("cmdQLVFuncGroupActivSelect"), 1);
    // None reaches the last group, 12, through flag 13.
    EXPECT_EQ(knx().FuncGroupActive[13], FlagFalse);
    EXPECT_EQ(knx().FuncGroupActive[2], FlagTrue);

    groupChoice().setCurrentIndex(volumeItem);
    EXPECT_EQ(textsOf(objectList()), QStringList{QStringLiteral("007 o6")});
}

TEST_F(BusGroupPageTest, userCommandButton_opensTheEditorModallyOverTheMainWindow) {
    QString openedName;
    QWidget *openedParent = nullptr;
    bool wasModal = false;
    // The zero-time shot runs inside the dialog's own loop once it is open, reads the dialog and
    // closes it, so the click returns.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        openedName = dialog->objectName();
        openedParent = dialog->parentWidget();
        wasModal = dialog->isModal();
        dialog->close();
    });
    click(QStringLiteral("cmdUserCmdEdit"));
    EXPECT_EQ(openedName, QStringLiteral("frmUserCmd"));
    EXPECT_EQ(openedParent, &window());
    EXPECT_TRUE(wasModal);
}
