/*
 * Converts the simulated controller's state to an indented JSON document and back, and loads or
 * saves it as a file. stateToJson writes every field under fixed keys, and the Reader class walks
 * the same keys back, checking each value's type, range, length or digit count. The Reader keeps
 * only the first error, with a dotted path such as "zones[2].volume". stateFromJson reads into a
 * copy, so a rejected document leaves the caller's state untouched. loadState and saveState add
 * the file handling and put the path in front of any error.
 */
#include "StateFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace qlvsim {

namespace {

// Character i of the result is bit i, so {true, false, true} becomes "101"; Reader::bits reads it
// back in the same order.
template <std::size_t N> QString bitsText(const std::array<bool, N> &bits) {
    QString text;
    for (bool bit : bits)
        text += bit ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// Each element is cast to int, so byte-sized or enum values come out as plain JSON numbers.
template <typename Container> QJsonArray numbers(const Container &values) {
    QJsonArray array;
    for (auto value : values)
        array.append(int(value));
    return array;
}

// The keys here are the ones Reader::zone reads back, and the two must be changed together.
QJsonObject zoneToJson(const ZoneSettings &zone) {
    return {{"video", zone.videoInput},
            {"audio", zone.audioInput},
            {"videoMute", zone.videoMute},
            {"audioMute", zone.audioMute},
            {"videoPriority", zone.videoPriority},
            {"volume", zone.volume},
            {"balance", zone.balance},
            {"loudness", zone.loudness},
            {"bass", zone.bass},
            {"middle", zone.middle},
            {"treble", zone.treble}};
}

// Reads one JSON object into state fields; the first bad value stops everything with its path.
class Reader {
public:
    // Empty until the first failure; fail() never overwrites it, so later checks cannot hide the
    // first bad value.
    QString error;

    bool failed() const { return !error.isEmpty(); }

    // Callers pass a path ending in a dot or a bracket, so joining it with the key gives, for
    // example, "line.baud".
    void fail(const QString &path, const QString &what) {
        if (!failed())
            error = QStringLiteral("%1: %2").arg(path, what);
    }

    template <typename T>
    void integer(const QJsonObject &object, const char *key, const QString &path, T &field, int min,
                 int max) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined())
            return;
        // A value that is not a number gives min - 1, which then fails the range check below.
        const int number = value.toInt(min - 1);
        if (!value.isDouble() || number < min || number > max || value.toDouble() != number)
            return fail(path + QLatin1String(key),
                        QStringLiteral("expected a whole number %1 to %2").arg(min).arg(max));
        field = T(number);
    }

