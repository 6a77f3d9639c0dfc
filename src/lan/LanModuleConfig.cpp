#include "lan/LanModuleConfig.h"

#include "lan/MWinsock.h"
#include "platform/Encoding.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>

namespace modVelk10 {

namespace {

std::optional<int> decimalNumber(const QString &value) {
    bool ok = false;
    const int number = value.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(number) : std::nullopt;
}

QString firstCharacterLower(const QString &value) {
    return value.isEmpty() ? QStringLiteral(" ") : value.left(1).toLower();
}

// Stores one value; false when the value is not one the record may take.
using Store = std::function<bool(LanModuleConfigRecord &, const QString &)>;

// A text the window neither shows nor writes back: taken as it comes, cut to the width.
template <std::size_t N> Store text(project::FixedText<N> LanModuleConfigRecord::*field) {
    return [field](LanModuleConfigRecord &c, const QString &v) {
        c.*field = v;
        return true;
    };
}

// A text the record takes only when usable(value) holds.
template <std::size_t N, typename Usable>
Store checkedText(project::FixedText<N> LanModuleConfigRecord::*field, Usable usable) {
    return [field, usable](LanModuleConfigRecord &c, const QString &v) {
        if (!usable(v))
            return false;
        c.*field = v;
        return true;
    };
}

// A text the window shows: there, and whole.
template <std::size_t N> Store shownText(project::FixedText<N> LanModuleConfigRecord::*field) {
    return checkedText(field, [](const QString &v) { return !v.isEmpty() && v.size() <= qsizetype(N); });
}

// The login words go into boxes that hold no more than the project does, and back into the module from
// there: a longer word would be written back cut.
template <std::size_t N> Store loginWord(project::FixedText<N> LanModuleConfigRecord::*field) {
    return checkedText(field,
                       [](const QString &v) { return !v.isEmpty() && v.size() <= LoginWordMaxLength; });
}

template <std::size_t N> Store address(project::FixedText<N> LanModuleConfigRecord::*field) {
    return checkedText(field,
                       [](const QString &v) { return MWinsock::IsIPAddress(v) && v.size() <= qsizetype(N); });
}

template <std::size_t N> Store firstLetter(project::FixedText<N> LanModuleConfigRecord::*field) {
    return [field](LanModuleConfigRecord &c, const QString &v) {
        c.*field = firstCharacterLower(v);
        return true;
    };
}

template <typename Number> Store number(Number LanModuleConfigRecord::*field, int lowest, int highest) {
    return [field, lowest, highest](LanModuleConfigRecord &c, const QString &v) {
        const auto n = decimalNumber(v);
        if (!n || *n < lowest || *n > highest)
            return false;
        c.*field = Number(*n);
        return true;
    };
}

bool storeIPMode(LanModuleConfigRecord &c, const QString &v) {
    const QString start = v.left(3).toLower();
    if (start == QLatin1String("sta"))
        c.IPMode = QStringLiteral("static");
    else if (start == QLatin1String("dhc"))
        c.IPMode = QStringLiteral("dhcp");
    else if (start == QLatin1String("ppp"))
        c.IPMode = QStringLiteral("pppoe");
    else
        return false;
    return true;
}

// The write-back sends its host command only for a TCP server, so the mode has to be one it knows.
bool storeHostMode(LanModuleConfigRecord &c, const QString &v) {
    if (v != QLatin1String("tcps") && v != QLatin1String("tcpc") && v != QLatin1String("tcpsc"))
        return false;
    c.HostMode = v;
    return true;
}

bool storeDTROption(LanModuleConfigRecord &c, const QString &v) {
    const QString lower = v.toLower();
    if (lower.contains(QLatin1String("high")))
        c.DTROption = QStringLiteral("h");
    else if (lower.contains(QLatin1String("low")))
        c.DTROption = QStringLiteral("l");
    else if (lower.contains(QLatin1String("show")))
        c.DTROption = QStringLiteral("s");
    else
        return false;
    return true;
}

struct ListingKey {
    const char *key;
    Store store;
};

constexpr int shortLowest = -32768;
constexpr int shortHighest = 32767;

// The listing's vocabulary in its fixed order; all nine characters long but "Parity: ".
const std::vector<ListingKey> &listingKeys() {
    using R = LanModuleConfigRecord;
    static const std::vector<ListingKey> keys = {
        {"Serial_no", shownText(&R::SerialNo)},
        {"MAC_addre", shownText(&R::MACAddress)},
        {"F/W_REV.:", shownText(&R::FirmwareRev)},
        {"Current_I", shownText(&R::CurrentIP)},
        {"Username:", loginWord(&R::UserName)},
        {"Password:", loginWord(&R::Password)},
        {"Devicenam", text(&R::DeviceName)},
        {"IP_mode: ", storeIPMode},
        {"IP_addres", address(&R::IPAddress)},
        {"Subnet_ma", address(&R::SubnetMask)},
        {"Gateway: ", address(&R::Gateway)},
        {"Allowed_I", text(&R::AllowedIP)},
        {"Allowed_S", text(&R::AllowedMask)},
        {"Host_mode", storeHostMode},
        {"Local_por", number(&R::LocalPort, 1, shortHighest)},
        {"Inactivit", number(&R::InactivityTimeout, 0, shortHighest)},
        {"Baudrate:", text(&R::BaudRate)},
        {"Data_bits", firstLetter(&R::DataBits)},
        {"Parity: ", firstLetter(&R::Parity)},
        {"Stop_bits", firstLetter(&R::StopBits)},
        {"Flow_cont", firstLetter(&R::FlowControl)},
        {"DTR_optio", storeDTROption},
        {"DSR_optio", firstLetter(&R::DSROption)},
        {"Interchar", number(&R::InterCharTimeout, shortLowest, shortHighest)},
    };
    return keys;
}

// A control character has no place in a value: a NUL or an escape would reach the boxes, the project and,
// through the write-back, the next module. Letters of the upper half of the character set are values like
// any other.
bool holdsControlCharacter(const QString &value) {
    return std::any_of(value.begin(), value.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// The module pads with blanks; any other character at a value's end is the value's own (a TAB there is a
// control character, and damages the line), so a value written back unedited is the module's own.
QString valueOf(const QString &line) {
    const qsizetype blank = line.indexOf(u' ');
    return blank < 0 ? QString() : platform::trimBlanks(line.mid(blank));
}

// The line as a message may quote it: up to its first control character and not too long for a status
// line. A line that speaks of a password is never quoted; a damaged line may have swallowed the next one.
QString quotable(const QString &line) {
    constexpr qsizetype longest = 32;
    qsizetype end = 0;
    while (end < line.size() && end < longest && line[end].isPrint())
        ++end;
    const QString shown = line.left(end).trimmed();
    return shown.contains(QLatin1String("pass"), Qt::CaseInsensitive) ? QString() : shown;
}

} // namespace

LanModuleConfigRecord &LanModuleConfig() {
    static LanModuleConfigRecord config;
    return config;
}

ListingResult ParseLanListing(const QString &listing, LanModuleConfigRecord &config) {
    using Fault = ListingResult::Fault;
    ListingResult result;
    if (listing.isEmpty()) {
        result.fault = Fault::Empty;
        return result;
    }
    const std::vector<ListingKey> &keys = listingKeys();
    std::vector<QStringList> linesOfKey(keys.size());
    // The listing counts as whole once the end marker's line has ended; its LF may still be on its way behind
    // the CR, which belongs to no value.
    const QString received = listing.endsWith(u'\r') ? listing.chopped(1) : listing;
    const QStringList lines = (received + QLatin1String("\r\n\r\n")).split(QLatin1String("\r\n"));
    for (QString line : lines) {
        if (line.contains(QLatin1String("Allowed "), Qt::CaseInsensitive))
            line.replace(QLatin1String("Allowed "), QLatin1String("Allowed_"));
        const QString key = line.left(9);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const QLatin1String wanted(keys[k].key);
            if (key.left(wanted.size()) != wanted)
                continue;
            ++result.keysCounted;
            linesOfKey[k] << line;
            break;
        }
    }
    // Damaged listing keeps the boxes: every field or none, as a record filled from part of a listing would
    // show one module's values under another's, or stale ones as read.
    LanModuleConfigRecord taken = config;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const QStringList &found = linesOfKey[k];
        const auto fail = [&](Fault fault, const QString &line) {
            result.fault = fault;
            result.key = QLatin1String(keys[k].key).trimmed();
            result.line = quotable(line);
            return result;
        };
        if (found.isEmpty())
            return fail(Fault::MissingKey, QString());
        if (found.size() > 1)
            return fail(Fault::DoubledKey, found[1]);
        const QString value = valueOf(found.first());
        if (holdsControlCharacter(value) || !keys[k].store(taken, value))
            return fail(Fault::BadValue, found.first());
    }
    config = taken;
    result.complete = true;
    return result;
}

} // namespace modVelk10
