#include "ControllerLinkTest.h"

#include "link/LanCommands.h"
#include "link/modRS232.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <QTimer>

#include <gtest/gtest.h>

using project::ProjectData;

namespace {

auto &lan() {
    return ProjectData.LanProjectSettings;
}

// The record's factory fields as one readable line, padding included, so a failed comparison shows all.
QString factoryFields() {
    // Fields are shown with their padding: user and password are kept as ten characters, e.g.
    // "qorvu" is stored as "qorvu     ". The mode is the number stored in FactoryIPMode.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(lan().FactoryIP.value(), lan().FactoryMask.value(), lan().FactoryGateway.value(),
             lan().FactoryPort.value())
        .arg(lan().FactoryIPMode)
        .arg(lan().FactoryUser.value(), lan().FactoryPassword.value());
}

// What SetDefaultData leaves in the factory fields; every failed read must leave exactly this.
const QString defaultFields =
    QStringLiteral("192.168.112.185|255.255.255.000|192.168.001.001|6001|0|qorvu     |qorvu     ");

} // namespace

// Only four decimal parts from 0 to 255 are accepted, with blanks allowed around the whole
// address; leading zeros stay decimal ("08" is 8), and signs, exponents, hex prefixes, empty parts
// and any other count of parts give an empty string.
TEST(FormatIPAddress, writesFourDecimalPartsWithThreeDigitsOrNothing) {
    const struct {
        const char *address;
        const char *formatted;
    } cases[] = {
        {"192.168.112.185", "192.168.112.185"},
        {"255.255.255.0", "255.255.255.000"},
        {"192.168.1.1", "192.168.001.001"},
        {"0.0.0.0", "000.000.000.000"},
        {"010.08.0.1", "010.008.000.001"}, // decimal, never octal
        {" 10.0.0.1 ", "010.000.000.001"},
        {"10.0.0.256", ""},
        {"1.2.3", ""},
        {"1.2.3.4.5", ""},
        {"1.2.3.x", ""},
        {"1..3.4", ""},
        {"-1.2.3.4", ""},
        {"1.2.3.4e0", ""},
        {"0x1.2.3.4", ""},
        {"", ""},
        {"   ", ""},
    };
    // Latin-1 decoding keeps the test inputs byte for byte.
    for (const auto &c : cases)
        EXPECT_EQ(modChannel::FormatIPAddress(QString::fromLatin1(c.address)),
                  QString::fromLatin1(c.formatted))
            << c.address;
}

class LanFactoryRead : public ControllerLinkTest {
protected:
    // Defaults are restored after the base setup, so each read starts from defaultFields.
    void SetUp() override {
        ControllerLinkTest::SetUp();
        project::SetDefaultData();
    }
};

