#include "commands/IRNamePage.h"

#include "commands/IRDump.h"
#include "link/ReplyText.h"

#include <algorithm>
#include <cstdlib>

namespace modIRControl {

namespace {

constexpr int labelCount = 256;
// Without two lines that agree, a page's labels settle nothing beyond the one or two lines there are.
constexpr int labelsWithoutAgreement = 2;

int onLabelCircle(int value) {
    return ((value % labelCount) + labelCount) % labelCount;
}

// From label b to label a the short way round the circle of labels: -128 to 127.
int steps(int a, int b) {
    const int forward = onLabelCircle(a - b);
    return forward >= labelCount / 2 ? forward - labelCount : forward;
}

bool isBlank(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    });
}

// The reply's lines, empty ones dropped. A lone CR or LF ends a line too: a line end that lost half of
// itself must not join two lines into one that would stand in the place of the first.
std::vector<QStringView> linesOf(QStringView text) {
    std::vector<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
            continue;
        if (i > start)
            lines.push_back(text.sliced(start, i - start));
        start = i + 1;
    }
    return lines;
}

bool isClosingLine(QStringView line) {
    return line.trimmed() == QLatin1String("OK");
}

} // namespace

NamePage::NamePage(const QString &reply, const QString &request) {
    readLines(reply, request);
    findCorroboratedLines();
    findBases();
}

void NamePage::readLines(const QString &reply, const QString &request) {
    // An echo is no answer, nor what stands in front of it: the rest of an earlier reply cut by a pause.
    const QString fromEcho = replytext::fromEcho(reply, request);
    m_afterRest = !isBlank(QStringView(reply).first(reply.size() - fromEcho.size()));
    m_cut = !fromEcho.isEmpty() && !fromEcho.endsWith(QLatin1String("\r\n"));
    std::vector<QStringView> lines = linesOf(fromEcho);
    if (!lines.empty() && fromEcho.startsWith(request, Qt::CaseInsensitive))
        lines.erase(lines.begin());
    // Without an echo, the closing "OK" of an earlier reply is what shows its rest: data lines after it
    // belong to this reply.
    auto lastDataLine = std::find_if(lines.rbegin(), lines.rend(),
                                     [](QStringView line) { return line.contains(QLatin1Char(':')); });
    const auto earlierEnd = std::find_if(lastDataLine, lines.rend(), isClosingLine);
    if (earlierEnd != lines.rend()) {
        m_afterRest = true;
        lines.erase(lines.begin(), earlierEnd.base());
    }
    bool anythingSinceData = false;
    for (QStringView line : lines) {
        if (auto dataLine = ParseDumpLine(line)) {
            const auto position = int(m_lines.size());
            std::optional<int> offset;
            if (dataLine->address)
                offset = onLabelCircle(*dataLine->address - position);
            m_lines.push_back({offset, std::move(dataLine->bytes)});
            anythingSinceData = false;
        } else if (!isClosingLine(line) && !isBlank(line)) {
            (m_lines.empty() ? m_somethingInFront : anythingSinceData) = true;
        }
    }
    m_somethingBehind = anythingSinceData;
}

bool NamePage::agree(size_t a, size_t b) const {
    return m_lines[a].offset && m_lines[b].offset && *m_lines[a].offset == *m_lines[b].offset;
}

// A label is trusted where a neighbour agrees with it, or, next to a line whose label is damaged, the line
// beyond that one: a label changed in transit agrees with neither.
void NamePage::findCorroboratedLines() {
    const size_t count = m_lines.size();
    std::vector<bool> inRun(count, false);
    for (size_t i = 0; i < count; ++i)
        inRun[i] = (i > 0 && agree(i, i - 1)) || (i + 1 < count && agree(i, i + 1));
    m_corroborated = inRun;
    for (size_t i = 0; i < count; ++i) {
        if (!inRun[i])
            m_corroborated[i] = (i > 1 && agree(i, i - 2)) || (i + 2 < count && agree(i, i + 2));
    }
}

void NamePage::findBases() {
    const auto first = std::find(m_corroborated.begin(), m_corroborated.end(), true);
    std::vector<int> &values = m_bases.values;
    if (first == m_corroborated.end()) {
        for (const Line &line : m_lines) {
            if (line.offset && std::find(values.begin(), values.end(), *line.offset) == values.end())
                values.push_back(*line.offset);
        }
        if (values.size() > labelsWithoutAgreement) {
            values.clear();
            return;
        }
    } else {
        const auto start = size_t(first - m_corroborated.begin());
        const int base = *m_lines[start].offset;
        values.push_back(base);
        m_bases.agreed = true;
        m_bases.whole = start == 0 && !m_somethingInFront;
        // A first line one off from the lines after it: either its label was changed, or it is right and
        // a line after it was left out or doubled. More damaged lines in front of the first agreeing ones
        // may hide a line left out or doubled among them.
        const std::optional<int> &firstOffset = m_lines.front().offset;
        if (start == 1 && firstOffset && std::abs(steps(*firstOffset, base)) == 1) {
            values.push_back(*firstOffset);
        } else if (start > 1) {
            values.push_back(onLabelCircle(base - 1));
            values.push_back(onLabelCircle(base + 1));
        }
    }
    // Something in front may be a noise line that took the place of the first line.
    if (m_somethingInFront) {
        const std::vector<int> seen = values;
        for (int value : seen)
            values.push_back(onLabelCircle(value - 1));
    }
}

std::optional<int> NamePage::placeOf(size_t line, int base) const {
    const std::optional<int> &offset = m_lines[line].offset;
    if (!offset)
        return std::nullopt;
    const bool edge = line == 0 || line + 1 == m_lines.size();
    if (!m_corroborated[line] && !(edge && *offset == base))
        return std::nullopt;
    const int place = int(line) + steps(*offset, base);
    if (place < 0)
        return std::nullopt;
    return place;
}

std::vector<std::optional<int>> NamePage::places(int base) const {
    std::vector<std::optional<int>> placed(m_lines.size());
    for (size_t line = 0; line < m_lines.size(); ++line)
        placed[line] = placeOf(line, base);
    return placed;
}

std::optional<int> NamePage::length(int base) const {
    if (m_cut || m_somethingBehind || m_lines.empty())
        return std::nullopt;
    const std::vector<std::optional<int>> placed = places(base);
    int highest = -1;
    for (const std::optional<int> &place : placed)
        highest = std::max(highest, place.value_or(-1));
    const size_t last = m_lines.size() - 1;
    if (placed[last])
        return *placed[last] == highest ? std::optional<int>(highest + 1) : std::nullopt;
    // The last line's label is damaged. It counts by its position only when its label cannot be one that a
    // line left out or doubled just before it would give: unreadable, or more than one off.
    if (last == 0 || placed[last - 1] != highest)
        return std::nullopt;
    const std::optional<int> &lastOffset = m_lines[last].offset;
    if (lastOffset && std::abs(steps(*lastOffset, *m_lines[last - 1].offset)) <= 1)
        return std::nullopt;
    return highest + 2;
}

} // namespace modIRControl
