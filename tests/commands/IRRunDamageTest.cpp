// Every run of the IR code manager window against a controller that damages the reply to one step: the
// reply refused, lost, turned into noise, cut in two with a pause, or without one of its lines. One
// request stands for each kind of step (a slot dump, a model-name dump, a slot header, a code block, a
// model name, an erase step, a learn request, the learned code, a test send). The run takes a value whole
// or keeps the old one, goes on or stops as it should, names the step, and never ends on plain success.
#include "IRSamples.h"
#include "IRWindowFixture.h"

#include "commands/IRDeviceCommands.h"
#include "commands/IRDeviceRecord.h"
#include "commands/IRModelNames.h"
#include "commands/IRSlotCode.h"
#include "commands/IRWindowState.h"
#include "commands/NumberRanges.h"
#include "harness/RunDamage.h"
#include "project/ProjectRecord.h"

#include <algorithm>
#include <map>

namespace {

using platform::vbNo;
using platform::vbYes;

QByteArray twoDigits(int n) {
    return QByteArray::number(n).rightJustified(2, '0');
}

QString lineBreak() {
    return QStringLiteral("\r\n");
}

// The slot each damage meets, from `first` on in the order of AllDamages.
int slotOf(int first, Damage damage) {
    return first +
           int(std::find(std::begin(AllDamages), std::end(AllDamages), damage) - std::begin(AllDamages));
}

QByteArray controllerModel(int i) {
    return QStringLiteral("Model %1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().leftJustified(16, ' ');
}

} // namespace

// Slots 10 to 13 and 15 meet the five damages; slot 14, right after the split, is read whole. The line of
// "PXA06" that holds slot 31's name on either page layout is left out.
TEST_F(IRWindowOnline, readAllWithADamagedDumpOrNameLine_keepsWhatItCouldNotReadAndNamesIt) {
    const std::map<Damage, int> damagedSlot{{Damage::Refused, 10},
                                            {Damage::NoReply, 11},
                                            {Damage::Garbage, 12},
                                            {Damage::Split, 13},
                                            {Damage::LineMissing, 15}};
    changeState([](qlvsim::ControllerState &s) {
        for (int i = 10; i <= 15; ++i)
            s.ir.codes[size_t(i)] =
                recordBytes(modIRControl::BuildIRDeviceRecord(learnedSample, i,
                                                              QStringLiteral("Neu %1").arg(i), 0, 1, 0, 0)
                                .value());
        for (int i = 0; i < modIRControl::IRSlotCount; ++i)
            s.ir.models[size_t(i)] = controllerModel(i);
    });
    for (const auto &[damage, i] : damagedSlot)
        sim().setReplyDamage("PIGD" + twoDigits(i), damagesOf(damage, {"05", "08", 10}));
    sim().setReplyDamage("PXA06", {qlvsim::ReplyDamage::dropLine("3F")});
    for (int i = 0; i < modIRControl::IRSlotCount; ++i)
        slot(i).Model = QStringLiteral("Old %1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 10; i <= 15; ++i) {
        ASSERT_TRUE(modIRControl::SetSlotCode(i, oldCode));
        slot(i).Function = QStringLiteral("Alt %1").arg(i);
        slot(i).LearnMode = 2;
    }
    open();
    harness::boxes().answer(vbYes);
    click("cmdIRCLoadQLV");

    for (const auto &[damage, i] : damagedSlot) {
        SCOPED_TRACE(damageName(damage));
        EXPECT_EQ(modIRControl::GetSlotCode(i), oldCode);
        EXPECT_EQ(slotList().SecondText(i), QStringLiteral("Alt %1").arg(i));
        EXPECT_EQ(slot(i).LearnMode, 2);
        EXPECT_EQ(slotList().PictureID(i), frmIRControl::PictureError);
    }
    EXPECT_EQ(modIRControl::GetSlotCode(14), learnedSample) << "the rest of the split reply is not its dump";
    EXPECT_EQ(slotList().PictureID(14), frmIRControl::PictureOk);

    // Each row shows its own controller name or, where that could not be read, its old one; the message
    // names exactly the rows that kept an old one.
    std::vector<int> keptOld;
    for (int i = 0; i < modIRControl::IRSlotCount; ++i) {
        const QString shown = slotList().Text(i);
        if (shown == QString::fromLatin1(controllerModel(i)).trimmed())
            continue;
        EXPECT_EQ(shown, QStringLiteral("Old %1").arg(i, 2, 10, QLatin1Char('0'))) << i;
        keptOld.push_back(i);
    }
    EXPECT_FALSE(keptOld.empty()) << "the line left out cost its name";
    const QStringList texts = harness::boxes().texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts.last(), QStringLiteral("5 von 96 IR-Befehlen konnten nicht aus dem QLV gelesen werden: "
                                           "10-13, 15") +
                                lineBreak() + text(1091) + lineBreak() + text(1092) + lineBreak() +
                                text(1098).arg(modIRControl::numberRanges(keptOld, 2)) + lineBreak() +
                                text(1103));
}

