#pragma once

#include <QString>

class ChoiceList;

// Finding the controller: which port and baud rate it answers on.
namespace modSendcode {

// Stands for "no controller answered" in every result of the search and of its callers.
inline const QString NotFound = QStringLiteral("???");

// Asks one port ("COM1:"), baud rate ("9600") and parity (its first letter counts) for the controller's
// identification on a port opened just for this. The reply without its line breaks when it holds
// "QLV A/V 730" (any case), else NotFound.
[[nodiscard]] QString ProbeController(const QString &port, const QString &baud, const QString &parity,
                                      int tries);

// Probes the port, baud rate and parity the lists show, then every present port of the list with every
// baud rate of the list, without parity, until the controller answers or the run is asked to stop (runs::stopRequested: the main window's Stop,
// which the search serves between two probes, or a quit). On a hit the
// port and baud lists show where it answered; after a stop all three lists show their first entries.
[[nodiscard]] QString SearchController(ChoiceList &ports, ChoiceList &bauds, ChoiceList &parities);

} // namespace modSendcode
