#include "IRSamples.h"
#include "IRWindowFixture.h"

#include "commands/IRDeviceRecord.h"
#include "commands/IRNamesRead.h"
#include "commands/IRSlotCode.h"
#include "project/ProjectRecord.h"
#include "qlv/IrRecord.h"

#include <QCheckBox>
#include <QTimer>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

// How the IR window's runs over all slots end: a stop at an early, a middle and a late slot, and the fast
// write's count of the slots it took as unchanged by their header.

namespace {

using platform::vbYes;

QByteArray twoDigits(int n) {
    return QByteArray::number(n).rightJustified(2, '0');
}

// The slots that requests beginning with word (followed by the slot's two digits) went out for.
std::set<int> slotsOf(const QByteArrayList &sent, const QByteArray &word) {
    std::set<int> found;
    for (const QByteArray &request : sent)
        if (request.startsWith(word) && !request.startsWith("PIPM"))
            found.insert(request.mid(word.size(), 2).toInt());
    return found;
}

QByteArray heldRecord(int slot, const QByteArray &code, const QString &function, quint8 learnMode) {
    return recordBytes(modIRControl::BuildIRDeviceRecord(code, slot, function, 0, learnMode, 0, 0).value());
}

// The record with one byte changed and, so that its CRC stays as it was, the last byte of its function name
// chosen anew: a slot that an 8-bit checksum cannot tell from the first.
QByteArray collidingWith(QByteArray record, int offset, char value) {
    const char crc = record[modIRControl::IRRecordOffset::Crc];
    record[offset] = value;
    for (int last = 0; last < 256; ++last) {
        record[255] = char(last);
        if (char(qlvsim::irRecordCrc(record)) == crc)
            return record;
    }
    ADD_FAILURE() << "no colliding record";
    return record;
}

// What the slot list shows of every row.
using Rows = std::vector<std::tuple<QString, QString, QString, quint8>>;

Rows rowsOf(TextListbox &list) {
    Rows rows;
    for (int row = 0; row < modIRControl::IRSlotCount; ++row)
        rows.emplace_back(list.Text(row), list.SecondText(row), list.Caption2(row), list.PictureID(row));
    return rows;
}

} // namespace

class IRRunEnd : public IRWindowOnline {
protected:
    // Presses STOP with the mouse, from the timer, once the controller has got a request that begins so
    // (from now on).
    void stopOnceAsked(QTimer &timer, const QByteArray &start) {
        const qsizetype from = requests().size();
        QObject::connect(&timer, &QTimer::timeout, [this, &timer, start, from] {
            const QByteArrayList sent = requests().mid(from);
            if (std::none_of(sent.begin(), sent.end(),
                             [&](const QByteArray &r) { return r.startsWith(start); }))
                return;
            timer.stop();
            click("cmdIRCStop");
        });
        timer.start(10);
    }
};

// The stop comes while the controller reads the slot of the parameter: early, in the middle, at the last.
class IRReadStopped : public IRRunEnd, public ::testing::WithParamInterface<int> {};

