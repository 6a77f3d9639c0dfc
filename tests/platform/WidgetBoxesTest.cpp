#include "platform/WidgetBoxes.h"
#include "platform/Boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The real boxes, for as long as it lives; the harness's scripted ones come back after it.
class RealBoxes {
public:
    RealBoxes() { platform::setBoxHandler(&m_boxes); }
    ~RealBoxes() { platform::setBoxHandler(nullptr); }
    RealBoxes(const RealBoxes &) = delete;
    RealBoxes &operator=(const RealBoxes &) = delete;

private:
    platform::WidgetBoxes m_boxes;
};

} // namespace

TEST(WidgetBoxes, inputBox_showsTheTypedTextOrMarksAndReturnsIt) {
    const struct {
        platform::InputEcho echo;
        QLineEdit::EchoMode shownAs;
    } cases[] = {
        {platform::InputEcho::Shown, QLineEdit::Normal},
        {platform::InputEcho::Masked, QLineEdit::Password},
    };
    const RealBoxes real;
    for (const auto &c : cases) {
        QLineEdit::EchoMode shownAs = QLineEdit::NoEcho;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shownAs = dialog->textEchoMode();
            QTest::keyClicks(dialog->findChild<QLineEdit *>(), QStringLiteral("vintrub"));
            dialog->accept();
        });

        const QString typed = platform::InputBox(QStringLiteral("Hardware Service Password ?"),
                                                 QStringLiteral("Service Password"), QString(), c.echo);

        EXPECT_EQ(shownAs, c.shownAs);
        EXPECT_EQ(typed, QStringLiteral("vintrub"));
    }
}

// The box is there and modal for the user, but the caller goes on at once: whatever runs keeps running
// below it, and the answer arrives when the user clicks.
TEST(WidgetBoxes, msgBoxLater_returnsAtOnceAndAnswersWithTheButtonClickedLater) {
    const RealBoxes real;
    int answer = 0;

    platform::MsgBoxLater(QStringLiteral("Wollen Sie wirklich beenden ?"),
                          platform::vbYesNo | platform::vbQuestion, platform::programTitle,
                          [&](int result) { answer = result; });

    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("Wollen Sie wirklich beenden ?"));
    EXPECT_EQ(answer, 0) << "answered before the user chose";
    box->button(QMessageBox::No)->click();
    EXPECT_EQ(answer, platform::vbNo);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
}
