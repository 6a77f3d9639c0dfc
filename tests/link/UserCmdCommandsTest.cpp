/*
 * Tests reading and writing user commands over the link: single halves as hex digits with PKUG and
 * PKUP, and the four 40-entry tables of output flags, timers, next commands and next-command waits
 * with PKFG, PKTG, PKNG and PKDG and their write forms. The simulator's user commands are set with
 * changeState and read back with state(), while the record side is reached through knx(). The
 * table helpers turn a record table back into the characters the controller uses, so a stored
 * table can be compared with the reply that produced it. The fixture resets the record to its
 * defaults before each test, which is why tables left alone read as zeros.
 */
#include "ControllerLinkTest.h"

#include "link/UserCmdCommands.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <gtest/gtest.h>

#include <functional>

using project::ProjectData;

namespace {

auto &knx() {
    return ProjectData.KnxSettings;
}

// Consecutive byte values: bytesFrom(0xE0, 28) gives 0xE0 to 0xFB.
QByteArray bytesFrom(int first, int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += char(first + i);
    return bytes;
}

// One 40-entry table of the record, as the characters the controller uses for it.
QString recordTable(const std::function<int(int)> &entry) {
    QString table;
    for (int i = 0; i < project::UserCmdCount; ++i)
        table += QChar(48 + entry(i));
    return table;
}

QString flagsTable() {
    // RS232 adds 1, LAN 2 and external 4, so RS232 with external gives 5, written "5".
    return recordTable([](int i) {
        return (knx().UserCmdOutRS232[i] ? 1 : 0) + (knx().UserCmdOutLAN[i] ? 2 : 0) +
               (knx().UserCmdOutExt[i] ? 4 : 0);
    });
}
QString timerTable() {
    return recordTable([](int i) { return knx().UserCmdTimer[i]; });
}
QString nextTable() {
    return recordTable([](int i) { return knx().UserCmdNext[i]; });
}
QString nextDelayTable() {
    return recordTable([](int i) { return knx().UserCmdNextDelay[i]; });
}

// What a table reads after SetDefaultData in these tests, and so what a refused reply must leave.
const QString zeros(40, QLatin1Char('0'));

class UserCommands : public ControllerLinkTest {
protected:
    void SetUp() override {
        ControllerLinkTest::SetUp();
        // Runs after the base SetUp so every test starts from the default record, whatever the
        // test before stored.
        project::SetDefaultData();
    }
};

} // namespace

// Half n below 40 carries up to the first 14 bytes of command n and half n + 40 the rest: command
// 6 holds 0x00 to 0x13, so half 6 gives 00 to 0D and half 46 gives 0E to 13; command 39's 28 bytes
// end at 0xFB, so half 79 ends in FB.
TEST_F(UserCommands, halvesFromController_giveTheirBytesAsHexDigits) {
    changeState([](qlvsim::ControllerState &s) {
        s.userCommands[5].bytes = "ABC";
        s.userCommands[6].bytes = bytesFrom(0, 20);
        s.userCommands[39].bytes = bytesFrom(0xE0, 28);
    });
    const struct {
        quint8 half;
        const char *digits;
    } cases[] = {
        {5, "414243"},
        {45, ""}, // the second half of a short command is empty
        {0, ""},
        {6, "000102030405060708090A0B0C0D"},
        {46, "0E0F10111213"},
        {79, "EEEFF0F1F2F3F4F5F6F7F8F9FAFB"},
    };
    for (const auto &c : cases) {
        // Starts as "old" so an empty result shows the reader replaced it.
        QString digits = QStringLiteral("old");
        EXPECT_TRUE(modProg::GetKNXUsercommand(c.half, digits)) << int(c.half);
        EXPECT_EQ(digits, QString::fromLatin1(c.digits)) << int(c.half);
    }
}