// Slots 20 to 24 meet the damages at their header, whose failure costs only the fast path: each is then
// written in full. Slots 30 to 34 meet them at their fourth code block and 40 to 44 at their model name:
// each of these fails, and nothing of it is sent after the failed step.
TEST_F(IRWindowOnline, writeAllWithADamagedHeaderBlockOrName_writesInFullOrFailsAndNamesTheSlot) {
    const QByteArray oldName("Model           ");
    changeState([&](qlvsim::ControllerState &s) {
        for (int i = 0; i < modIRControl::IRSlotCount; ++i)
            s.ir.models[size_t(i)] = oldName;
        for (int i = 20; i <= 25; ++i)
            s.ir.codes[size_t(i)] = recordBytes(
                modIRControl::BuildIRDeviceRecord(learnedSample, i, QString(), 0, 1, 0, 0).value());
    });
    // Slots 20 to 25 hold on both sides what the controller holds; slot 25's header is not damaged.
    for (int i = 20; i <= 25; ++i) {
        ASSERT_TRUE(modIRControl::SetSlotCode(i, learnedSample));
        slot(i).LearnMode = 1;
    }
    for (int i = 30; i <= 34; ++i)
        ASSERT_TRUE(modIRControl::SetSlotCode(i, learnedSample));
    for (const Damage damage : AllDamages) {
        sim().setReplyDamage("PIGH" + twoDigits(slotOf(20, damage)), damagesOf(damage, {"", "", 5}));
        sim().setReplyDamage("PIP3" + twoDigits(slotOf(30, damage)) + "*",
                             damagesOf(damage, {"OK", "OK", 1}));
        sim().setReplyDamage("PIPM" + twoDigits(slotOf(40, damage)) + "*",
                             damagesOf(damage, {"OK", "OK", 1}));
    }
    open();
    for (int i = 0; i < modIRControl::IRSlotCount; ++i)
        slotList().setText(i, i >= 40 && i <= 44 ? QStringLiteral("New name") : QStringLiteral("Model"));
    harness::boxes().answer(vbYes);
    click("cmdIRCSaveQLV");

    const qlvsim::ControllerState after = state();
    // One copy of the log: begin and end must come from the same list.
    const QByteArrayList sent = requests();
    for (const Damage damage : AllDamages) {
        SCOPED_TRACE(damageName(damage));
        const int header = slotOf(20, damage);
        EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [header](const QByteArray &request) {
            return request.startsWith("PIP0" + twoDigits(header));
        })) << "written in full";
        EXPECT_EQ(slotList().PictureID(header), frmIRControl::PictureOk);

        const int block = slotOf(30, damage);
        EXPECT_EQ(slotList().PictureID(block), frmIRControl::PictureError);
        for (const QByteArray &request : sent)
            EXPECT_FALSE(request.startsWith("PIP4" + twoDigits(block)) ||
                         request.startsWith("PIPM" + twoDigits(block)))
                << request.constData() << ": sent after the failed block";

        const int name = slotOf(40, damage);
        EXPECT_EQ(slotList().PictureID(name), frmIRControl::PictureError);
    }
    EXPECT_EQ(after.ir.models[40], oldName) << "a refused name is not taken";
    for (const QByteArray &request : sent)
        EXPECT_FALSE(request.startsWith("PIP025")) << "an unchanged slot whose header came whole is skipped";
    QStringList blockFailures;
    for (int i = 30; i <= 34; ++i)
        blockFailures << QStringLiteral("Error write IR Data StoreID:%1 Block:3").arg(i);
    const QString failed =
        QStringLiteral("10 von 96 IR-Befehlen konnten nicht in den QLV geschrieben werden !");
    // The five slots with a damaged header went out in full; of the others, all but the ten failed were
    // taken as unchanged by their header.
    EXPECT_EQ(harness::boxes().texts(),
              QStringList{text(819)} + blockFailures +
                  QStringList{failed + lineBreak() + text(1098).arg(QStringLiteral("30-34, 40-44")) +
                              lineBreak() + fastWriteCounts(5, 81)});
    EXPECT_EQ(status(), failed);
}

