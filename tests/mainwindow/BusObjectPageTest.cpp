/*
 * Tests the bus-object page of the main window: the list of a group's objects, the list of changed
 * objects, the four value combos and the matching rows of the project's modified-object table,
 * plus sending that table to a simulated controller. Each test starts the window through the
 * fixture and shows page 4. It then drives controls by their names and checks both the widgets and
 * the shared project data they write. A table row is five bytes: the object number, then its four
 * values. The transfer tests also open a port to the simulated controller and inspect its recorded
 * state and requests.
 */
#include "BusPagesFixture.h"

#include "harness/Harness.h"
#include "harness/SimulatedController.h"

#include "controls/ProgressBar.h"
#include "mainwindow/BusObjectPage.h"
#include "project/ProjectRecord.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace {

using Row = std::array<quint8, 5>;

constexpr int VolumeGroup = 6;
const Row FreeRow{255, 255, 255, 255, 255};

// Returns a reference to the global table, so tests read exactly what the page wrote rather than a
// copy.
auto &changedTable() {
    return project::ProjectData.KnxSettings.ModifiedObject;
}

} // namespace

class BusObjectPageTest : public BusPagesFixture {
protected:
    // ASSERT inside SetUp stops the test when the window fails to start, before any page is shown.
    void SetUp() override {
        ASSERT_TRUE(start());
        showPage(4);
    }

    // Goes through the add button as a user would, so a refused add still shows its message box.
    void add(int group, int object) {
        pickObject(group, object);
        click(QStringLiteral("cmdAddList"));
    }

    // The slot is the zero-based position of a value combo, 0 to 3, matching the four values after
    // the object number in a row.
    QComboBox &valueCombo(int slot) { return *control<QComboBox>(QStringLiteral("cmbOptionValue"), slot); }
    bool enabled(const QString &name) { return control<QWidget>(name)->isEnabled(); }
};

// The first group holds eleven objects, numbered 001 to 011, and the first one is preselected.
TEST_F(BusObjectPageTest, startUp_showsTheFirstGroupsObjectsWithTheFirstSelectedAndNoEditor) {
    ASSERT_EQ(objectList().count(), 11);
    EXPECT_EQ(objectList().item(0)->text(), QStringLiteral("001 Ausgang 1 auf Eingang 1,2,3,4"));
    EXPECT_EQ(objectList().item(10)->text(), QStringLiteral("011 alle Ausgaenge auf Eingang 1,2,3,4"));
    EXPECT_EQ(objectList().currentRow(), 0);
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblFuncCaption2"))->text(),
              QStringLiteral("Video/Audio direkte Kanalwahl Ausgang 1 auf Eingang 1,2,3,4"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblOptionValueStd2"))->text(),
              QStringLiteral("Standard: Werte= 1, 2, 3, 4"));
    EXPECT_FALSE(shown(QStringLiteral("picHoldValue")));
    EXPECT_FALSE(enabled(QStringLiteral("cmdRemoveList")));
    EXPECT_TRUE(enabled(QStringLiteral("cmdAddList")));
}

TEST_F(BusObjectPageTest, addingAnObjectListsItWritesItsCurrentValuesAndMarksIt) {
    // Object 68 takes its default values 1, 0, 9, 8, the same order as the standard label below;
    // the third combo (slot 2) therefore sits on index 9.
    add(VolumeGroup, 68);

    EXPECT_EQ(textsOf(changedList()),
              QStringList{QStringLiteral("068 Audio Volume +/-   Ausgang 2  auf/ab/stop")});
    EXPECT_EQ(changedTable()[0], (Row{68, 1, 0, 9, 8}));
    EXPECT_EQ(changedTable()[1], FreeRow);
    EXPECT_TRUE(shown(QStringLiteral("picHoldValue")));
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblFuncCaption"))->text(),
              QStringLiteral("Audio Volume +/ Ausgang 2  auf/ab/stop"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblOptionValueStd"))->text(),
              QStringLiteral("Standard: 1=Down 0=DownStop 9=Up 8=UpStop"));
    EXPECT_EQ(valueCombo(2).currentIndex(), 9);
    EXPECT_FALSE(enabled(QStringLiteral("cmdAddList")));
    EXPECT_TRUE(enabled(QStringLiteral("cmdRemoveList")));
    // Of the twelve edit marks, only the one at index 1 is shown after an add.
    for (int mark = 0; mark < 12; ++mark)
        EXPECT_EQ(shown(QStringLiteral("imgQLVFuncEdit"), mark), mark == 1) << mark;
    EXPECT_EQ(control<QLabel>(QStringLiteral("imSwitchShow"))->property("pictureFile").toString(),
              QStringLiteral("switch-double-rocker.svg"));
}

