/*
 * Checks what FillCtrl puts on the bus pages from the project record: the group and physical
 * address bytes are split into the parts their bars and boxes show, each list item's check follows
 * the group flag one above its row, and the object value rows are rebuilt from the defaults, the
 * up/down values and the changed-object slots. The tests write the record through `knx()`, call
 * FillCtrl once and read both the controls and the record back. Page 4's marks and editor follow
 * the same fill. The tests also check that a fill leaves the address bytes and unlisted flags as
 * they were.
 */
#include "BusPagesFixture.h"

#include "harness/Harness.h"

#include "project/ProjectRecord.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

namespace {

using Row = std::array<quint8, 5>;
using project::FlagFalse;
using project::FlagTrue;

// Every test reaches the record's bus settings through this shortcut, so that a test's writes and
// reads land in the one shared record.
project::KnxSettingsRecord &knx() {
    return project::ProjectData.KnxSettings;
}

// Value 255 marks a slot as free: a test first frees every slot so that only the slots it fills
// count.
void freeAllChangedSlots() {
    for (auto &slot : knx().ModifiedObject)
        slot.fill(255);
}

} // namespace

class BusFillTest : public BusPagesFixture {
protected:
    void SetUp() override { ASSERT_TRUE(start()); }

    struct AddressShown {
        int bar;
        QString box;
    };
    // Reads one address part as it is shown: the bar's value and the text of the box beside it, so
    // a test can check that both agree.
    AddressShown addressPart(const char *bar, const char *box) {
        return {control<QScrollBar>(QLatin1String(bar))->value(),
                control<QLineEdit>(QLatin1String(box))->text()};
    }
};

TEST_F(BusFillTest, addressBytesShowAsTheirPartsOnBarsAndBoxes) {
    const struct {
        quint8 group, areaLine, member;
        int main, middle, area, line;
    } cases[] = {
        {80, 255, 255, 10, 0, 15, 15}, // a new project
        {127, 0x12, 7, 15, 7, 1, 2},
        {8, 0, 0, 1, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.group));
        knx().GroupAddrMainMiddle = c.group;
        knx().PhysAddrAreaLine = c.areaLine;
        knx().PhysAddrMember = c.member;

        window().FillCtrl();

        const AddressShown main = addressPart("VSAdrArea", "txtAdrArea");
        EXPECT_EQ(main.bar, c.main);
        EXPECT_EQ(main.box, QString::number(c.main));
        EXPECT_EQ(addressPart("VSAdrLine", "txtAdrLine").box, QString::number(c.middle));
        EXPECT_EQ(addressPart("VSAdrAreaPhy", "txtAdrAreaPhy").box, QString::number(c.area));
        EXPECT_EQ(addressPart("VSAdrLinePhy", "txtAdrLinePhy").box, QString::number(c.line));
        EXPECT_EQ(addressPart("VSAdrMemberPhy", "txtAdrMemberPhy").bar, c.member);
        EXPECT_EQ(knx().GroupAddrMainMiddle, c.group) << "a fill writes no address back";
    }
}

// The main group bar runs from 1 to 15. Byte 3 gives main 0 and byte 130 gives main 16, so neither
// can be shown: the box keeps the 12 left by byte 96. The middle group still shows the byte's low
// three bits, and the byte stays as it is.
TEST_F(BusFillTest, mainGroupOutsideTheBarsRangeKeepsTheShownMainGroupAndTheRecordsByte) {
    knx().GroupAddrMainMiddle = 96; // main 12
    window().FillCtrl();

    for (const quint8 unshowable : {quint8(3), quint8(130)}) {
        knx().GroupAddrMainMiddle = unshowable;
        window().FillCtrl();

        EXPECT_EQ(addressPart("VSAdrArea", "txtAdrArea").box, QStringLiteral("12")) << int(unshowable);
        EXPECT_EQ(addressPart("VSAdrLine", "txtAdrLine").box, QString::number(unshowable & 7));
        EXPECT_EQ(knx().GroupAddrMainMiddle, unshowable);
    }
}

// Item i shows flag i + 1, so flags 2, 7 and 26 uncheck items 1, 6 and 25, and flag 31 has no
// item. The fill rewrites flag 0 as set and stores 1 back as FlagTrue, but it leaves the unlisted
// flag 31 false.
TEST_F(BusFillTest, groupChecksFollowTheRecordAndTheRecordKeepsItsFlags) {
    knx().FuncGroupActive.fill(FlagTrue);
    for (int flag : {2, 7, 26, 31})
        knx().FuncGroupActive[flag] = FlagFalse;
    knx().FuncGroupActive[0] = FlagFalse;
    knx().FuncGroupActive[5] = 1; // any value but 0 is set

    window().FillCtrl();

    for (int item = 0; item < groupList().count(); ++item) {
        const bool active = item != 1 && item != 6 && item != 25;
        EXPECT_EQ(groupList().item(item)->checkState(), active ? Qt::Checked : Qt::Unchecked) << item;
    }
    EXPECT_EQ(groupList().currentRow(), 0);
    EXPECT_EQ(knx().FuncGroupActive[0], FlagTrue);
    EXPECT_EQ(knx().FuncGroupActive[7], FlagFalse);
    EXPECT_EQ(knx().FuncGroupActive[5], FlagTrue);
    EXPECT_EQ(knx().FuncGroupActive[31], FlagFalse);
}