// Steps 1, 3, 5, 7 and 9 of the erase meet the damages; each step covers four slots.
TEST_F(IRWindowOnline, eraseWithADamagedStep_namesTheSlotsTheControllerMayStillHold) {
    const QByteArray steps[] = {"PXZ11", "PXZ13", "PXZ15", "PXZ17", "PXZ21"};
    for (const Damage damage : AllDamages)
        sim().setReplyDamage(steps[slotOf(0, damage)], damagesOf(damage, {"OK", "OK", 1}));
    open();
    harness::boxes().answer(vbYes);
    harness::boxes().answer(vbYes);
    click("cmdIRCRemoveAll");

    EXPECT_EQ(harness::boxes().texts(),
              (QStringList{text(816), text(817),
                           text(1099).arg(QStringLiteral("04-07, 12-15, 20-23, 28-31, 36-39"))}));
    EXPECT_EQ(requests().size(), 24) << "every step goes out";
}

// The row's test buttons: only a refusal is a failure, and it is said; any other reply passes.
TEST_F(IRWindowOnline, testSendWithADamagedReply_reportsOnlyARefusal) {
    open();
    for (const Damage damage : AllDamages) {
        SCOPED_TRACE(damageName(damage));
        harness::boxes().clear();
        sim().clearReplyDamage();
        sim().setReplyDamage("PIS312", damagesOf(damage, {"OK", "OK", 1}));
        emit slotList().Button3Click(12);
        EXPECT_EQ(harness::boxes().texts(),
                  damage == Damage::Refused ? QStringList{QStringLiteral(
                                                  "Der QLV hat den Sendetest von IR-Befehl 12 auf IR-Ausgang "
                                                  "3 abgelehnt !")}
                                            : QStringList{});
    }
    EXPECT_EQ(requests().count("PIS312"), 5);
}