TEST_F(UserCommands, halfReplies_areTakenOnlyWhenTheirDigitsMatchTheLengthField) {
    const struct {
        const char *name;
        QByteArray reply;
        bool result;
        QString digits;
    } cases[] = {
        {"pairs without blanks", "PKUG05 03 414243\r\n", true, "414243"},
        {"echo in lower case", "pkug05 02 41 42\r\n", true, "4142"},
        {"digits in lower case", "PKUG05 03 4a 5b fc\r\n", true, "4A5BFC"},
        {"line end at column 8", "PKUG05 \r\n", true, ""},
        {"echo alone", "PKUG05\r\n", true, ""},
        {"length 2, three bytes came", "PKUG05 02 41 42 43\r\n", false, ""},
        {"length 3, two bytes came", "PKUG05 03 41 42\r\n", false, ""},
        {"length 0 with data", "PKUG05 00 41 42 43\r\n", false, ""},
        {"length above 14", "PKUG05 0F 41 42\r\n", false, ""},
        {"length that is no hex", "PKUG05 0G 41\r\n", false, ""},
        {"a digit that is no hex", "PKUG05 03 41 4G 43\r\n", false, ""},
        {"cut inside the data", "PKUG05 03 41 4", false, ""},
        {"cut before the line end", "PKUG05 03 41 42 43", false, ""},
        {"the rest of an earlier reply before it", "4 42\r\nPKUG05 03 41 42 43\r\n", true, "414243"},
        {"its echo inside a line", "4 PKUG05 03 41 42 43\r\n", false, ""},
        {"another half's echo", "PKUG06 03 41 42 43\r\n", false, ""},
        {"refusal", "ER\r\n", false, ""},
    };
    // The length field counts bytes in hex and must equal the pairs behind it, and a length above
    // 14 is refused; blanks between pairs are optional, and an echo with nothing behind it reads
    // as an empty half. Every refused reply leaves the digits empty, not "old".
    for (const auto &c : cases) {
        script("PKUG05", c.reply);
        QString digits = QStringLiteral("old");
        EXPECT_EQ(modProg::GetKNXUsercommand(5, digits), c.result) << c.name;
        EXPECT_EQ(digits, c.digits) << c.name;
    }
}

TEST_F(UserCommands, halfWrites_reachTheControllerWithoutBlanks) {
    const struct {
        quint8 half;
        const char *digits;
        bool result;
        QByteArray request;
        QByteArray commandAfter; // command 5 in the controller
    } cases[] = {
        {5, "6a 6b", true, "PKUP056A6B", "jk"},
        {5, "41 42 43 44", true, "PKUP0541424344", "ABCD"},
        {45, "41 42 43", true, "PKUP45414243", QByteArray("ABCD").leftJustified(14, '\0') + "ABC"},
        {45, "", true, "PKUP45", QByteArray("ABCD").leftJustified(14, '\0')},
        {5, "414", false, "PKUP05414", QByteArray("ABCD").leftJustified(14, '\0')},
        {5, "4142434445464748494A4B4C4D4E4F", false, "PKUP054142434445464748494A4B4C4D4E4F",
         QByteArray("ABCD").leftJustified(14, '\0')},
        {80, "41", false, "PKUP8041", QByteArray("ABCD").leftJustified(14, '\0')},
    };
    // Every case's request goes out, the refused ones included: an odd digit count, fifteen bytes
    // and half 80 are sent and then refused by the controller, so the list grows by one per case.
    QByteArrayList sent;
    for (const auto &c : cases) {
        EXPECT_EQ(modProg::SetKNXUsercommand(c.half, QString::fromLatin1(c.digits)), c.result)
            << c.request.constData();
        sent << c.request;
        EXPECT_EQ(requests(), sent);
        // Writing half 45 pads the first half to 14 bytes with zero bytes: "ABCD", ten zeros, then
        // "ABC", 17 bytes in all; an empty half 45 leaves just the 14.
        EXPECT_EQ(state().userCommands[5].bytes, c.commandAfter) << c.request.constData();
    }
}

