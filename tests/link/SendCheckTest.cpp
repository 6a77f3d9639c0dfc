/*
 * Tests SendCheck, which sends a command and judges the controller's reply by its mode. In OkEr
 * mode, OK in any case is accepted once an echo of the request is set aside; ER, a reply with both
 * OK and ER, or any other text is refused. In Echo mode, the reply must contain the request in any
 * case, followed by CR LF. Without an open port, or with a silent controller, SendCheck gives
 * false.
 */
#include "LinkFixture.h"

#include "link/SendCheck.h"
#include "link/modRS232.h"

using modDatatable::CheckMode;
using modDatatable::SendCheck;

TEST_F(LinkTest, sendCheckJudgesTheReplyByItsMode) {
    struct Case {
        CheckMode mode;
        QByteArray request; // without CR
        QByteArray reply;
        bool accepted;
    };
    const Case cases[] = {
        {CheckMode::OkEr, "R01", "OK\r\n", true},
        {CheckMode::OkEr, "R02", "ok\r\n", true},
        {CheckMode::OkEr, "R03", "ER\r\n", false},
        {CheckMode::OkEr, "R04", "OK\r\nER\r\n", false},
        {CheckMode::OkEr, "R05", "eR OK\r\n", false},
        {CheckMode::OkEr, "R06", "DONE\r\n", false},
        // The echoed argument is no answer: neither its "er" nor its "ok" counts.
        {CheckMode::OkEr, "PAAUpeter", "PAAUpeter\r\nOK\r\n", true},
        {CheckMode::OkEr, "PAAUPETER", "paaupeter\r\nOK\r\n", true},
        {CheckMode::OkEr, "PAAUpeter", "PAAUpeter\r\nER\r\n", false},
        {CheckMode::OkEr, "PAAUbook", "PAAUbook\r\n", false},
        {CheckMode::Echo, "CB01MU", "CB01MU\r\n", true},
        {CheckMode::Echo, "CB02MU", "xx cb02mu\r\n", true},
        {CheckMode::Echo, "CB03MU", "CB03MU\n", false},
        {CheckMode::Echo, "CB04MU", "CB04 MU\r\n", false},
        {CheckMode::Echo, "CB05MU", "OK\r\n", false},
    };
    for (const Case &c : cases) {
        // Each case scripts the reply to its own request, sent with no delay, before the command
        // goes out with its CR.
        sim().setScriptedReply(c.request, {{0, c.reply}});
        EXPECT_EQ(SendCheck(QString::fromLatin1(c.request) + QLatin1Char('\r'), c.mode), c.accepted)
            << c.request.constData() << " answered " << c.reply.constData();
    }
}

TEST_F(LinkTest, sendCheckFailsWithoutPortAndWithASilentController) {
    sim().setFault(qlvsim::Fault::Silent);
    EXPECT_FALSE(SendCheck(QStringLiteral("PXLON\r"), CheckMode::OkEr));
    // Closing the port makes both modes fail before anything is sent. Only the first command, sent
    // while the port was open, reaches the controller.
    modRS232::ClosePort();
    EXPECT_FALSE(SendCheck(QStringLiteral("PXLON\r"), CheckMode::OkEr));
    EXPECT_FALSE(SendCheck(QStringLiteral("CB01MU\r"), CheckMode::Echo));
    EXPECT_EQ(requests(), QByteArrayList{"PXLON"});
}