    void flag(const QJsonObject &object, const char *key, const QString &path, bool &field) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined())
            return;
        if (!value.isBool())
            return fail(path + QLatin1String(key), QStringLiteral("expected true or false"));
        field = value.toBool();
    }

    void text(const QJsonObject &object, const char *key, const QString &path, QString &field,
              int maxLength) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined())
            return;
        // Length is counted by QString::size(), so for "firmware" with a maximum of 6, "1.02.3"
        // passes and "1.02.34" fails.
        if (!value.isString() || value.toString().size() > maxLength)
            return fail(path + QLatin1String(key),
                        QStringLiteral("expected a text of at most %1 characters").arg(maxLength));
        field = value.toString();
    }

    template <std::size_t N>
    void bits(const QJsonObject &object, const char *key, const QString &path, std::array<bool, N> &field) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined())
            return;
        // Both the length and the count of '0' and '1' characters must equal N, so any other
        // character fails. For N = 5, "10a01" fails and "10100" sets only fields 0 and 2.
        const QString text = value.toString();
        if (!value.isString() || text.size() != qsizetype(N) ||
            text.count(QLatin1Char('0')) + text.count(QLatin1Char('1')) != qsizetype(N))
            return fail(path + QLatin1String(key), QStringLiteral("expected %1 digits 0 or 1").arg(N));
        for (std::size_t i = 0; i < N; ++i)
            field[i] = text.at(qsizetype(i)) == QLatin1Char('1');
    }

    void hexBytes(const QJsonValue &value, const QString &path, QByteArray &field, int maxBytes) {
        // fromHex skips characters that are not hex digits, so the bytes are turned back into hex
        // and compared without regard to case. This rejects "A1B" and "A1 B2", accepts "a1b2", and
        // accepts "" as no bytes. Callers check that the key is present first, because an absent
        // value is not a string and fails.
        const QByteArray hex = value.toString().toLatin1();
        const QByteArray bytes = QByteArray::fromHex(hex);
        if (!value.isString() || bytes.toHex().toUpper() != hex.toUpper() || bytes.size() > maxBytes)
            return fail(path, QStringLiteral("expected hex digit pairs for at most %1 bytes").arg(maxBytes));
        field = bytes;
    }

    // An object of slot numbers ("0" to "95") with hex bytes for each, under "ir."; "erased" stands for
    // memory that was never written since its last erase, every byte 0xFF.
    void slotBytes(const QJsonObject &ir, const char *key, std::array<QByteArray, irSlotCount> &field,
                   int maxBytes) {
        const QString path = QStringLiteral("ir.%1.").arg(QLatin1String(key));
        // A missing key gives an empty object, which leaves every slot as it was. Slots that are
        // not listed also keep their current contents.
        const QJsonObject entries = ir.value(QLatin1String(key)).toObject();
        // The loop stops after the first failure, so only the first bad entry is reported.
        for (auto it = entries.begin(); it != entries.end() && !failed(); ++it) {
            bool isNumber = false;
            const int slot = it.key().toInt(&isNumber);
            if (!isNumber || slot < 0 || slot >= irSlotCount)
                return fail(path + it.key(), QStringLiteral("expected a slot number 0 to 95"));
            // "erased" becomes maxBytes bytes of 0xFF: 256 for an IR code and 16 for a model name.
            if (it.value().toString() == QLatin1String("erased"))
                field[size_t(slot)] = QByteArray(maxBytes, char(0xFF));
            else
                hexBytes(it.value(), path + it.key(), field[size_t(slot)], maxBytes);
        }
    }

    // An array that is present must have exactly the expected length.
    bool array(const QJsonObject &object, const char *key, const QString &path, qsizetype length,
               QJsonArray &out) {
        const QJsonValue value = object.value(QLatin1String(key));
        // After an earlier failure this returns false as well, so callers skip their loops and add
        // no further errors.
        if (value.isUndefined() || failed())
            return false;
        if (!value.isArray() || value.toArray().size() != length) {
            fail(path + QLatin1String(key), QStringLiteral("expected a list of %1 entries").arg(length));
            return false;
        }
        out = value.toArray();
        return true;
    }

    bool object(const QJsonObject &parent, const char *key, const QString &path, QJsonObject &out) {
        const QJsonValue value = parent.value(QLatin1String(key));
        if (value.isUndefined() || failed())
            return false;
        if (!value.isObject()) {
            fail(path + QLatin1String(key), QStringLiteral("expected an object"));
            return false;
        }
        out = value.toObject();
        return true;
    }

    template <std::size_t N, typename T>
    void numberList(const QJsonObject &parent, const char *key, const QString &path, std::array<T, N> &field,
                    int max) {
        QJsonArray list;
        if (!array(parent, key, path, qsizetype(N), list))
            return;
        for (std::size_t i = 0; i < N; ++i) {
            // Each element is wrapped as {"v": element} so that integer() can check it. The error
            // path then reads, for example, "inputGain[3].v".
            QJsonObject wrapper{{"v", list.at(qsizetype(i))}};
            integer(wrapper, "v", path + QLatin1String(key) + QStringLiteral("[%1].").arg(i), field[i], 0,
                    max);
        }
    }

    void zone(const QJsonValue &value, const QString &path, ZoneSettings &zone) {
        if (!value.isObject())
            return fail(path, QStringLiteral("expected an object"));
        const QJsonObject o = value.toObject();
        const QString at = path + QLatin1Char('.');
        integer(o, "video", at, zone.videoInput, 0, 4);
        integer(o, "audio", at, zone.audioInput, 0, 4);
        flag(o, "videoMute", at, zone.videoMute);
        flag(o, "audioMute", at, zone.audioMute);
        flag(o, "videoPriority", at, zone.videoPriority);
        integer(o, "volume", at, zone.volume, 0, 95);
        integer(o, "balance", at, zone.balance, 0, 80);
        integer(o, "loudness", at, zone.loudness, 0, 15);
        integer(o, "bass", at, zone.bass, 0, 30);
        integer(o, "middle", at, zone.middle, 0, 30);
        integer(o, "treble", at, zone.treble, 0, 30);
    }

    void state(const QJsonObject &root, ControllerState &s);
};