// The values vary with n, and command 0's next is 40, written "X".
TEST_F(UserCommands, tablesFromController_areStoredEntryByEntry) {
    changeState([](qlvsim::ControllerState &s) {
        for (int n = 0; n < qlvsim::userCommandCount; ++n) {
            s.userCommands[n].outputs = quint8(n % 8);
            s.userCommands[n].timer = quint8(9 - n % 10);
            s.userCommands[n].next = quint8(40 - n);
            s.userCommands[n].nextDelay = quint8(n % 10);
        }
    });
    ASSERT_TRUE(modProg::GetKNXUserCmdFlags());
    ASSERT_TRUE(modProg::GetKNXUserCmdTimer());
    ASSERT_TRUE(modProg::GetKNXUserCmdNext());
    ASSERT_TRUE(modProg::GetKNXUserCmdNextDelayWait());

    const qlvsim::ControllerState s = state();
    for (int n = 0; n < project::UserCmdCount; ++n) {
        const auto &command = s.userCommands[n];
        // A set output bit is stored as -1 and a clear one as 0.
        EXPECT_EQ(knx().UserCmdOutRS232[n], (command.outputs & 1) ? -1 : 0) << n;
        EXPECT_EQ(knx().UserCmdOutLAN[n], (command.outputs & 2) ? -1 : 0) << n;
        EXPECT_EQ(knx().UserCmdOutExt[n], (command.outputs & 4) ? -1 : 0) << n;
        EXPECT_EQ(knx().UserCmdTimer[n], command.timer) << n;
        EXPECT_EQ(knx().UserCmdNext[n], command.next) << n;
        EXPECT_EQ(knx().UserCmdNextDelay[n], command.nextDelay) << n;
    }
    EXPECT_EQ(knx().UserCmdNext[0], 40) << "\"X\" is command 40";
    // One request per table, in the order read.
    EXPECT_EQ(requests(), (QByteArrayList{"PKFG", "PKTG", "PKNG", "PKDG"}));
}

TEST_F(UserCommands, tableReplyNotWholeOrOutOfRange_storesNoEntry) {
    // Each case below bends one rule of a table reply: a next command of 41 written "Y", a timer
    // or wait of 10 written ":", a flag value of 8, 39 or 41 characters, a blank after the word,
    // no line end, another table's word, or a refusal; only the lower-case word passes.
    const QByteArray ones(40, '1');
    const QString onesText(40, QLatin1Char('1'));
    const struct {
        const char *name;
        QByteArray request;
        QByteArray reply;
        std::function<bool()> read;
        std::function<QString()> table;
        bool result;
        QString stored;
    } cases[] = {
        {"next command 41", "PKNG", "PKNG" + QByteArray("12345Y") + QByteArray(34, '7') + "\r\n",
         modProg::GetKNXUserCmdNext, nextTable, false, zeros},
        {"timer 10", "PKTG", "PKTG:" + QByteArray(39, '1') + "\r\n", modProg::GetKNXUserCmdTimer, timerTable,
         false, zeros},
        {"output flags 8", "PKFG", "PKFG" + QByteArray(39, '7') + "8\r\n", modProg::GetKNXUserCmdFlags,
         flagsTable, false, zeros},
        {"wait index 10 at the end", "PKDG", "PKDG" + QByteArray(39, '2') + ":\r\n",
         modProg::GetKNXUserCmdNextDelayWait, nextDelayTable, false, zeros},
        {"39 characters", "PKTG", "PKTG" + QByteArray(39, '1') + "\r\n", modProg::GetKNXUserCmdTimer,
         timerTable, false, zeros},
        {"blank padded", "PKTG", "PKTG " + QByteArray(39, '1') + "\r\n", modProg::GetKNXUserCmdTimer,
         timerTable, false, zeros},
        {"41 characters", "PKTG", "PKTG" + QByteArray(41, '1') + "\r\n", modProg::GetKNXUserCmdTimer,
         timerTable, false, zeros},
        {"without line end", "PKTG", "PKTG" + ones, modProg::GetKNXUserCmdTimer, timerTable, false, zeros},
        {"word in lower case", "PKTG", "pktg" + ones + "\r\n", modProg::GetKNXUserCmdTimer, timerTable, true,
         onesText},
        {"another table's word", "PKTG", "PKDG" + ones + "\r\n", modProg::GetKNXUserCmdTimer, timerTable,
         false, zeros},
        {"refusal", "PKTG", "ER\r\n", modProg::GetKNXUserCmdTimer, timerTable, false, zeros},
    };
    for (const auto &c : cases) {
        // Defaults are restored per case because the accepted lower-case reply stores ones that
        // would otherwise carry into the next case.
        project::SetDefaultData();
        script(c.request, c.reply);
        EXPECT_EQ(c.read(), c.result) << c.name;
        EXPECT_EQ(c.table(), c.stored) << c.name;
    }
}