// The project holds other codes, names, learn modes and bus IR command entries than the controller in every
// slot. A stop leaves every slot as it was, in the record and in the list, model name included; the message
// says how many slots were read. Then a read that goes to its end takes every slot whole.
TEST_P(IRReadStopped, leavesEverySlotAsItWasAndSaysHowManyWereRead) {
    const int stopAt = GetParam();
    changeState([](qlvsim::ControllerState &s) {
        for (int i = 0; i < modIRControl::IRSlotCount; ++i) {
            s.ir.codes[size_t(i)] = heldRecord(i, learnedSample, QStringLiteral("QLV %1").arg(i), 3);
            s.ir.models[size_t(i)] = QStringLiteral("QLV-Modell %1").arg(i).toLatin1().leftJustified(16);
        }
    });
    for (int i = 0; i < modIRControl::IRSlotCount; ++i) {
        ASSERT_TRUE(modIRControl::SetSlotCode(i, oldCode));
        slot(i).Function = QStringLiteral("Projekt %1").arg(i);
        slot(i).Model = QStringLiteral("Projekt");
        slot(i).LearnMode = 2;
        slot(i).Reserved3 = 1;
        slot(i).KnxCmd = quint8(i % 97);
    }
    open();
    const auto recordBefore = project::ProjectData.IRCode;
    const Rows rowsBefore = rowsOf(slotList());
    QTimer stop;
    stopOnceAsked(stop, "PIGD" + twoDigits(stopAt));
    harness::boxes().answer(vbYes);
    const qsizetype from = requests().size();

    click("cmdIRCLoadQLV");

    const QByteArrayList sent = requests().mid(from);
    const int read = int(slotsOf(sent, "PIGD").size());
    EXPECT_GE(read, stopAt + 1);
    EXPECT_TRUE(slotsOf(sent, "PXA").empty()) << "no model names were read";
    EXPECT_EQ(harness::boxes().texts().last(),
              text(785) + QStringLiteral("\r\n") + text(1247).arg(read).arg(modIRControl::IRSlotCount));
    EXPECT_TRUE(project::ProjectData.IRCode == recordBefore) << "every slot as it was, model name included";
    EXPECT_EQ(rowsOf(slotList()), rowsBefore) << "the list shows every slot as before";
    EXPECT_EQ(status(), QString());

    if (stopAt != 0)
        return;
    harness::boxes().clear();
    harness::boxes().answer(vbYes);
    click("cmdIRCLoadQLV");
    EXPECT_EQ(harness::boxes().texts().last(), text(815));
    for (int i : {0, 47, 95}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(modIRControl::GetSlotCode(i), learnedSample);
        EXPECT_EQ(slot(i).Function.withoutPadding(), QStringLiteral("QLV %1").arg(i));
        EXPECT_EQ(slot(i).Model.withoutPadding(), QStringLiteral("QLV-Modell %1").arg(i));
        EXPECT_EQ(slotList().SecondText(i), QStringLiteral("QLV %1").arg(i));
        EXPECT_EQ(slotList().Text(i), QStringLiteral("QLV-Modell %1").arg(i));
    }
}

INSTANTIATE_TEST_SUITE_P(EarlyMiddleLate, IRReadStopped, ::testing::Values(0, 47, 95));

// The stop comes while the slot of the parameter is written in full; the controller holds the project in
// every slot but 1, 47 and 95.
class IRWriteStopped : public IRRunEnd, public ::testing::WithParamInterface<int> {};

// A fast write stopped early or in the middle says up to which slot it came; one stopped during its last
// slot was complete, and says so. Either way it counts the slots written and those taken as unchanged, and
// the controller holds the project in every slot the write came to.
TEST_P(IRWriteStopped, saysHowFarItCameAndNeverStoppedOverACompleteWrite) {
    const int stopAt = GetParam();
    const std::vector<int> differing = {1, 47, 95};
    changeState([&differing](qlvsim::ControllerState &s) {
        for (int i = 0; i < modIRControl::IRSlotCount; ++i) {
            const bool differs = std::find(differing.begin(), differing.end(), i) != differing.end();
            s.ir.codes[size_t(i)] = differs ? heldRecord(i, oldCode, QStringLiteral("Alt"), 2)
                                            : heldRecord(i, learnedSample, QStringLiteral("F %1").arg(i), 1);
            s.ir.models[size_t(i)] = QStringLiteral("M %1").arg(i).toLatin1().leftJustified(16);
        }
    });
    for (int i = 0; i < modIRControl::IRSlotCount; ++i) {
        ASSERT_TRUE(modIRControl::SetSlotCode(i, learnedSample));
        slot(i).Function = QStringLiteral("F %1").arg(i);
        slot(i).Model = QStringLiteral("M %1").arg(i);
        slot(i).LearnMode = 1;
    }
    const qlvsim::ControllerState before = state();
    open();
    ASSERT_TRUE(control<QCheckBox>("chkFastTransfer")->isChecked());
    QTimer stop;
    stopOnceAsked(stop, "PIP0" + twoDigits(stopAt));

    const QByteArrayList sent = writeAllAnsweringYes();

    const std::set<int> asked = slotsOf(sent, "PIGH");
    ASSERT_FALSE(asked.empty());
    const int done = *asked.rbegin() + 1;
    EXPECT_GE(done, stopAt + 1);
    const int written = int(slotsOf(sent, "PIP0").size());
    const QString counts = fastWriteCounts(written, done - written);
    if (done == modIRControl::IRSlotCount)
        EXPECT_EQ(harness::boxes().texts(),
                  (QStringList{text(819), text(815) + QStringLiteral("\r\n") + counts}));
    else
        EXPECT_EQ(harness::boxes().texts(),
                  (QStringList{text(819), text(785) + QStringLiteral("\r\n") +
                                              text(1248).arg(done).arg(modIRControl::IRSlotCount) +
                                              QStringLiteral("\r\n") + counts}));
    for (int i : differing) {
        SCOPED_TRACE(i);
        if (i < done)
            EXPECT_EQ(state().ir.codes[size_t(i)],
                      heldRecord(i, learnedSample, QStringLiteral("F %1").arg(i), 1));
        else
            EXPECT_EQ(state().ir.codes[size_t(i)], before.ir.codes[size_t(i)]) << "not reached";
    }
}

