#include "platform/WidgetBoxes.h"
#include "platform/Boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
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

// A box that only informs keeps no window from the user: the window under it still takes its close
// request, and the box tells when it has been closed.
TEST(WidgetBoxes, msgBoxAside_blocksNoWindowAndTellsWhenItIsClosed) {
    const RealBoxes real;
    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    bool closed = false;

    platform::MsgBoxAside(QStringLiteral("IR Lernmodus 1"), platform::vbOKOnly | platform::vbInformation,
                          platform::programTitle, [&](int) { closed = true; });

    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QMessageBox *box = nullptr;
    for (QWidget *shown : QApplication::topLevelWidgets())
        if (auto *message = qobject_cast<QMessageBox *>(shown); message && message->isVisible())
            box = message;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("IR Lernmodus 1"));
    QCloseEvent request;
    QCoreApplication::sendEvent(window.windowHandle(), &request);
    EXPECT_FALSE(window.isVisible()) << "the box kept the window's close request from it";
    EXPECT_FALSE(closed);
    box->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(closed);
}

// A box belongs to a window that outlives it: over a window that deletes itself once closed, it belongs to
// the main window, and the window may go while the box waits for its answer.
TEST(WidgetBoxes, aBoxOverAWindowThatDeletesItselfOnClose_outlivesThatWindowAndGivesItsAnswer) {
    const RealBoxes real;
    QMainWindow main;
    main.show();
    auto *service = new QWidget(nullptr, Qt::Window);
    service->setAttribute(Qt::WA_DeleteOnClose);
    service->show();
    service->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(service));
    const QPointer<QWidget> serviceAlive(service);
    QPointer<QWidget> owner;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        owner = box->parentWidget();
        service->close();
        // The window's deletion comes at the next turn of the box's own loop, the answer after it.
        QTimer::singleShot(100, box, [box] { box->button(QMessageBox::No)->click(); });
    });

    const int answer =
        platform::MsgBox(QStringLiteral("Neu erstellen ?"), platform::vbYesNo | platform::vbQuestion);

    EXPECT_EQ(answer, platform::vbNo);
    EXPECT_EQ(owner, &main);
    EXPECT_FALSE(serviceAlive);
}

namespace {

QList<QMessageBox *> shownBoxes() {
    QList<QMessageBox *> shown;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
            shown << box;
    return shown;
}

} // namespace

// One box at a time: a box asked for while another one shows (a run's result while the quit question waits)
// comes once that one is answered, and so does a second question that does not hold its caller; never does
// a box stand over another. The answer of the first is known before the second shows.
TEST(WidgetBoxes, aBoxAskedWhileAnotherShows_comesOnceThatOneIsAnswered) {
    const RealBoxes real;
    QStringList order;
    int mostAtOnce = 0;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        const QList<QMessageBox *> shown = shownBoxes();
        mostAtOnce = std::max(mostAtOnce, int(shown.size()));
        if (shown.size() == 1)
            shown.first()->buttons().first()->click();
    });
    user.start(100);

    platform::MsgBoxLater(QStringLiteral("Wollen Sie wirklich beenden ?"),
                          platform::vbYesNo | platform::vbQuestion, platform::programTitle,
                          [&order](int) { order << QStringLiteral("question answered"); });
    platform::MsgBoxLater(QStringLiteral("Neu erstellen ?"), platform::vbYesNo | platform::vbQuestion,
                          platform::programTitle,
                          [&order](int) { order << QStringLiteral("second answered"); });
    (void)platform::MsgBox(QStringLiteral("Datentransfer abgeschlossen !"));
    order << QStringLiteral("result answered");
    ASSERT_TRUE(QTest::qWaitFor([&order] { return order.size() == 3; }, 20000));

    EXPECT_EQ(mostAtOnce, 1);
    EXPECT_EQ(order.first(), QStringLiteral("question answered"));
    EXPECT_TRUE(order.contains(QStringLiteral("second answered")));
}
