#pragma once

// The hardware page's list of components, each with a present/absent mark, as GetExpertInfo fills it.
// The main window implements it; the link library knows no widgets.
class ComponentMarks {
public:
    // Elements 0 to 9: the output card of zone 1 to 10.
    static constexpr int LanCard = 10;
    static constexpr int KnxModule = 11;
    static constexpr int ExpansionCard = 12;

    virtual ~ComponentMarks() = default;
    virtual void SetComponentMark(int element, bool present) = 0;
};
