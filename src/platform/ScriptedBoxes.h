#pragma once

#include "platform/Boxes.h"

#include <QList>

#include <deque>
#include <functional>
#include <variant>

namespace platform {

// Answers message and input boxes from a script and records every box, for tests.
// An unscripted message box is answered with its first button, an unscripted input box with its default.
class ScriptedBoxes final : public BoxHandler {
public:
    struct Shown {
        bool isInput = false;
        QString text;
        int style = 0;
        QString title;
        QString defaultText;
        InputEcho echo = InputEcho::Shown;
    };
    using Responder = std::function<int(const Shown &)>;

    void answer(int result) { m_answers.emplace_back(result); }
    void answerInput(const QString &text) { m_answers.emplace_back(text); }
    // Runs when the box appears: lets a test act in the middle of a sequence, then choose the button.
    void answerWith(Responder responder) { m_answers.emplace_back(std::move(responder)); }

    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    bool pendingAnswers() const { return !m_answers.empty(); }
    void clear();

    int msgBox(const QString &text, int style, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                     InputEcho echo) override;

private:
    std::deque<std::variant<int, QString, Responder>> m_answers;
    QList<Shown> m_shown;
};

} // namespace platform