// The password is replaced by eight asterisks whatever its length or blanks, even when it is empty
// or runs into a second line, so the shown text never tells its length. A lone token after the
// mode is masked too, a reply that stops after the mode is left as it is, and an echo line in
// front stays visible.
TEST(LanPasswordMask, everythingAfterTheUserUpToTheLineEndIsMasked) {
    const QString fields = QStringLiteral("192.168.112.185 255.255.255.000 192.168.001.001 6001 S ");
    const struct {
        QString reply;
        QString shown;
    } cases[] = {
        {fields + "qorvu Geheim42\r\n", fields + "qorvu ********\r\n"},
        {fields + "qorvu Geheim 42\r\n", fields + "qorvu ********\r\n"},
        {fields + "qorvu Geheim42", fields + "qorvu ********"},
        {"PA??\r\n" + fields + "qorvu Geheim42\r\n", "PA??\r\n" + fields + "qorvu ********\r\n"},
        {fields + "qorvu Gehe\r\nim42\r\n", fields + "qorvu ********\r\n"},
        {fields + "Geheim42\r\n", fields + "********\r\n"},
        {fields + "qorvu \r\n", fields + "qorvu ********\r\n"},
        {fields, fields},
        {QStringLiteral("ER\r\n"), QStringLiteral("ER\r\n")},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(modChannel::withLanPasswordMasked(c.reply), c.shown) << qPrintable(c.reply);
}

TEST_F(LanFactoryRead, controllersSet_isStoredWithoutTheLineEnd) {
    // DHCP on must be stored as mode 1, and the password keeps its inner blank.
    changeState([](qlvsim::ControllerState &s) {
        s.lanFactory = {true,   "010.001.002.003", "255.255.000.000", "010.001.002.254",
                        "5000", "peter",           "my secret"};
    });
    ASSERT_TRUE(modChannel::GetLANFactorySettings());
    EXPECT_EQ(factoryFields(),
              QStringLiteral("010.001.002.003|255.255.000.000|010.001.002.254|5000|1|peter     |my secret "));
    // The whole read takes one request.
    EXPECT_EQ(requests(), QByteArrayList{"PA??"});
}

TEST_F(LanFactoryRead, oddReplies_storeNothingUnlessTheLineIsWholeAndEveryFieldSound) {
    // The fields before the mode letter; each case adds mode, login and line end.
    const QByteArray fields = "192.168.112.186 255.255.000.000 192.168.002.001 6002 ";
    // Mode "D" is stored as 1 and "S" as 0, upper case only. The login splits at the first blank,
    // so the password may hold blanks but the user may not, and a user longer than its
    // ten-character field is refused. The line may end in CR LF or a lone CR, but nothing may
    // follow that end and no CR may stand inside the line.
    const struct {
        const char *name;
        QByteArray reply;
        bool result;
        QString stored;
    } cases[] = {
        {"a blank in the password", fields + "D user pass word\r\n", true,
         "192.168.112.186|255.255.000.000|192.168.002.001|6002|1|user      |pass word "},
        {"line ended by CR alone", fields + "S user pass\r", true,
         "192.168.112.186|255.255.000.000|192.168.002.001|6002|0|user      |pass      "},
        {"tail without line end", fields + "D user pass word", false, defaultFields},
        {"a CR inside the line", fields + "S user\rpass\r", false, defaultFields},
        {"CR alone after a line with CR LF", fields + "S user pass\r\n\r", false, defaultFields},
        {"tail ending in LF only", fields + "S user pass\n", false, defaultFields},
        {"unknown address mode", fields + "X user pass\r\n", false, defaultFields},
        {"mode in lower case", fields + "s user pass\r\n", false, defaultFields},
        {"login without a blank", fields + "S userpass\r\n", false, defaultFields},
        {"reply ends before the login", fields + "S\r\n", false, defaultFields},
        {"an address part above 255", QByteArray(fields).replace("112", "312") + "S user pass\r\n", false,
         defaultFields},
        {"a port that is no number", QByteArray(fields).replace("6002", "60x2") + "S user pass\r\n", false,
         defaultFields},
        {"a user longer than its field", fields + "S administrator pass\r\n", false, defaultFields},
        {"refusal", "ER\r\n", false, defaultFields},
    };
    for (const auto &c : cases) {
        // A successful case stores its fields, so defaults are restored before each one.
        project::SetDefaultData();
        script("PA??", c.reply);
        EXPECT_EQ(modChannel::GetLANFactorySettings(), c.result) << c.name;
        EXPECT_EQ(factoryFields(), c.stored) << c.name;
    }
}

TEST_F(LanFactoryRead, garbledReply_storesNothing) {
    // The reply arrives garbled; nothing may be stored.
    setFault(qlvsim::Fault::Garbage);
    EXPECT_FALSE(modChannel::GetLANFactorySettings());
    EXPECT_EQ(factoryFields(), defaultFields);
}

// One call of SetLANFactorySettings with its arguments, the expected result and every line
// expected on the wire.
struct LanWriteCase {
    const char *name;
    QString ip, mask, gateway, port;
    qint16 mode;
    QString user, password;
    bool result;
    QByteArrayList sent;
};

void PrintTo(const LanWriteCase &c, std::ostream *os) {
    *os << c.name;
}

class LanFactoryWrite : public ControllerLinkTest, public ::testing::WithParamInterface<LanWriteCase> {};

// The three address steps, with the addresses formatted into three-digit parts as FormatIPAddress
// does.
const QByteArrayList addressLines{"PAIP192.168.010.020", "PASM255.255.000.000", "PADG192.168.010.001"};

// The steps go out in the order IP, mask, gateway, port, mode, user, password, and each argument
// is checked just before its own step, so an invalid mask stops after the IP line. The port needs
// four characters, mode 1 sends "PAMD", mode 0 "PAMS" and mode 2 nothing; an empty user or
// password is refused before sending.
INSTANTIATE_TEST_SUITE_P(
    Steps, LanFactoryWrite,
    ::testing::Values(
        // "peter" and "Verona" hold the letters of "ER": echoed back, they are no refusal.
        LanWriteCase{"complete", "192.168.10.20", "255.255.0.0", "192.168.10.1", "6001", 1, "peter", "Verona",
                     true, addressLines + QByteArrayList{"PALP6001", "PAMD", "PAAUpeter", "PAAPVerona"}},
        LanWriteCase{"invalidMask",
                     "192.168.10.20",
                     "255.255.0",
                     "192.168.10.1",
                     "6001",
                     0,
                     "u",
                     "p",
                     false,
                     {"PAIP192.168.010.020"}},
        LanWriteCase{"portOfThreeCharacters", "192.168.10.20", "255.255.0.0", "192.168.10.1", "600", 0, "u",
                     "p", false, addressLines},
        LanWriteCase{"unknownMode", "192.168.10.20", "255.255.0.0", "192.168.10.1", "6001", 2, "u", "p",
                     false, addressLines + QByteArrayList{"PALP6001"}},
        LanWriteCase{"emptyUser", "192.168.10.20", "255.255.0.0", "192.168.10.1", "6001", 0, "", "p", false,
                     addressLines + QByteArrayList{"PALP6001", "PAMS"}},
        LanWriteCase{"emptyPassword", "192.168.10.20", "255.255.0.0", "192.168.10.1", "6001", 0, "u", "",
                     false, addressLines + QByteArrayList{"PALP6001", "PAMS", "PAAUu"}},
        // The controller refuses a user name with a blank (its read-back splits at the first blank).
        LanWriteCase{"refusedUser", "192.168.10.20", "255.255.0.0", "192.168.10.1", "6001", 0, "pe ter", "p",
                     false, addressLines + QByteArrayList{"PALP6001", "PAMS", "PAAUpe ter"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_P(LanFactoryWrite, sendsEachStepUntilTheFirstInvalidOrRefusedOne) {
    const LanWriteCase &c = GetParam();
    const qlvsim::LanFactorySettings before = state().lanFactory;
    EXPECT_EQ(modChannel::SetLANFactorySettings(c.ip, c.mask, c.gateway, c.port, c.mode, c.user, c.password),
              c.result);
    EXPECT_EQ(requests(), c.sent);
    if (c.result) {
        // The controller must hold the formatted addresses, and mode 1 as DHCP on.
        const qlvsim::LanFactorySettings after = state().lanFactory;
        EXPECT_EQ(after.ip, QStringLiteral("192.168.010.020"));
        EXPECT_EQ(after.mask, QStringLiteral("255.255.000.000"));
        EXPECT_EQ(after.gateway, QStringLiteral("192.168.010.001"));
        EXPECT_EQ(after.port, QStringLiteral("6001"));
        EXPECT_TRUE(after.dhcp);
        EXPECT_EQ(after.user, c.user);
        EXPECT_EQ(after.password, c.password);
        // 200 ms after each address, port and mode step, 500 ms after the user.
        const std::vector<int> gaps = gapsBetweenRequests();
        // Seven lines give six gaps; gap i lies before line i + 1, so gap 5 is the one in front of
        // the password.
        ASSERT_EQ(gaps.size(), 6u);
        for (size_t i = 0; i < gaps.size(); ++i)
            EXPECT_GE(gaps[i], i < 5 ? 200 : 500) << "before " << c.sent[qsizetype(i) + 1].constData();
    } else if (c.sent.size() < 6) {
        EXPECT_EQ(state().lanFactory.user, before.user);
    }
}

class LanModuleApply : public ControllerLinkTest, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Controller, LanModuleApply, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "answering" : "refusing"; });

// The controller takes 14 s before it answers; the module restarts meanwhile.
TEST_P(LanModuleApply, succeedsOnlyWhenTheReplyTellsOfTheRestart) {
    // With the Error fault the controller refuses and the call must return false.
    if (!GetParam())
        setFault(qlvsim::Fault::Error);
    EXPECT_EQ(modChannel::ResetLANModule(), GetParam());
    EXPECT_EQ(requests(), QByteArrayList{"PAFA"});
}

TEST_F(LanFactoryRead, anotherExchangeDuringTheWritePauses_isRefusedWithoutTouchingTheLine) {
    QString nested = QStringLiteral("not run");
    // The timer fires 300 ms in, during one of the pauses between steps; its exchange must return
    // empty and never reach the line as "V".
    QTimer::singleShot(300, [&] { nested = modRS232::SendReceive(QStringLiteral("V\r"), 100, 0); });
    EXPECT_TRUE(
        modChannel::SetLANFactorySettings("10.0.0.1", "255.0.0.0", "10.0.0.254", "6001", 0, "u", "p"));
    EXPECT_EQ(nested, QString());
    EXPECT_FALSE(requests().contains("V"));
}
