/*
 * Each box appends a record to m_shown, then takes the next answer from the front of m_answers;
 * that answer's kind decides the result, and an empty queue or an answer of the wrong kind gives
 * the unscripted result.
 */
#include "platform/ScriptedBoxes.h"

namespace platform {

QStringList ScriptedBoxes::texts() const {
    QStringList out;
    for (const Shown &box : m_shown)
        out << box.text;
    return out;
}

void ScriptedBoxes::clear() {
    m_answers.clear();
    m_shown.clear();
}

int ScriptedBoxes::msgBox(const QString &text, int style, const QString &title) {
    m_shown.append({false, text, style, title, {}});
    const int unscripted = firstButtonOf(style);
    if (m_answers.empty())
        return unscripted;
    // An answer of the wrong kind for this box, such as a text for a message box, is still used
    // up.
    auto next = std::move(m_answers.front());
    m_answers.pop_front();
    if (auto *result = std::get_if<int>(&next))
        return *result;
    if (auto *responder = std::get_if<Responder>(&next))
        return (*responder)(m_shown.last());
    return unscripted;
}

QString ScriptedBoxes::inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                                InputEcho echo) {
    m_shown.append({true, prompt, 0, title, defaultText, echo});
    if (m_answers.empty())
        return defaultText;
    auto next = std::move(m_answers.front());
    m_answers.pop_front();
    if (auto *text = std::get_if<QString>(&next))
        return *text;
    if (auto *responder = std::get_if<Responder>(&next))
        return (*responder)(m_shown.last()) == vbCancel ? QString() : defaultText;
    return defaultText;
}

} // namespace platform