void Reader::state(const QJsonObject &root, ControllerState &s) {
    QJsonObject o;
    if (object(root, "line", {}, o)) {
        integer(o, "baud", QStringLiteral("line."), s.line.baudRate, 50, 460800);
        QString parity = QString(QLatin1Char(s.line.parity));
        text(o, "parity", QStringLiteral("line."), parity, 1);
        // The isEmpty() check is needed because contains() finds an empty string in any string. If
        // the key is absent, the current parity is checked in the same way.
        if (!QStringLiteral("NOEMS").contains(parity) || parity.isEmpty())
            fail(QStringLiteral("line.parity"), QStringLiteral("expected one of N, O, E, M, S"));
        else
            s.line.parity = parity.at(0).toLatin1();
    }
    if (object(root, "system", {}, o)) {
        const QString at = QStringLiteral("system.");
        text(o, "identification", at, s.system.identification, 64);
        text(o, "firmware", at, s.system.firmware, 6);
        bits(o, "outputCards", at, s.system.outputCards);
        bits(o, "boards", at, s.system.boards);
    }
    QJsonArray list;
    // An absent "zones" leaves all zones as they were. One that is present must list exactly
    // zoneCount entries.
    if (array(root, "zones", {}, zoneCount, list))
        for (int z = 0; z < zoneCount; ++z)
            zone(list.at(z), QStringLiteral("zones[%1]").arg(z), s.zones[z]);
    if (array(root, "presets", {}, zoneCount, list))
        for (int z = 0; z < zoneCount; ++z) {
            const QJsonArray pair = list.at(z).toArray();
            // A non-list entry turns into an empty array and fails here. The loop stops so that
            // later zones add nothing.
            if (pair.size() != presetsPerZone) {
                fail(QStringLiteral("presets[%1]").arg(z), QStringLiteral("expected a list of 2 entries"));
                break;
            }
            for (int p = 0; p < presetsPerZone; ++p)
                zone(pair.at(p), QStringLiteral("presets[%1][%2]").arg(z).arg(p), s.presets[z][p]);
        }
    numberList(root, "inputGain", {}, s.inputGain, 15);
    integer(root, "monitorSource", {}, s.monitorSource, 0, 14);
    // The flags are packed in the same order stateToJson writes them. They start from the current
    // values, so an absent "modeFlags" leaves them unchanged.
    std::array<bool, 5> flags{s.modeFlags.volumeScale, s.modeFlags.echo1, s.modeFlags.echo2,
                              s.modeFlags.echo3, s.modeFlags.flag5};
    bits(root, "modeFlags", {}, flags);
    s.modeFlags = {flags[0], flags[1], flags[2], flags[3], flags[4]};
    flag(root, "frontLight", {}, s.frontLight);
    if (object(root, "knx", {}, o)) {
        const QString at = QStringLiteral("knx.");
        integer(o, "physAreaLine", at, s.knx.physAreaLine, 0, 255);
        integer(o, "physMember", at, s.knx.physMember, 0, 255);
        integer(o, "groupMainMiddle", at, s.knx.groupMainMiddle, 0, 255);
        bits(o, "functionGroups", at, s.knx.functionGroupActive);
        // Each row is wrapped as {"row": ...} so that numberList checks its length against the
        // row's array size. A bad cell then reports a path such as "knx.upDown[1].row[3].v".
        if (array(o, "upDown", at, upDownGroupCount, list))
            for (int k = 0; k < upDownGroupCount; ++k)
                numberList(QJsonObject{{"row", list.at(k)}}, "row", at + QStringLiteral("upDown[%1].").arg(k),
                           s.knx.upDownValues[k], 255);
        if (array(o, "changedObjects", at, changedObjectCount, list))
            for (int slot = 0; slot < changedObjectCount; ++slot)
                numberList(QJsonObject{{"row", list.at(slot)}}, "row",
                           at + QStringLiteral("changedObjects[%1].").arg(slot), s.knx.changedObjects[slot],
                           255);
    }
    if (array(root, "userCommands", {}, userCommandCount, list))
        for (int n = 0; n < userCommandCount; ++n) {
            const QString at = QStringLiteral("userCommands[%1].").arg(n);
            // An entry that is not an object becomes an empty object, and that command's fields
            // keep their current values.
            const QJsonObject command = list.at(n).toObject();
            UserCommand &target = s.userCommands[n];
            // The hex bytes are limited to 28 bytes. The key is checked for first because hexBytes
            // treats an absent value as an error.
            if (command.contains(QLatin1String("hex")))
                hexBytes(command.value(QLatin1String("hex")), at + QLatin1String("hex"), target.bytes, 28);
            integer(command, "outputs", at, target.outputs, 0, 7);
            integer(command, "timer", at, target.timer, 0, 9);
            integer(command, "next", at, target.next, 0, 40);
            integer(command, "nextDelay", at, target.nextDelay, 0, 9);
        }
    if (object(root, "ir", {}, o)) {
        text(o, "version", QStringLiteral("ir."), s.ir.version, 9);
        // Models and codes share the slot numbering but have their own byte limits, which also set
        // the length of an "erased" slot.
        slotBytes(o, "slots", s.ir.codes, 256);
        slotBytes(o, "models", s.ir.models, 16);
        // Up to 255 bytes. An empty string, which stateToJson writes when nothing was learned,
        // reads back as no bytes.
        if (o.contains(QLatin1String("learnedCode")))
            hexBytes(o.value(QLatin1String("learnedCode")), QStringLiteral("ir.learnedCode"),
                     s.ir.learnedCode, 255);
        flag(o, "learnSilent", QStringLiteral("ir."), s.ir.learnSilent);
    }
    if (object(root, "lanFactory", {}, o)) {
        const QString at = QStringLiteral("lanFactory.");
        flag(o, "dhcp", at, s.lanFactory.dhcp);
        text(o, "ip", at, s.lanFactory.ip, 15);
        text(o, "mask", at, s.lanFactory.mask, 15);
        text(o, "gateway", at, s.lanFactory.gateway, 15);
        text(o, "port", at, s.lanFactory.port, 4);
        text(o, "user", at, s.lanFactory.user, 10);
        text(o, "password", at, s.lanFactory.password, 10);
    }
}

} // namespace

