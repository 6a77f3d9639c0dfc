// The model names of all slots read through the pseudo-terminal from controllers that keep them on pages
// of different sizes and labels, whole and damaged, and which names the program then holds unread.
#include "IRLinkFixture.h"

#include "commands/IRModelNames.h"
#include "commands/IRNamesRead.h"
#include "commands/IRSlotTransfer.h"
#include "platform/Encoding.h"
#include "project/ProjectRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using project::ProjectData;

namespace {

QString modelOf(int slot) {
    return ProjectData.IRCode[size_t(slot)].Model.value();
}

std::vector<int> slotRange(int first, int last) {
    std::vector<int> numbers(size_t(std::max(0, last - first + 1)));
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

std::vector<int> joined(std::vector<int> first, const std::vector<int> &second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

QString distinctModel(int slot) {
    return QStringLiteral("Model %1").arg(slot);
}

void giveEverySlotItsName(qlvsim::ControllerState &s) {
    for (int slot = 0; slot < 96; ++slot)
        s.ir.models[size_t(slot)] = distinctModel(slot).toLatin1().leftJustified(16);
}

void nameEverySlotOld() {
    for (auto &rec : ProjectData.IRCode)
        rec.Model = QStringLiteral("old");
}

// The page forms of the controllers the program meets: "PXA06" with its 32 setting lines and the first
// names, "PXA07" with those that follow; pages larger than the names need, smaller ones, and labels from
// another base than 00.
const qlvsim::NamePages pageForms[] = {{96, 32, 0x00}, {64, 64, 0x00}, {96, 96, 0x00}, {80, 80, 0x00},
                                       {48, 48, 0x00}, {96, 32, 0x20}, {128, 0, 0xFF}, {32, 96, 0xE0}};

// The slots a form's pages hold names for, from slot 0 on.
int namedSlots(qlvsim::NamePages form) {
    return std::min(96, std::max(0, form.firstLines - 32) + form.secondLines);
}

using IRModelNames = IRLinkTest;

} // namespace

TEST_F(IRModelNames, everySlotGetsItsOwnNameOnEveryPageFormAndTheOthersKeepTheirs) {
    changeState([](qlvsim::ControllerState &s) {
        giveEverySlotItsName(s);
        s.ir.models[1].clear(); // never written: erased memory, an empty name
        s.ir.models[30] = QByteArray("Pana\xFF\xFF\0\0 Beamer   ", 16);
        s.ir.models[95] = "Denon AVR-X1600H";
    });
    for (const qlvsim::NamePages form : pageForms) {
        SCOPED_TRACE(qlvsim::namePagesText(form).toStdString());
        nameEverySlotOld();
        sim().setNamePages(form);
        const qsizetype before = requests().size();

        const modIRControl::ModelNamesRead read = modIRControl::ReadIRModelNames();
        const int named = namedSlots(form);
        EXPECT_EQ(read.unread, slotRange(named, 95));
        EXPECT_FALSE(read.splitUnknown);
        EXPECT_EQ(requests().mid(before), (QByteArrayList{"PXA06", "PXA07"}));
        // The record keeps the bytes as read; the slot list shows them without those of unused memory.
        EXPECT_EQ(modelOf(1), platform::fromAnsi(QByteArray(16, '\xFF')));
        EXPECT_EQ(modIRControl::ShownName(ProjectData.IRCode[1].Model), QString());
        EXPECT_EQ(modelOf(30), platform::fromAnsi(QByteArray("Pana\xFF\xFF\0\0 Beamer   ", 16)));
        EXPECT_EQ(modIRControl::ShownName(ProjectData.IRCode[30].Model), QStringLiteral("Pana Beamer"));
        for (int slot : {0, 2, 15, 16, 31, 32, 33, 47, 48, 63, 64, 65, 94})
            EXPECT_EQ(modelOf(slot).trimmed(), slot < named ? distinctModel(slot) : QStringLiteral("old"))
                << "slot " << slot;
        EXPECT_EQ(modelOf(95).trimmed(),
                  named == 96 ? QStringLiteral("Denon AVR-X1600H") : QStringLiteral("old"));
    }
}

// The names go out by slot number; whatever pages the controller keeps them on, they come back to the
// slots they were written to.
TEST_F(IRModelNames, namesWrittenToSlotsComeBackFromThoseSlotsOnEveryPageForm) {
    const std::vector<int> written = {0, 31, 32, 63, 64, 95};
    for (int slot : written) {
        QString model = QStringLiteral("Written %1").arg(slot);
        // An empty slot that the controller holds empty too: only its name goes out.
        ASSERT_NE(modIRControl::WriteIRSlot({}, slot, QString(), 0, 1, 0, 0, model, true),
                  modIRControl::IRSlotWrite::Failed);
    }
    for (const qlvsim::NamePages form : pageForms) {
        SCOPED_TRACE(qlvsim::namePagesText(form).toStdString());
        sim().setNamePages(form);
        nameEverySlotOld();
        EXPECT_EQ(modIRControl::ReadIRModelNames().unread, slotRange(namedSlots(form), 95));
        for (int slot : written)
            EXPECT_EQ(modelOf(slot).trimmed(), slot < namedSlots(form)
                                                   ? QStringLiteral("Written %1").arg(slot)
                                                   : QStringLiteral("old"));
    }
}

// Pages labelled from bases one apart read just like pages labelled from one base whose higher page lost
// its first line, all its names then standing one slot later. Nothing tells the two readings apart: the
// names they put into different slots are not taken, and the read says that where they stand did not show.
TEST_F(IRModelNames, pagesLabelledOneApart_leaveUnreadTheNamesTheReadingsPlaceApart) {
    changeState(giveEverySlotItsName);
    const struct {
        qlvsim::NamePages form;
        std::vector<int> unread;
    } cases[] = {
        {{64, 64, 0x01, 0x00}, slotRange(0, 95)},  // "PXA06" starts higher: all of its lines shift
        {{64, 64, 0x00, 0x01}, slotRange(32, 95)}, // "PXA07" starts higher: only its names shift
        {{96, 32, 0xFF, 0x00}, slotRange(64, 95)}, // 00 follows FF
        {{33, 95, 0x7F, 0x80}, slotRange(1, 95)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qlvsim::namePagesText(c.form).toStdString());
        nameEverySlotOld();
        sim().setNamePages(c.form);

        const modIRControl::ModelNamesRead read = modIRControl::ReadIRModelNames();
        EXPECT_EQ(read.unread, c.unread);
        EXPECT_TRUE(read.splitUnknown);
        for (int slot = 0; slot < 96; ++slot) {
            const bool unread = std::find(c.unread.begin(), c.unread.end(), slot) != c.unread.end();
            EXPECT_EQ(modelOf(slot).trimmed(), unread ? QStringLiteral("old") : distinctModel(slot))
                << "slot " << slot;
        }
    }
}

// The controller answers both dumps; one reply reaches the program damaged. A line's label places it, so a
// missing, damaged or doubled line costs only its own slot; where the damage leaves in doubt how many lines
// "PXA06" holds, or where a dump's lines start, the names whose slot that decides are not taken and the
// replies are said to leave their places open.
TEST_F(IRModelNames, damagedDumpCostsOnlyWhatItsDamageLeavesInDoubt) {
    using qlvsim::ReplyDamage;
    changeState(giveEverySlotItsName);
    for (const qlvsim::NamePages form : {qlvsim::NamePages{96, 32, 0x00}, qlvsim::NamePages{64, 64, 0x20},
                                         qlvsim::NamePages{96, 96, 0xF0}}) {
        const std::string pages = qlvsim::namePagesText(form).toStdString();
        const int k = form.firstLines - 32; // the names on "PXA06"
        const int lastOfSecond = std::min(95, k + form.secondLines - 1);
        const auto label = [&form](int line) {
            return QByteArray::number((form.base + line) % 256, 16).rightJustified(2, '0').toUpper();
        };
        const std::vector<int> secondPage = slotRange(k, 95);
        const struct {
            const char *what;
            QByteArray request;
            std::vector<ReplyDamage> damage;
            std::vector<int> unread;
            bool splitUnknown;
        } cases[] = {
            {"the line of slot 5 missing", "PXA06", {ReplyDamage::dropLine(label(32 + 5))}, {5}, false},
            {"line 05 of the second dump missing",
             "PXA07",
             {ReplyDamage::dropLine(label(5))},
             {k + 5},
             false},
            {"a name byte no hex digit",
             "PXA06",
             {ReplyDamage::changeByte(label(32 + 5), 9, 'G')},
             {5},
             false},
            {"a label changed to the next line's",
             "PXA06",
             {ReplyDamage::changeByte(label(32 + 2), 1, label(32 + 3)[1])},
             {2},
             false},
            // Without its first line a dump reads just like one labelled from the next base, whose names
            // would stand one slot earlier: the names that either reading puts elsewhere are not taken.
            {"the first dump's first line missing",
             "PXA06",
             {ReplyDamage::dropLine(label(0))},
             slotRange(0, 95),
             true},
            {"the second dump's first line missing",
             "PXA07",
             {ReplyDamage::dropLine(label(0))},
             secondPage,
             true},
            {"the second dump's last line missing",
             "PXA07",
             {ReplyDamage::dropLine(label(form.secondLines - 1))},
             form.secondLines - 1 + k <= 95 ? std::vector<int>{lastOfSecond} : std::vector<int>{},
             false},
            // Its ":" gone, the last line is noise: the dump may have held a line more.
            {"the first dump's last line noise",
             "PXA06",
             {ReplyDamage::changeByte(label(form.firstLines - 1), 3, '#')},
             joined({k - 1}, secondPage),
             true},
            // Every line from the first dump's line 30 on ends in CR alone: its lines still tell apart, but
            // its end does not show.
            {"the first dump's lines ending in CR alone",
             "PXA06",
             {ReplyDamage::loneCR(label(30))},
             secondPage,
             true},
            {"the first dump cut inside the line of slot 8, its rest late in front of the second",
             "PXA06",
             {ReplyDamage::splitAt(label(32 + 8), 10, 1500)},
             slotRange(8, 95),
             true},
            {"the second dump cut inside its line 08, its rest late",
             "PXA07",
             {ReplyDamage::splitAt(label(8), 10, 1500)},
             slotRange(k + 8, 95),
             false},
            {"the first dump refused", "PXA06", {ReplyDamage::refuse()}, slotRange(0, 95), true},
            {"the second dump refused", "PXA07", {ReplyDamage::refuse()}, secondPage, false},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(pages + ": " + c.what);
            nameEverySlotOld();
            sim().clearReplyDamage();
            sim().setNamePages(form);
            sim().setReplyDamage(c.request, c.damage);
            const qsizetype before = requests().size();

            const modIRControl::ModelNamesRead read = modIRControl::ReadIRModelNames();
            EXPECT_EQ(read.unread, c.unread);
            EXPECT_EQ(read.splitUnknown, c.splitUnknown);
            EXPECT_EQ(requests().mid(before).size(), 2);
            for (int slot = 0; slot < 96; ++slot) {
                const bool unread = std::find(c.unread.begin(), c.unread.end(), slot) != c.unread.end();
                EXPECT_EQ(modelOf(slot).trimmed(), unread ? QStringLiteral("old") : distinctModel(slot))
                    << "slot " << slot;
            }
            // The rest of the second dump cut short arrives late; the next case starts on a quiet line.
            if (c.request == "PXA07" && c.damage.front().kind == ReplyDamage::Kind::SplitAt)
                waitForReplyBursts("PXA07", 2);
        }
    }
}

TEST_F(IRModelNames, withoutAnyReplyNoNameChangesAndTheSecondDumpIsNotAsked) {
    nameEverySlotOld();
    scriptSilence("PXA06");
    const modIRControl::ModelNamesRead read = modIRControl::ReadIRModelNames();
    EXPECT_EQ(read.unread, slotRange(0, 95));
    EXPECT_FALSE(read.splitUnknown);
    EXPECT_EQ(requests(), QByteArrayList{"PXA06"});
    EXPECT_EQ(modelOf(5).trimmed(), QStringLiteral("old"));
}

// A name the last read could not take stays unread while it is the name that read kept; an edit, a
// project loaded or a later read that takes it ends that, and a later read that cannot take it again
// keeps it unread with the name it holds then.
TEST_F(IRModelNames, unreadNameStaysUnreadUntilEditedForgottenOrReadAgain) {
    using modIRControl::ModelNameUnread;
    changeState(giveEverySlotItsName);
    sim().setNamePages({64, 64});
    sim().setReplyDamage("PXA07", {qlvsim::ReplyDamage::refuse()});
    nameEverySlotOld();
    ProjectData.IRCode[40].Model = QStringLiteral("Kept");
    EXPECT_EQ(modIRControl::ReadIRModelNames().unread, slotRange(32, 95));

    EXPECT_FALSE(ModelNameUnread(31, distinctModel(31))) << "read";
    EXPECT_TRUE(ModelNameUnread(32, QStringLiteral("old")));
    EXPECT_TRUE(ModelNameUnread(40, QStringLiteral(" Kept  "))) << "blanks around it aside";
    EXPECT_FALSE(ModelNameUnread(40, QStringLiteral("Edited"))) << "an edit is the user's to write";
    EXPECT_FALSE(ModelNameUnread(96, QStringLiteral("old")));
    EXPECT_FALSE(ModelNameUnread(-1, QStringLiteral("old")));

    ProjectData.IRCode[41].Model = QStringLiteral("Edited");
    EXPECT_EQ(modIRControl::ReadIRModelNames().unread, slotRange(32, 95));
    EXPECT_TRUE(ModelNameUnread(41, QStringLiteral("Edited"))) << "unread again, with the name it holds now";

    modIRControl::ForgetNamesUnread();
    EXPECT_FALSE(ModelNameUnread(32, QStringLiteral("old"))) << "a project was loaded";

    EXPECT_EQ(modIRControl::ReadIRModelNames().unread, slotRange(32, 95));
    sim().clearReplyDamage();
    EXPECT_EQ(modIRControl::ReadIRModelNames().unread, std::vector<int>{});
    EXPECT_FALSE(ModelNameUnread(32, distinctModel(32))) << "a later read took it";
}