namespace {

// How a learn with a damaged step ends.
enum class LearnEnd { Learned, Refused, NotLearned };

struct LearnCase {
    std::string name;
    QByteArray request; // empty: the learned code itself is damaged
    Damage damage;
    QByteArray learnedCode; // what the controller sends when the key is pressed
    LearnEnd end;
};

void PrintTo(const LearnCase &c, std::ostream *os) {
    *os << c.name;
}

std::vector<LearnCase> learnCases() {
    std::vector<LearnCase> cases;
    for (const Damage damage : AllDamages) {
        // Cut after its first byte, the learn request's reply runs into the code that follows it.
        const LearnEnd start = damage == Damage::Refused ? LearnEnd::Refused
                               : damage == Damage::Split ? LearnEnd::NotLearned
                                                         : LearnEnd::Learned;
        cases.push_back({"start_" + damageName(damage), "PIL1", damage, qlvsim::sampleLearnedCode, start});
        cases.push_back({"end_" + damageName(damage), "PIL5", damage, qlvsim::sampleLearnedCode,
                         damage == Damage::Refused ? LearnEnd::Refused : LearnEnd::Learned});
    }
    // The learned code as noise (its third byte is no 00), and cut short of the length its first byte says.
    cases.push_back(
        {"code_garbage", {}, Damage::Garbage, QByteArray::fromHex("18A7C4E1F0"), LearnEnd::NotLearned});
    cases.push_back(
        {"code_cutShort", {}, Damage::Split, qlvsim::sampleLearnedCode.left(12), LearnEnd::NotLearned});
    return cases;
}

class IRLearnDamage : public IRWindowOnline, public ::testing::WithParamInterface<LearnCase> {};

INSTANTIATE_TEST_SUITE_P(Steps, IRLearnDamage, ::testing::ValuesIn(learnCases()),
                         [](const auto &info) { return info.param.name; });

} // namespace

TEST_P(IRLearnDamage, learnOne_takesTheWholeCodeOrKeepsTheOldOneAndSaysWhy) {
    const LearnCase &c = GetParam();
    changeState([&](qlvsim::ControllerState &s) { s.ir.learnedCode = c.learnedCode; });
    if (!c.request.isEmpty())
        sim().setReplyDamage(c.request, damagesOf(c.damage, {"OK", "OK", 1}));
    ASSERT_TRUE(modIRControl::SetSlotCode(12, oldCode));
    open();
    slotList().setListIndex(12);
    slotList().setSecondText(12, QStringLiteral("Power"));
    harness::boxes().answer(vbYes);
    click("cmdIRCLearn");

    const QStringList texts = harness::boxes().texts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(requests().endsWith("PIL5")) << "learning always ends";
    switch (c.end) {
    case LearnEnd::Learned:
        EXPECT_EQ(texts.size(), 1) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(modIRControl::GetSlotCode(12), learnedSample);
        EXPECT_EQ(status(), QStringLiteral("OK Power"));
        EXPECT_EQ(slotList().PictureID(12), frmIRControl::PictureOk);
        return;
    case LearnEnd::Refused:
        EXPECT_EQ(texts.last(),
                  QStringLiteral("Der QLV hat „%1“ abgelehnt: Der IR-Befehl 'Power' wurde nicht "
                                 "gelernt und behält seinen bisherigen Code !")
                      .arg(QString::fromLatin1(c.request)));
        break;
    case LearnEnd::NotLearned:
        EXPECT_EQ(texts.last(), text(797) + lineBreak() + text(798));
        break;
    }
    EXPECT_EQ(texts.size(), 2);
    EXPECT_EQ(modIRControl::GetSlotCode(12), oldCode);
    EXPECT_EQ(status(), text(796) + QStringLiteral(" Power"));
    EXPECT_EQ(slotList().PictureID(12), frmIRControl::PictureError);
    EXPECT_EQ(modIRControl::IRSlotState[12], modIRControl::SlotLearnFailed);
}

// A refused learn request fails the slot at once, without a wait for a key: learning it again is offered,
// and the run ends naming every slot it could not learn.
TEST_F(IRWindowOnline, learnAllWithARefusedLearnRequest_offersARepeatAndNamesTheSlotsNotLearned) {
    sim().setReplyDamage("PIL1", {qlvsim::ReplyDamage::refuse()});
    open();
    for (int row : {10, 11})
        slotList().setSecondText(row, QStringLiteral("Key %1").arg(row));
    ASSERT_TRUE(modIRControl::SetSlotCode(10, oldCode));
    slotList().setListIndex(10);
    harness::boxes().answer(vbYes);
    harness::boxes().answer(vbYes); // learn slot 10 again
    harness::boxes().answer(vbNo);
    harness::boxes().answer(vbNo);
    click("cmdIRCLearnAll");

    const auto repeat = [](int row) {
        return QStringLiteral("Der QLV hat „PIL1“ abgelehnt: Der IR-Befehl 'Key %1' wurde nicht gelernt und "
                              "behält seinen bisherigen Code !")
                   .arg(row) +
               lineBreak() + lineBreak() + text(806);
    };
    EXPECT_EQ(
        harness::boxes().texts(),
        (QStringList{text(802), repeat(10), repeat(10), repeat(11),
                     QStringLiteral("2 von 2 IR-Befehlen konnten nicht gelernt werden und behalten ihren "
                                    "bisherigen Code: 10-11")}));
    EXPECT_EQ(requests().count("PIL1"), 3);
    EXPECT_EQ(requests().count("PIL5"), 3) << "learning always ends";
    EXPECT_EQ(modIRControl::GetSlotCode(10), oldCode);
    for (int row : {10, 11})
        EXPECT_EQ(slotList().PictureID(row), frmIRControl::PictureError) << row;
    EXPECT_EQ(slotList().ListIndex(), 0);
}

