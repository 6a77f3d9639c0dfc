#pragma once

#include "platform/WidgetBoxes.h"

#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

// Answers real message boxes as a user does, box after box: once the box is there and the answer's
// moment has come, something done while the box is open, then a click on one of its buttons. Its timer
// runs in whatever loop processes events while a box is open: the box's own, or a run's below a box that
// has none.
class BoxUser {
public:
    struct Answer {
        std::function<void()> whileOpen;
        QMessageBox::StandardButton button;
        // Until this holds, the box stays open; unset: at once.
        std::function<bool()> when = {};
    };

    explicit BoxUser(std::vector<Answer> answers);
    ~BoxUser();
    BoxUser(const BoxUser &) = delete;
    BoxUser &operator=(const BoxUser &) = delete;

    // The texts of the boxes that were answered, in order; a box that went away unanswered is missing.
    const QStringList &answered() const { return m_answered; }
    // Boxes that came after the last answer, closed without a choice.
    const QStringList &unexpected() const { return m_unexpected; }

private:
    void answerOpenBox();

    platform::WidgetBoxes m_realBoxes;
    std::vector<Answer> m_answers;
    QStringList m_answered;
    QStringList m_unexpected;
    // The box whose click is on its way.
    QPointer<QMessageBox> m_clicked;
    QTimer m_timer;
};
