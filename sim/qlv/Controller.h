#pragma once

#include "ControllerState.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The controller's command interpreter: one request line in (without its CR), the reply bytes out
// (lines ended by CR LF; empty when the controller stays silent). Each request family is one handler;
// a request that no family takes, or that its family does not accept, is answered with "ER".
namespace qlvsim {

// How a controller keeps the 96 IR model names on its dumps "PXA06" and "PXA07": "PXA06" holds the IR
// module's settings on its first 32 lines, then the names from slot 0; "PXA07" holds the names that follow.
// Controllers differ in how many lines each page holds and the base each page labels its lines from, 00
// following FF; lines beyond the 96 names hold erased memory.
struct NamePages {
    int firstLines = 96; // 64 names on the first page
    int secondLines = 32;
    int base = 0;
    std::optional<int> secondBase =
        std::nullopt; // where "PXA07" labels its lines from another base than "PXA06"

    [[nodiscard]] int baseOf(int page) const { return page == 1 ? secondBase.value_or(base) : base; }
    bool operator==(const NamePages &) const = default;
};

// "96+32", "64+64", "96+96@20", "64+64@01/00": the lines of "PXA06" and of "PXA07" (0 to 256 each) and the
// base of their labels in two hex digits (00 unless given), behind a "/" the base of "PXA07" where it is
// another, as the command line gives them.
[[nodiscard]] std::optional<NamePages> namePagesFromText(const QString &text);
[[nodiscard]] QString namePagesText(NamePages pages);

class Controller {
public:
    explicit Controller(ControllerState state = {});

    [[nodiscard]] QByteArray answer(QByteArrayView request);

    const ControllerState &state() const { return m_state; }
    ControllerState &state() { return m_state; }

    static QByteArray refusal();

    void setNamePages(NamePages pages) { m_namePages = pages; }

    // A learned IR code that the controller sends on its own a moment after a learn request, once; it is
    // withdrawn when learning ends before it went out.
    [[nodiscard]] std::optional<QByteArray> takeLearnedCode();
    [[nodiscard]] bool learning() const { return m_learning; }

private:
    // A handler gets what follows the family's word and returns the reply, or refusal().
    using Handler = QByteArray (Controller::*)(QByteArrayView arguments);
    struct Family {
        QByteArrayView word;
        Handler handler;
    };
    static const Family *familyFor(QByteArrayView request);

    QByteArray identification(QByteArrayView arguments);
    // The LAN module's factory set ("PA", LinkBusFamilies.cpp); user commands and EIB/KNX ("PK").
    QByteArray lanFactory(QByteArrayView arguments);
    QByteArray busCommand(QByteArrayView arguments);

    // Zones (ZoneRequests.cpp): CB video and audio, CV video only, CA audio only; CM the monitor output.
    QByteArray zoneBoth(QByteArrayView arguments);
    QByteArray zoneVideo(QByteArrayView arguments);
    QByteArray zoneAudio(QByteArrayView arguments);
    QByteArray zoneRequest(bool video, bool audio, QByteArrayView arguments);
    QByteArray monitorSource(QByteArrayView arguments);
    // Audio (AudioRequests.cpp): the six levels, input gains, presets.
    QByteArray levelVolume(QByteArrayView arguments);
    QByteArray levelBalance(QByteArrayView arguments);
    QByteArray levelLoudness(QByteArrayView arguments);
    QByteArray levelTreble(QByteArrayView arguments);
    QByteArray levelMiddle(QByteArrayView arguments);
    QByteArray levelBass(QByteArrayView arguments);
    QByteArray inputGain(QByteArrayView arguments);
    QByteArray preset(QByteArrayView arguments);
    // The controller as a whole (SystemRequests.cpp).
    QByteArray frontLight(QByteArrayView arguments);
    QByteArray modeFlags(QByteArrayView arguments);
    QByteArray systemInfo(QByteArrayView arguments);
    QByteArray baudRate(QByteArrayView arguments);
    QByteArray factoryReset(QByteArrayView arguments);
    // Infrared (IrRequests.cpp): "PI" learning, test sends and slot transfer, "PXA" model names,
    // "PXZ" erase.
    QByteArray irCommand(QByteArrayView arguments);
    QByteArray irLearn(QByteArrayView arguments);
    QByteArray irTestSend(QByteArrayView arguments);
    QByteArray irWriteBlock(QByteArrayView arguments);
    QByteArray irWriteModel(QByteArrayView arguments);
    QByteArray irSlotHeader(QByteArrayView arguments);
    QByteArray irSlotDump(QByteArrayView arguments);
    QByteArray irModelNames(QByteArrayView arguments);
    QByteArray irErase(QByteArrayView arguments);
    // Service requests (ServiceRequests.cpp): raw dumps of the memories and the I2C bus, preset summary.
    QByteArray internalEeprom(QByteArrayView arguments);
    QByteArray externalEeprom(QByteArrayView arguments);
    QByteArray i2cDump(QByteArrayView arguments);
    QByteArray presetInfo(QByteArrayView arguments);

    static const Family s_families[];

    ControllerState m_state;
    NamePages m_namePages;

    // A slot record arriving block by block; it replaces the slot only when its last block completes it.
    struct IrRecordInWriting {
        int slot = -1;
        int nextBlock = 0;
        QByteArray bytes;
    };
    IrRecordInWriting m_irWriting;
    bool m_learning = false;
    bool m_learnedCodeDue = false;
};

// Joins reply lines, each ended by CR LF.
[[nodiscard]] QByteArray replyLines(std::initializer_list<QByteArrayView> lines);

} // namespace qlvsim
