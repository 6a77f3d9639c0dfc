#include "UserCmdFixture.h"

#include "controls/ProgressBar.h"
#include "harness/ControlsDuringRun.h"
#include "harness/Harness.h"
#include "harness/RunDamage.h"
#include "harness/SimulatedController.h"
#include "link/UserCmdCommands.h"
#include "link/modRS232.h"
#include "project/ProjectFile.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class UserCmdTransfer : public UserCmdOnline {
protected:
    // Presses the transfer button and keeps, for every position the bar shows, how many requests the
    // controller had by then and whether the bar was visible.
    struct Shown {
        int position;
        qsizetype requestsBefore;
        bool visible;
        friend bool operator==(const Shown &, const Shown &) = default;
    };
    std::vector<Shown> transfer() {
        auto *bar = control<ProgressBar>("PBRefreshQLVUsercmd");
        std::vector<Shown> shown;
        QObject::connect(bar, &ProgressBar::PropertyChanged, [&](const QString &name) {
            if (name == QLatin1String("Position"))
                shown.push_back({bar->Position(), controller().requests().size(), bar->isVisible()});
        });
        QTest::mouseClick(control<QPushButton>("cmdRefreshQLVUsercmd"), Qt::LeftButton);
        EXPECT_FALSE(bar->isVisible());
        EXPECT_EQ(bar->Max(), 44);
        return shown;
    }
};

QByteArray twoDigits(int n) {
    return QByteArray::number(n).rightJustified(2, '0');
}

const QString fifteenBytes = QStringLiteral("000102030405060708090A0B0C0D0E");
const QString digits84 = QStringLiteral("0123456789ABCDEF").repeated(6).left(84);

void fillFixtureRecord() {
    auto &knx = UserCmdFixture::knx();
    knx.UserCmdHex[0] = QStringLiteral("414243");
    knx.UserCmdHex[1] = fifteenBytes;
    knx.UserCmdHex[2] = digits84;
    knx.UserCmdHex[3] = QStringLiteral("414"); // an odd digit count, which the controller refuses
    knx.UserCmdHex[4] = QStringLiteral("41 42");
    knx.UserCmdHex[5] = QStringLiteral(" 4142");
    knx.UserCmdHex[5].bytes()[0] = '\0'; // never written
    knx.UserCmdInfo[0] = QStringLiteral("never sent");
    knx.UserCmdOutRS232[0] = project::FlagTrue;
    knx.UserCmdOutLAN[1] = project::FlagTrue;
    knx.UserCmdOutRS232[2] = project::FlagTrue;
    knx.UserCmdOutLAN[2] = project::FlagTrue;
    knx.UserCmdOutRS232[3] = project::FlagTrue;
    knx.UserCmdOutLAN[3] = project::FlagTrue;
    knx.UserCmdOutExt[3] = project::FlagTrue;
    knx.UserCmdTimer[0] = 9;
    knx.UserCmdTimer[1] = 12; // outside the wait list: goes out as none
    knx.UserCmdNext[0] = 40;
    knx.UserCmdNext[1] = 10;
    knx.UserCmdNext[2] = 45; // outside the follow-up list
    knx.UserCmdNextDelay[0] = 9;
    knx.UserCmdNextDelay[3] = 1;
}

QByteArrayList expectedRequests() {
    QByteArray halves[80];
    halves[0] = "414243";
    halves[1] = fifteenBytes.left(28).toLatin1();
    halves[41] = "0E";
    halves[2] = digits84.left(28).toLatin1();
    halves[42] = digits84.mid(28, 28).toLatin1();
    halves[3] = "414";
    halves[4] = "4142";
    QByteArrayList requests;
    for (int n = 0; n < 40; ++n) {
        requests << "PKUP" + twoDigits(n) + halves[n];
        requests << "PKUP" + twoDigits(n + 40) + halves[n + 40];
    }
    const QByteArray rest(36, '0');
    requests << "PKFP1237" + rest << "PKTP90" + QByteArray(38, '0') << "PKNPX:0" + QByteArray(37, '0')
             << "PKDP9001" + rest;
    return requests;
}

} // namespace

