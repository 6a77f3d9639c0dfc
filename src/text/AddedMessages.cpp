#include "text/AddedMessages.h"

namespace modLanguage {

namespace {

// clang-format off
// Ascending numbers; each subject keeps to its own block so additions never collide.
constexpr DefaultMessage Added[] = {
    // 1000-1049: texts that were shown without a number (file dialog, IR and user-command transfers, ...)
    {1000, u"%1 von %2 Befehlszeilen wurden vom QLV nicht bestätigt !"},
    // 1050-1069: shutdown and runs on the link
    // 1070-1089: pages and controls
    // 1090-1109: IR codes and user commands
    {1090, u"%1 von %2 IR-Befehlen konnten nicht aus dem QLV gelesen werden: %3"},
    {1091, u"Für diese IR-Befehle bleiben die bisherigen Daten im Projekt erhalten."},
    {1092, u"Nicht alle Modellnamen konnten aus dem QLV gelesen werden; für diese bleiben die bisherigen Namen erhalten !"},
    {1093, u"Der gelernte IR-Code für '%1' ist mit %2 Bytes zu lang für den QLV (höchstens %3 Bytes) und wurde nicht übernommen !"},
    // 1110-1139: LAN module and LAN search
    {1110, u"Das LAN-Modul antwortet nicht, die Verbindung wurde beendet !"},
    {1111, u"\"%1\" konnte nicht an das LAN-Modul gesendet werden !"},
    {1112, u"Das LAN-Modul hat auf \"%1\" nicht geantwortet !"},
    {1113, u"Das LAN-Modul hat \"%1\" abgelehnt !"},
    // 1140-1159: files, secrets and controller replies
    // 1160-1199: parsers and responsiveness
    {1160, u"Der IR-Code dieses Eintrags der IR-Datei ist beschädigt und wurde nicht übernommen !"},
};
// clang-format on

} // namespace

const std::span<const DefaultMessage> AddedMessages{Added};

} // namespace modLanguage
