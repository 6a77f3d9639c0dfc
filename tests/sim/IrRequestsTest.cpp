/*
 * Exercises the simulated controller's IR requests. A 256-byte slot record is written in sixteen
 * 16-byte PIP blocks and read back as a seven-byte header (PIGH) or a full dump (PIGD).
 * Sixteen-byte model names written with PIPM are read back from two name pages in the PXA06 and
 * PXA07 dumps, whose line counts and label bases setNamePages changes. Slots are erased in PXZ
 * steps, and learning (PIL) and test sends (PIS) are also covered. The helpers build records the
 * way the program does, split them into block requests and parse dump lines back into bytes.
 */
#include "qlv/Controller.h"
#include "qlv/IrRecord.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

using qlvsim::Controller;

namespace {

const QByteArray ok = "OK\r\n";
const QByteArray refused = "ER\r\n";

// A slot record as the program builds it: slot, code, learn mode 2, KNX entry 7, function "Power".
QByteArray recordFor(int slot, const QByteArray &code) {
    // Byte 1 is the slot, byte 2 the code length, byte 4 the learn mode and byte 5 the KNX entry.
    // The code starts at offset 10 and the name fills bytes 240 to 255. The CRC in byte 0 must be
    // set last, because it covers every other byte.
    QByteArray record(qlvsim::irRecordSize, '\0');
    record[1] = char(slot);
    record[2] = char(code.size());
    record[4] = 2;
    record[5] = 7;
    // replace swaps exactly code.size() bytes, so the record stays irRecordSize long; a code of up
    // to 230 bytes ends before the name.
    record.replace(10, code.size(), code);
    record.replace(240, 16, QByteArray("Power").leftJustified(16, ' '));
    record[0] = char(qlvsim::irRecordCrc(record));
    return record;
}

QByteArray blockRequest(int block, int slot, const QByteArray &record) {
    // Block 10 of slot 3 becomes "PIPA03" followed by the 32 upper-case hex digits of bytes 160 to
    // 175.
    return "PIP" + QByteArray::number(block, 16).toUpper() + QByteArray::number(slot).rightJustified(2, '0') +
           record.mid(16 * block, 16).toHex().toUpper();
}

// Sends the 16 blocks and returns the replies.
QByteArrayList writeRecord(Controller &controller, int slot, const QByteArray &record) {
    QByteArrayList replies;
    for (int block = 0; block < 16; ++block)
        replies += controller.answer(blockRequest(block, slot, record));
    return replies;
}

// The bytes of a dump's data lines (those with ":"), each from column 6 on.
QByteArray dumpBytes(const QByteArray &reply) {
    QByteArray bytes;
    for (const QByteArray &line : reply.split('\n'))
        if (line.contains(':'))
            bytes += QByteArray::fromHex(line.mid(5).trimmed().replace(' ', ""));
    return bytes;
}

} // namespace

TEST(QlvIrRequests, recordCrcIsCrc8WithPolynomial7FromFF) {
    // The usual check value: the digits 1 to 9 give 0xFB; byte 0 of a record is not covered.
    EXPECT_EQ(qlvsim::irRecordCrc("X123456789"), 0xFB);
    // The literal is split because a \x escape would otherwise swallow the following hex digits; a
    // different byte 0 still gives 0xFB.
    EXPECT_EQ(qlvsim::irRecordCrc("\xFF"
                                  "123456789"),
              0xFB);
}

