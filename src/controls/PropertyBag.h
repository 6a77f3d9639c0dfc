#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The design-time settings a control keeps with its host window: each property has a key and a default,
// and a value equal to its default is not stored.
class PropertyBag {
public:
    [[nodiscard]] QVariant ReadProperty(const QString &key, const QVariant &defaultValue) const;
    void WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue);

    bool contains(const QString &key) const { return m_values.contains(key); }
    const QVariantMap &values() const { return m_values; }

private:
    QVariantMap m_values;
};
