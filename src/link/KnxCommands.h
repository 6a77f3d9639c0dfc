#pragma once

#include <QString>
#include <QtGlobal>

// The controller's EIB/KNX side (KnxSettings of the project record): read whole in one exchange, written
// piece by piece. The callers pause between consecutive writes themselves.
namespace modProg {

// Reads addresses, function group flags, up/down values and changed objects, all or nothing. The reply
// must be whole and hold each of its nine marker lines exactly once, in their order, each address and
// flag line in its exact form, five up/down rows and the forty changed-object rows A0 to C7, every row with
// its address one above the previous row's and its values as hex pairs; any other reply changes nothing.
[[nodiscard]] bool GetKNXInfo();
// What GetKNXInfo does with the controller's reply to "PKI".
[[nodiscard]] bool takeKnxInfoReply(const QString &reply);

// Sends the group address byte, pauses 200 ms, then the physical address; the result is the controller's
// answer to the physical address. The group address needs no "OK", but a refusal of it gives false at once.
[[nodiscard]] bool SetKNXAddress(quint8 group, quint8 areaLine, quint8 member);

// Switches function group 0 to 31 on or off.
[[nodiscard]] bool SetKNXGroupActive(quint8 group, bool active);

// The four bus values of up/down group k (0 volume, 1 balance, 2 treble, 3 middle, 4 bass).
[[nodiscard]] bool SetKNXGroupValues(quint8 k, quint8 value0, quint8 value1, quint8 value2, quint8 value3);

// One changed-object slot: the object number (255 = free) and its four values.
[[nodiscard]] bool SetKNXFuncValues(quint8 slot, quint8 object, quint8 value1, quint8 value2, quint8 value3,
                                    quint8 value4);

} // namespace modProg
