#include "controls/CodePageValidator.h"

#include "platform/Encoding.h"

#include <utility>

CodePageValidator::CodePageValidator(QObject *parent, Refused refused)
    : QValidator(parent), m_refused(std::move(refused)) {}

QValidator::State CodePageValidator::validate(QString &input, int &) const {
    const QStringList refused = platform::notAnsi(input);
    if (refused.isEmpty())
        return Acceptable;
    if (m_refused)
        m_refused(refused);
    return Invalid;
}