// A screen reader's or voice control's "toggle" on an entry chooses it as a click does: the page shows and
// adds the object it highlights.
TEST_F(BusObjectPageTest, anObjectChosenByAnAccessibilityTool_isTheOneShownAndAdded) {
    // Reaches the entry through Qt's accessibility interface rather than the mouse, as an
    // assistive tool would.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&objectList());
    ASSERT_NE(list, nullptr);
    QAccessibleInterface *third = list->child(2);
    ASSERT_NE(third, nullptr);
    ASSERT_EQ(third->text(QAccessible::Name), QStringLiteral("003 Ausgang 3 auf Eingang 1,2,3,4"));
    ASSERT_NE(third->actionInterface(), nullptr);

    third->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());

    EXPECT_EQ(objectList().currentRow(), 2);
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblFuncCaption2"))->text(),
              QStringLiteral("Video/Audio direkte Kanalwahl Ausgang 3 auf Eingang 1,2,3,4"));
    click(QStringLiteral("cmdAddList"));
    // The first column of the table row holds the object number, here 3.
    EXPECT_EQ(changedTable()[0][0], 3);
}

TEST_F(BusObjectPageTest, objectsAddedInAnyOrderStandInAscendingNumberInListAndTable) {
    add(VolumeGroup, 70);
    add(0, 11);
    add(0, 2);
    add(VolumeGroup, 67);

    EXPECT_EQ(textsOf(changedList()),
              (QStringList{
                  QStringLiteral("002 Video/Audio dir... Ausgang 2 auf Eingang 1,2,3,4"),
                  QStringLiteral("011 Video/Audio dir... alle Ausgaenge auf Eingang 1,2,3,4"),
                  QStringLiteral("067 Audio Volume +/-   Ausgang 1  auf/ab/stop"),
                  QStringLiteral("070 Audio Volume +/-   Ausgang 4  auf/ab/stop"),
              }));
    // Whatever order they were added in, the table rows hold 2, 11, 67 and 70 in ascending order.
    const int order[] = {2, 11, 67, 70};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(changedTable()[row][0], order[row]) << row;
    // The row after the last used one stays free, all 255.
    EXPECT_EQ(changedTable()[4], FreeRow);
}

TEST_F(BusObjectPageTest, editingAValueChangesObjectAndTableAndFramesEqualSlots) {
    add(0, 3);

    // Slot 1 goes from 2 to 4, so the row becomes 3, 1, 4, 3, 4. Slots 1 and 3 now hold the same
    // value, 4, and only those two are framed.
    valueCombo(1).setCurrentIndex(4);

    EXPECT_EQ(project::ObjectValue[3], (Row{3, 1, 4, 3, 4}));
    EXPECT_EQ(changedTable()[0], (Row{3, 1, 4, 3, 4}));
    const bool framed[] = {false, true, false, true};
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(shown(QStringLiteral("shpNewFuncValue"), slot), framed[slot]) << slot;
}