// The version query after connecting: a damaged reply gives no version, never part of one; the record
// keeps the version it held, and the Info box shows that one, or says it is unknown when there was none.
TEST_F(IRWindowOnline, versionWithADamagedReply_keepsTheVersionHeldAndTheInfoBoxShowsIt) {
    auto &controller = project::ProjectData.ControllerState;
    controller.BoardFound[15] = controller.BoardFound[16] = project::FlagTrue;
    open();
    for (const Damage damage : AllDamages) {
        sim().setReplyDamage("PIL0", damagesOf(damage, {"OK", "", 8}));
        for (const QString &held : {QStringLiteral("previous"), QString()}) {
            SCOPED_TRACE(damageName(damage) + ", held: '" + held.toStdString() + "'");
            controller.IRVersion = held;
            EXPECT_EQ(modIRControl::GetIRVersion(), std::nullopt);
            harness::boxes().clear();
            click("cmdInfo");
            ASSERT_EQ(harness::boxes().texts().size(), 1);
            EXPECT_TRUE(harness::boxes().texts().first().endsWith(
                held.isEmpty() ? QStringLiteral("IRVersion: ???") : QStringLiteral("IRVersion:previous ")));
        }
    }
}

// Each of the model-name dumps meets every damage: every slot keeps its old name or gets its own, and the
// slots that kept an old one are exactly those named.
TEST_F(IRWindowOnline, modelNameDumpDamaged_keepsTheNamesAndNamesTheirSlots) {
    changeState([](qlvsim::ControllerState &s) {
        for (int i = 0; i < modIRControl::IRSlotCount; ++i)
            s.ir.models[size_t(i)] = controllerModel(i);
    });
    // The line that holds slot 5's name in either dump.
    const std::pair<QByteArray, QByteArray> dumps[] = {{"PXA06", "25"}, {"PXA07", "05"}};
    for (const auto &[dump, line] : dumps) {
        for (const Damage damage : AllDamages) {
            SCOPED_TRACE(dump.constData() + (" " + damageName(damage)));
            sim().clearReplyDamage();
            sim().setReplyDamage(dump, damagesOf(damage, {line, line, 10}));
            for (int i = 0; i < modIRControl::IRSlotCount; ++i)
                slot(i).Model = QStringLiteral("Old");
            std::vector<int> keptOld;
            const std::vector<int> unread = modIRControl::ReadIRModelNames().unread;
            for (int i = 0; i < modIRControl::IRSlotCount; ++i) {
                const QString name = slot(i).Model.withoutPadding();
                if (name == QLatin1String("Old"))
                    keptOld.push_back(i);
                else
                    EXPECT_EQ(name, QString::fromLatin1(controllerModel(i)).trimmed()) << i;
            }
            EXPECT_FALSE(keptOld.empty());
            EXPECT_EQ(unread, keptOld);
            // The rest of the second dump cut short arrives late; the next case starts on a quiet line.
            if (dump == "PXA07" && damage == Damage::Split)
                waitForReplyBursts("PXA07", 2);
        }
    }
}