TEST(QlvIrRequests, malformedIrRequestsAreRefusedAndChangeNothing) {
    Controller controller;
    const QByteArray good = recordFor(3, "\x01\x02");
    // The list covers an out-of-range slot (96), a bad block digit, a short or long block, non-hex
    // data and lower-case hex, which PIP refuses unlike the PK requests, as well as bad PXA and
    // PXZ arguments.
    const QByteArray requests[] = {
        "PI",
        "PIL",
        "PIL6",
        "PIL12",
        "PIS",
        "PIS0",
        "PIS507",
        "PIS196",
        "PIS10",
        "PISK96",
        "PISK7",
        "PIGH96",
        "PIGH7",
        "PIGHXX",
        "PIGD",
        "PIGD100",
        "PIPG03" + good.mid(0, 16).toHex().toUpper(),
        "PIP096" + good.mid(0, 16).toHex().toUpper(),
        "PIP003" + good.mid(0, 15).toHex().toUpper(),
        "PIP003" + good.mid(0, 16).toHex().toUpper() + "00",
        "PIP003" + QByteArray(32, 'Z'),
        "PIP003" + good.mid(0, 16).toHex().toUpper().replace('0', 'a'),
        "PIPM03" + QByteArray("6a").repeated(16),
        "PIPM03" + QByteArray(30, '4'),
        "PIPM96" + QByteArray(32, '4'),
        "PIPMXX" + QByteArray(32, '4'),
        "PXA05",
        "PXA6",
        "PXA08",
        "PXZ",
        "PXZ08",
        "PXZ40",
        "PXZ18",
        "PXZ1",
        "PXZ101",
    };
    for (const QByteArray &request : requests)
        EXPECT_EQ(controller.answer(request), refused) << request.constData();
    // Comparing with a default state checks that no refused request started a write or erased
    // anything.
    EXPECT_EQ(controller.state(), qlvsim::ControllerState{});
    EXPECT_FALSE(controller.learning());
}

TEST(QlvIrRequests, recordWrittenInSixteenBlocksIsReadBackAsHeaderAndDump) {
    Controller controller;
    const QByteArray code = QByteArray::fromHex("0C1A0006FFFF80818D0D0A00");
    const QByteArray record = recordFor(42, code);
    const QByteArrayList replies = writeRecord(controller, 42, record);
    for (int block = 0; block < 16; ++block)
        EXPECT_EQ(replies[block], blockRequest(block, 42, record) + "\r\n" + ok) << block;
    EXPECT_EQ(controller.state().ir.codes[42], record);

    // Header: bytes 0 to 6, each at column 1 + 3k.
    const QByteArray header = controller.answer("PIGH42");
    // The header is the CRC, slot 42 (2A), code length 12 (0C), a zero, learn mode 2, KNX entry 7
    // and a zero.
    const QByteArray expectedHeader =
        QByteArray::number(quint8(record[0]), 16).rightJustified(2, '0').toUpper() + " 2A 0C 00 02 07 00\r\n";
    EXPECT_EQ(header, expectedHeader);

    const QByteArray dump = controller.answer("PIGD42");
    EXPECT_TRUE(dump.startsWith("PIGD42\r\n00 : "));
    EXPECT_TRUE(dump.contains("\r\n0F : 50 6F 77 65 72 20 20 20 20 20 20 20 20 20 20 20\r\n"))
        << dump.constData();
    EXPECT_EQ(dumpBytes(dump), record);
}

TEST(QlvIrRequests, unusedSlotReadsAsAnEmptyRecordWithAValidCrc) {
    Controller controller;
    const QByteArray dumped = dumpBytes(controller.answer("PIGD17"));
    ASSERT_EQ(dumped.size(), 256);
    EXPECT_TRUE(qlvsim::irRecordValid(dumped, 17));
    EXPECT_EQ(dumped[2], 0) << "no code";
    // mid(2) skips the CRC digits, which this test does not fix; 11 is slot 17 in hex.
    EXPECT_EQ(controller.answer("PIGH17").mid(2), " 11 00 00 00 00 00\r\n");
}