INSTANTIATE_TEST_SUITE_P(EarlyMiddleLate, IRWriteStopped, ::testing::Values(1, 47, 95));

// The controller's slots 3 to 7 share the project's CRC-8 but not its code length, learn mode, Reserved3
// byte or bus IR command entries; slot 1 differs only in a code byte and its function name, which the header
// shows through the CRC alone. A fast write writes the five in full and takes slot 1 as unchanged, and says
// so: how many it wrote and how many it took as unchanged by their checksum. A write without fast transfer
// is exact.
TEST_F(IRRunEnd,
       fastWriteIntoAControllerWhoseSlotsCollideInCrc8_writesWhatTheHeaderTellsApartAndCountsTheRest) {
    namespace Offset = modIRControl::IRRecordOffset;
    const struct {
        int slot;
        int offset;
        char value;
    } collisions[] = {
        {1, Offset::Code + 5, '\x5A'}, {3, Offset::CodeLength, char(learnedSample.size() - 1)},
        {4, Offset::LearnMode, 3},     {5, Offset::Reserved3, 7},
        {6, Offset::KnxCmd, 40},       {7, Offset::BusCmd, 41},
    };
    const auto projectRecord = [](int i) { return heldRecord(i, learnedSample, QStringLiteral("Taste"), 1); };
    changeState([&](qlvsim::ControllerState &s) {
        for (int i = 0; i < modIRControl::IRSlotCount; ++i)
            s.ir.codes[size_t(i)] = projectRecord(i);
        for (const auto &c : collisions)
            s.ir.codes[size_t(c.slot)] = collidingWith(s.ir.codes[size_t(c.slot)], c.offset, c.value);
    });
    for (int i = 0; i < modIRControl::IRSlotCount; ++i) {
        ASSERT_TRUE(modIRControl::SetSlotCode(i, learnedSample));
        slot(i).Function = QStringLiteral("Taste");
        slot(i).LearnMode = 1;
    }
    ASSERT_NE(state().ir.codes[1], projectRecord(1));
    ASSERT_EQ(state().ir.codes[1][0], projectRecord(1)[0]) << "the same CRC-8";
    open();

    QByteArrayList sent = writeAllAnsweringYes();

    EXPECT_EQ(slotsOf(sent, "PIP0"), (std::set<int>{3, 4, 5, 6, 7}));
    for (int i = 3; i <= 7; ++i)
        EXPECT_EQ(state().ir.codes[size_t(i)], projectRecord(i)) << i;
    EXPECT_NE(state().ir.codes[1], projectRecord(1)) << "what the checksum cannot tell apart";
    EXPECT_EQ(harness::boxes().texts(),
              (QStringList{text(819), text(815) + QStringLiteral("\r\n") + fastWriteCounts(5, 91)}));

    control<QCheckBox>("chkFastTransfer")->setChecked(false);
    QTimer stop;
    stopOnceAsked(stop, "PIPM01");
    sent = writeAllAnsweringYes();
    EXPECT_EQ(state().ir.codes[1], projectRecord(1)) << "a full write is exact";
    EXPECT_TRUE(slotsOf(sent, "PIGH").empty()) << "no header is asked for";
}
