// An assistive tool presses the main window's buttons while one of the program's real boxes stands: the box
// keeps the window from the mouse and the keyboard, and the gate refuses what a tool presses there, while the
// window looks as it did. A press made just before the box came clicks after it stands: it is refused, and
// asks nothing that would hang under the standing box or go when that box goes.
#include "WizardFixture.h"

#include "harness/AccessibleUser.h"
#include "harness/Harness.h"

#include "controls/ModalStack.h"
#include "platform/WidgetBoxes.h"
#include "project/ProjectRecord.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The program's real boxes for the length of a case, in place of the scripted ones.
class RealBoxes {
public:
    RealBoxes() { platform::setBoxHandler(&m_real); }
    ~RealBoxes() { platform::setBoxHandler(&harness::boxes()); }
    RealBoxes(const RealBoxes &) = delete;
    RealBoxes &operator=(const RealBoxes &) = delete;

private:
    platform::WidgetBoxes m_real;
};

QList<QMessageBox *> standingBoxes() {
    QList<QMessageBox *> boxes;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
            boxes << box;
    return boxes;
}

QMessageBox *standingBox(const QString &text) {
    for (QMessageBox *box : standingBoxes())
        if (box->text() == text)
            return box;
    return nullptr;
}

// The help box: no help file is installed, so the help button says where one belongs.
const QString HelpNotFound = QStringLiteral("Hilfe nicht gefunden !");
const QString ReallyQuit = QStringLiteral("Wollen Sie wirklich beenden ?");
const QString AskNew = QStringLiteral("Neu erstellen ?");

bool isHelpBox(const QMessageBox &box) {
    return box.text().startsWith(HelpNotFound);
}

QMessageBox *helpBox() {
    for (QMessageBox *box : standingBoxes())
        if (isHelpBox(*box))
            return box;
    return nullptr;
}

} // namespace

class BoxesStanding : public WizardFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(start());
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }

    // The help box, standing before the main window.
    void showHelpBox() {
        QTest::mouseClick(control<QAbstractButton>(QStringLiteral("CmdHelp")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([] { return helpBox() != nullptr; }, 10000));
        ASSERT_EQ(QApplication::activeModalWidget(), helpBox());
    }

    // Whenever a box stands beside the help box, the help box is answered first and then the question, with
    // answer; each answer comes from inside the event loop of whatever waits for one.
    void answerBothWhenTheyStand(const QString &question, QMessageBox::StandardButton answer) {
        auto *watch = new QTimer(&window());
        QObject::connect(watch, &QTimer::timeout, watch, [this, watch, question, answer] {
            QMessageBox *help = helpBox();
            QMessageBox *asked = standingBox(question);
            if (!help || !asked)
                return;
            watch->stop();
            watch->deleteLater();
            m_questionOwner = asked->parentWidget();
            const QPointer<QMessageBox> questionBox(asked);
            const QPointer<QMessageBox> helpBoxThatStood(help);
            help->button(QMessageBox::Ok)->click();
            // The question is answered once the help box is gone, in a turn of the loop that waits for it.
            answerWhen([helpBoxThatStood] { return helpBoxThatStood.isNull(); }, questionBox, answer);
        });
        watch->start(10);
    }

    // Answers box with button as soon as due() holds.
    void answerWhen(std::function<bool()> due, QPointer<QMessageBox> box,
                    QMessageBox::StandardButton button) {
        auto *watch = new QTimer(&window());
        QObject::connect(watch, &QTimer::timeout, watch, [watch, due = std::move(due), box, button] {
            if (!due())
                return;
            watch->stop();
            watch->deleteLater();
            if (box)
                box->button(button)->click();
        });
        watch->start(10);
    }

    // Presses a button as a tool does and returns once its click has come (the toolkit clicks 100 ms after
    // the press) and what it started has returned.
    void pressAsATool(const char *name, int index = platform::NoIndex) {
        auto *button = control<QAbstractButton>(QLatin1String(name), index);
        bool clicked = false;
        const QMetaObject::Connection noted =
            QObject::connect(button, &QAbstractButton::clicked, [&clicked] { clicked = true; });
        ASSERT_TRUE(harness::AccessibleUser::press(*button));
        EXPECT_TRUE(QTest::qWaitFor([&clicked] { return clicked; }, 10000));
        QObject::disconnect(noted);
    }

    RealBoxes m_boxes;
    QPointer<QWidget> m_questionOwner;
};