TEST(QlvIrRequests, incompleteOrCorruptRecordIsRefusedAndTheSlotKeepsItsRecord) {
    const QByteArray old = recordFor(5, "\x05\x06\x07");
    const QByteArray fresh = recordFor(5, "\x01\x02\x03\x04");
    QByteArray badCrc = fresh;
    // Flipping the lowest bit of the CRC leaves the rest of the record intact.
    badCrc[0] = char(quint8(badCrc[0]) ^ 0x01);
    QByteArray codeTooLong = recordFor(5, QByteArray(230, '\x11'));
    // The 230-byte code fits, but a length of 231 does not; the CRC is recomputed so that only the
    // length is wrong.
    codeTooLong[2] = char(231);
    codeTooLong[0] = char(qlvsim::irRecordCrc(codeTooLong));
    const QByteArray otherSlot = recordFor(6, "\x01");

    const struct {
        const char *what;
        QByteArrayList requests;
    } cases[] = {
        {"corrupt CRC",
         [&] {
             QByteArrayList r;
             for (int b = 0; b < 16; ++b)
                 r += blockRequest(b, 5, badCrc);
             return r;
         }()},
        {"code longer than a slot",
         [&] {
             QByteArrayList r;
             for (int b = 0; b < 16; ++b)
                 r += blockRequest(b, 5, codeTooLong);
             return r;
         }()},
        {"record of another slot",
         [&] {
             QByteArrayList r;
             for (int b = 0; b < 16; ++b)
                 r += blockRequest(b, 5, otherSlot);
             return r;
         }()},
        {"block left out",
         [&] {
             QByteArrayList r;
             for (int b = 0; b < 16; ++b)
                 if (b != 7)
                     r += blockRequest(b, 5, fresh);
             return r;
         }()},
        {"no first block",
         [&] {
             QByteArrayList r;
             for (int b = 1; b < 16; ++b)
                 r += blockRequest(b, 5, fresh);
             return r;
         }()},
    };
    for (const auto &c : cases) {
        Controller controller;
        // Each case starts from a slot that already holds a valid record, which must survive the
        // bad write.
        ASSERT_EQ(writeRecord(controller, 5, old).last(), blockRequest(15, 5, old) + "\r\n" + ok);
        QByteArray lastReply;
        for (const QByteArray &request : c.requests)
            lastReply = controller.answer(request);
        // Only the final reply is checked, because the record is judged when its last block
        // arrives; both incomplete cases still end with block 15.
        EXPECT_EQ(lastReply, refused) << c.what;
        EXPECT_EQ(controller.state().ir.codes[5], old) << c.what;
    }
}

TEST(QlvIrRequests, modelNamesComeAfterThirtyTwoSettingLinesAndContinueInTheSecondDump) {
    Controller controller;
    const auto modelRequest = [](int slot, const QByteArray &name) {
        // The slot is sent as two decimal digits and the name as 32 upper-case hex digits.
        return "PIPM" + QByteArray::number(slot).rightJustified(2, '0') + name.toHex().toUpper();
    };
    EXPECT_EQ(controller.answer(modelRequest(0, "Sony TV         ")),
              modelRequest(0, "Sony TV         ") + "\r\n" + ok);
    EXPECT_EQ(controller.answer(modelRequest(63, "Last of first   ")).right(4), ok);
    EXPECT_EQ(controller.answer(modelRequest(64, "First of second ")).right(4), ok);
    EXPECT_EQ(controller.answer(modelRequest(95, "Beamer          ")).right(4), ok);

    const auto dataLines = [](const QByteArray &reply) {
        QByteArrayList lines;
        for (const QByteArray &line : reply.split('\n'))
            if (line.contains(':'))
                lines += QByteArray::fromHex(line.mid(5).trimmed().replace(' ', ""));
        return lines;
    };
    const QByteArrayList first = dataLines(controller.answer("PXA06"));
    const QByteArrayList second = dataLines(controller.answer("PXA07"));
    // By default the first dump has 32 setting lines and then names 0 to 63, and the second dump
    // has names 64 to 95.
    ASSERT_EQ(first.size(), 32 + 64);
    ASSERT_EQ(second.size(), 32);
    EXPECT_EQ(first[32], "Sony TV         ");
    EXPECT_EQ(first[32 + 1], QByteArray(16, '\xFF')) << "a name never written reads as erased memory";
    EXPECT_EQ(first[32 + 63], "Last of first   ");
    EXPECT_EQ(second[0], "First of second ");
    EXPECT_EQ(second[31], "Beamer          ");

    // A controller that keeps 64 lines on each page: 32 names after the settings, 64 in the second dump.
    controller.setNamePages({64, 64});
    const QByteArrayList firstOfHalves = dataLines(controller.answer("PXA06"));
    const QByteArrayList secondOfHalves = dataLines(controller.answer("PXA07"));
    ASSERT_EQ(firstOfHalves.size(), 64);
    ASSERT_EQ(secondOfHalves.size(), 64);
    EXPECT_EQ(firstOfHalves[32], "Sony TV         ");
    EXPECT_EQ(secondOfHalves[63 - 32], "Last of first   ");
    EXPECT_EQ(secondOfHalves[64 - 32], "First of second ");
    EXPECT_EQ(secondOfHalves[63], "Beamer          ");
    EXPECT_TRUE(controller.answer("PXA07").startsWith("PXA07\r\n00 :"))
        << "the second dump echoes its request, then counts its lines from 00";
}

