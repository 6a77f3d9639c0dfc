#pragma once

#include "link/ChoiceList.h"

class QComboBox;

// A combo box of the window as the port search walks and sets it.
class ComboChoiceList final : public ChoiceList {
public:
    explicit ComboChoiceList(QComboBox &combo) : m_combo(combo) {}

    [[nodiscard]] QString text() const override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] QString entry(int index) const override;
    void select(int index) override;

private:
    QComboBox &m_combo;
};
