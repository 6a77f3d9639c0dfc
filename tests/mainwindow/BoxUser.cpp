#include "BoxUser.h"

#include "harness/Harness.h"

#include <QAbstractButton>
#include <QApplication>

BoxUser::BoxUser(std::vector<Answer> answers) : m_answers(std::move(answers)) {
    platform::setBoxHandler(&m_realBoxes);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { answerOpenBox(); });
    m_timer.start(20);
}

BoxUser::~BoxUser() {
    platform::setBoxHandler(&harness::boxes());
}

void BoxUser::answerOpenBox() {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box == m_clicked)
        return;
    // A box nobody expected is taken away, so that what went wrong shows instead of a test that waits.
    if (m_answered.size() >= qsizetype(m_answers.size())) {
        m_unexpected << box->text();
        box->close();
        return;
    }
    const Answer &answer = m_answers[size_t(m_answered.size())];
    if (answer.when && !answer.when())
        return;
    const QString text = box->text();
    if (answer.whileOpen)
        answer.whileOpen();
    // The box must still be there after what was done meanwhile, for the user to click it.
    if (QApplication::activeModalWidget() != box || !box->isVisible())
        return;
    m_answered << text;
    // The click comes from the event loop, as the window system's does, not from inside this timer's
    // turn: what the answer leads to may open the next box, and this timer answers that one too.
    m_clicked = box;
    QAbstractButton *button = box->button(answer.button);
    QMetaObject::invokeMethod(
        box,
        [box, button] {
            if (button)
                button->click();
            else
                box->close();
        },
        Qt::QueuedConnection);
}
