// An assistive tool presses the main window's buttons while one of the program's real boxes stands: the box
// keeps the window from the mouse and the keyboard, but a tool's press reaches it all the same. What the
// press asks must neither hang under the standing box nor go when that box goes.
#include "WizardFixture.h"

#include "harness/AccessibleUser.h"
#include "harness/Harness.h"

#include "platform/WidgetBoxes.h"
#include "project/ProjectRecord.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <ostream>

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

enum class FirstAnswered { TheBoxThatStood, TheQuestion };

void PrintTo(FirstAnswered first, std::ostream *out) {
    *out << (first == FirstAnswered::TheBoxThatStood ? "the box that stood first" : "the question first");
}

} // namespace

class BoxesStanding : public WizardFixture, public ::testing::WithParamInterface<FirstAnswered> {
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

    // Whenever a box stands beside the help box, the boxes are answered in the order the case asks, the
    // question with answer; each answer comes from inside the event loop of whatever waits for one.
    void answerBothWhenTheyStand(const QString &question, QMessageBox::StandardButton answer,
                                 FirstAnswered first) {
        auto *watch = new QTimer(&window());
        QObject::connect(watch, &QTimer::timeout, watch, [this, watch, question, answer, first] {
            QMessageBox *help = helpBox();
            QMessageBox *asked = standingBox(question);
            if (!help || !asked)
                return;
            watch->stop();
            watch->deleteLater();
            m_questionOwner = asked->parentWidget();
            const QPointer<QMessageBox> questionBox(asked);
            if (first == FirstAnswered::TheBoxThatStood) {
                help->button(QMessageBox::Ok)->click();
                // The help box goes at the next turn of the loop that waits for the question.
                QTimer::singleShot(200, &window(), [questionBox, answer] {
                    if (questionBox)
                        questionBox->button(answer)->click();
                });
            } else {
                asked->button(answer)->click();
                QTimer::singleShot(200, &window(), [] {
                    if (QMessageBox *stillThere = helpBox())
                        stillThere->button(QMessageBox::Ok)->click();
                });
            }
        });
        watch->start(10);
    }

    void pressAsATool(const char *name, int index = platform::NoIndex) {
        ASSERT_TRUE(harness::AccessibleUser::press(*control<QWidget>(QLatin1String(name), index)));
        // The toolkit clicks 100 ms after the press.
        QTest::qWait(500);
    }

    RealBoxes m_boxes;
    QPointer<QWidget> m_questionOwner;
};

// A question of a handler that changes the record waits for no box: the press is refused while another
// stands, and nothing of it comes later.
TEST_F(BoxesStanding, aPressBehindABox_asksNothingAndChangesNothing) {
    project::ProjectData.FileDescription = QStringLiteral("kept");
    showHelpBox();
    // Were the question asked, it would be answered Yes after the help box: a new project.
    answerBothWhenTheyStand(AskNew, QMessageBox::Yes, FirstAnswered::TheBoxThatStood);

    pressAsATool("cmdNew");

    EXPECT_EQ(m_questionOwner, nullptr) << "the question was asked";
    ASSERT_EQ(standingBoxes().size(), 1);
    helpBox()->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(QTest::qWaitFor([] { return standingBoxes().isEmpty(); }, 10000));
    QTest::qWait(300);
    EXPECT_EQ(m_questionOwner, nullptr) << "the question was asked after the box";
    EXPECT_EQ(project::ProjectData.FileDescription, QStringLiteral("kept"));
}

// The same while a question waits in its own event loop: a second press asks nothing over it.
TEST_F(BoxesStanding, aPressWhileAQuestionWaits_asksNothingOverIt) {
    QTimer::singleShot(0, &window(), [this] {
        QTest::mouseClick(control<QAbstractButton>(QStringLiteral("cmdNew")), Qt::LeftButton);
    });
    qsizetype standingAfterThePress = 0;
    auto *watch = new QTimer(&window());
    QObject::connect(watch, &QTimer::timeout, watch, [this, watch, &standingAfterThePress] {
        if (!standingBox(AskNew))
            return;
        watch->stop();
        watch->deleteLater();
        EXPECT_TRUE(harness::AccessibleUser::press(*control<QWidget>(QStringLiteral("cmdNew"))));
        QTimer::singleShot(500, &window(), [&standingAfterThePress] {
            standingAfterThePress = standingBoxes().size();
            for (QMessageBox *box : standingBoxes())
                box->button(QMessageBox::No)->click();
        });
    });
    watch->start(10);

    EXPECT_TRUE(
        QTest::qWaitFor([&] { return standingAfterThePress > 0 && standingBoxes().isEmpty(); }, 10000));
    EXPECT_EQ(standingAfterThePress, 1);
}

// Quit stays at hand whatever stands: its question stands over the main window, never over the other box,
// and either box may be answered first.
TEST_P(BoxesStanding, quitWhileABoxStands_asksOverTheMainWindow_andEitherBoxMayBeAnsweredFirst) {
    showHelpBox();
    answerBothWhenTheyStand(ReallyQuit, QMessageBox::No, GetParam());

    pressAsATool("cmdNavi", 2);

    EXPECT_TRUE(QTest::qWaitFor([] { return standingBoxes().isEmpty(); }, 10000))
        << standingBoxes().size() << " boxes still stand";
    EXPECT_EQ(m_questionOwner, &window());
    EXPECT_TRUE(window().isVisible()) << "the quit was answered No";
}

INSTANTIATE_TEST_SUITE_P(Answered, BoxesStanding,
                         ::testing::Values(FirstAnswered::TheBoxThatStood, FirstAnswered::TheQuestion),
                         [](const auto &info) {
                             return info.param == FirstAnswered::TheBoxThatStood
                                        ? std::string("boxFirst")
                                        : std::string("questionFirst");
                         });
