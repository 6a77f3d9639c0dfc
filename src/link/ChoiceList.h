#pragma once

#include <QString>

// A drop-down list of the main window as the port search sees it: the port, baud-rate and parity lists.
// The main window implements it over its combo boxes; the link library knows no widgets.
class ChoiceList {
public:
    virtual ~ChoiceList() = default;

    // What the list shows now: the selected entry's text.
    [[nodiscard]] virtual QString text() const = 0;
    [[nodiscard]] virtual int count() const = 0;
    [[nodiscard]] virtual QString entry(int index) const = 0;
    // Shows entry index (0 to count() - 1); text() gives it from then on.
    virtual void select(int index) = 0;
};
