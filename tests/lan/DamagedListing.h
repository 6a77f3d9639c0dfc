#pragma once

#include <QString>

// What the user is told, in German, when the module's settings listing could not be read whole; where is
// the line at fault.
inline QString damagedListingMessage(const QString &where) {
    return QStringLiteral(
               "Die Einstellungsliste des LAN-Moduls ist unvollständig oder beschädigt („%1“), "
               "die Anmeldung ist fehlgeschlagen !\r\nDie Eingabefelder behalten ihre bisherigen Werte.")
        .arg(where);
}

inline QString damagedListingStatus(const QString &where) {
    return QStringLiteral("TCP/IP-System: Einstellungsliste unvollständig: „%1“").arg(where);
}
