#include "Controller.h"

#include <utility>

namespace qlvsim {

// Longer words first where one begins with another, so the most specific family wins.
const Controller::Family Controller::s_families[] = {
    {"V", &Controller::identification},
    {"CB", &Controller::zoneBoth},
    {"CV", &Controller::zoneVideo},
    {"CA", &Controller::zoneAudio},
    {"CM", &Controller::monitorSource},
    {"PV", &Controller::levelVolume},
    {"PL", &Controller::levelBalance},
    {"PN", &Controller::levelLoudness},
    {"PT", &Controller::levelTreble},
    {"PM", &Controller::levelMiddle},
    {"PB", &Controller::levelBass},
    {"PG", &Controller::inputGain},
    {"PPI", &Controller::presetInfo},
    {"PP", &Controller::preset},
    {"PXL", &Controller::frontLight},
    {"PXM", &Controller::modeFlags},
    {"PXI", &Controller::systemInfo},
    {"PXF", &Controller::factoryReset},
    {"PU", &Controller::baudRate},
    {"PXZ", &Controller::irErase},
    {"PI", &Controller::irCommand},
    {"PXE", &Controller::internalEeprom},
    // "PXA" alone dumps the external memory; "PXA06" and "PXA07" are its parts with the IR model names.
    {"PXA", &Controller::externalEeprom},
    {"PXD", &Controller::i2cDump},
    {"PA", &Controller::lanFactory},
    {"PK", &Controller::busCommand},
};

Controller::Controller(ControllerState state) : m_state(std::move(state)) {}

QByteArray Controller::refusal() {
    return replyLines({"ER"});
}

QByteArray replyLines(std::initializer_list<QByteArrayView> lines) {
    QByteArray reply;
    for (QByteArrayView line : lines) {
        reply += line;
        reply += "\r\n";
    }
    return reply;
}

const Controller::Family *Controller::familyFor(QByteArrayView request) {
    for (const Family &family : s_families)
        if (request.startsWith(family.word))
            return &family;
    return nullptr;
}

QByteArray Controller::answer(QByteArrayView request) {
    // Requests end at CR alone: an LF is no part of any, also not the one a client sends after a CR.
    if (request.contains('\n'))
        return refusal();
    const Family *family = familyFor(request);
    if (!family)
        return refusal();
    return (this->*family->handler)(request.sliced(family->word.size()));
}

QByteArray Controller::identification(QByteArrayView arguments) {
    if (!arguments.isEmpty())
        return refusal();
    return replyLines({m_state.system.identification.toLatin1()});
}

} // namespace qlvsim
