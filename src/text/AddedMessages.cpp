#include "text/AddedMessages.h"

namespace modLanguage {

namespace {

// clang-format off
// Ascending numbers; each subject keeps to its own block so additions never collide.
constexpr DefaultMessage Added[] = {
    // 1000-1049: texts that were shown without a number (file dialog, IR and user-command transfers, ...)
    {1000, u"%1 von %2 Befehlszeilen wurden vom QLV nicht bestätigt !"},
    {1001, u"%1 von %2 IR-Befehlen konnten nicht in den QLV geschrieben werden !"},
    {1002, u"%1\r\nDer Ordner existiert nicht.\r\nBitte überprüfen Sie den Pfad."},
    {1003, u" - Speichern unter"},
    {1004, u" - Öffnen"},
    {1005, u"Alle Dateien (*.*)"},
    {1006, u"Zur vorigen Seite"},
    {1007, u"Zur nächsten Seite"},
    {1008, u"Anwendung beenden"},
    {1009, u"Hilfe"},
    {1010, u"Hier finden Sie uns...klick hier"},
    {1011, u"%1 im Internet"},
    {1012, u"eMail an %1"},
    {1013, u"Dateibeschreibung"},
    {1014, u"Beschreibung max. 1024 zeichen"},
    {1015, u"Schnittstelle 1 schliessen"},
    {1016, u"Abbrechen ?"},
    {1017, u"Fehler"},
    {1018, u"Laden"},
    {1019, u"Der %1 Wert in der IP-Adresse ist ungueltig, Wert wird zurückgesetzt !\r\nMögliche Werte:%2-%3"},
    {1020, u"erste"},
    {1021, u"zweite"},
    {1022, u"dritte"},
    {1023, u"vierte (start)"},
    {1024, u"vierte (end)"},
    {1025, u"Der IP-Adresse Startwert ist grösser als der Endwert !"},
    {1026, u"QLV-LAN suchen ..."},
    {1027, u"QLV-LAN MAC-Adresse"},
    {1028, u"Alle QLV-LAN Module suchen"},
    {1029, u"Suchen MAC Adr"},
    {1030, u"hier klicken"},
    {1031, u"Kopieren in die Zwischenablage und Schliessen"},
    {1032, u"Übernehmen in das Eingabefeld und Schliessen"},
    {1033, u"IR-Steuerung"},
    {1034, u"IR Ausgang Liste löschen / IR Output list clear"},
    {1035, u"IR Ausgang %1 Liste löschen / IR Output %1 list clear ?"},
    {1036, u"EIB/KNX Userbefehle"},
    {1037, u"Drucksystem"},
    {1038, u"Drucken"},
    {1039, u"Video-Priorität"},
    // 1050-1069: shutdown and runs on the link
    {1050, u"Das Schreiben zum LAN-Modul wurde beim Schließen des Fensters abgebrochen."},
    {1051, u"Gesendet: %1"},
    {1052, u"Nicht gesendet: %1"},
    {1053, u"Ohne „save“ hat das LAN-Modul nichts davon gespeichert; die gesendeten Werte gelten höchstens bis zu seinem nächsten Neustart."},
    // 1070-1089: pages and controls
    // 1090-1109: IR codes and user commands
    {1090, u"%1 von %2 IR-Befehlen konnten nicht aus dem QLV gelesen werden: %3"},
    {1091, u"Für diese IR-Befehle bleiben die bisherigen Daten im Projekt erhalten."},
    {1092, u"Nicht alle Modellnamen konnten aus dem QLV gelesen werden; für diese bleiben die bisherigen Namen erhalten !"},
    {1093, u"Der gelernte IR-Code für '%1' ist mit %2 Bytes zu lang für den QLV (höchstens %3 Bytes) und wurde nicht übernommen !"},
    {1094, u"%1 von %2 Einträgen der IR-Datei sind beschädigt und wurden nicht übernommen: %3"},
    {1095, u"Die IR-Befehle an den Plätzen dieser Einträge bleiben unverändert."},
    {1096, u"Der Kopf der IR-Datei nennt %1 Einträge, die Datei enthält aber %2. Sie ist womöglich unvollständig oder beschädigt !"},
    {1097, u"Diese IR-Befehle wurden nicht exportiert, weil das erste Byte ihres Codes nicht dessen Länge angibt, wie es eine IRC-Datei verlangt: %1"},
    {1098, u"Betroffene IR-Befehle: %1"},
    {1099, u"Der IR-Speicher des QLV konnte nicht vollständig gelöscht werden; diese IR-Befehle sind im QLV womöglich noch gespeichert: %1"},
    {1100, u"Diese Einträge der IR-Datei sind beschädigt und können nicht übernommen werden: %1"},
    // 1110-1139: LAN module and LAN search
    {1110, u"Das LAN-Modul antwortet nicht, die Verbindung wurde beendet !"},
    {1111, u"„%1“ konnte nicht an das LAN-Modul gesendet werden !"},
    {1112, u"Das LAN-Modul hat auf „%1“ nicht geantwortet !"},
    {1113, u"Das LAN-Modul hat „%1“ abgelehnt !"},
    {1114, u"TCP/IP-System: Connected to %1 from %2"},
    {1115, u"TCP/IP-System: Disconnecting..."},
    {1116, u"TCP/IP-SystemError: %1 ErrorNr: #%2"},
    {1117, u"TCP/IP-System: %1"},
    {1118, u"Error Login"},
    {1119, u"Die Einstellungsliste des LAN-Moduls ist unvollständig oder beschädigt („%1“), die Anmeldung ist fehlgeschlagen !\r\nDie Eingabefelder behalten ihre bisherigen Werte."},
    {1120, u"Einstellungsliste unvollständig: „%1“"},
    {1121, u"Das LAN-Modul hat bei „%1“ die Verbindung beendet !"},
    {1122, u"Die Antwort des LAN-Moduls auf „%1“ ist nicht lesbar !"},
    {1123, u"Error"},
    {1124, u"1.Step Check IP ... %1"},
    {1125, u"2.Step Login IP ... %1"},
    {1126, u"Search QLV-LAN"},
    {1127, u"Start"},
    {1128, u"End"},
    {1129, u"LAN IP default 192.168.112.185"},
    {1130, u"DHCP Server IP"},
    {1131, u"default  %1 - %2 - %3 - ?? - ?? - ?? (value 0x00-0xFF)"},
    {1132, u"Die Suche per Ping ist auf diesem System nicht möglich:\r\n%1"},
    {1133, u"LAN Factory QLV-RS232"},
    {1134, u"LAN Config QLV-LAN"},
    {1135, u"Static IP"},
    {1136, u"Factory Values:\r\nUsername: %1\r\nPassword: ********\r\nIP-Mode: Static IP %2\r\nSubnet mask: %3\r\nGateway: %4\r\nHost mode: Server\r\nListen port: %5\r\nInactiv timeout sec: 0"},
    {1137, u"Factory Values:\r\nUsername: %1\r\nPassword: ********\r\nIP-Mode: DHCP%2\r\nHost mode: Server\r\nListen port: %3\r\nInactiv timeout sec: 0"},
    // 1140-1159: files, secrets and controller replies
    {1140, u"Die Sicherungsdatei %1 konnte nicht geschrieben werden:\r\n%2"},
    {1141, u"Die Hilfe konnte nicht geöffnet werden: Auf diesem Rechner ist kein Programm zum Anzeigen eingerichtet.\r\nDie Hilfedatei liegt hier:\r\n%1"},
    {1142, u"Die Webseite konnte nicht geöffnet werden: Auf diesem Rechner ist kein Webbrowser eingerichtet.\r\nDie Adresse lautet:\r\n%1"},
    {1143, u"Das E-Mail-Programm konnte nicht geöffnet werden: Auf diesem Rechner ist keines eingerichtet.\r\nSchreiben Sie bitte an:\r\n%1"},
    {1144, u"Die Datei enthält %1 IR-Befehle; höchstens %2 können geladen werden.\r\n%3"},
    {1145, u"Es ist kein Standarddrucker eingerichtet."},
    {1146, u"Der Drucker konnte das Dokument nicht beginnen."},
    {1147, u"Der Drucker konnte keine neue Seite beginnen."},
    {1148, u"Der Drucker konnte das Dokument nicht abschließen."},
    {1149, u"%1 ist ein Ordner."},
    {1150, u"Die Datei kann nicht gelesen werden:"},
    {1151, u"Keine Berechtigung zum Lesen."},
    {1152, u"Das ist keine gewöhnliche Datei (sondern ein Ordner, eine Pipe oder ein Gerät)."},
    {1153, u"Die Sprachdatei %1 wurde nur bis Zeile %2 gelesen: Die Textnummer „%3“ in dieser Zeile liegt nicht zwischen 0 und %4.\r\nAlle Texte ab dieser Zeile fehlen und bleiben leer."},
    {1154, u"Die Sprachdatei %1 kann nicht gelesen werden: %2\r\nDie Texte der Sprache fehlen und bleiben leer."},
    {1155, u"Die Verbindung zum QLV ist abgebrochen: Die Schnittstelle %1 ist nicht mehr vorhanden (%2).\r\nDie Verbindung wurde geschlossen."},
    // 1160-1199: parsers and responsiveness
    {1160, u"Der IR-Code dieses Eintrags der IR-Datei ist beschädigt und wurde nicht übernommen !"},
};
// clang-format on

} // namespace

const std::span<const DefaultMessage> AddedMessages{Added};

} // namespace modLanguage