QByteArray stateToJson(const ControllerState &s) {
    // Presets are written as one two-entry list per zone, matching the presetsPerZone check in
    // Reader::state.
    QJsonArray zones, presets, userCommands, upDown, changedObjects;
    for (int z = 0; z < zoneCount; ++z) {
        zones.append(zoneToJson(s.zones[z]));
        presets.append(QJsonArray{zoneToJson(s.presets[z][0]), zoneToJson(s.presets[z][1])});
    }
    for (const auto &row : s.knx.upDownValues)
        upDown.append(numbers(row));
    for (const auto &row : s.knx.changedObjects)
        changedObjects.append(numbers(row));
    for (const UserCommand &command : s.userCommands)
        userCommands.append(QJsonObject{{"hex", QString::fromLatin1(command.bytes.toHex().toUpper())},
                                        {"outputs", command.outputs},
                                        {"timer", command.timer},
                                        {"next", command.next},
                                        {"nextDelay", command.nextDelay}});
    QJsonObject irCodes, irModels;
    for (int slot = 0; slot < irSlotCount; ++slot) {
        // Empty slots are left out, so loading the output into a state whose slot has bytes keeps
        // those bytes rather than clearing them.
        if (!s.ir.codes[slot].isEmpty())
            irCodes.insert(QString::number(slot), QString::fromLatin1(s.ir.codes[slot].toHex().toUpper()));
        if (!s.ir.models[slot].isEmpty())
            irModels.insert(QString::number(slot), QString::fromLatin1(s.ir.models[slot].toHex().toUpper()));
    }
    const ModeFlags &m = s.modeFlags;
    const QJsonObject root{
        {"line", QJsonObject{{"baud", s.line.baudRate}, {"parity", QString(QLatin1Char(s.line.parity))}}},
        {"system", QJsonObject{{"identification", s.system.identification},
                               {"firmware", s.system.firmware},
                               {"outputCards", bitsText(s.system.outputCards)},
                               {"boards", bitsText(s.system.boards)}}},
        {"zones", zones},
        {"presets", presets},
        {"inputGain", numbers(s.inputGain)},
        {"monitorSource", s.monitorSource},
        {"modeFlags", bitsText(std::array<bool, 5>{m.volumeScale, m.echo1, m.echo2, m.echo3, m.flag5})},
        {"frontLight", s.frontLight},
        {"knx", QJsonObject{{"physAreaLine", s.knx.physAreaLine},
                            {"physMember", s.knx.physMember},
                            {"groupMainMiddle", s.knx.groupMainMiddle},
                            {"functionGroups", bitsText(s.knx.functionGroupActive)},
                            {"upDown", upDown},
                            {"changedObjects", changedObjects}}},
        {"userCommands", userCommands},
        {"ir", QJsonObject{{"version", s.ir.version},
                           {"slots", irCodes},
                           {"models", irModels},
                           {"learnedCode", QString::fromLatin1(s.ir.learnedCode.toHex().toUpper())},
                           {"learnSilent", s.ir.learnSilent}}},
        {"lanFactory", QJsonObject{{"dhcp", s.lanFactory.dhcp},
                                   {"ip", s.lanFactory.ip},
                                   {"mask", s.lanFactory.mask},
                                   {"gateway", s.lanFactory.gateway},
                                   {"port", s.lanFactory.port},
                                   {"user", s.lanFactory.user},
                                   {"password", s.lanFactory.password}}},
    };
    // The output uses upper-case hex throughout, and Reader::hexBytes accepts either case.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool stateFromJson(const QByteArray &json, ControllerState &state, QString *error) {
    QJsonParseError parseError{};
    // A null document means a parse error, which is reported with its byte offset. Valid JSON that
    // is not an object, such as a top-level array, gets its own message.
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (document.isNull() || !document.isObject()) {
        if (error)
            *error = document.isNull()
                         ? parseError.errorString() + QStringLiteral(" at offset %1").arg(parseError.offset)
                         : QStringLiteral("expected a JSON object");
        return false;
    }
    // Keys missing from the document keep the values of the passed-in state, and unknown keys are
    // ignored. Because the values go into a copy, fields written after the first failure are
    // thrown away with it.
    ControllerState read = state;
    Reader reader;
    reader.state(document.object(), read);
    if (reader.failed()) {
        if (error)
            *error = reader.error;
        return false;
    }
    state = read;
    return true;
}

bool loadState(const QString &path, ControllerState &state, QString *error) {
    QFile file(path);
    // A missing file counts as success and leaves the state as it was. Only a file that exists but
    // cannot be opened or read in is an error.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QString reason;
    if (!stateFromJson(file.readAll(), state, &reason)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, reason);
        return false;
    }
    return true;
}

bool saveState(const QString &path, const ControllerState &state, QString *error) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit(). If the write
    // fails, commit() is never called, so the existing file stays as it was. Errors carry the
    // path, such as "state.json: <reason>".
    if (!file.open(QIODevice::WriteOnly) || file.write(stateToJson(state)) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace qlvsim
