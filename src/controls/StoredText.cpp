/*
 * Keeps the shown text and, for each of its characters, the stored form it came from, so the two
 * stay the same length through every edit. The constructor splits a stored text, replace edits
 * both in step, and stored, storedLength and fitEnd read the forms back.
 */
#include "controls/StoredText.h"

#include "platform/Encoding.h"

#include <numeric>

namespace controls {

namespace {

const QChar lineBreak = QLatin1Char('\n');
const QChar carriageReturn = QLatin1Char('\r');

} // namespace

StoredText::StoredText(const QString &stored) {
    for (qsizetype at = 0; at < stored.size(); ++at) {
        const QChar c = stored[at];
        // A CR followed by LF becomes one shown '\n' stored as platform::vbCrLf, and the LF is
        // skipped; a lone CR is shown as '\n' but keeps its own stored form.
        if (c == carriageReturn && at + 1 < stored.size() && stored[at + 1] == lineBreak) {
            m_shown += lineBreak;
            m_stored << platform::vbCrLf;
            ++at;
        } else {
            m_shown += c == carriageReturn ? lineBreak : c;
            m_stored << QString(c);
        }
    }
}

QString StoredText::stored() const {
    return m_stored.join(QString());
}

qsizetype StoredText::storedLength() const {
    return std::accumulate(m_stored.cbegin(), m_stored.cend(), qsizetype(0),
                           [](qsizetype length, const QString &form) { return length + form.size(); });
}

void StoredText::replace(qsizetype start, qsizetype removed, const QString &inserted) {
    m_shown.replace(start, removed, inserted);
    m_stored.remove(start, removed);
    for (qsizetype at = 0; at < inserted.size(); ++at)
        m_stored.insert(start + at, inserted[at] == lineBreak ? platform::vbCrLf : QString(inserted[at]));
}

// Steps back from end, taking off each stored form's size. Example: stored length 12, limit 10,
// and the stretch ends in a CR LF pair; excess is 2, one step takes off 2, and the stretch ends
// one character earlier.
qsizetype StoredText::fitEnd(qsizetype start, qsizetype end, qsizetype limit) const {
    qsizetype excess = storedLength() - limit;
    qsizetype fit = end;
    while (excess > 0 && fit > start)
        excess -= m_stored[--fit].size();
    return fit;
}

} // namespace controls