TEST_F(UserCmdTransfer, transfer_sendsEveryHalfAndTableAndReportsTheRefusedLine) {
    fillFixtureRecord();
    const project::ProjectDataRecord before = project::ProjectData;
    open();
    EXPECT_TRUE(control<QPushButton>("cmdRefreshQLVUsercmd")->isEnabled());
    EXPECT_EQ(control<QLabel>("lblRefreshQLVUsercmd")->palette().color(QPalette::WindowText),
              QColor(255, 0, 0));
    EXPECT_TRUE(control<QLabel>("imgRefreshQLVUsercmd")->isVisible());
    EXPECT_FALSE(control<QLabel>("imgRefreshQLVUsercmd2")->isVisible());

    const std::vector<Shown> shown = transfer();

    EXPECT_EQ(controller().requests(), expectedRequests());
    std::vector<Shown> expectedShown;
    for (int position = 1; position < 40; ++position)
        expectedShown.push_back({position, 2 * position, true});
    for (int position = 40; position < 44; ++position)
        expectedShown.push_back({position, 80 + position - 40, true});
    EXPECT_EQ(shown, expectedShown) << "the bar moves before each command's lines";

    ASSERT_EQ(harness::boxes().shown().size(), 1);
    EXPECT_EQ(harness::boxes().shown().first().text,
              QStringLiteral("1 von 84 Befehlszeilen wurden vom QLV nicht bestätigt !\r\n"
                             "Betroffene Benutzerbefehle: 4"));
    EXPECT_EQ(harness::boxes().shown().first().style,
              platform::vbExclamation | platform::vbMsgBoxSetForeground);
    EXPECT_TRUE(project::ProjectData == before) << "the transfer changes nothing in the record";
    EXPECT_TRUE(QFileInfo::exists(modFile::AutoSavePath()));

    const qlvsim::ControllerState state = controller().simulator()->state();
    EXPECT_EQ(state.userCommands[0].bytes, QByteArray("ABC"));
    EXPECT_EQ(state.userCommands[1].bytes, QByteArray::fromHex(fifteenBytes.toLatin1()));
    EXPECT_EQ(state.userCommands[0].next, 40);
    EXPECT_EQ(state.userCommands[1].next, 10);
    EXPECT_EQ(state.userCommands[3].outputs, 7);
}

// Typed key by key, "A\u03A9B\u20AC" leaves the Omega out of a description and of a command's ASCII data,
// and says so each time: the record, the saved project and the wire carry A, B and the euro sign as the
// bytes 41, 42 and 80, and nothing in the Omega's place.
TEST_F(UserCmdTransfer, typedCharacterTheControllerCannotHold_isNeitherStoredNorSent) {
    open();
    const QString typed = QStringLiteral("A\u03A9B\u20AC");
    for (EntryBox *box : {info(0), ascii(0)})
        for (const QChar character : typed)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), {});
    QCoreApplication::processEvents();
    const QString refused =
        QStringLiteral("Das Zeichen \u03A9 (U+03A9) kann der QLV nicht speichern; die Eingabe wurde nicht "
                       "\u00FCbernommen.");
    EXPECT_EQ(harness::boxes().texts(), (QStringList{refused, refused}));
    EXPECT_EQ(info(0)->text(), QStringLiteral("AB\u20AC"));
    EXPECT_EQ(ascii(0)->text(), QStringLiteral("AB\u20AC"));
    EXPECT_EQ(hex(0)->text(), QStringLiteral("41 42 80 "));

    const QString path = harness::scratchPath(QStringLiteral("cmd.qlv"));
    ASSERT_TRUE(modFile::SaveProject(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray file = saved.readAll();
    EXPECT_TRUE(file.contains(QByteArray("AB\x80").leftJustified(64, ' '))) << "the description";
    EXPECT_TRUE(file.contains(QByteArray("414280").leftJustified(84, ' '))) << "the command's bytes";
    EXPECT_FALSE(file.contains("A?B"));

    harness::boxes().clear();
    (void)transfer();
    EXPECT_EQ(controller().requests().first(), "PKUP00414280");
    EXPECT_EQ(controller().simulator()->state().userCommands[0].bytes, QByteArray("AB\x80"));
}

TEST_F(UserCmdTransfer, controllerRefusingEverything_stillGetsEveryLineAndAllAreReported) {
    controller().simulator()->setFault(qlvsim::Fault::Error);
    open();
    (void)transfer();

    EXPECT_EQ(controller().requests().size(), 84);
    ASSERT_EQ(harness::boxes().shown().size(), 1);
    EXPECT_EQ(harness::boxes().shown().first().text,
              QStringLiteral("84 von 84 Befehlszeilen wurden vom QLV nicht bestätigt !\r\n"
                             "Betroffene Benutzerbefehle: 1-40\r\n"
                             "Die Tabelle der Ausgänge wurde vom QLV nicht bestätigt.\r\n"
                             "Die Tabelle der Wartezeiten wurde vom QLV nicht bestätigt.\r\n"
                             "Die Tabelle der Folgebefehle wurde vom QLV nicht bestätigt.\r\n"
                             "Die Tabelle der Wartezeiten der Folgebefehle wurde vom QLV nicht bestätigt."));
    EXPECT_TRUE(control<QPushButton>("Command1")->isEnabled()) << "unlocked after the run";
}

// The transfer cannot stop half-way without leaving commands without their tables: a close asked for
// while it runs, by the close box or by Escape, is taken when it has ended, without a second request.
TEST_F(UserCmdTransfer, closeAskedForDuringTheTransfer_closesTheWindowWhenItHasEnded) {
    const struct {
        const char *name;
        std::function<void(frmUserCmd &)> ask;
    } ways[] = {
        {"close box", [](frmUserCmd &window) { window.close(); }},
        {"Escape", [](frmUserCmd &window) { QTest::keyClick(&window, Qt::Key_Escape); }},
    };
    for (const auto &way : ways) {
        open();
        const qsizetype requestsBefore = controller().requests().size();
        auto *bar = control<ProgressBar>("PBRefreshQLVUsercmd");
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (bar->Position() < 10)
                return;
            user.stop();
            way.ask(window());
        });
        user.start(10);

        QTest::mouseClick(control<QPushButton>("cmdRefreshQLVUsercmd"), Qt::LeftButton);

        EXPECT_FALSE(user.isActive()) << way.name << ": never asked to close";
        EXPECT_EQ(controller().requests().size() - requestsBefore, 84) << way.name;
        EXPECT_FALSE(window().isVisible()) << way.name;
    }
}

