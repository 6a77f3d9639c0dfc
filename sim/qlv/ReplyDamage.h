#pragma once

#include "Faults.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// Damage to the reply of one chosen request, as a noisy line or a hiccup of the controller delivers it:
// the controller acts on the request as usual (unless it refuses it) and its reply reaches the program
// with a line left out, a byte changed or a pause inside it.
namespace qlvsim {

struct ReplyDamage {
    enum class Kind {
        DropLine,   // the line with its CR LF is left out
        ChangeByte, // one byte of the reply is replaced
        SplitAt,    // the reply goes out in two bursts, the second after a pause
        LoneCR,     // from the line on, every line ends in CR alone (its LF is left out)
        Refuse,     // the controller answers "ER" and does not act on the request
        Lose,       // the whole reply is lost on the line
        Garble,     // every byte of the reply arrives as noise (0x80 to 0xFF: no line ends, no "OK")
        Late,       // the whole reply comes pauseMs later than it would
    };

    Kind kind = Kind::Refuse;
    // Where the damage sits: the first reply line that starts with these bytes (empty: the reply's first
    // line), and for ChangeByte and SplitAt the offset from that line's first byte.
    QByteArray lineStart;
    qsizetype offset = 0;
    char value = 0;
    int pauseMs = splitPauseMs;

    [[nodiscard]] static ReplyDamage dropLine(QByteArray lineStart);
    [[nodiscard]] static ReplyDamage changeByte(QByteArray lineStart, qsizetype offset, char value);
    [[nodiscard]] static ReplyDamage splitAt(QByteArray lineStart, qsizetype offset,
                                             int pauseMs = splitPauseMs);
    [[nodiscard]] static ReplyDamage loneCR(QByteArray lineStart);
    [[nodiscard]] static ReplyDamage refuse();
    [[nodiscard]] static ReplyDamage lose();
    [[nodiscard]] static ReplyDamage garble();
    [[nodiscard]] static ReplyDamage late(int pauseMs = lateReplyMs);
};

// Whether any of the damages is a refusal: the request is then answered "ER" and not acted on.
[[nodiscard]] bool refusesRequest(const std::vector<ReplyDamage> &damages);

// The bursts that carry the reply with every damage applied, in the order given (a line that is not in
// the reply leaves the damage out). Offsets count in the reply as the damages before have left it.
[[nodiscard]] std::vector<Burst> damagedReply(const QByteArray &reply,
                                              const std::vector<ReplyDamage> &damages);

// The command line's form, REQUEST=DAMAGE[;DAMAGE...] with each DAMAGE one of "drop:LINE",
// "byte:LINE:OFFSET:CHAR", "split:LINE:OFFSET[:MS]", "cr:LINE", "refuse", "lose", "garble" and
// "late[:MS]" (LINE: the start of the line, may be empty).
using RequestDamage = std::pair<QByteArray, std::vector<ReplyDamage>>;
[[nodiscard]] std::optional<RequestDamage> parseRequestDamage(const QString &text);

} // namespace qlvsim
