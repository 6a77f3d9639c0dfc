/*
 * Builds ReplyDamage values through named constructors, applies a list of them to a controller
 * reply and turns a command-line text into a request with its damages. damagedReply works on a
 * copy of the reply. A refusal overrides everything, Late pauses add up, and Lose and Garble act
 * on all bytes. The other kinds find their line with lineOffset in the bytes as the earlier
 * damages left them, and SplitAt only records cuts that become bursts at the end.
 * parseRequestDamage accepts only exact field counts and rejects the whole text at the first item
 * it cannot read.
 */
#include "ReplyDamage.h"

#include "Controller.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace qlvsim {

namespace {

// The offset of the first line of the reply that starts with lineStart.
std::optional<qsizetype> lineOffset(const QByteArray &reply, const QByteArray &lineStart) {
    // Each line start is tested, and then the scan moves past the next CR LF. An empty lineStart
    // matches at offset 0, which is the first line. A last line without CR LF is still tested
    // before the loop breaks. An empty reply never matches.
    for (qsizetype begin = 0; begin < reply.size();) {
        if (QByteArrayView(reply).sliced(begin).startsWith(lineStart))
            return begin;
        const qsizetype end = reply.indexOf("\r\n", begin);
        if (end < 0)
            break;
        begin = end + 2;
    }
    return std::nullopt;
}

} // namespace

// Aggregate initialisation runs in member order: kind, lineStart, offset, value, pauseMs. Members
// left out keep their defaults, so pauseMs stays splitPauseMs here.
ReplyDamage ReplyDamage::dropLine(QByteArray lineStart) {
    return {Kind::DropLine, std::move(lineStart), 0};
}

ReplyDamage ReplyDamage::changeByte(QByteArray lineStart, qsizetype offset, char value) {
    return {Kind::ChangeByte, std::move(lineStart), offset, value};
}

ReplyDamage ReplyDamage::splitAt(QByteArray lineStart, qsizetype offset, int pauseMs) {
    return {Kind::SplitAt, std::move(lineStart), offset, 0, pauseMs};
}

ReplyDamage ReplyDamage::loneCR(QByteArray lineStart) {
    return {Kind::LoneCR, std::move(lineStart)};
}

ReplyDamage ReplyDamage::refuse() {
    return {Kind::Refuse, {}};
}

ReplyDamage ReplyDamage::lose() {
    return {Kind::Lose, {}};
}

ReplyDamage ReplyDamage::garble() {
    return {Kind::Garble, {}};
}

// Late needs no line: lineStart stays empty and offset stays 0, and damagedReply never reads them
// for this kind.
ReplyDamage ReplyDamage::late(int pauseMs) {
    return {Kind::Late, {}, 0, 0, pauseMs};
}

bool refusesRequest(const std::vector<ReplyDamage> &damages) {
    return std::any_of(damages.begin(), damages.end(),
                       [](const ReplyDamage &damage) { return damage.kind == ReplyDamage::Kind::Refuse; });
}

