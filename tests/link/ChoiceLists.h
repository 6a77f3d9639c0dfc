#pragma once

#include "link/ChoiceList.h"

#include <QStringList>

// The main window's port, baud-rate and parity lists as the search sees them, with what they show.
class Choices final : public ChoiceList {
public:
    Choices(QStringList entries, int shown) : m_entries(std::move(entries)), m_shown(shown) {}

    QString text() const override { return m_entries.value(m_shown); }
    int count() const override { return int(m_entries.size()); }
    QString entry(int index) const override { return m_entries.value(index); }
    void select(int index) override { m_shown = index; }

    int shown() const { return m_shown; }

private:
    QStringList m_entries;
    int m_shown;
};

inline QStringList bauds() {
    return {QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600"),
            QStringLiteral("4800")};
}

inline QStringList parities() {
    return {QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even"), QStringLiteral("Mark"),
            QStringLiteral("Space")};
}
