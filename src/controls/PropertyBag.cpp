/*
 * Stores only values that differ from their defaults, so reading a key never written, or reset to
 * its default, returns the caller's default.
 */
#include "controls/PropertyBag.h"

QVariant PropertyBag::ReadProperty(const QString &key, const QVariant &defaultValue) const {
    return m_values.value(key, defaultValue);
}

void PropertyBag::WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue) {
    if (value == defaultValue)
        m_values.remove(key);
    else
        m_values.insert(key, value);
}
