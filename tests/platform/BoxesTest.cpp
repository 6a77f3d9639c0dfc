/*
 * Tests the scripted boxes that stand in for message and input boxes. Queued answers are used in
 * order, and each box is recorded with its text, style, title and whether it asks for input.
 * Unscripted boxes take their first button or the given default text. A responder sees each box
 * and picks its result, and a dismissed box maps to Cancel where the style has one. MsgBoxLater
 * records its box at once but answers only on a later event pass. The recorded count assumes each
 * test starts with no answers queued and no boxes recorded.
 */
#include "platform/Boxes.h"
#include "harness/Harness.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace platform;

TEST(Boxes, scriptedAnswersComeInOrderAndEveryBoxIsRecorded) {
    harness::boxes().answer(vbNo);
    // The third box below finds no answer left and falls back to OK.
    harness::boxes().answerInput(QStringLiteral("1234"));

    EXPECT_EQ(MsgBox(QStringLiteral("Wollen Sie wirklich beenden ?"), vbYesNo + vbQuestion), vbNo);
    EXPECT_EQ(InputBox(QStringLiteral("Code"), QStringLiteral("Service")), QStringLiteral("1234"));
    EXPECT_EQ(MsgBox(QStringLiteral("Fertig"), vbInformation, QStringLiteral("Info")), vbOK);

    const auto &shown = harness::boxes().shown();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].text, QStringLiteral("Wollen Sie wirklich beenden ?"));
    EXPECT_EQ(shown[0].style, vbYesNo + vbQuestion);
    // The call passed no title, so the program title "Tolvex" is recorded.
    EXPECT_EQ(shown[0].title, QStringLiteral("Tolvex"));
    EXPECT_TRUE(shown[1].isInput);
    EXPECT_EQ(shown[2].title, QStringLiteral("Info"));
}

TEST(Boxes, unscriptedBoxesTakeTheirFirstButtonOrTheDefaultText) {
    EXPECT_EQ(MsgBox(QStringLiteral("?"), vbYesNo), vbYes);
    EXPECT_EQ(MsgBox(QStringLiteral("?"), vbRetryCancel), vbRetry);
    EXPECT_EQ(MsgBox(QStringLiteral("!"), vbCritical), vbOK);
    // With no scripted answer, InputBox returns its third argument, the default text.
    EXPECT_EQ(InputBox(QStringLiteral("Name"), programTitle, QStringLiteral("QLV")), QStringLiteral("QLV"));
}

TEST(Boxes, responderActsWhileTheBoxIsUp) {
    int seenStyle = -1;
    // The responder's return value becomes the MsgBox result, and it sees the full style, buttons
    // plus icon.
    harness::boxes().answerWith([&](const ScriptedBoxes::Shown &box) {
        seenStyle = box.style;
        return vbCancel;
    });
    EXPECT_EQ(MsgBox(QStringLiteral("?"), vbOKCancel + vbExclamation), vbCancel);
    EXPECT_EQ(seenStyle, vbOKCancel + vbExclamation);
}

TEST(Boxes, closingABoxWithoutAChoiceGivesCancelWhereThereIsOne) {
    EXPECT_EQ(dismissResultOf(vbOKCancel), vbCancel);
    EXPECT_EQ(dismissResultOf(vbYesNoCancel), vbCancel);
    // vbYesNo has no Cancel, so dismissing it gives its first button, Yes.
    EXPECT_EQ(dismissResultOf(vbYesNo), vbYes);
    EXPECT_EQ(dismissResultOf(vbOKOnly + vbCritical), vbOK);
}

// A box that does not hold its caller up: recorded when it is shown, answered from a later pass of event
// processing, never from inside the call.
TEST(Boxes, boxAnsweredLater_isRecordedAtOnceAndAnsweredFromTheNextEventPass) {
    harness::boxes().answer(vbNo);
    int answer = 0;

    MsgBoxLater(QStringLiteral("Wollen Sie wirklich beenden ?"), vbYesNo + vbQuestion, programTitle,
                [&](int result) { answer = result; });

    EXPECT_EQ(harness::boxes().texts(), QStringList{QStringLiteral("Wollen Sie wirklich beenden ?")});
    // Still 0: the callback does not run inside the MsgBoxLater call.
    EXPECT_EQ(answer, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(answer, vbNo);
}