// The rows wait while the commands go out, the pages can still be turned; afterwards each control of a
// row is back as it was, the wait of a row without a follow-up command and the third output still off.
TEST_F(UserCmdTransfer, rowsDuringTheTransfer_areHeldAndComeBackAsTheyWere) {
    open();
    ASSERT_FALSE(nextWaitList(0)->isEnabled());
    ASSERT_FALSE(ext(0)->isEnabled());
    QWidgetList heldWhileSending;
    bool pagesTurn = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!control<ProgressBar>("PBRefreshQLVUsercmd")->isVisible())
            return;
        user.stop();
        for (QWidget *row : QWidgetList{info(0), ascii(1), hex(2), rs232(3), waitList(0), nextList(1),
                                        control<QPushButton>("cmdAscHex", 2)})
            if (!row->isEnabled())
                heldWhileSending << row;
        pagesTurn = control<QScrollBar>("VScroll1")->isEnabled();
    });
    user.start(10);

    QTest::mouseClick(control<QPushButton>("cmdRefreshQLVUsercmd"), Qt::LeftButton);

    EXPECT_EQ(heldWhileSending.size(), 7);
    EXPECT_TRUE(pagesTurn);
    for (QWidget *row : QWidgetList{info(0), ascii(1), hex(2), rs232(3), waitList(0), nextList(1),
                                    control<QPushButton>("cmdAscHex", 2)})
        EXPECT_TRUE(row->isEnabled()) << row->objectName().toStdString();
    EXPECT_FALSE(nextWaitList(0)->isEnabled());
    EXPECT_FALSE(ext(0)->isEnabled());
}

// Whatever the user can reach in the editor during the transfer is either held, or what it opens leaves
// the transfer going: a dialog with an event loop of its own would keep it from sending anything more
// until the user closes it.
TEST_F(UserCmdTransfer, everyControlDuringTheTransfer_isHeldOrWhatItOpensLeavesTheTransferGoing) {
    open();
    harness::ControlsDuringRun user(window(), {});
    user.startWhen([this] { return control<ProgressBar>("PBRefreshQLVUsercmd")->isVisible(); });

    QTest::mouseClick(control<QPushButton>("cmdRefreshQLVUsercmd"), Qt::LeftButton);

    ASSERT_TRUE(user.finished()) << "the transfer never got going";
    EXPECT_EQ(user.unusedAtRunEnd(), 0) << "the transfer ended before everything was tried";
    EXPECT_TRUE(user.stalled().isEmpty()) << user.stalled().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(controller().requests().size(), 84);
}