TEST_F(BusObjectPageTest, aSlotEqualToAnUnusedSlotIsFramedButTheUnusedOneIsNot) {
    add(12, 132); // channel up/down: values 1 and 9, slots 2 and 3 unused ("$", 36)

    // Slot 0 now holds 36, the same as the unused slots 2 and 3. Slot 0 is framed, slot 1 (value
    // 9) is not, and the unused slot 2 is neither framed nor shows its combo.
    valueCombo(0).setCurrentIndex(36);

    EXPECT_TRUE(shown(QStringLiteral("shpNewFuncValue"), 0));
    EXPECT_FALSE(shown(QStringLiteral("shpNewFuncValue"), 1));
    EXPECT_FALSE(shown(QStringLiteral("shpNewFuncValue"), 2));
    EXPECT_FALSE(shown(QStringLiteral("cmbOptionValue"), 2));
}

TEST_F(BusObjectPageTest, removingReturnsTheObjectToItsDefaultsAndSelectsTheFirstLeft) {
    add(0, 5);
    add(0, 9);
    add(VolumeGroup, 75);
    // Selects object 9, the second changed entry, and edits it. The removal must still reset it to
    // its defaults 1, 2, 3, 4 rather than keep 200.
    changedList().setCurrentRow(1);
    valueCombo(0).setCurrentIndex(200);

    click(QStringLiteral("cmdRemoveList"));

    EXPECT_EQ(project::ObjectValue[9], (Row{9, 1, 2, 3, 4}));
    // The table closes the gap, object 75 moves up to row 1, and the selection goes to the first
    // entry left.
    EXPECT_EQ(changedList().count(), 2);
    EXPECT_EQ(changedList().currentRow(), 0);
    EXPECT_EQ(changedTable()[0][0], 5);
    EXPECT_EQ(changedTable()[1][0], 75);
    EXPECT_EQ(changedTable()[2], FreeRow);

    // Each of these removals has a selection, so none of them shows a box. That is why the box
    // list is empty at the end.
    click(QStringLiteral("cmdRemoveList"));
    click(QStringLiteral("cmdRemoveList"));

    EXPECT_EQ(changedList().count(), 0);
    EXPECT_FALSE(shown(QStringLiteral("picHoldValue")));
    EXPECT_FALSE(enabled(QStringLiteral("cmdRemoveList")));
    EXPECT_EQ(changedTable()[0], FreeRow);
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
}

TEST_F(BusObjectPageTest, pickingAnObjectShowsItsChangedEntryOrNone) {
    add(0, 4);
    pickObject(0, 6);

    // Object 6 was never added, so no changed entry is selected, the editor is hidden and only
    // adding is possible.
    EXPECT_EQ(changedList().currentRow(), -1);
    EXPECT_FALSE(shown(QStringLiteral("picHoldValue")));
    EXPECT_FALSE(enabled(QStringLiteral("cmdRemoveList")));
    EXPECT_TRUE(enabled(QStringLiteral("cmdAddList")));

    pickObject(0, 4);

    EXPECT_EQ(changedList().currentRow(), 0);
    EXPECT_TRUE(shown(QStringLiteral("picHoldValue")));
    EXPECT_FALSE(enabled(QStringLiteral("cmdAddList")));
}

