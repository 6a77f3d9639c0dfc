#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// One model-name dump ("PXA06" or "PXA07") read as a page of labelled lines. A page labelled from base b
// labels its lines b, b + 1, ... in two hex digits, 00 following FF; a line's place in its page is its
// label minus the base. Places come from the labels rather than from counting lines, so a line left out,
// doubled or turned into noise costs only its own place. A label counts only where a neighbour agrees with
// it: one changed in transit stands alone.
namespace modIRControl {

class NamePage {
public:
    NamePage(const QString &reply, const QString &request);

    // The bases the page's first lines allow. One for a page whose first lines agree; more where the first
    // line may be damaged or may stand before a line left out or doubled, where several lines in front of
    // the first agreeing ones are damaged, and where something other than a data line stands in front of
    // the first one (a noise line in place of the first line, or an extra line): the other page settles
    // it. None for a page without labels or whose lines never agree.
    struct Bases {
        std::vector<int> values;
        // The first value comes from lines that agree with each other, not from a lone label.
        bool agreed = false;
        // The first lines agree from the very first on with nothing in front of them: only the other page
        // can tell that the page lost its first line whole (its labels then start one higher).
        bool whole = false;
    };
    [[nodiscard]] Bases bases() const { return m_bases; }

    [[nodiscard]] bool hasDataLines() const { return !m_lines.empty(); }
    // What stood in front of the page was the rest of an earlier reply: the reply before it was cut.
    [[nodiscard]] bool afterRestOfEarlierReply() const { return m_afterRest; }

    // Where each line stands, from base: the lines whose labels count, and a first or last line whose
    // label alone agrees with the base; nothing for the others.
    [[nodiscard]] std::vector<std::optional<int>> places(int base) const;
    // The number of places the page holds: one behind the highest place, which the last line must hold or,
    // with a label damaged beyond doubt, the line before it one below. Nothing where the end is in doubt:
    // the reply cut inside a line, something behind the last data line, or a last line whose label could
    // be changed or could stand after a line left out or doubled.
    [[nodiscard]] std::optional<int> length(int base) const;

    [[nodiscard]] const std::optional<QByteArray> &bytes(size_t line) const { return m_lines[line].bytes; }

private:
    struct Line {
        std::optional<int> offset; // the label minus the line's position, modulo 256
        std::optional<QByteArray> bytes;
    };

    void readLines(const QString &reply, const QString &request);
    void findCorroboratedLines();
    void findBases();
    [[nodiscard]] bool agree(size_t a, size_t b) const;
    [[nodiscard]] std::optional<int> placeOf(size_t line, int base) const;

    std::vector<Line> m_lines;
    std::vector<bool> m_corroborated;
    Bases m_bases;
    bool m_afterRest = false;
    bool m_somethingInFront = false;
    bool m_somethingBehind = false;
    bool m_cut = false;
};

} // namespace modIRControl
