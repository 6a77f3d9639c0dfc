/*
 * Holds the German default text of each added message number as a constant table, grouped in
 * numbered blocks by subject, and publishes it as the span AddedMessages. Each entry is a number
 * and a UTF-16 text; %1, %2 and %3 mark values the caller fills in, and \r\n marks a line break.
 * One entry, 1129, is not a literal: joined builds it at compile time from an English prefix and
 * lanstandard::Address, so the hint always shows that constant. Numbers rise down the table but
 * leave gaps (1042 to 1048, 1059 to 1062, 1172 to 1175, 1195 to 1239, 1251 to 1319, and 1331
 * upward), which the block comments partly reserve.
 */
#include "text/AddedMessages.h"

#include "text/LanStandardValues.h"

#include <array>
#include <cstddef>

namespace modLanguage {

namespace {

// A text followed by a value of plain ASCII, joined while the program is built; NUL-ended.
template <std::size_t TextSize, std::size_t ValueSize>
consteval std::array<char16_t, TextSize + ValueSize - 1> joined(const char16_t (&text)[TextSize],
                                                                const char (&value)[ValueSize]) {
    // The result has room for every character of text except its NUL (TextSize - 1), every
    // character of value except its NUL (ValueSize - 1), and one more slot. whole{} zero-fills the
    // array, so that last slot is the terminating NUL without being written. For example, u"ab"
    // (size 3) joined with "12" (size 3) gives 5 elements: 'a', 'b', '1', '2', 0.
    std::array<char16_t, TextSize + ValueSize - 1> whole{};
    // at is the next free position. It carries on from the first loop into the second, so the
    // value starts exactly where the text ends, with no gap and no NUL between them.
    std::size_t at = 0;
    // i + 1 < TextSize stops before the literal's own NUL, so no terminator lands in the middle
    // and cuts the joined string short for anyone reading it as NUL-ended. An empty literal (size
    // 1) copies nothing, and the value then starts at position 0.
    for (std::size_t i = 0; i + 1 < TextSize; ++i)
        whole[at++] = text[i];
    // Each plain char is widened by its numeric value into a char16_t. This keeps ASCII characters
    // as they are, which is why only ASCII may be passed as value. A byte of a multi-byte UTF-8
    // character would not become the character it belonged to, and a signed char above 0x7F would
    // not even keep its byte value.
    for (std::size_t i = 0; i + 1 < ValueSize; ++i)
        whole[at++] = char16_t(value[i]);
    // Returned by value. The array's size (text length plus value length plus one) is fixed by the
    // template arguments, so a caller reads it with size() and subtracts one to leave out the NUL,
    // as entry 1129 does.
    return whole;
}

// Evaluated while compiling and stored as a constant, so entry 1129 needs no start-up code. For
// that, lanstandard::Address must be a char array whose contents are known at compile time, which
// the const char (&)[N] parameter takes. The array has static storage, so the string_view in entry
// 1129 stays valid for the whole run; it views size() - 1 characters, keeping the trailing NUL
// outside. For an address of n characters, the hint is 15 + n characters long: the 15 of "LAN IP
// default ", including its final space, followed by the address.
constexpr auto lanDefaultHint = joined(u"LAN IP default ", lanstandard::Address);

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
    {1040, u"Hex/ASCII-Zeichencodes"},
    {1041, u"IR-Code-Datei"},
    {1049, u"%1 von %2 Einträgen der IR-Datei haben kein Modell oder keinen IR-Code und wurden übergangen, ohne einen IR-Befehl zu belegen: %3"},
    // 1050-1069: shutdown and runs on the link
    {1050, u"Das Schreiben zum LAN-Modul wurde beim Schließen des Fensters abgebrochen."},
    {1051, u"Gesendet: %1"},
    {1052, u"Nicht gesendet: %1"},
    {1053, u"Ohne „save“ hat das LAN-Modul nichts davon gespeichert; die gesendeten Werte gelten höchstens bis zu seinem nächsten Neustart."},
    {1054, u"Die Modus-Flags des QLV bleiben, wie der QLV sie hat; in dieser Verbindung werden keine geschrieben."},
    {1055, u"Einstellungen geladen, aber nicht alle konnten zurückgelesen werden (%1); für diese zeigt die Seite die bisherigen Werte."},
    {1056, u"Der QLV hat nicht alle Reset-Befehle angenommen: %1"},
    {1057, u"Der QLV hat die Werkseinstellungen abgelehnt; er wird nicht neu gestartet."},
    {1058, u"Ein anderer Vorgang läuft gerade. Bitte warten Sie, bis er beendet ist."},
    {1063, u"Die Tabelle der Ausgänge wurde vom QLV nicht bestätigt."},
    {1064, u"Die Tabelle der Wartezeiten wurde vom QLV nicht bestätigt."},
    {1065, u"Die Tabelle der Folgebefehle wurde vom QLV nicht bestätigt."},
    {1066, u"Die Tabelle der Wartezeiten der Folgebefehle wurde vom QLV nicht bestätigt."},
    // Names of the level buttons; the block of pages and controls is full.
    {1067, u"%1 niedriger"},
    {1068, u"%1 nach links"},
    {1069, u"%1 nach rechts"},
    // 1070-1089: pages and controls
    {1070, u"Aus"},
    {1071, u"Ausgang %1"},
    {1072, u"Eingang %1"},
    {1073, u"Über RS232 senden"},
    {1074, u"Über LAN senden"},
    {1075, u"Über die Erweiterungskarte senden"},
    {1076, u"Befehle blättern"},
    {1077, u"Zuletzt geöffnete Projekte"},
    {1078, u"Logarithmische Lautstärke-Einteilung"},
    {1079, u"Lineare Lautstärke-Einteilung"},
    {1080, u"Sprache wählen"},
    {1081, u"Eingang %1 Gain"},
    {1082, u"%1 höher"},
    {1083, u"%1 (Wiederholung)"},
    {1084, u"Befehl %1 %2"},
    {1085, u"Wartezeit vor dem Folgebefehl"},
    {1086, u"Wartezeit nach dem Folgebefehl"},
    {1087, u"Passwörter verbergen"},
    {1088, u"Objekt hinzufügen"},
    {1089, u"Objekt entfernen"},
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
    {1101, u"Wie sich die Modellnamen auf die beiden Speicherseiten des QLV verteilen, ging aus seinen Antworten nicht hervor; Namen, deren Platz nicht feststand, wurden nicht übernommen."},
    {1102, u"Die Modellnamen dieser IR-Befehle wurden nicht geschrieben, weil sie nicht aus dem QLV gelesen werden konnten; der QLV behält seine eigenen Namen: %1"},
    {1103, u"Bis sie bearbeitet oder gelesen werden oder ein Projekt geladen wird, werden diese Modellnamen nicht in den QLV geschrieben."},
    {1104, u"%1 Modellnamen nicht geschrieben"},
    {1105, u"Der QLV hat den Sendetest von IR-Befehl %1 auf IR-Ausgang %2 abgelehnt !"},
    {1106, u"Der QLV hat den Sendetest für IR-Ausgang %1, %2. IR Befehl abgelehnt !"},
    {1107, u"Der QLV hat „%1“ abgelehnt: Der IR-Befehl '%2' wurde nicht gelernt und behält seinen bisherigen Code !"},
    {1108, u"%1 von %2 IR-Befehlen konnten nicht gelernt werden und behalten ihren bisherigen Code: %3"},
    {1109, u"Betroffene Benutzerbefehle: %1"},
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
    {1129, std::u16string_view(lanDefaultHint.data(), lanDefaultHint.size() - 1)},
    {1130, u"DHCP Server IP"},
    {1131, u"default  %1 - %2 - %3 - ?? - ?? - ?? (value 0x00-0xFF)"},
    {1132, u"Die Suche per Ping ist auf diesem System nicht möglich:\r\n%1"},
    {1133, u"LAN Factory QLV-RS232"},
    {1134, u"LAN Config QLV-LAN"},
    {1135, u"Static IP"},
    {1136, u"Factory Values:\r\nUsername: %1\r\nPassword: ********\r\nIP-Mode: Static IP %2\r\nSubnet mask: %3\r\nGateway: %4\r\nHost mode: Server\r\nListen port: %5\r\nInactiv timeout sec: 0"},
    {1137, u"Factory Values:\r\nUsername: %1\r\nPassword: ********\r\nIP-Mode: DHCP%2\r\nHost mode: Server\r\nListen port: %3\r\nInactiv timeout sec: 0"},
    {1138, u"Das LAN-Modul hat seine Einstellungsliste nicht innerhalb von %1 Sekunden vollständig gesendet, die Verbindung wurde beendet !"},
    {1139, u"Die Einstellungsliste des LAN-Moduls ist länger als %1 Zeichen und wurde nicht übernommen, die Verbindung wurde beendet !"},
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
    {1153, u"Die Sprachdatei %1 wurde nur bis Zeile %2 gelesen: Die Textnummer „%3“ in dieser Zeile liegt nicht zwischen 0 und %4.\r\nDie Texte ab dieser Zeile erscheinen auf Deutsch."},
    {1154, u"Die Sprachdatei %1 kann nicht gelesen werden: %2\r\nDie Texte erscheinen auf Deutsch."},
    {1155, u"Die Verbindung zum QLV ist abgebrochen: Die Schnittstelle %1 ist nicht mehr vorhanden (%2).\r\nDie Verbindung wurde geschlossen."},
    {1156, u"Lautstärke"},
    {1157, u"Mitten"},
    {1158, u"Höhen"},
    {1159, u"Gefundene Module (die Eingabetaste oder ein Doppelklick übernimmt die Adresse)"},
    // 1160-1199: parsers and responsiveness
    {1160, u"Der IR-Code dieses Eintrags der IR-Datei ist beschädigt und wurde nicht übernommen !"},
    {1161, u"Die Sprachdatei %1 ist unvollständig: Sie endet mitten in Zeile %2, diese Zeile wurde nicht gelesen.\r\nDie Texte, die der Datei fehlen, erscheinen auf Deutsch."},
    {1162, u"Werte gespeichert, LAN-Modul startet neu"},
    {1163, u"Die Sprachdatei %1 ist unvollständig: Ihr fehlt die Zeile des Textes %2 und womöglich weitere.\r\nDie Texte, die der Datei fehlen, erscheinen auf Deutsch."},
    // 1164-1171: what a refused change, a transfer that stopped and an unreachable LAN module mean, and what
    // to check
    {1164, u"%1: Der QLV hat %2 abgelehnt und behält %3."},
    {1165, u"%1: Der QLV hat %2 nicht bestätigt und behält %3. Bitte prüfen Sie die Verbindung zum QLV."},
    {1166, u"%1: Der QLV hat die Änderung nicht angenommen, es gilt weiter die bisherige Einstellung."},
    {1167, u"Die Übertragung ist bei „%1“ stehen geblieben: Der QLV hat diesen Befehl abgelehnt oder nicht beantwortet."},
    {1168, u"Prüfen Sie, ob im QLV die Ausgangskarte für %1 steckt und ob der QLV eingeschaltet und über das Kabel verbunden ist. Senden Sie die Daten dann erneut."},
    {1169, u"Prüfen Sie, ob der QLV eingeschaltet und über das Kabel verbunden ist. Senden Sie die Daten dann erneut."},
    {1170, u"Das LAN-Modul unter %1 ist nicht erreichbar: %2\r\nPrüfen Sie die IP-Adresse, ob das LAN-Modul eingeschaltet ist und ob sein Netzwerkkabel steckt."},
    {1171, u"LAN-Modul unter %1 nicht erreichbar (%2, Fehler Nr. %3): IP-Adresse, Strom und Kabel prüfen"},
    {1176, u"Das Zeichen %1 kann der QLV nicht speichern; die Eingabe wurde nicht übernommen."},
    {1177, u"Die Zeichen %1 kann der QLV nicht speichern; die Eingabe wurde nicht übernommen."},
    {1178, u"Diese IR-Befehle wurden nicht gesendet, weil ihr Name ein Zeichen enthält, das der QLV nicht speichern kann: %1"},
    {1179, u"Die Datei kann die Zeichen %1 nicht aufnehmen."},
    {1180, u"Login nicht möglich, falscher Username oder falsches Password!"},
    {1181, u"Das LAN-Modul hat seine Anmeldung wiederholt, die Verbindung wurde beendet !"},
    {1182, u"Angenommen: %1"},
    {1183, u"Ob das LAN-Modul die Werte gespeichert hat, ist nicht bekannt; nach seinem nächsten Neustart gelten entweder sie oder die bisherigen."},
    {1184, u"Das LAN-Modul hat die Werte gespeichert, „reboot“ konnte aber nicht mehr gesendet werden.\r\nDie Werte gelten erst nach einem Neustart des LAN-Moduls !"},
    {1185, u"Das LAN-Modul hat die Verbindung während der Anmeldung beendet !"},
    {1186, u"Einstellungsliste nach %1 s nicht vollständig"},
    {1187, u"Einstellungsliste zu lang (über %1 Zeichen)"},
    {1188, u"LAN-Modul hat die Anmeldung wiederholt"},
    {1189, u"Werte gespeichert, LAN-Modul nicht neu gestartet"},
    // Texts that were shown without a number (their block, 1000-1049, is full).
    {1190, u"Error write IR Data StoreID:%1 Block:%2"},
    {1191, u"Hardware Service Password ?"},
    {1192, u"Service Password"},
    {1193, u"Anwendung beenden zum übernehmen/close Application to refresh !"},
    {1194, u"Sprache/Language"},
    // 1200-1239: modal windows, boxes and the input that waits its turn
    // 1240-1279: outcomes told as they happened (stops, unclear replies, stopped reads, the fast write)
    {1240, u"%1: Die Antwort des QLV auf %2 war unklar; nachgefragt meldet er %3."},
    {1241, u"%1: Die Antwort des QLV war unklar; nachgefragt hat er die Änderung nicht übernommen. Die Seite zeigt seine Einstellung."},
    {1242, u"%1: Die Antwort des QLV war unklar, und er ließ sich nicht nachfragen: Ob er die Änderung übernommen hat, ist nicht bekannt. Bitte prüfen Sie die Verbindung zum QLV und die Einstellung am Gerät."},
    {1243, u"%1: Keine Verbindung zum QLV, die Änderung wurde nicht gesendet."},
    {1244, u"Übertragen ist alles bis einschließlich „%1“; was danach kommt, hat der QLV nicht bekommen."},
    {1245, u"Die Benutzerbefehle und ihre Tabellen gehören zusammen und wurden deshalb noch ganz übertragen."},
    {1246, u"Die Übertragung war schon vollständig, als Stop gedrückt wurde: Der QLV hat alle Daten bekommen."},
    {1247, u"%1 von %2 IR-Befehlen waren gelesen. Übernommen wurde keiner, weil ihre Modellnamen erst am Ende gelesen werden: Die IR-Daten des Projekts sind unverändert."},
    {1248, u"Bis zum Stop kam das Schreiben bis IR-Befehl %1 von %2; die IR-Befehle danach hat der QLV nicht bekommen."},
    {1249, u"%1 IR-Befehle wurden ganz geschrieben, %2 nach ihrer Prüfsumme als unverändert übersprungen."},
    {1250, u"Die Prüfsumme hat nur 8 Bit und kann einen Unterschied im Code oder Funktionsnamen übersehen; genau ist nur das Schreiben ohne „Fast Transfer write“."},
    // 1280-1319: texts by every path into the record
    // 1320-1359: what a screen reader hears (runs, learning, checks) and keys for every pointer step
    {1320, u"Lesen vom QLV"},
    {1321, u"Übertragung zum QLV"},
    {1322, u"Übertragung der Adressen und Gruppen"},
    {1323, u"Übertragung der geänderten Objekte"},
    {1324, u"Übertragung der Benutzerbefehle"},
    {1325, u"IR-Befehle"},
    {1326, u"Blöcke des IR-Befehls"},
    {1327, u"Suche"},
    {1328, u"Lesen beendet"},
    {1329, u"Suche beendet: %1 gefunden"},
    {1330, u"Falscher Code: Das Fenster „Hardware Service“ bleibt geschlossen."},
    // 1360-1399: free
};
// clang-format on

} // namespace

// Exposes the table as a span over the static array, valid for the whole run. The initializer is a
// constant expression, so the span is set during constant initialization, before any dynamic
// initializer in any file runs. Its length is the count of entries, not the highest number, so a
// message is found by its number field, never by position. The numbers rise strictly, with none
// appearing twice, so a binary search by number finds at most one entry. Numbers missing from the
// table, such as 1042 or 1360 to 1399, have no German default here.
const std::span<const DefaultMessage> AddedMessages{Added};

} // namespace modLanguage
