#include "platform/WidgetBoxes.h"
#include "platform/Boxes.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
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
