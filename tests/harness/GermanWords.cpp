/*
 * Finds German words in a text by two tests: a word of at least two letters spelled with an umlaut
 * or sharp s, or a whole word, case included, that appears in a fixed list. The list is built on
 * first use into a set that every later call shares.
 */
#include "harness/GermanWords.h"

#include <QRegularExpression>
#include <QSet>

namespace harness {

namespace {

// Taken from the program's German texts, without the words that English shares with them (Standard, Mode,
// Monitor) and the English words of their mixed texts (Factory, Refresh, Login).
const QSet<QString> &germanWords() {
    // A function-local static, so the list is split and hashed once, and its initialisation is
    // thread-safe under C++11; every later call returns the same set.
    static const QSet<QString> words = [] {
        const QString list = QStringLiteral(
            "Abbrechen Achtung Adresse Aktuelle Alle Anfang Anwendung Anwendungsdaten Anzahl Asciiwerte Aus "
            "Ausgaben Ausgang Ausgangskarte Auswahl Automatische Baudrate Bedienfeldbeispiel Beenden Befehl "
            "Befehle Befehlen Befehlszeilen Beispiele Benutze Benutzer Benutzerbefehle Bereich Beschreibung "
            "Bitte Buero Datei DateiType Dateibeschreibung Dateien Daten Datenliste Datentransfer Datum "
            "Dennoch Der Dieser Drucken Eingabebereich Eingabefeld Eingang Eingegebene Einstellungen "
            "Einstellungsassistenten Einteilung Eintrag Endwert Erweiterungen Erweiterungskarte Extern "
            "Falsche Falschen Fehler Fehlerursache Feld Fernbedienungen Folgebefehl Frontbedienung "
            "Funkfernbedienung Funktion Funktionen Funktionswerte Geben Gruppe Gruppenadresse "
            "Gruppenadressen Hauptgrp Hersteller Hexwerte Hier Hilfe Informationen Intern Kabelverbindung "
            "Kanal Kanalwahl Karte Kein Keine Keins Klicken Knopf Komponenten Kontrast Kopieren Kunden Laden "
            "Lernen Lernfehler Lernmode Lernmodus Lernvorgang Lese Letzte Linie Liste Logische Maximale "
            "Mittelgrp Modul Monitorkarte Neu Neue Nicht Noch Nullmodem Objekt Objekte Objektgruppe "
            "Objektwerte Ordner Pfad Physikalische Programm Projekte Raum Schliessen Schnittstelle "
            "Schnittstellenparameter Schreibe Schwierig Schwierige Seite Sekunden Sendetest Setzte Sie Soll "
            "Sollen Speichern Standarddrucker Startwert Steuerung Steuerungsbefehl Stromversorgung Suche "
            "Suchen Taste Teilnehmer Trennen Untergruppe Untergruppenbereich Userbefehle Verbindung Vorgang "
            "Vorhanden Warte Wartezeit Weiter Werkseinstellungen Wert Werte Werteeinteilung Wiederhol "
            "Willkommen Wohnhaus Wollen Zur Zwischenablage abbrechen abgebrochen abgeschlossen aktivieren "
            "aktuelle alle als alten anderen angezeigt anpassen arbeiten auf ausgedruckt automatisch "
            "bearbeiten beenden beendet bei beim besetzt besser bzw das dem den der die diese diesem diesen "
            "dieses direkte dritte durch durchgeführt ein einem einen einer eingegeben einige einstellen "
            "entsprechend erreicht ersetzen erste erstellen existiert falscher falsches finden frei gedacht "
            "gefunden geladen gelernt gelesen geschlossen geschrieben gesetzt gespeichert gestartet haben "
            "hergestellt herstellen hier hinzu immer interne ist kann kein keine keinen klein klick klicken "
            "konnte konnten laden lernen lesen meisten mit msek nach neu nicht noch nutzbar nutzen oder ohne "
            "schliessen schreiben schwer sek sekunden sich sind speichern stimmen stimmt suchen unbekannt "
            "und "
            "ungueltig uns unter usw verbinden verbunden versuchen vierte vom von vorhanden vorigen warten "
            "werden wieder wiederholen wiederholt wird wirklich wurde wurden zeichen zum zweite zwischen");
        // The pieces of the literal are joined without separators, so each must end in a space for
        // its last word to stay apart; SkipEmptyParts drops the empty pieces from doubled spaces,
        // and the set merges words that are listed twice.
        const QStringList split = list.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return QSet<QString>(split.begin(), split.end());
    }();
    return words;
}

} // namespace

QStringList germanWordsIn(const QString &text) {
    // A word is a maximal run of ASCII letters, umlauts and sharp s; digits, hyphens and other
    // signs split words, so "Lernmode2" gives "Lernmode".
    static const QRegularExpression word(QStringLiteral("[A-Za-zÄÖÜäöüß]+"));
    static const QRegularExpression germanLetter(QStringLiteral("[ÄÖÜäöüß]"));
    QStringList found;
    // Matches come in text order, and a word that occurs twice is reported twice.
    for (auto match = word.globalMatch(text); match.hasNext();) {
        const QString candidate = match.next().captured();
        // A lone letter is a character (a code table shows them), not a word.
        const bool germanSpelling = candidate.size() > 1 && candidate.contains(germanLetter);
        // The lookup is case-sensitive: "Hier" and "hier" are both in the list, but "HIER" is not
        // found. For example, "Laden ok" gives ["Laden"], "Größe" is listed by its spelling alone,
        // and a lone "ß" gives nothing.
        if (germanSpelling || germanWords().contains(candidate))
            found << candidate;
    }
    // Empty when no word passes either test.
    return found;
}

} // namespace harness