// Each row is the object number followed by four values. Object 20's row goes back to its default,
// objects 100 and 110 take up/down set 3, and object 111 keeps its own default. A slot that starts
// with 0 names no object. The changed list shows one line for each used slot, so object 152 is
// listed twice, but only slot 12's values reach its row.
TEST_F(BusFillTest, objectValuesComeFromTheDefaultsTheUpDownValuesAndTheChangedObjects) {
    project::ObjectValue[20] = {20, 9, 9, 9, 9}; // an earlier edit
    knx().DUSValue[3] = {5, 6, 7, 8};
    freeAllChangedSlots();
    knx().ModifiedObject[4] = {152, 40, 36, 36, 36};
    knx().ModifiedObject[9] = {3, 4, 3, 2, 1};
    knx().ModifiedObject[12] = {152, 41, 36, 36, 36}; // the later slot wins
    knx().ModifiedObject[13] = {0, 1, 1, 1, 1};       // not an object

    window().FillCtrl();

    EXPECT_EQ(project::ObjectValue[20], (Row{20, 1, 2, 3, 4}));
    EXPECT_EQ(project::ObjectValue[100], (Row{100, 5, 6, 7, 8}));
    EXPECT_EQ(project::ObjectValue[110], (Row{110, 5, 6, 7, 8}));
    EXPECT_EQ(project::ObjectValue[111], (Row{111, 1, 0, 9, 8}));
    EXPECT_EQ(project::ObjectValue[152], (Row{152, 41, 36, 36, 36}));
    EXPECT_EQ(project::ObjectValue[3], (Row{3, 4, 3, 2, 1}));
    EXPECT_EQ(textsOf(changedList()),
              (QStringList{
                  QStringLiteral("003 Video/Audio dir...Ausgang 3 auf Eingang 1,2,3,4"),
                  QStringLiteral("152 Audio Volume 0-...Ausgang 1"),
                  QStringLiteral("152 Audio Volume 0-...Ausgang 1"),
              }));
}

// Only marks 1 and 10 are lit for the changed objects 2, 11 and 12, so the twelfth mark stays
// dark.
TEST_F(BusFillTest, pageFourAfterAFillMarksTheChangedObjectsOfItsGroup) {
    freeAllChangedSlots();
    knx().ModifiedObject[0] = {2, 1, 1, 1, 1};
    knx().ModifiedObject[1] = {11, 4, 4, 4, 4};
    knx().ModifiedObject[2] = {12, 4, 4, 4, 4};

    window().FillCtrl();
    showPage(4);

    for (int mark = 0; mark < 12; ++mark)
        EXPECT_EQ(shown(QStringLiteral("imgQLVFuncEdit"), mark), mark == 1 || mark == 10) << mark;
    EXPECT_EQ(objectList().currentRow(), 0);
    // The first object is not changed: picking it leaves the changed list without a selection.
    EXPECT_EQ(changedList().currentRow(), -1);
    EXPECT_FALSE(shown(QStringLiteral("picHoldValue")));
    EXPECT_FALSE(control<QWidget>(QStringLiteral("cmdRemoveList"))->isEnabled());
}

// Object 1's values 4, 4, 2, 1 make slots 0 and 1 equal, so only those two slots are framed.
TEST_F(BusFillTest, aChangedFirstObjectIsShownInTheEditorAfterTheFill) {
    freeAllChangedSlots();
    knx().ModifiedObject[3] = {1, 4, 4, 2, 1};

    window().FillCtrl();
    showPage(4);

    EXPECT_EQ(changedList().currentRow(), 0);
    EXPECT_TRUE(shown(QStringLiteral("picHoldValue")));
    EXPECT_TRUE(control<QWidget>(QStringLiteral("cmdRemoveList"))->isEnabled());
    EXPECT_FALSE(control<QWidget>(QStringLiteral("cmdAddList"))->isEnabled());
    EXPECT_TRUE(shown(QStringLiteral("shpNewFuncValue"), 0));
    EXPECT_TRUE(shown(QStringLiteral("shpNewFuncValue"), 1));
    EXPECT_FALSE(shown(QStringLiteral("shpNewFuncValue"), 2));
}

// After a second fill with every slot free, the changed list is empty, but object 7's row keeps
// the values the first fill gave it.
TEST_F(BusFillTest, allSlotsFree_leaveAnEmptyListAndNoRemoveButton) {
    knx().ModifiedObject[0] = {7, 1, 2, 3, 4};
    window().FillCtrl();
    freeAllChangedSlots();

    window().FillCtrl();

    EXPECT_EQ(changedList().count(), 0);
    EXPECT_FALSE(control<QWidget>(QStringLiteral("cmdRemoveList"))->isEnabled());
    EXPECT_EQ(project::ObjectValue[7], (Row{7, 1, 2, 3, 4}));
}
