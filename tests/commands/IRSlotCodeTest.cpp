/*
 * Checks how a slot's IR code is kept in ProjectData.IRCode. SetSlotCode takes codes of up to 230
 * bytes for slots 0 to 95 and sets CodeLen. GetSlotCode gives nothing when the slot or the stored
 * length is out of range.
 */
#include "commands/IRSlotCode.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <gtest/gtest.h>

using modIRControl::GetSlotCode;
using modIRControl::SetSlotCode;
using project::ProjectData;

namespace {

class SlotCode : public ::testing::Test {
protected:
    // Each test starts from default project data, so slots set by one test do not reach the next.
    void SetUp() override { project::SetDefaultData(); }
    project::IRRec &slot(int i) { return ProjectData.IRCode[size_t(i)]; }
};

} // namespace

TEST_F(SlotCode, storedCodeComesBackWholeAndAShorterOneClearsTheRest) {
    const QByteArray longer = QByteArray::fromHex("0A3106000000FFFF0D0A");
    const QByteArray shorter = QByteArray::fromHex("06040600FFFF");
    ASSERT_TRUE(SetSlotCode(12, longer));
    EXPECT_EQ(slot(12).CodeLen, 10);
    EXPECT_EQ(GetSlotCode(12), longer);

    ASSERT_TRUE(SetSlotCode(12, shorter));
    EXPECT_EQ(GetSlotCode(12), shorter);
    // The new code is 6 bytes, so Code[6] is the first byte that only the earlier 10-byte code
    // held.
    EXPECT_EQ(slot(12).Code[6], 0) << "bytes of the old code beyond the new one are cleared";

    // 230 bytes, the largest code a slot takes, in the last slot.
    ASSERT_TRUE(SetSlotCode(95, QByteArray(230, '\x7E')));
    EXPECT_EQ(GetSlotCode(95), QByteArray(230, '\x7E'));

    ASSERT_TRUE(SetSlotCode(12, {}));
    EXPECT_EQ(slot(12).CodeLen, 0);
    EXPECT_TRUE(GetSlotCode(12).isEmpty());
    EXPECT_EQ(slot(12).Code, decltype(slot(12).Code){});
}

TEST_F(SlotCode, codeThatDoesNotFitOrSlotOutOfRangeChangesNothing) {
    ASSERT_TRUE(SetSlotCode(3, QByteArray::fromHex("06040600FFFF")));
    const project::ProjectDataRecord before = ProjectData;
    EXPECT_FALSE(SetSlotCode(3, QByteArray(231, '\x01')));
    EXPECT_FALSE(SetSlotCode(96, QByteArray::fromHex("0102")));
    EXPECT_FALSE(SetSlotCode(-1, QByteArray::fromHex("0102")));
    EXPECT_EQ(ProjectData, before);
}

TEST_F(SlotCode, lengthZeroOrAboveTheSlotSizeReadsAsNoCode) {
    // Every code byte is set, so only CodeLen decides whether a code is read back.
    slot(4).Code.fill(0x55);
    const struct {
        int slot;
        quint8 codeLen;
    } cases[] = {
        {4, 0},   // code bytes left over, but no length
        {4, 231}, // a damaged project file
        {4, 255}, {96, 5}, {-1, 5},
    };
    for (const auto &c : cases) {
        // Slots out of range are only read, never written.
        if (c.slot >= 0 && c.slot < 96)
            slot(c.slot).CodeLen = c.codeLen;
        EXPECT_TRUE(GetSlotCode(c.slot).isEmpty()) << c.slot << " " << int(c.codeLen);
    }
}