TEST_F(UserCommands, tableWrites_sendFortyCharactersOrNothing) {
    // "E" and "R" are next commands 21 and 34; echoed back they are no refusal.
    const QString nextWithER = QStringLiteral("ER") + QString(38, QLatin1Char('X'));
    // "0123456789" four times, so command 13 gets timer 3.
    const QString timers = QStringLiteral("0123456789").repeated(4);
    const struct {
        const char *name;
        std::function<bool(const QString &)> write;
        QString table;
        bool result;
        QByteArrayList sent;
    } cases[] = {
        {"next commands", modProg::SetKNXUserCmdNext, nextWithER, true, {"PKNP" + nextWithER.toLatin1()}},
        {"timers", modProg::SetKNXUserCmdTimer, timers, true, {"PKTP" + timers.toLatin1()}},
        {"flags",
         modProg::SetKNXUserCmdFlags,
         QString(40, QLatin1Char('5')),
         true,
         {"PKFP" + QByteArray(40, '5')}},
        {"waits",
         modProg::SetKNXUserCmdNextDelayWait,
         QString(40, QLatin1Char('9')),
         true,
         {"PKDP" + QByteArray(40, '9')}},
        {"39 characters", modProg::SetKNXUserCmdTimer, QString(39, QLatin1Char('1')), false, {}},
        {"41 characters", modProg::SetKNXUserCmdNext, QString(41, QLatin1Char('1')), false, {}},
        {"flag value 8 refused",
         modProg::SetKNXUserCmdFlags,
         QString(40, QLatin1Char('8')),
         false,
         {"PKFP" + QByteArray(40, '8')}},
    };
    // Tables of 39 or 41 characters send nothing; a table of 40 goes out even with flag values of
    // 8, which the controller then refuses.
    QByteArrayList sent;
    for (const auto &c : cases) {
        EXPECT_EQ(c.write(c.table), c.result) << c.name;
        sent += c.sent;
        EXPECT_EQ(requests(), sent) << c.name;
    }
    const qlvsim::ControllerState s = state();
    // "E" and "R" are stored as next commands 21 and 34, and the "X" at command 39 as 40.
    EXPECT_EQ(s.userCommands[0].next, 21);
    EXPECT_EQ(s.userCommands[1].next, 34);
    EXPECT_EQ(s.userCommands[39].next, 40);
    EXPECT_EQ(s.userCommands[13].timer, 3);
    EXPECT_EQ(s.userCommands[7].outputs, 5) << "the refused flags table changed nothing";
    EXPECT_EQ(s.userCommands[7].nextDelay, 9);
}

TEST_F(UserCommands, tableReplyCutByAPause_storesNothing) {
    changeState([](qlvsim::ControllerState &s) { s.userCommands[0].timer = 5; });
    // The Split fault cuts the reply with a pause; the timer 5 the controller holds must not reach
    // the record.
    setFault(qlvsim::Fault::Split);
    EXPECT_FALSE(modProg::GetKNXUserCmdTimer());
    EXPECT_EQ(timerTable(), zeros);
}