TEST_F(BusObjectPageTest, doubleClickAddsOnlyWhileTheAddButtonIsEnabled) {
    pickObject(0, 7);
    QListWidget &objects = objectList();
    const QRect place = objects.visualItemRect(objects.currentItem());

    // The first double click adds object 7 and disables the add button, so the second double click
    // adds nothing.
    QTest::mouseDClick(objects.viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(objects.viewport(), Qt::LeftButton, {}, place.center());

    EXPECT_EQ(textsOf(changedList()).size(), 1);
    EXPECT_EQ(changedTable()[0][0], 7);
}

TEST_F(BusObjectPageTest, removeWithoutSelectionAndAddToAFullListAreRefusedWithTheirMessages) {
    // Fills the table's forty rows. With eleven objects per group, object 12 falls in group 1 and
    // object 40 in group 3.
    for (int object = 1; object <= 40; ++object) {
        const int group = (object - 1) / 11; // the first groups hold eleven objects each
        add(group, object);
    }
    ASSERT_EQ(changedList().count(), 40);
    // Clearing the selection makes the remove button refuse with its own message.
    changedList().setCurrentRow(-1);

    click(QStringLiteral("cmdRemoveList"));
    // Object 45 is not yet listed, so its add button is enabled, but the full table refuses it.
    add(4, 45);
    pickObject(3, 40);
    // The add button is disabled for a listed object; the limit comes first.
    window().busObjectPage().AddModifiedObject();

    const QString full = QStringLiteral("Maximale Anzahl der änderbaren Objekte erreicht !");
    // Three boxes in call order: the refused removal, then the two refused adds, each with the
    // exclamation icon.
    EXPECT_EQ(harness::boxes().texts(),
              (QStringList{QStringLiteral("Sie haben kein Eintrag zum löschen ausgewählt !"), full, full}));
    for (const auto &box : harness::boxes().shown())
        EXPECT_EQ(platform::iconOf(box.style), platform::vbExclamation);
    EXPECT_EQ(changedList().count(), 40);
    EXPECT_EQ(changedTable()[39][0], 40);
}

class BusObjectTransferTest : public BusObjectPageTest {
protected:
    // The controller must be running before the port is opened. Page 4 is left for page 3 and
    // shown again after the port is open.
    void SetUp() override {
        ASSERT_TRUE(controller.isRunning());
        BusObjectPageTest::SetUp();
        openPortTo(controller.portName());
        showPage(3);
        showPage(4);
    }

    harness::SimulatedController controller;
};

TEST_F(BusObjectTransferTest, transferSendsAllFortyRowsWithTheFreeOnesAsTwoFiftyFive) {
    add(0, 3);
    // The combo index is the value itself, so slot 3 becomes 0x21 in the sent row.
    valueCombo(3).setCurrentIndex(0x21);
    add(VolumeGroup, 77);
    // Seeds the controller's row 5 with 9s, so the check below proves that free rows are
    // overwritten with 255 rather than left as they were.
    qlvsim::ControllerState before = controller.simulator()->state();
    before.knx.changedObjects[5] = {9, 9, 9, 9, 9};
    controller.simulator()->setState(before);

    click(QStringLiteral("cmdRefreshFuncValue"));

    EXPECT_TRUE(harness::boxes().shown().isEmpty()) << harness::boxes().texts().join(" | ").toStdString();
    const auto &sent = controller.simulator()->state().knx.changedObjects;
    EXPECT_EQ(sent[0], (Row{3, 1, 2, 3, 0x21}));
    EXPECT_EQ(sent[1], (Row{77, 1, 0, 9, 8}));
    for (int slot = 2; slot < 40; ++slot)
        EXPECT_EQ(sent[slot], FreeRow) << slot;
    EXPECT_FALSE(control<ProgressBar>(QStringLiteral("PBarFuv"))->isVisibleTo(&window()));
    EXPECT_TRUE(enabled(QStringLiteral("picOptions")));
    EXPECT_TRUE(enabled(QStringLiteral("cmdRefreshFuncValue")));
}

TEST_F(BusObjectTransferTest, refusedRowStopsTheTransferWithItsNumber) {
    // Refuses the row request shown. The transfer stops there, after four row requests in all, and
    // the error box names row 3.
    controller.simulator()->setScriptedReply("PKVP03FFFFFFFFFF", {{0, "ER\r\n"}});

    click(QStringLiteral("cmdRefreshFuncValue"));

    ASSERT_EQ(harness::boxes().shown().size(), 1);
    EXPECT_EQ(harness::boxes().shown().first().text,
              QStringLiteral("Fehler bei der Übertragung !\r\nFuV Error 3"));
    EXPECT_EQ(platform::iconOf(harness::boxes().shown().first().style), platform::vbCritical);
    int rowsSent = 0;
    for (const QByteArray &request : controller.requests())
        rowsSent += request.startsWith("PKVP") ? 1 : 0;
    EXPECT_EQ(rowsSent, 4);
    EXPECT_TRUE(enabled(QStringLiteral("FrameFuncValue")));
    EXPECT_TRUE(enabled(QStringLiteral("picOptions")));
}
