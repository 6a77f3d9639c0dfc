#pragma once

#include <QString>
#include <QStringList>

namespace controls {

// A text as the program stores it and as a multi-line box shows it, followed through the user's edits. A box
// shows every line break alike, whether stored as CR LF, a lone CR or a lone LF; everything else it shows as
// stored (a no-break space among it). What the user does not change keeps its stored form; a line break the
// user makes is stored as the program writes line breaks, CR LF.
class StoredText {
public:
    StoredText() = default;
    explicit StoredText(const QString &stored);

    // Line breaks as '\n'.
    [[nodiscard]] const QString &shown() const { return m_shown; }
    [[nodiscard]] QString stored() const;
    [[nodiscard]] qsizetype storedLength() const;

    // From start on, removed characters of the shown text gave way to inserted ones.
    void replace(qsizetype start, qsizetype removed, const QString &inserted);
    // Where the shown stretch from start to end must end for the stored text to be no longer than limit;
    // start when even that is too long, end when it fits whole.
    [[nodiscard]] qsizetype fitEnd(qsizetype start, qsizetype end, qsizetype limit) const;

private:
    QString m_shown;
    // The stored form of each shown character.
    QStringList m_stored;
};

} // namespace controls
