/*
 * Builds the seed corpus for the fuzz targets. allSeeds runs setUpOnce, then fills one Corpus with
 * the replies of a simulated controller, the texts and login chunks of a simulated LAN module,
 * ICMP packets, and files the program writes or ships. A seed is usually the bytes a target reads
 * followed by choice bytes, which the target takes from the end of its input. The steps share
 * state: addOwnFiles changes project::ProjectData and writes into the program folder that
 * setUpOnce creates, and the controller's slot dumps depend on the slots written just before them.
 */
#include "Seeds.h"

#include "FuzzSupport.h"

#include "commands/IRCodeFile.h"
#include "commands/IRDeviceRecord.h"
#include "commands/IRSlotCode.h"
#include "lan/IcmpEchoReply.h"
#include "lan/LoginDialogue.h"
#include "lan/ModuleSettings.h"
#include "link/HexText.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectFile.h"
#include "project/ProjectRecord.h"
#include "qlv/Controller.h"
#include "qlv/IrRecord.h"

#include <QDir>
#include <QFile>

#include <utility>

namespace fuzz {

namespace {

// The first line and every n-th line after it, and the group lines of a function table (";" first): a
// long table keeps every kind of line, and a run over it stays short.
QByteArray sampleOf(const QByteArray &file, int every) {
    if (every <= 1)
        return file;
    const QByteArrayList lines = file.split('\n');
    QByteArrayList kept;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (i % every == 0 || lines[i].startsWith(';'))
            kept << lines[i];
    return kept.join('\n');
}

// Collects seeds in the order they are added. seeds() only works on an rvalue, so the vector is
// moved out of a Corpus that is no longer used.
class Corpus {
public:
    void add(const char *target, const QByteArray &name, const QByteArray &seed) {
        m_seeds.push_back({QByteArray(target), name, seed});
    }
    // A file that cannot be read adds nothing; the target then misses a seed, which its replay reports.
    void addFile(const char *target, const QByteArray &name, const QString &path,
                 const QByteArray &prefix = {}, int sampleEvery = 1) {
        QFile file(path);
        // The prefix, such as a choice byte, goes before the sampled content.
        if (file.open(QIODevice::ReadOnly))
            add(target, name, prefix + sampleOf(file.readAll(), sampleEvery));
    }
    [[nodiscard]] std::vector<Seed> seeds() && { return std::move(m_seeds); }

private:
    std::vector<Seed> m_seeds;
};

QByteArray choice(int value) {
    // The seed byte is the value itself: choice(7) is the byte 0x07.
    return QByteArray(1, char(value));
}

QByteArray twoDigits(int n) {
    // twoDigits(7) gives "07" and twoDigits(95) gives "95".
    return QByteArray::number(n).rightJustified(2, '0');
}

// A controller that holds something in every table the readers see.
qlvsim::Controller busyController() {
    qlvsim::ControllerState state;
    // The fields change with n, so the commands differ from each other; command 3 gets outputs 3,
    // timer 3, next 37 and nextDelay 6.
    for (int n = 0; n < qlvsim::userCommandCount; ++n) {
        auto &command = state.userCommands[size_t(n)];
        command.outputs = quint8(n % 8);
        command.timer = quint8(n % 10);
        command.next = quint8(40 - n);
        command.nextDelay = quint8(9 - n % 10);
    }
    // The commands get byte strings of 3, 20 and 28 bytes.
    state.userCommands[5].bytes = "ABC";
    state.userCommands[6].bytes = QByteArray::fromHex("000102030405060708090A0B0C0D0E0F10111213");
    state.userCommands[39].bytes = QByteArray(28, '\xE7');
    state.knx.functionGroupActive[3] = false;
    state.knx.upDownValues[2] = {3, 2, 7, 6};
    state.knx.changedObjects[0] = {12, 1, 0, 9, 8};
    state.knx.changedObjects[39] = {200, 4, 3, 2, 1};
    state.modeFlags.echo2 = true;
    state.modeFlags.flag5 = true;
    state.lanFactory.dhcp = true;
    state.ir.codes[5] = QByteArray(qlvsim::irRecordSize, '\xFF'); // erased memory
    return qlvsim::Controller(state);
}

// Writes a slot the way the program does: its 16 blocks, then its model name.
void writeSlot(qlvsim::Controller &controller, int slot, const QByteArray &code, const QString &function,
               const QString &model) {
    const auto record =
        modIRControl::BuildIRDeviceRecord(code, slot, function, 0, 2, quint8(slot + 1), 0).value();
    for (int block = 0; block < modIRControl::IRBlockCount; ++block)
        (void)controller.answer("PIP" + QByteArray::number(block, 16).toUpper() + twoDigits(slot) +
                                modIRControl::IRBlockHex(record, block).toLatin1());
    (void)controller.answer(
        "PIPM" + twoDigits(slot) +
        modHelp2::AsciiToHex(model.leftJustified(16, QLatin1Char(' '), true), true).value().toLatin1());
}

void addControllerReplies(Corpus &corpus) {
    qlvsim::Controller controller = busyController();
    // Each seed is the controller's answer to a request, and most also carry a choice byte that
    // tells the target which request was answered.
    corpus.add("fuzz_knx_info", "pki", controller.answer("PKI"));

    for (int half : {5, 45, 6, 46, 39, 79})
        corpus.add("fuzz_user_commands", "pkug" + twoDigits(half),
                   controller.answer("PKUG" + twoDigits(half)) + choice(half));
    const QByteArray tableWords[] = {"PKFG", "PKTG", "PKNG", "PKDG"};
    for (int table = 0; table < 4; ++table)
        corpus.add("fuzz_user_commands", tableWords[table].toLower(),
                   controller.answer(tableWords[table]) + choice(2 * qlvsim::userCommandCount + table));

    const QByteArray zoneRequests[] = {"CB11??", "CB11IM", "CB11IP", "CM??"};
    for (int reply = 0; reply < 4; ++reply)
        corpus.add("fuzz_zone_replies", zoneRequests[reply].toLower().replace('?', ""),
                   controller.answer(zoneRequests[reply]) + choice(reply));
    const QByteArray levelRequests[] = {"PV11??", "PL11??", "PN11??", "PT11??", "PM11??", "PB11??"};
    for (int level = 0; level < 6; ++level)
        corpus.add("fuzz_audio_levels", levelRequests[level].left(2).toLower(),
                   controller.answer(levelRequests[level]) + choice(level));
    corpus.add("fuzz_input_gains", "pg",
               seedOf({controller.answer("PG01??"), controller.answer("PG02??"), controller.answer("PG03??"),
                       controller.answer("PG04??")}));

    const QByteArray systemRequests[] = {"PXI", "PXM??", "PXL??", "PIL0"};
    for (int reply = 0; reply < 4; ++reply)
        corpus.add("fuzz_system_info", systemRequests[reply].toLower().replace('?', ""),
                   controller.answer(systemRequests[reply]) + choice(reply));

    corpus.add("fuzz_lan_factory_reply", "pa", controller.answer("PA??"));

    // One byte followed by 229 bytes makes a code of 230 bytes. It is also stored as the "longest"
    // learned code.
    const QByteArray longCode = QByteArray::fromHex("E6") + QByteArray(229, '\x5A');
    writeSlot(controller, 7, QByteArray::fromHex("0A5306") + QByteArray(7, '\x20'), "TV on",
              "Living room TV");
    writeSlot(controller, 95, longCode, "Amplifier volume up", "Amplifier X-2000 pro");
    // Slots 7 and 95 have just been written, slot 5 was set to erased memory in busyController,
    // and slot 0 is left as it is. Each dump ends with its slot number as the choice.
    for (int slot : {7, 95, 5, 0}) {
        corpus.add("fuzz_ir_slot_dump", "pigd" + twoDigits(slot),
                   controller.answer("PIGD" + twoDigits(slot)) + choice(slot));
        corpus.add("fuzz_ir_slot_dump", "pigh" + twoDigits(slot),
                   controller.answer("PIGH" + twoDigits(slot)) + choice(slot));
    }
    corpus.add("fuzz_ir_model_names", "pxa",
               seedOf({controller.answer("PXA06"), controller.answer("PXA07")}));
    // A controller that keeps 64 lines on each page: 32 names in the first dump, 64 in the second.
    controller.setNamePages({64, 64});
    corpus.add("fuzz_ir_model_names", "pxa-64-64",
               seedOf({controller.answer("PXA06"), controller.answer("PXA07")}));
    // The page setting is cleared so that later answers are not affected by it.
    controller.setNamePages({});

    corpus.add("fuzz_ir_learned_code", "sample", qlvsim::sampleLearnedCode);
    corpus.add("fuzz_ir_learned_code", "longest", longCode);
}

// What answers an echo from 127.0.0.2 to 127.0.0.3 (identifier 1234, sequence 42, the program's payload)
// in the fuzz target's terms.
QByteArray icmpMessage(quint8 type, quint8 code, const QByteArray &rest) {
    // The checksum is computed with its two bytes set to zero, then stored high byte first in
    // bytes 2 and 3, as ICMP requires.
    QByteArray message = QByteArray(1, char(type)) + char(code) + QByteArray(2, '\0') + rest;
    const quint16 sum = lan::internetChecksum(message);
    message[2] = char(sum >> 8);
    message[3] = char(sum & 0xFF);
    return message;
}

QByteArray ipv4Packet(const QByteArray &message, const QByteArray &from, const QByteArray &to) {
    const qsizetype length = 20 + message.size();
    // Version 4, 20 bytes of header, the total length, time to live 64, protocol ICMP; no header checksum,
    // which the system checks before a socket sees the packet.
    return QByteArray::fromHex("4500") + char(length >> 8) + char(length & 0xFF) +
           QByteArray::fromHex("0000400040010000") + from + to + message;
}

void addIcmpPackets(Corpus &corpus) {
    const QByteArray pinged = QByteArray::fromHex("7F000003");
    const QByteArray sender = QByteArray::fromHex("7F000002");
    const QByteArray idAndSequence = QByteArray::fromHex("12340042");
    const QByteArray payload = "abcdefghijklmnopqrstuvwabcdefghi";
    const QByteArray echoReply = icmpMessage(0, 0, idAndSequence + payload);
    // The choices from the end: the socket (1 raw), the sender (1 the address pinged), a time to live.
    const QByteArray asPinged = QByteArray::fromHex("00000040") + char(1);
    corpus.add("fuzz_icmp_echo_reply", "raw-echo-reply",
               ipv4Packet(echoReply, pinged, sender) + asPinged + char(1));
    corpus.add("fuzz_icmp_echo_reply", "datagram-echo-reply", echoReply + asPinged + char(0));
    const QByteArray request = icmpMessage(8, 0, idAndSequence + payload);
    // The unreachable message has 4 zero bytes and then the first 28 bytes of the original request
    // packet: its 20-byte IP header and the 8 ICMP bytes up to and including identifier and
    // sequence. It is sent from 127.0.0.1.
    const QByteArray unreachable =
        icmpMessage(3, 1, QByteArray(4, '\0') + ipv4Packet(request, sender, pinged).left(28));
    corpus.add("fuzz_icmp_echo_reply", "raw-host-unreachable",
               ipv4Packet(unreachable, QByteArray::fromHex("7F000001"), sender) + asPinged + char(1));
}

// The chunks a module sends through a whole login: its prompts, banner and listing.
QByteArray loginChunks(lansim::Fault fault, const QByteArray &password, int listingPadding = 0) {
    lansim::ModuleState state;
    // The module's running settings use the same login as the target types into its boxes, so the
    // right password gets past the module's check.
    state.running = lansim::factorySettings(QLatin1String(LanLoginUser), QLatin1String(LanLoginPassword));
    static const lansim::ReplyDamages undamaged;
    lansim::LoginDialogue module(state, fault, undamaged, listingPadding);
    QByteArrayList chunks;
    const auto take = [&chunks](const lansim::DialogueOutput &out) {
        for (const lansim::Burst &burst : out.bursts)
            chunks << burst.bytes;
    };
    take(module.greeting());
    // After the greeting, the user, the password and "get" are fed in that order, each ending in
    // '\r'. Each burst the module sends becomes one piece, so the target gets the chunks as the
    // module split them.
    for (const QByteArray &line : {QByteArray(LanLoginUser), password, QByteArray("get")})
        take(module.feed(line + '\r'));
    return seedOf(chunks);
}

void addLanModuleTexts(Corpus &corpus) {
    lansim::ModuleSettings settings =
        lansim::factorySettings(QStringLiteral("admin"), QStringLiteral("secret"));
    // The listings cover the factory settings, changed modes with DHCP, a listing padded by 6000,
    // and one with a NUL byte.
    corpus.add("fuzz_lan_listing", "factory", lansim::listingText(settings));
    settings.ipMode = QStringLiteral("dhcp");
    settings.dtrOption = QStringLiteral("show tcp");
    settings.hostMode = QStringLiteral("tcpsc");
    corpus.add("fuzz_lan_listing", "dhcp", lansim::listingText(settings));
    corpus.add("fuzz_lan_listing", "padded", lansim::listingText(settings, 6000));
    QByteArray withNul = lansim::listingText(settings);
    // "Username: " has 10 characters, so the NUL goes two characters into the value that follows
    // it.
    withNul.insert(withNul.indexOf("Username: ") + 12, '\0');
    corpus.add("fuzz_lan_listing", "control-byte", withNul);

    corpus.add("fuzz_lan_login_dialogue", "login", loginChunks(lansim::Fault::None, LanLoginPassword));
    corpus.add("fuzz_lan_login_dialogue", "split-listing",
               loginChunks(lansim::Fault::Split, LanLoginPassword));
    corpus.add("fuzz_lan_login_dialogue", "wrong-password", loginChunks(lansim::Fault::None, "wrong"));
    corpus.add("fuzz_lan_login_dialogue", "padded-listing",
               loginChunks(lansim::Fault::None, LanLoginPassword, 6000));
    for (const auto &[name, fault] : {std::pair{"repeat-login", lansim::Fault::RepeatLogin},
                                      std::pair{"repeat-password", lansim::Fault::RepeatPassword},
                                      std::pair{"repeat-banner", lansim::Fault::RepeatBanner}})
        corpus.add("fuzz_lan_login_dialogue", name, loginChunks(fault, LanLoginPassword));
}

void addOwnFiles(Corpus &corpus, const QString &sourceDir) {
    // The files are written by the program's own writers, so the seeds follow the format the
    // program writes. If an export or a save fails, that seed is left out.
    project::SetDefaultData();
    project::ProjectData.IRCode[3].Function = QStringLiteral("Power");
    project::ProjectData.IRCode[3].Model = QStringLiteral("Projector");
    (void)modIRControl::SetSlotCode(3, QByteArray::fromHex("0C610600FFFF010203040506"));
    project::ProjectData.IRCode[17].Function = QStringLiteral("Volume up and down");
    (void)modIRControl::SetSlotCode(17, QByteArray::fromHex("E6") + QByteArray(229, '\x20'));
    // Writing empty content creates the file and gives its path, which the writer then fills.
    const QString irc = writeBesideProgram("seed.irc", {});
    if (modIRControl::ExportIRCFile(irc))
        corpus.addFile("fuzz_ir_code_file", "export", irc);

    const QString project = writeBesideProgram("seed.qlv", {});
    if (modFile::SaveProject(project))
        corpus.addFile("fuzz_project_file", "saved", project, choice(0));

    const QDir data(QDir(sourceDir).filePath(QStringLiteral("resources/data")));
    // The function tables keep every 8th line and the language file every 20th, with their group
    // lines kept as well.
    corpus.addFile("fuzz_function_table", "german", data.filePath(QStringLiteral("EIBFunc01.qld")), {}, 8);
    corpus.addFile("fuzz_function_table", "english", data.filePath(QStringLiteral("EIBFunc02.qld")), {}, 8);
    corpus.addFile("fuzz_language_file", "shipped", data.filePath(QStringLiteral("Language.dat")), choice(1),
                   20);
}

} // namespace

std::vector<Seed> allSeeds(const QString &sourceDir) {
    // setUpOnce has to come first, because addOwnFiles writes into the program folder that it
    // creates.
    setUpOnce();
    Corpus corpus;
    addControllerReplies(corpus);
    addLanModuleTexts(corpus);
    addIcmpPackets(corpus);
    addOwnFiles(corpus, sourceDir);
    return std::move(corpus).seeds();
}

} // namespace fuzz