std::vector<Burst> damagedReply(const QByteArray &reply, const std::vector<ReplyDamage> &damages) {
    // A refusal wins over every other damage in the list: the reply is only the controller's
    // refusal, sent at once.
    if (refusesRequest(damages))
        return {{0, Controller::refusal()}};
    QByteArray bytes = reply;
    struct Cut {
        qsizetype at;
        int pauseMs;
    };
    std::vector<Cut> cuts;
    // The sum of every Late pause. For example, late:100 and late:50 delay the first burst by 150
    // ms.
    int lateBy = 0;
    for (const ReplyDamage &damage : damages) {
        if (damage.kind == ReplyDamage::Kind::Late) {
            lateBy += damage.pauseMs;
            continue;
        }
        if (damage.kind == ReplyDamage::Kind::Lose) {
            // Once the bytes are empty, later line damages find no line, and the result is no
            // bursts at all, so a Late pause then has no effect.
            bytes.clear();
            continue;
        }
        if (damage.kind == ReplyDamage::Kind::Garble) {
            // Setting the top bit moves every byte to 0x80..0xFF, so no CR LF is left. Later line
            // damages then match only with an empty lineStart.
            for (char &byte : bytes)
                byte = char(0x80 | quint8(byte));
            continue;
        }
        const auto line = lineOffset(bytes, damage.lineStart);
        if (!line)
            continue;
        // An absolute position in the current bytes. For example, a line found at 10 with offset 3
        // gives 13.
        const qsizetype at = *line + damage.offset;
        switch (damage.kind) {
        case ReplyDamage::Kind::DropLine: {
            const qsizetype end = bytes.indexOf("\r\n", *line);
            // Removes the line through its CR LF, or up to the end when the line has none.
            bytes.remove(*line, (end < 0 ? bytes.size() : end + 2) - *line);
            break;
        }
        case ReplyDamage::Kind::ChangeByte:
            if (at >= 0 && at < bytes.size())
                bytes[at] = damage.value;
            break;
        case ReplyDamage::Kind::SplitAt:
            // A cut at 0 or at the end would make an empty burst, so it is not recorded.
            if (at > 0 && at < bytes.size())
                cuts.push_back({at, damage.pauseMs});
            break;
        case ReplyDamage::Kind::LoneCR:
            // Every CR LF from the line's start onward becomes a lone CR, while earlier lines keep
            // theirs. For example, "A\r\nB\r\n" with lineStart "B" becomes "A\r\nB\r".
            bytes = bytes.left(*line) + bytes.mid(*line).replace("\r\n", "\r");
            break;
        case ReplyDamage::Kind::Refuse:
        case ReplyDamage::Kind::Lose:
        case ReplyDamage::Kind::Garble:
        case ReplyDamage::Kind::Late:
            break;
        }
    }
    if (bytes.isEmpty())
        return {};
    // Cuts are recorded in damage order, so they are sorted by position. A duplicate or an earlier
    // position is skipped below by cut.at <= from.
    std::sort(cuts.begin(), cuts.end(), [](const Cut &a, const Cut &b) { return a.at < b.at; });
    std::vector<Burst> bursts;
    qsizetype from = 0;
    // The first burst carries the Late pause, and each later burst waits for its own cut's pause.
    // For example, 20 bytes with a cut at 8 and pause 200 give {lateBy, bytes 0..7} and then {200,
    // bytes 8..19}.
    int pause = lateBy;
    for (const Cut &cut : cuts) {
        if (cut.at <= from)
            continue;
        bursts.push_back({pause, bytes.mid(from, cut.at - from)});
        from = cut.at;
        pause = cut.pauseMs;
    }
    bursts.push_back({pause, bytes.mid(from)});
    return bursts;
}

std::optional<RequestDamage> parseRequestDamage(const QString &text) {
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    // A position of 0 or below rejects a text without '=' and a text with an empty request.
    if (equals <= 0)
        return std::nullopt;
    RequestDamage result{text.left(equals).toLatin1(), {}};
    for (const QString &item : text.mid(equals + 1).split(QLatin1Char(';'))) {
        const QStringList fields = item.split(QLatin1Char(':'));
        // split always yields at least one field, so first() exists. An empty item, such as one
        // after a trailing ';', gives an empty kind and rejects the whole text.
        const QString &kind = fields.first();
        // value(1) is empty when the field is missing, so "drop:" targets the reply's first line.
        const QByteArray line = fields.value(1).toLatin1();
        bool offsetOk = false;
        const qsizetype offset = fields.value(2).toLongLong(&offsetOk);
        // The field counts are exact: "refuse:x" or "drop" alone fall through to the rejection at
        // the end.
        if (kind == QLatin1String("refuse") && fields.size() == 1)
            result.second.push_back(ReplyDamage::refuse());
        else if (kind == QLatin1String("lose") && fields.size() == 1)
            result.second.push_back(ReplyDamage::lose());
        else if (kind == QLatin1String("garble") && fields.size() == 1)
            result.second.push_back(ReplyDamage::garble());
        else if (kind == QLatin1String("late") && fields.size() <= 2) {
            bool pauseOk = true;
            // Without MS, lateReplyMs is used. A non-numeric or negative pause rejects the whole
            // text.
            const int pause = fields.size() == 2 ? fields[1].toInt(&pauseOk) : lateReplyMs;
            if (!pauseOk || pause < 0)
                return std::nullopt;
            result.second.push_back(ReplyDamage::late(pause));
        } else if (kind == QLatin1String("drop") && fields.size() == 2)
            result.second.push_back(ReplyDamage::dropLine(line));
        else if (kind == QLatin1String("cr") && fields.size() == 2)
            result.second.push_back(ReplyDamage::loneCR(line));
        else if (kind == QLatin1String("byte") && fields.size() == 4 && offsetOk && fields[3].size() == 1)
            result.second.push_back(ReplyDamage::changeByte(line, offset, fields[3].at(0).toLatin1()));
        else if (kind == QLatin1String("split") && (fields.size() == 3 || fields.size() == 4) && offsetOk) {
            bool pauseOk = true;
            // "split:LINE:OFFSET" takes splitPauseMs. A fourth field must be a pause of 0 or more.
            const int pause = fields.size() == 4 ? fields[3].toInt(&pauseOk) : splitPauseMs;
            if (!pauseOk || pause < 0)
                return std::nullopt;
            result.second.push_back(ReplyDamage::splitAt(line, offset, pause));
        } else
            return std::nullopt;
    }
    return result;
}

} // namespace qlvsim