namespace {

// Damages that one transfer meets, each at the reply to one request: a half or a table line.
struct TransferDamage {
    QByteArray request;
    Damage damage;
};

struct DamagedTransferCase {
    std::string name;
    std::vector<TransferDamage> damages;
    QString message;
};

void PrintTo(const DamagedTransferCase &c, std::ostream *os) {
    *os << c.name;
}

class DamagedUserCmdTransfer : public UserCmdTransfer,
                               public ::testing::WithParamInterface<DamagedTransferCase> {};

// A table line of each kind meets each damage but the split, which the second transfer gives the table of
// outputs.
INSTANTIATE_TEST_SUITE_P(
    Steps, DamagedUserCmdTransfer,
    ::testing::Values(
        DamagedTransferCase{"halvesAndTables",
                            {{"PKUP01", Damage::Refused},
                             {"PKUP03", Damage::NoReply},
                             {"PKUP05", Damage::Garbage},
                             {"PKUP07", Damage::Split},
                             {"PKUP09", Damage::LineMissing},
                             {"PKFP*", Damage::Refused},
                             {"PKTP*", Damage::NoReply},
                             {"PKNP*", Damage::Garbage},
                             {"PKDP*", Damage::LineMissing}},
                            QStringLiteral("9 von 84 Befehlszeilen wurden vom QLV nicht bestätigt !\r\n"
                                           "Betroffene Benutzerbefehle: 2, 4, 6, 8, 10\r\n"
                                           "Die Tabelle der Ausgänge wurde vom QLV nicht bestätigt.\r\n"
                                           "Die Tabelle der Wartezeiten wurde vom QLV nicht bestätigt.\r\n"
                                           "Die Tabelle der Folgebefehle wurde vom QLV nicht bestätigt.\r\n"
                                           "Die Tabelle der Wartezeiten der Folgebefehle wurde vom QLV nicht "
                                           "bestätigt.")},
        DamagedTransferCase{"tableSplit",
                            {{"PKFP*", Damage::Split}},
                            QStringLiteral("1 von 84 Befehlszeilen wurden vom QLV nicht bestätigt !\r\n"
                                           "Die Tabelle der Ausgänge wurde vom QLV nicht bestätigt.")}),
    [](const auto &info) { return info.param.name; });

} // namespace

// Every line goes out whatever the answers; the end names each command and table whose line the controller
// did not confirm, and the record stays as it was.
TEST_P(DamagedUserCmdTransfer, transfer_sendsEveryLineAndNamesEachCommandAndTableNotConfirmed) {
    for (const TransferDamage &d : GetParam().damages)
        controller().simulator()->setReplyDamage(d.request, damagesOf(d.damage, {"OK", "OK", 1}));
    const project::ProjectDataRecord before = project::ProjectData;
    open();
    (void)transfer();

    EXPECT_EQ(controller().requests().size(), 84);
    EXPECT_EQ(harness::boxes().texts(), QStringList{GetParam().message});
    EXPECT_TRUE(project::ProjectData == before);
}

// Read from the controller and sent back with nothing edited, the commands are the controller's own byte
// for byte, blanks, TABs and no-break spaces at their ends included; so is a description in the record.
TEST_F(UserCmdTransfer, commandsReadAndSentBackUnedited_leaveTheControllerAsItWas) {
    qlvsim::ControllerState state = controller().simulator()->state();
    state.userCommands[0].bytes = QByteArray(" \xA0\tLicht\t\xA0 ");
    state.userCommands[1].bytes = QByteArray("  ");
    state.userCommands[2].bytes = QByteArray("\t");
    state.userCommands[3].bytes = QByteArray(" \xA0").repeated(10);
    state.userCommands[0].outputs = 1;
    controller().simulator()->setState(state);
    // The commands the editor's first page shows, read half by half as the read-all reads them, and the
    // tables.
    for (int k = 0; k < frmUserCmd::RowCount; ++k) {
        QString first, second;
        ASSERT_TRUE(modProg::GetKNXUsercommand(quint8(k), first));
        ASSERT_TRUE(modProg::GetKNXUsercommand(quint8(k + 40), second));
        knx().UserCmdHex[size_t(k)] = first + second;
    }
    ASSERT_TRUE(modProg::GetKNXUserCmdFlags() && modProg::GetKNXUserCmdTimer() &&
                modProg::GetKNXUserCmdNext() && modProg::GetKNXUserCmdNextDelayWait());
    const QString description = QChar(0xA0) + QStringLiteral("Licht\t");
    knx().UserCmdInfo[0] = description;
    harness::boxes().clear();
    open();
    for (int r = 0; r < frmUserCmd::RowCount; ++r) {
        QTest::mouseClick(lan(r), Qt::LeftButton);
        QTest::mouseClick(lan(r), Qt::LeftButton);
    }

    (void)transfer();

    EXPECT_EQ(controller().simulator()->state().userCommands, state.userCommands);
    EXPECT_EQ(knx().UserCmdInfo[0].value(), description.leftJustified(64));
    EXPECT_TRUE(harness::boxes().shown().isEmpty()) << harness::boxes().texts().join(" | ").toStdString();
}
