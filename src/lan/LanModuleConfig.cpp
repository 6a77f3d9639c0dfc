#include "lan/LanModuleConfig.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace modVelk10 {

namespace {

std::optional<qint16> shortNumber(const QString &value) {
    bool ok = false;
    const int number = value.trimmed().toInt(&ok, 10);
    if (!ok || number < -32768 || number > 32767)
        return std::nullopt;
    return qint16(number);
}

QString firstCharacterLower(const QString &value) {
    return value.isEmpty() ? QStringLiteral(" ") : value.left(1).toLower();
}

// Stores one value; false when it is a number that does not convert.
using Store = std::function<bool(LanModuleConfigRecord &, const QString &)>;

template <std::size_t N> Store text(project::FixedText<N> LanModuleConfigRecord::*field) {
    return [field](LanModuleConfigRecord &c, const QString &v) {
        c.*field = v;
        return true;
    };
}

template <std::size_t N> Store firstLetter(project::FixedText<N> LanModuleConfigRecord::*field) {
    return [field](LanModuleConfigRecord &c, const QString &v) {
        c.*field = firstCharacterLower(v);
        return true;
    };
}

template <typename Number> Store number(Number LanModuleConfigRecord::*field) {
    return [field](LanModuleConfigRecord &c, const QString &v) {
        const auto n = shortNumber(v);
        if (n)
            c.*field = *n;
        return n.has_value();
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
    return true;
}

struct ListingKey {
    const char *key;
    Store store;
};

// The listing's vocabulary in its fixed order; all nine characters long but "Parity: ".
const std::vector<ListingKey> &listingKeys() {
    using R = LanModuleConfigRecord;
    static const std::vector<ListingKey> keys = {
        {"Serial_no", text(&R::SerialNo)},
        {"MAC_addre", text(&R::MACAddress)},
        {"F/W_REV.:", text(&R::FirmwareRev)},
        {"Current_I", text(&R::CurrentIP)},
        {"Username:", text(&R::UserName)},
        {"Password:", text(&R::Password)},
        {"Devicenam", text(&R::DeviceName)},
        {"IP_mode: ", storeIPMode},
        {"IP_addres", text(&R::IPAddress)},
        {"Subnet_ma", text(&R::SubnetMask)},
        {"Gateway: ", text(&R::Gateway)},
        {"Allowed_I", text(&R::AllowedIP)},
        {"Allowed_S", text(&R::AllowedMask)},
        {"Host_mode", text(&R::HostMode)},
        {"Local_por", number(&R::LocalPort)},
        {"Inactivit", number(&R::InactivityTimeout)},
        {"Baudrate:", text(&R::BaudRate)},
        {"Data_bits", firstLetter(&R::DataBits)},
        {"Parity: ", firstLetter(&R::Parity)},
        {"Stop_bits", firstLetter(&R::StopBits)},
        {"Flow_cont", firstLetter(&R::FlowControl)},
        {"DTR_optio", storeDTROption},
        {"DSR_optio", firstLetter(&R::DSROption)},
        {"Interchar", number(&R::InterCharTimeout)},
    };
    return keys;
}

QString valueOf(const QString &line) {
    const qsizetype blank = line.indexOf(u' ');
    return blank < 0 ? QString() : line.mid(blank).trimmed();
}

} // namespace

LanModuleConfigRecord &LanModuleConfig() {
    static LanModuleConfigRecord config;
    return config;
}

ListingResult ParseLanListing(const QString &listing, LanModuleConfigRecord &config) {
    ListingResult result;
    if (listing.isEmpty())
        return result;
    const QStringList lines = (listing + QLatin1String("\r\n\r\n")).split(QLatin1String("\r\n"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.contains(QLatin1String("Allowed "), Qt::CaseInsensitive))
            line.replace(QLatin1String("Allowed "), QLatin1String("Allowed_"));
        const QString key = line.left(9);
        for (const ListingKey &entry : listingKeys()) {
            const QLatin1String wanted(entry.key);
            if (key.left(wanted.size()) != wanted)
                continue;
            ++result.keysCounted;
            if (!entry.store(config, valueOf(line))) {
                result.failedLine = int(i + 1);
                result.failedKey = wanted;
                return result;
            }
            break;
        }
    }
    result.complete = result.keysCounted == 24;
    return result;
}

} // namespace modVelk10