// Pages larger than the names need hold erased memory behind the last name; pages too small for them
// leave the last names out; the lines of both pages are labelled from one base, 00 following FF, unless
// the second page has one of its own.
TEST(QlvIrRequests, namePagesOfAnySizeHoldTheNamesInTurnAndLabelTheirLinesFromTheirBase) {
    Controller controller;
    for (int slot = 0; slot < 96; ++slot)
        controller.state().ir.models[size_t(slot)] =
            QStringLiteral("Name %1").arg(slot).toLatin1().leftJustified(16);
    const auto pageLines = [&controller](const char *request) {
        QByteArrayList lines = controller.answer(request).split('\n');
        lines.removeFirst(); // the echo
        // split leaves an empty piece after the final CRLF, and it comes off before the OK line.
        lines.removeLast();  // behind the last line end
        lines.removeLast();  // "OK"
        for (QByteArray &line : lines)
            line.chop(1); // its CR
        return lines;
    };
    const auto nameLine = [](int label, int slot) {
        QByteArray line = QByteArray::number(label, 16).rightJustified(2, '0').toUpper() + " :";
        // Slots from 96 on have no name, so the expected bytes are FF.
        const QByteArray name = slot < 96 ? QStringLiteral("Name %1").arg(slot).toLatin1().leftJustified(16)
                                          : QByteArray(16, '\xFF');
        for (char c : name)
            line += ' ' + QByteArray::number(quint8(c), 16).rightJustified(2, '0').toUpper();
        return line;
    };

    controller.setNamePages({96, 96});
    QByteArrayList second = pageLines("PXA07");
    ASSERT_EQ(second.size(), 96);
    EXPECT_EQ(second[0], nameLine(0x00, 64));
    EXPECT_EQ(second[31], nameLine(0x1F, 95));
    EXPECT_EQ(second[32], nameLine(0x20, 96)) << "erased memory after the last name";
    EXPECT_EQ(second[95], nameLine(0x5F, 96));

    controller.setNamePages({48, 48, 0xF8});
    const QByteArrayList first = pageLines("PXA06");
    second = pageLines("PXA07");
    ASSERT_EQ(first.size(), 48);
    ASSERT_EQ(second.size(), 48);
    EXPECT_TRUE(first[0].startsWith("F8 :"));
    EXPECT_TRUE(first[7].startsWith("FF :"));
    EXPECT_TRUE(first[8].startsWith("00 :")) << "00 follows FF";
    EXPECT_EQ(first[32], nameLine(0x18, 0));
    EXPECT_EQ(first[47], nameLine(0x27, 15));
    EXPECT_EQ(second[0], nameLine(0xF8, 16));
    EXPECT_EQ(second[47], nameLine(0x27, 63)) << "slots 64 to 95 on no page";

    // With a fourth value the second page uses its own base, so its labels restart at 00 while the
    // first page counts from 01.
    controller.setNamePages({64, 64, 0x01, 0x00});
    EXPECT_TRUE(pageLines("PXA06")[0].startsWith("01 :"));
    EXPECT_EQ(pageLines("PXA06")[32], nameLine(0x21, 0));
    EXPECT_EQ(pageLines("PXA07")[0], nameLine(0x00, 32)) << "the second page labelled from its own base";

    // Twenty lines are fewer than the 32 setting lines, so the first page carries no names.
    controller.setNamePages({20, 3});
    ASSERT_EQ(pageLines("PXA06").size(), 20);
    EXPECT_EQ(pageLines("PXA07"), (QByteArrayList{nameLine(0, 0), nameLine(1, 1), nameLine(2, 2)}))
        << "a first page without names leaves the second to start at slot 0";
    controller.setNamePages({40, 0});
    // A second page of zero lines leaves only the echo and OK.
    EXPECT_EQ(controller.answer("PXA07"), "PXA07\r\n" + ok);
}

