/*
 * Refuses any edit that holds a character outside the code page and hands those characters to the
 * callback. A text the code page can hold goes on to the earlier validator, which also does any
 * fixing up.
 */
#include "controls/CodePageValidator.h"

#include "platform/Encoding.h"

#include <utility>

CodePageValidator::CodePageValidator(QObject *parent, Refused refused, const QValidator *before)
    : QValidator(parent), m_refused(std::move(refused)), m_before(before) {}

QValidator::State CodePageValidator::validate(QString &input, int &pos) const {
    const QStringList refused = platform::notAnsi(input);
    if (refused.isEmpty())
        return m_before ? m_before->validate(input, pos) : Acceptable;
    if (m_refused)
        m_refused(refused);
    return Invalid;
}

void CodePageValidator::fixup(QString &input) const {
    if (m_before)
        m_before->fixup(input);
}
