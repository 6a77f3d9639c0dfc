#include "platform/Boxes.h"
#include "platform/WidgetBoxes.h"

#include "harness/Harness.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

// On an X server without a window manager nobody hands the keyboard back when a box closes: the keys the
// user types next must still reach the window the box was asked from, and the control that had the focus.

namespace {

constexpr int WaitMs = 20000;

// Serves events until the condition holds or a generous time has passed; whether it holds.
bool servedUntil(const std::function<bool()> &condition) {
    const QDeadlineTimer deadline(WaitMs);
    while (!condition() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return condition();
}

QDialog *shownBox() {
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QDialog *>(window); box && box->isVisible())
            return box;
    return nullptr;
}

// Answers the box once the window system has given it the keyboard, as a user at the box would.
void answerTheBoxOnceItHasTheKeyboard() {
    QDialog *box = shownBox();
    if (!box || QApplication::activeWindow() != box) {
        QTimer::singleShot(20, answerTheBoxOnceItHasTheKeyboard);
        return;
    }
    if (auto *message = qobject_cast<QMessageBox *>(box))
        message->defaultButton()->click();
    else
        box->accept();
}

struct BoxKind {
    const char *name;
    std::function<void()> ask;
};

void PrintTo(const BoxKind &kind, std::ostream *out) {
    *out << kind.name;
}

class KeyboardAfterABox : public ::testing::TestWithParam<BoxKind> {
protected:
    KeyboardAfterABox() { platform::setBoxHandler(&m_real); }
    ~KeyboardAfterABox() override { platform::setBoxHandler(&harness::boxes()); }

    platform::WidgetBoxes m_real;
};

const BoxKind kinds[] = {
    {"messageBox", [] { (void)platform::MsgBox(QStringLiteral("Gefunden"), platform::vbYesNo); }},
    {"boxWithoutItsOwnLoop",
     [] {
         bool answered = false;
         platform::MsgBoxLater(QStringLiteral("Gefunden"), platform::vbOKOnly, {},
                               [&answered](int) { answered = true; });
         ASSERT_TRUE(servedUntil([&answered] { return answered; }));
     }},
    {"inputBox", [] { (void)platform::InputBox(QStringLiteral("Kennwort ?"), {}, {}); }},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, KeyboardAfterABox, ::testing::ValuesIn(kinds),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_P(KeyboardAfterABox, goesBackToTheWindowAndControlItWasAskedFrom) {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QLineEdit(&window);
    auto *typedInto = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(typedInto);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(servedUntil([&window] { return QApplication::activeWindow() == &window; }));
    typedInto->setFocus();

    QTimer::singleShot(0, answerTheBoxOnceItHasTheKeyboard);
    GetParam().ask();

    EXPECT_TRUE(servedUntil([&window] { return QApplication::activeWindow() == &window; }))
        << "the keyboard went to no window after the box";
    EXPECT_EQ(QApplication::focusWidget(), typedInto);
}

} // namespace
