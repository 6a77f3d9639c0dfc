#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Serial ports on termios, handle-based: a handle is an open file descriptor, noSerialHandle when none.
// Every failing call records an error number (errno style) that serialLastError() returns, so the caller
// can show the reason with platform::systemErrorText().
namespace platform {

using SerialHandle = int;
inline constexpr SerialHandle noSerialHandle = -1;

// The device behind a port name: "COMn" (the first four characters count, n = 1..9) maps to the setting
// "Ports"/"COMn", by default /dev/ttyS<n-1>. Any other name gives an empty path.
[[nodiscard]] QString serialDevicePath(const QString &portName);

// Opens the port's device exclusively for reading and writing, without making it the controlling
// terminal and without blocking. A missing device, one that is not a terminal or one held by anyone
// else gives noSerialHandle.
[[nodiscard]] SerialHandle serialOpen(const QString &portName);

// Raw 8-bit lines, 1 stop bit, no flow control, reads return only what is waiting. Parity is one of
// N, O, E, M, S (case ignored). An unknown parity or a baud rate the system has no speed for fails.
[[nodiscard]] bool serialConfigure(SerialHandle handle, int baudRate, char parity);

// The baud rate and parity letter (N, O, E, M, S) the line is set to now.
[[nodiscard]] bool serialLineSettings(SerialHandle handle, int &baudRate, char &parity);

// Discards both queues: input not yet read and output not yet sent.
[[nodiscard]] bool serialPurge(SerialHandle handle);

// Bytes waiting in the input queue, or -1 on an error (a device that vanished counts as one).
[[nodiscard]] int serialBytesWaiting(SerialHandle handle);

// Appends up to maxBytes of what is waiting to buffer without waiting for more.
[[nodiscard]] bool serialRead(SerialHandle handle, qsizetype maxBytes, QByteArray &buffer);

// Writes data and returns how many bytes the device took. When the device takes nothing for
// serialWriteStallMs, it gives up and returns what was taken so far (the error is ETIMEDOUT);
// -1 when nothing could be written because of an error.
inline constexpr int serialWriteStallMs = 2000;
[[nodiscard]] qsizetype serialWrite(SerialHandle handle, QByteArrayView data);

// Releases the lock and closes the device; false for noSerialHandle or a handle that was not open.
bool serialClose(SerialHandle handle);

// 115200 when the port's device is a present terminal that can be opened now, else 0.
[[nodiscard]] int serialPortMaxBaud(const QString &portName);

// Whether the device behind an open handle is gone (a USB adapter pulled, the other end of a
// pseudo-terminal closed), asked without reading from it.
[[nodiscard]] bool serialHungUp(SerialHandle handle);

// Whether a serial call that failed with this error number did so because the device is gone: the system
// reports EIO, ENXIO or ENODEV for a device that was unplugged.
[[nodiscard]] bool serialDeviceGone(int errorNumber);

// The error number of the last failing serial call on this thread, 0 when none; reading leaves it.
[[nodiscard]] int serialLastError();
void clearSerialLastError();

} // namespace platform