// A question of a handler that changes the record waits for no box: behind a box the button is covered, and a
// press made before the box stood, or by a tool while it stands, is refused when it clicks.
TEST_F(BoxesStanding, aPressBehindABox_asksNothingAndChangesNothing) {
    project::ProjectData.FileDescription = QStringLiteral("kept");
    auto *newProject = control<QAbstractButton>(QStringLiteral("cmdNew"));
    bool clicked = false;
    QObject::connect(newProject, &QAbstractButton::clicked, [&clicked] { clicked = true; });
    // Pressed just before the box stands: the toolkit clicks 100 ms later, behind it.
    ASSERT_TRUE(harness::AccessibleUser::press(*newProject));
    showHelpBox();
    // Were the question asked, it would be answered Yes after the help box: a new project.
    answerBothWhenTheyStand(AskNew, QMessageBox::Yes);

    EXPECT_TRUE(runs::covered(*newProject));
    EXPECT_TRUE(newProject->isEnabled()) << "it looks as it did";
    EXPECT_TRUE(QTest::qWaitFor([&clicked] { return clicked; }, 10000));
    clicked = false;
    ASSERT_TRUE(harness::AccessibleUser::press(*newProject));
    EXPECT_TRUE(QTest::qWaitFor([&clicked] { return clicked; }, 10000));

    EXPECT_EQ(m_questionOwner, nullptr) << "the question was asked";
    ASSERT_EQ(standingBoxes().size(), 1);
    helpBox()->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(QTest::qWaitFor([] { return standingBoxes().isEmpty(); }, 10000));
    EXPECT_EQ(project::ProjectData.FileDescription, QStringLiteral("kept"));
    EXPECT_FALSE(runs::covered(*newProject)) << "free once the box is answered";
}

// The same while a question waits in its own event loop: the button that asked it is covered, and a second
// press asks nothing over it.
TEST_F(BoxesStanding, aPressWhileAQuestionWaits_asksNothingOverIt) {
    auto *newProject = control<QAbstractButton>(QStringLiteral("cmdNew"));
    QTimer::singleShot(0, &window(), [newProject] { QTest::mouseClick(newProject, Qt::LeftButton); });
    bool pressed = false;
    bool clicked = false;
    qsizetype standingAfterThePress = 0;
    // From inside the question's loop: the tool tries "Neu" again; once a click it made is through (there is
    // none: the button is covered), or a second question stands, every box is answered No.
    auto *watch = new QTimer(&window());
    QObject::connect(watch, &QTimer::timeout, watch, [&, watch] {
        if (!pressed) {
            if (!standingBox(AskNew))
                return;
            QObject::connect(newProject, &QAbstractButton::clicked, watch, [&clicked] { clicked = true; });
            pressed = true;
            EXPECT_TRUE(runs::covered(*newProject) && newProject->isEnabled()) << "covered, unseen";
            clicked = !harness::AccessibleUser::press(*newProject);
            return;
        }
        if (!clicked && standingBoxes().size() < 2)
            return;
        watch->stop();
        watch->deleteLater();
        standingAfterThePress = standingBoxes().size();
        for (QMessageBox *box : standingBoxes())
            box->button(QMessageBox::No)->click();
    });
    watch->start(10);

    EXPECT_TRUE(
        QTest::qWaitFor([&] { return standingAfterThePress > 0 && standingBoxes().isEmpty(); }, 10000));
    EXPECT_EQ(standingAfterThePress, 1);
}

// Quit waits for a standing box: it is covered by it, and a press made just before the box stood is
// refused when it clicks, so no question stands over another. Once the box is answered, Quit asks over the
// main window as ever.
TEST_F(BoxesStanding, quitBehindABox_asksNothingUntilTheBoxIsAnswered) {
    auto *quit = control<QAbstractButton>(QStringLiteral("cmdNavi"), 2);
    bool clicked = false;
    QObject::connect(quit, &QAbstractButton::clicked, [&clicked] { clicked = true; });
    ASSERT_TRUE(harness::AccessibleUser::press(*quit));
    showHelpBox();

    EXPECT_TRUE(runs::covered(*quit) && quit->isEnabled()) << "covered, unseen";
    EXPECT_TRUE(QTest::qWaitFor([&clicked] { return clicked; }, 10000));
    EXPECT_EQ(standingBoxes().size(), 1) << "no quit question over the box";
    helpBox()->button(QMessageBox::Ok)->click();
    ASSERT_TRUE(QTest::qWaitFor([] { return standingBoxes().isEmpty(); }, 10000));
    EXPECT_FALSE(runs::covered(*quit));

    auto *watch = new QTimer(&window());
    QObject::connect(watch, &QTimer::timeout, watch, [this, watch] {
        if (QMessageBox *asked = standingBox(ReallyQuit)) {
            watch->stop();
            watch->deleteLater();
            m_questionOwner = asked->parentWidget();
            asked->button(QMessageBox::No)->click();
        }
    });
    watch->start(10);
    pressAsATool("cmdNavi", 2);

    EXPECT_TRUE(
        QTest::qWaitFor([this] { return !m_questionOwner.isNull() && standingBoxes().isEmpty(); }, 10000));
    EXPECT_EQ(m_questionOwner, &window());
    EXPECT_TRUE(window().isVisible()) << "the quit was answered No";
}
