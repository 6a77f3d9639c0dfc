#pragma once

#include "link/ChoiceList.h"

class QComboBox;

// One of the window's combo boxes as the port search walks it: its selected entry, its entries, and which
// one it selects.
class ComboChoiceList final : public ChoiceList {
public:
    explicit ComboChoiceList(QComboBox &list) : m_list(list) {}

    [[nodiscard]] QString text() const override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] QString entry(int index) const override;
    void select(int index) override;

private:
    QComboBox &m_list;
};