TEST(QlvIrRequests, eachEraseStepClearsFourSlotsAndTheTwentyFourStepsClearAll) {
    Controller controller;
    qlvsim::ControllerState &state = controller.state();
    for (int slot = 0; slot < qlvsim::irSlotCount; ++slot) {
        state.ir.codes[size_t(slot)] = recordFor(slot, "\x01");
        state.ir.models[size_t(slot)] = QByteArray(16, 'M');
    }
    // The group digit runs 1 to 3 and the part digit 0 to 7. Step (group-1)*8+part clears slots
    // 4*step to 4*step+3, so PXZ21 clears 36 to 39.
    EXPECT_EQ(controller.answer("PXZ21"), "PXZ21\r\n" + ok);
    for (int slot = 0; slot < qlvsim::irSlotCount; ++slot) {
        const bool erased = slot >= 36 && slot < 40; // group 2, part 1: step 9 of 24
        EXPECT_EQ(state.ir.codes[size_t(slot)].isEmpty(), erased) << slot;
        EXPECT_EQ(state.ir.models[size_t(slot)].isEmpty(), erased) << slot;
    }
    for (char group : {'1', '2', '3'})
        for (char part = '0'; part <= '7'; ++part)
            EXPECT_EQ(controller.answer(QByteArray("PXZ") + group + part).right(4), ok);
    // Three groups of eight parts make 24 steps of four slots, which covers all 96 slots.
    for (int slot = 0; slot < qlvsim::irSlotCount; ++slot)
        EXPECT_TRUE(state.ir.codes[size_t(slot)].isEmpty()) << slot;
}

TEST(QlvIrRequests, learnRequestOffersTheCodeOnceUnlessToldToStaySilent) {
    Controller controller;
    EXPECT_EQ(controller.answer("PIL0"), "PIL0IR V2.01 \r\nOK\r\n") << "version padded to nine characters";
    EXPECT_FALSE(controller.takeLearnedCode()) << "asking for the version is no learning";

    // PIL3 starts learning, and the simulated key press offers sampleLearnedCode exactly once;
    // PIL5 ends learning.
    EXPECT_EQ(controller.answer("PIL3"), "PIL3\r\n" + ok);
    EXPECT_TRUE(controller.learning());
    EXPECT_EQ(controller.takeLearnedCode(), qlvsim::sampleLearnedCode);
    EXPECT_FALSE(controller.takeLearnedCode()) << "one key press, one code";
    EXPECT_EQ(controller.answer("PIL5"), "PIL5\r\n" + ok);
    EXPECT_FALSE(controller.learning());

    // In silent mode learning still starts, but no code is offered.
    controller.state().ir.learnSilent = true;
    EXPECT_EQ(controller.answer("PIL1"), "PIL1\r\n" + ok);
    EXPECT_TRUE(controller.learning());
    EXPECT_FALSE(controller.takeLearnedCode());

    controller.state().ir.learnSilent = false;
    // Ending learning with PIL5 before taking the code discards it.
    EXPECT_EQ(controller.answer("PIL2"), "PIL2\r\n" + ok);
    EXPECT_EQ(controller.answer("PIL5"), "PIL5\r\n" + ok);
    EXPECT_FALSE(controller.takeLearnedCode()) << "learning ended before the key";
}

TEST(QlvIrRequests, testSendsAreConfirmedWithTheirEcho) {
    Controller controller;
    // A test send, either a digit and a two-digit slot or K and a slot, is answered with its echo
    // and OK.
    for (const char *request : {"PIS100", "PIS495", "PISK00", "PISK95"})
        EXPECT_EQ(controller.answer(request), QByteArray(request) + "\r\n" + ok);
}
