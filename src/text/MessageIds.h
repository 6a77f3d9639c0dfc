#pragma once

// The numbers of the texts that the code shows from the text table (modLanguage::LanguageText) by itself,
// each named after what it says, so that one search finds every place that shows it. The comments give the
// built-in German. The tables that define the texts, and those that give the controls theirs, keep their
// numbers; a text that code shows gets its name here and in All.
namespace msg {

// One row per text, its German beside it; clang-format would break the alignment of the long ones.
// clang-format off

// Control texts
inline constexpr int ModuleMacCaption = 95;      // Ethernet add. [MAC]:
inline constexpr int ModuleAddressCaption = 96;  // IP address:
inline constexpr int ModuleSerialCaption = 97;   // Serial number:
inline constexpr int ModuleFirmwareCaption = 98; // Firmware rev:
inline constexpr int StandingBy = 110;           // Stand by ...

// LAN module settings
inline constexpr int FactoryAddressInvalid = 500;  // Eingegebene Factory IP-Adresse stimmen nicht !
inline constexpr int FactoryMaskInvalid = 501;     // Eingegebene Factory Subnet mask stimmen nicht !
inline constexpr int FactoryGatewayInvalid = 502;  // Eingegebene Factory Gateway stimmen nicht !
inline constexpr int FactoryPortInvalid = 503;     // Eingegebene Factory Listenport stimmen nicht !
inline constexpr int PortRange = 504;              // Eingabebereich: 0000-9999
inline constexpr int FactoryPortTaken = 505;       // Eingegebene Factory Listenport ist im System vergeben !
inline constexpr int NoFactoryUser = 506;          // Kein Factory-Username eingegeben !
inline constexpr int NoFactoryPassword = 507;      // Kein Factory-Passwörter eingegeben !
inline constexpr int FactoryPasswordsDiffer = 508; // Eingegebene Factory-Passwörter stimmen nicht überein !
inline constexpr int AskLanFactory = 509;          // LAN Factory durchführen ?
inline constexpr int LanFactoryTakesTime = 510;    // (Dieser Vorgang benötigt ca. 12-15 sekunden)
inline constexpr int LanFactoryNotSet = 511;       // Factory Werte konnten nicht gesetzt werden !
inline constexpr int LanFactoryNotDone = 512;      // Factory konnten nicht durchgeführt werden !
inline constexpr int LanFactoryNotRead = 513;      // Es konnten keine LAN-Factory Einstellungen vom QLV gele…
inline constexpr int LoginWrongUser = 514;         // Login nicht möglich, falscher Username!
inline constexpr int LoginWrongPassword = 515;     // Login nicht möglich, falsches Password!
inline constexpr int NoLoginUser = 516;            // Kein Login-Username eingegeben !
inline constexpr int NoLoginPassword = 517;        // Kein Login-Passwörter eingegeben !
inline constexpr int LoginPasswordsDiffer = 519;   // Eingegebene Login-Passwörter stimmen nicht überein !
inline constexpr int AddressInvalid = 520;         // Eingegebene IP-Adresse stimmen nicht !
inline constexpr int SubnetMaskInvalid = 521;      // Eingegebene Subnet-Mask stimmen nicht !
inline constexpr int GatewayInvalid = 522;         // Eingegebene Gateway-Adresse stimmen nicht !
inline constexpr int NoLocalPort = 523;            // Kein Localport eingegeben !
inline constexpr int NoInactivityTimeout = 524;    // Kein Inactivity Timeout eingegeben !

// User commands
inline constexpr int AsciiChangedNulls = 550; // Sie haben einen in HEX eingebenen Befehl im ASCII Format geä…
inline constexpr int NoFollowUp = 551;        // Kein Befehl
inline constexpr int NoWait = 552;            // Keine Wartezeit
inline constexpr int Wait = 553;              // Warte
inline constexpr int Milliseconds = 554;      // msek
inline constexpr int Seconds = 555;           // sek

// Main window
inline constexpr int OverviewSaved = 600;        // Datei gespeichert
inline constexpr int OverviewNotSaved = 601;     // Datei konnte nicht gespeichert werden.
inline constexpr int AskFactory = 602;           // QLV Factory ?
inline constexpr int FactoryResetsAll = 603;     // Alle QLV-Einstellungen werden auf Werkseinstellungen gese…
inline constexpr int FactoryKeeps = 604;         // (Nicht Preset, UserCmd, LAN Einstellungen)
inline constexpr int FactoryTakesTime = 605;     // Factory wird durch geführt, dieses kann einige Sekunden (…
inline constexpr int FactoryRestarts = 606;      // Der QLV wird nach diesem Vorgang neu gestartet.
inline constexpr int ChannelNotSet = 607;        // Kanal konnte nicht gesetzt werden !
inline constexpr int AskRefresh = 608;           // QLV Refresh ?
inline constexpr int NotFound = 609;             // QLV nicht gefunden !
inline constexpr int Found = 610;                // QLV gefunden !
inline constexpr int AskSendData = 611;          // Sollen Daten zum QLV übertragen werden.
inline constexpr int Writing = 612;              // Daten schreiben...
inline constexpr int PortNotOpened = 613;        // Schnittstelle konnte nicht geöffnet werden !
inline constexpr int UserStopped = 614;          // Datentransfer vom Benutzer abgebrochen !
inline constexpr int TransferFailed = 615;       // Fehler bei der Übertragung !
inline constexpr int AskNew = 616;               // Neu erstellen ?
inline constexpr int SettingsForRoom = 617;      // Einstellungen für Raum
inline constexpr int StoreQuestion = 618;        // speichern ?
inline constexpr int Stored = 619;               // Einstellungen gespeichert !
inline constexpr int NotStored = 620;            // Einstellungen wurden nicht gespeichert !
inline constexpr int RecallQuestion = 621;       // wieder herstellen ?
inline constexpr int Recalled = 622;             // Einstellungen geladen !
inline constexpr int NotRecalled = 623;          // Einstellungen konnten nicht geladen werden !
inline constexpr int AskPrintOverview = 624;     // Soll die Übersicht auf dem Standarddrucker ausgedruckt we…
inline constexpr int AskReset = 625;             // QLV Reset ?
inline constexpr int ResetWhat = 626;            // Alle Ausgänge Video auf Eingang 1,Alle Ausgänge Audio 0dB.
inline constexpr int FactorySettings = 627;      // Werkseinstellungen
inline constexpr int AskReadData = 628;          // Sollen Daten vom QLV gelesen und
inline constexpr int ReadOverwrites = 629;       // aktuelle Anwendungsdaten überschrieben werden ?
inline constexpr int Reading = 630;              // Daten lesen...
inline constexpr int BaudNotChanged = 631;       // Baudrate konnte nicht umgestellt werden !
inline constexpr int PortClosed = 632;           // Schnittstelle geschlossen .
inline constexpr int ScreenTooSmall = 633;       // Die Bildschirmauflösung ist zu klein ! / Min. 1024 x 768…
inline constexpr int UncleanExit = 634;          // Programm wurde nicht richig beendet !
inline constexpr int AutosaveIsAt = 635;         // Letzte Einstellungen sind zufinden unter:
inline constexpr int ReallyQuit = 636;           // Wollen Sie wirklich beenden ?
inline constexpr int ProjectFileKind = 637;      // QLV Einstellungen
inline constexpr int ProjectNotLoaded = 638;     // Datei konnte nicht geladen werden.
inline constexpr int ProjectSaved = 639;         // Datei gespeichert
inline constexpr int ProjectNotSaved = 640;      // Datei konnte nicht gespeichert werden.
inline constexpr int PresetsNotSaved = 641;      // (QLV Preset werden nicht gespeichert.)
inline constexpr int Page = 642;                 // Seite
inline constexpr int PageConnection = 643;       // QLV suchen und verbinden
inline constexpr int PageRoom = 644;             // QLV Raum/Zone einstellen
inline constexpr int PageBusGroups = 645;        // EIB/KNX Gruppenadresse und Funktionen
inline constexpr int PageBusValues = 646;        // EIB/KNX Funktionswerte
inline constexpr int PageBusOverview = 647;      // EIB/KNX Gruppenadressen Übersicht QLV
inline constexpr int RecentNotLoaded = 648;      // Datei konnte nicht geladen werden.
inline constexpr int RecentMissing = 649;        // Datei nicht gefunden !
inline constexpr int AskChangeVolumeScale = 650; // QLV Audio Volume-Einteilung ändern ?
inline constexpr int VolumeScaleWarning = 651;   // (Achtung: Audio Volume-Werteeinteilung ändern sich !)
inline constexpr int RangeUsed = 652;            // Untergruppenbereich besetzt:
inline constexpr int RangeFree = 653;            // Untergruppenbereich frei:
inline constexpr int ValuesOfGroup = 654;        // Werte für Gruppe
inline constexpr int Standard = 655;             // Standard:
inline constexpr int ObjectListFull = 656;       // Maximale Anzahl der änderbaren Objekte erreicht !
inline constexpr int NothingSelected = 657;      // Sie haben kein Eintrag zum löschen ausgewählt !
inline constexpr int NotConnected = 658;         // Keine Verbindung mit dem QLV hergestellt !
inline constexpr int OverviewHeading = 659;      // Gruppenadressen Übersicht QLV Datum
inline constexpr int OverviewAddressName = 660;  // Adresse Name
inline constexpr int OverviewValueColumns = 661; // W1 W2 W3 W4 Wertbeschr. W1-4
inline constexpr int Next = 662;                 // &Weiter >
inline constexpr int ToStart = 663;              // &Anfang >

// Project and function files, transfers, components
inline constexpr int ProjectFileMissing = 750;         // Datei nicht gefunden !
inline constexpr int ProjectFileSizeWrong = 751;       // Dateigrösse stimmt nicht !
inline constexpr int ProjectFileVersionUnknown = 752;  // Die Datei ist in einer alten oder unbekannten Version !
inline constexpr int ProjectDataWrong = 754;           // Daten stimmen nicht !
inline constexpr int ProjectLoaded = 755;              // Datei geladen !
inline constexpr int FileDescription = 756;            // Dateibeschreibung:
inline constexpr int ProjectLoadedNoDescription = 757; // Datei geladen !
inline constexpr int FunctionFile = 758;               // Datei
inline constexpr int FunctionFileNotFound = 759;       // nicht gefunden !
inline constexpr int UsingBuiltInData = 760;           // Benutze interne Anwendungsdaten.
inline constexpr int StepFailed = 761;                 // Fehler beim Datentransfer
inline constexpr int OutputCard = 762;                 // Ausgangskarte
inline constexpr int LanCard = 763;                    // QLV-LAN Karte
inline constexpr int ExpansionCard = 764;              // QLV-Erweiterungskarte
inline constexpr int KnxModule = 765;                  // QLV-EIB/KNX Modul Online
inline constexpr int ErrorCause = 770;                 // Mögliche Fehlerursache: / - Falschen Port oder Baud…

// Infrared codes
inline constexpr int IRLearnMode = 780;                   // IR-Lernmode
inline constexpr int IRVersion = 781;                     // IRVersion:
inline constexpr int Entry = 782;                         // Eintrag
inline constexpr int ReplaceQuestion = 783;               // ersetzen ?
inline constexpr int IRTransferStopped = 785;             // Datentransfer vom Benutzer abgebrochen !
inline constexpr int IRFileSaved = 786;                   // Datei wurde gespeichert !
inline constexpr int IRFileNotSaved = 787;                // Datei konnte nicht gespeichert werden !
inline constexpr int NoSerialConnection = 788;            // Keine RS232-Verbindung mit dem QLV hergestellt !
inline constexpr int NoFunctionName = 789;                // Kein Text im Feld 'IR Funktion (Taste)' eingegeb…
inline constexpr int IRCommand = 790;                     // IR-Befehl
inline constexpr int LearnQuestion = 791;                 // lernen ?
inline constexpr int LearnIRCommand = 792;                // IR-Befehl lernen
inline constexpr int PressKey = 793;                      // Drücken Sie die Taste
inline constexpr int ForTwoSeconds = 794;                 // für ca. 2Sek.
inline constexpr int LearnOk = 795;                       // Lernen OK
inline constexpr int LearnError = 796;                    // Lernfehler
inline constexpr int NotLearned = 797;                    // IR-Befehl konnte nicht gelernt werden !
inline constexpr int LearnTip = 798;                      // Tip: drücken Sie die Taste länger oder versuchen…
inline constexpr int WritingQlv = 799;                    // Schreibe QLV...
inline constexpr int LearnStopped = 800;                  // IR-Lernmodus vom Benutzer abgebrochen !
inline constexpr int NoSerialConnectionLearnAll = 801;    // Keine RS232-Verbindung mit dem QLV hergestellt !
inline constexpr int AskLearnAll = 802;                   // Alle IR-Befehl lernen ?
inline constexpr int LearnIRCommandAll = 803;             // IR-Befehl lernen
inline constexpr int CouldNotBeLearned = 804;             // konnte nicht gelernt werden !
inline constexpr int LearnAllTip = 805;                   // Tip: drücken Sie die Taste länger oder versuchen…
inline constexpr int AskLearnAgain = 806;                 // Lernvorgang für den IR-Befehl wiederholen ?
inline constexpr int ImportIrcFile = 808;                 // Import IRC-Datei:
inline constexpr int IRFileEntry = 809;                   // IR Command
inline constexpr int IRFileNotLoaded = 810;               // Datei konnte nicht geladen werden !
inline constexpr int AskReadAllIR = 811;                  // Alle IR-Befehl von dem QLV lesen ?
inline constexpr int IRDataOverwritten = 812;             // (Aktuelle IR-Anwendungsdaten werden überschriebe…
inline constexpr int ReadingIRCommand = 813;              // Lese IR-Befehl
inline constexpr int ReadingIRInfo = 814;                 // Lese IR-InfoDaten
inline constexpr int TransferDone = 815;                  // Datentransfer abgeschlossen !
inline constexpr int AskClearAllIR = 816;                 // Alle IR-Befehl löschen bzw. neu ?
inline constexpr int AskEraseControllerIR = 817;          // Alle IR-Befehl im QLV löschen ?
inline constexpr int AskWriteAllIR = 819;                 // Alle IR-Befehl in den QLV scheiben ?
inline constexpr int FileListIndex = 820;                 // IR Befehl Index
inline constexpr int FileListModel = 821;                 // Hersteller/Model
inline constexpr int FileListFunction = 822;              // IR Funktion (Taste)
inline constexpr int SlotListIndex = 823;                 // IR Befehl Index
inline constexpr int SlotListModel = 824;                 // Hersteller/Model
inline constexpr int SlotListFunction = 825;              // IR Funktion (Taste)
inline constexpr int SlotListLearnMode = 826;             // IR Lernmodus
inline constexpr int SlotListSendTest = 827;              // IR Sendetest output
inline constexpr int IRSlotName = 828;                    // IR Command
inline constexpr int LearnModeNormal = 829;               // Normal
inline constexpr int LearnModeDifficult = 830;            // Schwierig
inline constexpr int LearnModeRepeated = 831;             // Normal wiederholt
inline constexpr int LearnModeDifficultRepeated = 832;    // Schwierig wiederholt
inline constexpr int ZebBusIRCommands = 840;              // ZEBBus IR-Steuerungsbefehl
inline constexpr int KnxIRCommands = 841;                 // KNX/EIB IR-Steuerungsbefehl
inline constexpr int IRBusRow = 842;                      // IR Befehl
inline constexpr int NoIRCommand = 843;                   // Kein IR-Command
inline constexpr int IRCommandChoice = 844;               // IR-Command
inline constexpr int IRFileMissing = 850;                 // Datei nicht gefunden !
inline constexpr int IRFileSizeWrong = 851;               // Dateigrösse stimmt nicht !
inline constexpr int IRFileTypeUnknown = 852;             // DateiType unbekannt!
inline constexpr int NormalModeUse = 853;                 // Dieser Lern-Modus ist grundsätzlich für die meis…
inline constexpr int ToggleBitsHandled = 854;             // Toggle-Bits im RC5 und RC6 Code werden automatis…
inline constexpr int DifficultModeUse = 855;              // In seltenen Fällen ist es besser diesen Lern-Mod…
inline constexpr int RepeatedModeUse = 856;               // Wiederhol-Codes sind Bedienvorgänge für kontinui…
inline constexpr int RepeatedModeExamples = 857;          // Beispiele sind hierfür: Lautstärke +/- , Helligk…
inline constexpr int DifficultRepeatedModeUse = 858;      // Schwierige Wiederhol-Codes sind Bedienvorgänge f…
inline constexpr int DifficultRepeatedModeExamples = 859; // Beispiele sind hierfür: Lautstärke +/- , Helligk…

// Texts added since
inline constexpr int UnconfirmedLines = 1000;      // %1 von %2 Befehlszeilen wurden vom QLV nicht bestätigt !
inline constexpr int IRSlotsNotWritten = 1001;     // %1 von %2 IR-Befehlen konnten nicht in den QLV geschrie…
inline constexpr int MissingFolder = 1002;         // %1 / Der Ordner existiert nicht. / Bitte überprüfen Sie…
inline constexpr int SaveAs = 1003;                // - Speichern unter
inline constexpr int Open = 1004;                  // - Öffnen
inline constexpr int AllFiles = 1005;              // Alle Dateien (*.*)
inline constexpr int WebPageTip = 1011;            // %1 im Internet
inline constexpr int MailTip = 1012;               // eMail an %1
inline constexpr int AskStop = 1016;               // Abbrechen ?
inline constexpr int Error = 1017;                 // Fehler
inline constexpr int Load = 1018;                  // Laden
inline constexpr int InvalidAddressPart = 1019;    // Der %1 Wert in der IP-Adresse ist ungueltig, Wert wird…
inline constexpr int FirstPart = 1020;             // erste
inline constexpr int SecondPart = 1021;            // zweite
inline constexpr int ThirdPart = 1022;             // dritte
inline constexpr int FourthPartStart = 1023;       // vierte (start)
inline constexpr int FourthPartEnd = 1024;         // vierte (end)
inline constexpr int StartAboveEnd = 1025;         // Der IP-Adresse Startwert ist grösser als der Endwert !
inline constexpr int AskClearOutputList = 1035;    // IR Ausgang %1 Liste löschen / IR Output %1 list clear ?
inline constexpr int PrinterSystem = 1037;         // Drucksystem
inline constexpr int Print = 1038;                 // Drucken
inline constexpr int IRFileKind = 1041;            // IR-Code-Datei
inline constexpr int EntriesPassedOver = 1049;     // %1 von %2 Einträgen der IR-Datei haben kein Modell oder…
inline constexpr int WriteBackClosed = 1050;       // Das Schreiben zum LAN-Modul wurde beim Schließen des Fe…
inline constexpr int Sent = 1051;                  // Gesendet: %1
inline constexpr int NotSent = 1052;               // Nicht gesendet: %1
inline constexpr int LanNothingSaved = 1053;       // Ohne „save“ hat das LAN-Modul nichts davon gespeichert;…
inline constexpr int ModeFlagsLeftAlone = 1054;    // Die Modus-Flags des QLV bleiben, wie der QLV sie hat;…
inline constexpr int RecalledNotAllRead = 1055;    // Einstellungen geladen, aber nicht alle konnten zurückge…
inline constexpr int ResetNotAccepted = 1056;      // Der QLV hat nicht alle Reset-Befehle angenommen: %1
inline constexpr int FactoryRefused = 1057;        // Der QLV hat die Werkseinstellungen abgelehnt; er wird n…
inline constexpr int AnotherRunGoing = 1058;       // Ein anderer Vorgang läuft gerade. Bitte warten Sie, bis…
inline constexpr int OutputsNotConfirmed = 1063;   // Die Tabelle der Ausgänge wurde vom QLV nicht bestätigt.
inline constexpr int WaitsNotConfirmed = 1064;     // Die Tabelle der Wartezeiten wurde vom QLV nicht bestä…
inline constexpr int FollowUpsNotConfirmed = 1065; // Die Tabelle der Folgebefehle wurde vom QLV nicht best…
inline constexpr int NextWaitsNotConfirmed = 1066; // Die Tabelle der Wartezeiten der Folgebefehle wurde vo…
inline constexpr int LevelDown = 1067;             // %1 niedriger (the controls' block is full)
inline constexpr int LevelLeft = 1068;             // %1 nach links
inline constexpr int LevelRight = 1069;            // %1 nach rechts
inline constexpr int OutputNumbered = 1071;        // Ausgang %1 (also a tip of the monitor's buttons)
inline constexpr int InputGainName = 1081;         // Eingang %1 Gain
inline constexpr int LevelUp = 1082;               // %1 höher
inline constexpr int Repeated = 1083;              // %1 (Wiederholung)
inline constexpr int CommandPart = 1084;           // Befehl %1 %2
inline constexpr int WaitBeforeNext = 1085;        // Wartezeit vor dem Folgebefehl
inline constexpr int WaitAfterNext = 1086;         // Wartezeit nach dem Folgebefehl
inline constexpr int UnreadableSlots = 1090;       // %1 von %2 IR-Befehlen konnten nicht aus dem QLV gelesen…
inline constexpr int UnreadSlotsKept = 1091;       // Für diese IR-Befehle bleiben die bisherigen Daten im Pr…
inline constexpr int UnreadModelNames = 1092;      // Nicht alle Modellnamen konnten aus dem QLV gelesen werd…
inline constexpr int CodeTooLong = 1093;           // Der gelernte IR-Code für '%1' ist mit %2 Bytes zu lang…
inline constexpr int EntriesNotCopied = 1094;      // %1 von %2 Einträgen der IR-Datei sind beschädigt und wu…
inline constexpr int SlotsOfEntriesKept = 1095;    // Die IR-Befehle an den Plätzen dieser Einträge bleiben u…
inline constexpr int StatedCountDiffers = 1096;    // Der Kopf der IR-Datei nennt %1 Einträge, die Datei enth…
inline constexpr int SlotsNotExported = 1097;      // Diese IR-Befehle wurden nicht exportiert, weil das erst…
inline constexpr int AffectedSlots = 1098;         // Betroffene IR-Befehle: %1
inline constexpr int SlotsNotErased = 1099;        // Der IR-Speicher des QLV konnte nicht vollständig gelösc…
inline constexpr int DamagedEntries = 1100;        // Diese Einträge der IR-Datei sind beschädigt und können…
inline constexpr int ModelNameSplitUnknown = 1101; // Wie sich die Modellnamen auf die beiden Speicherseit…
inline constexpr int ModelNamesLeftUnwritten = 1102; // Die Modellnamen dieser IR-Befehle wurden nicht ge…
inline constexpr int UnreadNamesNotWrittenYet = 1103; // Bis sie bearbeitet oder gelesen werden oder ein Proje…
inline constexpr int ModelNamesNotWrittenCount = 1104; // %1 Modellnamen nicht geschrieben
inline constexpr int IRTestSendRefused = 1105;     // Der QLV hat den Sendetest von IR-Befehl %1 auf IR-Aus…
inline constexpr int IRBusTestSendRefused = 1106;  // Der QLV hat den Sendetest für IR-Ausgang %1, %2. IR Be…
inline constexpr int LearnRequestRefused = 1107;   // Der QLV hat „%1“ abgelehnt: Der IR-Befehl '%2' wurde n…
inline constexpr int SlotsNotLearned = 1108;       // %1 von %2 IR-Befehlen konnten nicht gelernt werden und…
inline constexpr int CommandsNotConfirmed = 1109;  // Betroffene Benutzerbefehle: %1
inline constexpr int LanNoAnswer = 1110;           // Das LAN-Modul antwortet nicht, die Verbindung wurde bee…
inline constexpr int LanNotSent = 1111;            // „%1“ konnte nicht an das LAN-Modul gesendet werden !
inline constexpr int LanNoReply = 1112;            // Das LAN-Modul hat auf „%1“ nicht geantwortet !
inline constexpr int LanRefused = 1113;            // Das LAN-Modul hat „%1“ abgelehnt !
inline constexpr int LanConnected = 1114;          // TCP/IP-System: Connected to %1 from %2
inline constexpr int LanDisconnecting = 1115;      // TCP/IP-System: Disconnecting...
inline constexpr int LanSocketError = 1116;        // TCP/IP-SystemError: %1 ErrorNr: #%2
inline constexpr int LanStatusNote = 1117;         // TCP/IP-System: %1
inline constexpr int LoginErrorTitle = 1118;       // Error Login
inline constexpr int ListingRefused = 1119;        // Die Einstellungsliste des LAN-Moduls ist unvollständig…
inline constexpr int ListingRefusedStatus = 1120;  // Einstellungsliste unvollständig: „%1“
inline constexpr int LanClosedConnection = 1121;   // Das LAN-Modul hat bei „%1“ die Verbindung beendet !
inline constexpr int LanReplyUnreadable = 1122;    // Die Antwort des LAN-Moduls auf „%1“ ist nicht lesbar !
inline constexpr int ErrorCaption = 1123;          // Error
inline constexpr int PingStep = 1124;              // 1.Step Check IP ... %1
inline constexpr int ProbeStep = 1125;             // 2.Step Login IP ... %1
inline constexpr int MacHint = 1131;               // default %1 - %2 - %3 - ?? - ?? - ?? (value 0x00-0xFF)
inline constexpr int EchoUnavailable = 1132;       // Die Suche per Ping ist auf diesem System nicht möglich:…
inline constexpr int FactoryTab = 1133;            // LAN Factory QLV-RS232
inline constexpr int ConfigTab = 1134;             // LAN Config QLV-LAN
inline constexpr int StaticIP = 1135;              // Static IP
inline constexpr int StaticFactorySummary = 1136;  // Factory Values: / Username: %1 / Password: ******** / I…
inline constexpr int DhcpFactorySummary = 1137;    // Factory Values: / Username: %1 / Password: ******** / I…
inline constexpr int ListingTooSlow = 1138;        // Das LAN-Modul hat seine Einstellungsliste nicht inne…
inline constexpr int ListingTooLong = 1139;        // Die Einstellungsliste des LAN-Moduls ist länger als %1…
inline constexpr int AutoSaveFailed = 1140;        // Die Sicherungsdatei %1 konnte nicht geschrieben werden:…
inline constexpr int HelpNotOpened = 1141;         // Die Hilfe konnte nicht geöffnet werden: Auf diesem Rech…
inline constexpr int WebNotOpened = 1142;          // Die Webseite konnte nicht geöffnet werden: Auf diesem R…
inline constexpr int MailNotOpened = 1143;         // Das E-Mail-Programm konnte nicht geöffnet werden: Auf d…
inline constexpr int TooManyCodes = 1144;          // Die Datei enthält %1 IR-Befehle; höchstens %2 können ge…
inline constexpr int NoPrinter = 1145;             // Es ist kein Standarddrucker eingerichtet.
inline constexpr int PrintNotStarted = 1146;       // Der Drucker konnte das Dokument nicht beginnen.
inline constexpr int PageNotStarted = 1147;        // Der Drucker konnte keine neue Seite beginnen.
inline constexpr int PrintNotFinished = 1148;      // Der Drucker konnte das Dokument nicht abschließen.
inline constexpr int IsAFolder = 1149;             // %1 ist ein Ordner.
inline constexpr int Unreadable = 1150;            // Die Datei kann nicht gelesen werden:
inline constexpr int NoReadPermission = 1151;      // Keine Berechtigung zum Lesen.
inline constexpr int NotRegularFile = 1152;        // Das ist keine gewöhnliche Datei (sondern ein Ordner, ei…
inline constexpr int LanguageStoppedAtLine = 1153; // Die Sprachdatei %1 wurde nur bis Zeile %2 gelesen: Die…
inline constexpr int LanguageUnreadable = 1154;    // Die Sprachdatei %1 kann nicht gelesen werden: %2 / Die…
inline constexpr int PortLost = 1155;              // Die Verbindung zum QLV ist abgebrochen: Die Schnittstel…
inline constexpr int DamagedEntry = 1160;          // Der IR-Code dieses Eintrags der IR-Datei ist beschädigt…
inline constexpr int LanguageCutShort = 1161;      // Die Sprachdatei %1 ist unvollständig: Sie endet mitt…
inline constexpr int SavedRestartingStatus = 1162; // Werte gespeichert, LAN-Modul startet neu
inline constexpr int LanguageLineMissing = 1163;   // Die Sprachdatei %1 ist unvollständig: Ihr fehlt die…
inline constexpr int ChangeRefused = 1164;         // %1: Der QLV hat %2 abgelehnt und behält %3.
inline constexpr int ChangeNotConfirmed = 1165;    // %1: Der QLV hat %2 nicht bestätigt und behält %3. Bitt…
inline constexpr int SwitchNotTaken = 1166;        // %1: Der QLV hat die Änderung nicht angenommen, es gilt…
inline constexpr int TransferStoppedAt = 1167;     // Die Übertragung ist bei „%1“ stehen geblieben: Der QLV…
inline constexpr int TransferCheckOutput = 1168;   // Prüfen Sie, ob im QLV die Ausgangskarte für %1 steckt …
inline constexpr int TransferCheckLink = 1169;     // Prüfen Sie, ob der QLV eingeschaltet und über das Kabe…
inline constexpr int LanUnreachable = 1170;        // Das LAN-Modul unter %1 ist nicht erreichbar: %2 / Prüf…
inline constexpr int LanUnreachableStatus = 1171;  // LAN-Modul unter %1 nicht erreichbar (%2, Fehler Nr. %3…
inline constexpr int CharacterNotHeld = 1176;      // Das Zeichen %1 kann der QLV nicht speichern; die Eing…
inline constexpr int CharactersNotHeld = 1177;     // Die Zeichen %1 kann der QLV nicht speichern; die Eing…
inline constexpr int NamesNotHeldNotSent = 1178;   // Diese IR-Befehle wurden nicht gesendet, weil ihr Name…
inline constexpr int FileCannotHold = 1179;        // Die Datei kann die Zeichen %1 nicht aufnehmen.
inline constexpr int LoginWordsWrong = 1180;       // Login nicht möglich, falscher Username oder falsches Pa…
inline constexpr int LanLoginRepeated = 1181;      // Das LAN-Modul hat seine Anmeldung wiederholt, die Verbi…
inline constexpr int Accepted = 1182;              // Angenommen: %1
inline constexpr int LanSaveUnknown = 1183;        // Ob das LAN-Modul die Werte gespeichert hat, ist nicht b…
inline constexpr int LanSavedNotRestarted = 1184;  // Das LAN-Modul hat die Werte gespeichert, „reboot“ konnt…
inline constexpr int LanClosedDuringLogin = 1185;  // Das LAN-Modul hat die Verbindung während der Anmeldung …
inline constexpr int ListingTooSlowStatus = 1186;  // Einstellungsliste nach %1 s nicht vollständig
inline constexpr int ListingTooLongStatus = 1187;  // Einstellungsliste zu lang (über %1 Zeichen)
inline constexpr int LoginRepeatedStatus = 1188;   // LAN-Modul hat die Anmeldung wiederholt
inline constexpr int SavedNotRestartedStatus = 1189; // Werte gespeichert, LAN-Modul nicht neu gestartet
inline constexpr int IRBlockNotWritten = 1190;     // Error write IR Data StoreID:%1 Block:%2
inline constexpr int ServicePasswordPrompt = 1191; // Hardware Service Password ?
inline constexpr int ServicePasswordTitle = 1192;  // Service Password
inline constexpr int RestartForLanguage = 1193;    // Anwendung beenden zum übernehmen/close Application to re…
inline constexpr int LanguageTitle = 1194;         // Sprache/Language
inline constexpr int ChangeUnclearReadBack = 1240; // %1: Die Antwort des QLV auf %2 war unklar; nachgefragt …
inline constexpr int SwitchUnclearNotTaken = 1241; // %1: Die Antwort des QLV war unklar; nachgefragt hat er …
inline constexpr int ChangeUnknown = 1242; // %1: Die Antwort des QLV war unklar, und er ließ sich ni…
inline constexpr int ChangeNotSent = 1243; // %1: Keine Verbindung zum QLV, die Änderung wurde nicht …
inline constexpr int TransferStoppedAfter = 1244; // Übertragen ist alles bis einschließlich „%1“; was danac…
inline constexpr int TransferUserCommandsWhole = 1245; // Die Benutzerbefehle und ihre Tabellen gehören zusammen …
inline constexpr int TransferCompleteAtStop = 1246; // Die Übertragung war schon vollständig, als Stop gedrück…
inline constexpr int IRReadStoppedNothingTaken = 1247; // %1 von %2 IR-Befehlen waren gelesen. Übernommen wurde k…
inline constexpr int IRWriteStoppedAfter = 1248; // Bis zum Stop kam das Schreiben bis IR-Befehl %1 von %2;…
inline constexpr int IRFastWriteCounts = 1249; // %1 IR-Befehle wurden ganz geschrieben, %2 nach ihrer Pr…
inline constexpr int IRChecksumNote = 1250; // Die Prüfsumme hat nur 8 Bit und kann einen Unterschied …

// What a screen reader hears of runs, and keys for every pointer step.
inline constexpr int ReadEnded = 1328;        // Lesen beendet
inline constexpr int SearchEnded = 1329;      // Suche beendet: %1 gefunden
inline constexpr int WrongServiceCode = 1330; // Falscher Code: Das Fenster „Hardware Service“ bleibt geschlossen.

// Every name above, in number order.
inline constexpr int All[] = {ModuleMacCaption, ModuleAddressCaption, ModuleSerialCaption,
    ModuleFirmwareCaption, StandingBy, FactoryAddressInvalid, FactoryMaskInvalid, FactoryGatewayInvalid,
    FactoryPortInvalid, PortRange, FactoryPortTaken, NoFactoryUser, NoFactoryPassword, FactoryPasswordsDiffer,
    AskLanFactory, LanFactoryTakesTime, LanFactoryNotSet, LanFactoryNotDone, LanFactoryNotRead,
    LoginWrongUser, LoginWrongPassword, NoLoginUser, NoLoginPassword, LoginPasswordsDiffer, AddressInvalid,
    SubnetMaskInvalid, GatewayInvalid, NoLocalPort, NoInactivityTimeout, AsciiChangedNulls, NoFollowUp,
    NoWait, Wait, Milliseconds, Seconds, OverviewSaved, OverviewNotSaved, AskFactory, FactoryResetsAll,
    FactoryKeeps, FactoryTakesTime, FactoryRestarts, ChannelNotSet, AskRefresh, NotFound, Found, AskSendData,
    Writing, PortNotOpened, UserStopped, TransferFailed, AskNew, SettingsForRoom, StoreQuestion, Stored,
    NotStored, RecallQuestion, Recalled, NotRecalled, AskPrintOverview, AskReset, ResetWhat, FactorySettings,
    AskReadData, ReadOverwrites, Reading, BaudNotChanged, PortClosed, ScreenTooSmall, UncleanExit,
    AutosaveIsAt, ReallyQuit, ProjectFileKind, ProjectNotLoaded, ProjectSaved, ProjectNotSaved,
    PresetsNotSaved, Page, PageConnection, PageRoom, PageBusGroups, PageBusValues, PageBusOverview,
    RecentNotLoaded, RecentMissing, AskChangeVolumeScale, VolumeScaleWarning, RangeUsed, RangeFree,
    ValuesOfGroup, Standard, ObjectListFull, NothingSelected, NotConnected, OverviewHeading,
    OverviewAddressName, OverviewValueColumns, Next, ToStart, ProjectFileMissing, ProjectFileSizeWrong,
    ProjectFileVersionUnknown, ProjectDataWrong, ProjectLoaded, FileDescription, ProjectLoadedNoDescription,
    FunctionFile, FunctionFileNotFound, UsingBuiltInData, StepFailed, OutputCard, LanCard, ExpansionCard, KnxModule,
    ErrorCause, IRLearnMode, IRVersion, Entry, ReplaceQuestion, IRTransferStopped, IRFileSaved,
    IRFileNotSaved, NoSerialConnection, NoFunctionName, IRCommand, LearnQuestion, LearnIRCommand, PressKey,
    ForTwoSeconds, LearnOk, LearnError, NotLearned, LearnTip, WritingQlv, LearnStopped,
    NoSerialConnectionLearnAll, AskLearnAll, LearnIRCommandAll, CouldNotBeLearned, LearnAllTip, AskLearnAgain,
    ImportIrcFile, IRFileEntry, IRFileNotLoaded, AskReadAllIR, IRDataOverwritten, ReadingIRCommand,
    ReadingIRInfo, TransferDone, AskClearAllIR, AskEraseControllerIR, AskWriteAllIR, FileListIndex,
    FileListModel, FileListFunction, SlotListIndex, SlotListModel, SlotListFunction, SlotListLearnMode,
    SlotListSendTest, IRSlotName, LearnModeNormal, LearnModeDifficult, LearnModeRepeated,
    LearnModeDifficultRepeated, ZebBusIRCommands, KnxIRCommands, IRBusRow, NoIRCommand, IRCommandChoice,
    IRFileMissing, IRFileSizeWrong, IRFileTypeUnknown, NormalModeUse, ToggleBitsHandled, DifficultModeUse,
    RepeatedModeUse, RepeatedModeExamples, DifficultRepeatedModeUse, DifficultRepeatedModeExamples,
    UnconfirmedLines, IRSlotsNotWritten, MissingFolder, SaveAs, Open, AllFiles, WebPageTip, MailTip, AskStop,
    Error, Load, InvalidAddressPart, FirstPart, SecondPart, ThirdPart, FourthPartStart, FourthPartEnd,
    StartAboveEnd, AskClearOutputList, PrinterSystem, Print, IRFileKind, EntriesPassedOver, WriteBackClosed, Sent, NotSent, LanNothingSaved,
    ModeFlagsLeftAlone, RecalledNotAllRead, ResetNotAccepted, FactoryRefused, AnotherRunGoing,
    OutputsNotConfirmed, WaitsNotConfirmed, FollowUpsNotConfirmed, NextWaitsNotConfirmed,
    LevelDown, LevelLeft, LevelRight, OutputNumbered, InputGainName, LevelUp,
    Repeated, CommandPart, WaitBeforeNext, WaitAfterNext, UnreadableSlots, UnreadSlotsKept, UnreadModelNames, CodeTooLong, EntriesNotCopied, SlotsOfEntriesKept,
    StatedCountDiffers, SlotsNotExported, AffectedSlots, SlotsNotErased, DamagedEntries, ModelNameSplitUnknown,
    ModelNamesLeftUnwritten, UnreadNamesNotWrittenYet, ModelNamesNotWrittenCount,
    IRTestSendRefused, IRBusTestSendRefused, LearnRequestRefused, SlotsNotLearned, CommandsNotConfirmed, LanNoAnswer,
    LanNotSent, LanNoReply, LanRefused, LanConnected, LanDisconnecting, LanSocketError, LanStatusNote,
    LoginErrorTitle, ListingRefused, ListingRefusedStatus, LanClosedConnection, LanReplyUnreadable,
    ErrorCaption, PingStep, ProbeStep, MacHint, EchoUnavailable, FactoryTab, ConfigTab, StaticIP,
    StaticFactorySummary, DhcpFactorySummary, ListingTooSlow, ListingTooLong, AutoSaveFailed, HelpNotOpened,
    WebNotOpened, MailNotOpened, TooManyCodes, NoPrinter, PrintNotStarted, PageNotStarted, PrintNotFinished,
    IsAFolder, Unreadable, NoReadPermission, NotRegularFile, LanguageStoppedAtLine, LanguageUnreadable, PortLost,
    DamagedEntry, LanguageCutShort, SavedRestartingStatus, LanguageLineMissing, ChangeRefused,
    ChangeNotConfirmed, SwitchNotTaken, TransferStoppedAt, TransferCheckOutput, TransferCheckLink,
    LanUnreachable, LanUnreachableStatus, CharacterNotHeld, CharactersNotHeld, NamesNotHeldNotSent,
    FileCannotHold, LoginWordsWrong, LanLoginRepeated, Accepted, LanSaveUnknown, LanSavedNotRestarted,
    LanClosedDuringLogin, ListingTooSlowStatus, ListingTooLongStatus, LoginRepeatedStatus, SavedNotRestartedStatus,
    IRBlockNotWritten, ServicePasswordPrompt, ServicePasswordTitle, RestartForLanguage, LanguageTitle,
    ChangeUnclearReadBack, SwitchUnclearNotTaken, ChangeUnknown, ChangeNotSent, TransferStoppedAfter, TransferUserCommandsWhole, TransferCompleteAtStop, IRReadStoppedNothingTaken, IRWriteStoppedAfter, IRFastWriteCounts, IRChecksumNote,
    ReadEnded, SearchEnded, WrongServiceCode};
// clang-format on

} // namespace msg
