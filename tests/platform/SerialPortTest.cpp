/*
 * Drives the serial port calls against a pseudo-terminal, with the test acting as the device on
 * its master end. The fixture opens the terminal, maps COM1 to the slave path through the Ports
 * settings, and closes any handle a test leaves open. Tests open and configure COM1, then check
 * the line through tcgetattr on the slave and pass bytes from the master to serialRead and from
 * serialWrite back to the master. Failures are read through serialLastError, which is cleared
 * first so that an older code cannot make a check pass.
 */
#include "platform/SerialPort.h"

#include "harness/Harness.h"
#include "platform/Settings.h"
#include "platform/SystemError.h"
#include "qlv/PseudoTerminal.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <termios.h>

using namespace platform;

namespace {

// COM1 is the slave end of a real pseudo-terminal; the test plays the device on the master end.
class SerialPort : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(device.open(&error)) << qPrintable(error);
        // COM1 must be in the Ports section before any test opens it, because the port name is
        // looked up there.
        SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM1"), device.slavePath());
    }

    void TearDown() override {
        // A test that closes the handle itself sets it back to noSerialHandle, so it is not closed
        // a second time here.
        if (handle != noSerialHandle)
            serialClose(handle);
    }

    // A fatal assertion in a helper only returns from the helper, so a test that calls it goes on
    // after a failed open.
    void openAndConfigure(int baud = 9600, char parity = 'N') {
        handle = serialOpen(QStringLiteral("COM1:"));
        ASSERT_NE(handle, noSerialHandle) << qPrintable(systemErrorText(serialLastError()));
        ASSERT_TRUE(serialConfigure(handle, baud, parity)) << qPrintable(systemErrorText(serialLastError()));
    }

    // The terminal hands bytes over asynchronously; wait until the expected count has arrived.
    int waitForBytes(int expected) {
        QDeadlineTimer deadline(10000);
        int waiting = serialBytesWaiting(handle);
        // A negative count is an error; it ends the wait at once and is returned, instead of the
        // loop waiting out the ten seconds.
        while (waiting >= 0 && waiting < expected && !deadline.hasExpired()) {
            QThread::msleep(5);
            waiting = serialBytesWaiting(handle);
        }
        return waiting;
    }

    QByteArray readFromDevice(qsizetype expected) {
        QByteArray received;
        QDeadlineTimer deadline(10000);
        // The master is drained every 5 ms until the expected size is reached or ten seconds pass;
        // anything beyond the expected size that arrives is returned too.
        while (received.size() < expected && !deadline.hasExpired()) {
            (void)device.readAvailable(received);
            QThread::msleep(5);
        }
        return received;
    }

    termios deviceSettings() const {
        termios settings{};
        // EXPECT, not ASSERT: a fatal assertion cannot sit in a function that returns a value.
        EXPECT_EQ(::tcgetattr(device.slaveHandle(), &settings), 0);
        return settings;
    }

    qlvsim::PseudoTerminal device;
    SerialHandle handle = noSerialHandle;
};

// With no Ports entry, COMn maps to /dev/ttyS(n-1): COM9 becomes ttyS8. The name may be lower case
// and may lack the colon. COM0, other prefixes and names shorter than four characters give an
// empty path.
TEST(SerialDevicePath, comNamesMapThroughThePortsSettings) {
    SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM2"), QStringLiteral("/dev/ttyUSB0"));
    const struct {
        const char *port;
        const char *device;
    } cases[] = {
        {"COM1:", "/dev/ttyS0"},
        {"COM8:", "/dev/ttyS7"},
        {"COM9", "/dev/ttyS8"},
        {"COM2:", "/dev/ttyUSB0"},
        {"com3:", "/dev/ttyS2"},
        {"COM10:", "/dev/ttyS0"}, // only the first four characters name the device
        {"COM0:", ""},
        {"LPT1:", ""},
        {"COM", ""},
        {"", ""},
        {"----", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(serialDevicePath(QString::fromLatin1(c.port)), QString::fromLatin1(c.device)) << c.port;
}

TEST_F(SerialPort, lineSettingsAreThoseTheTerminalReports) {
    // A pseudo-terminal keeps every flag it is given except PARENB (its driver clears that one), so
    // parity shows as the odd/mark-space bits plus input parity checking.
    const struct {
        int baud;
        char parity;
        speed_t speed;
        tcflag_t parityBits;
        bool checked;
    } cases[] = {
        {9600, 'N', B9600, 0, false},     {19200, 'O', B19200, PARODD, true},
        {38400, 'E', B38400, 0, true},    {57600, 'm', B57600, PARODD | CMSPAR, true},
        {4800, 'S', B4800, CMSPAR, true}, {115200, 'n', B115200, 0, false},
    };
    handle = serialOpen(QStringLiteral("COM1:"));
    ASSERT_NE(handle, noSerialHandle);
    // All cases reuse one handle, so each configure must replace every setting the one before
    // left; 'O' after 'N' must not leave stale bits.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(1, c.parity) + " " + std::to_string(c.baud));
        ASSERT_TRUE(serialConfigure(handle, c.baud, c.parity));
        const termios settings = deviceSettings();
        EXPECT_EQ(::cfgetispeed(&settings), c.speed);
        EXPECT_EQ(::cfgetospeed(&settings), c.speed);
        EXPECT_EQ(settings.c_cflag & (PARODD | CMSPAR), c.parityBits);
        EXPECT_EQ((settings.c_iflag & INPCK) != 0, c.checked);
        EXPECT_EQ(settings.c_cflag & CSIZE, tcflag_t(CS8));
        EXPECT_EQ(settings.c_cflag & (CSTOPB | CRTSCTS), 0u) << "one stop bit, no hardware flow control";
        EXPECT_EQ(settings.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP), 0u)
            << "bytes pass unchanged";
        EXPECT_EQ(settings.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u) << "raw, no echo";
        EXPECT_EQ(settings.c_oflag & OPOST, 0u);
        // VMIN and VTIME of zero make a read return at once with whatever is waiting, which the
        // read test relies on.
        EXPECT_EQ(settings.c_cc[VMIN], 0);
        EXPECT_EQ(settings.c_cc[VTIME], 0);

        int baud = 0;
        char parity = '?';
        // The settings are read back through the slave handle the terminal reports, and parity
        // comes back in upper case, so 'm' reads as 'M'.
        ASSERT_TRUE(serialLineSettings(device.slaveHandle(), baud, parity));
        EXPECT_EQ(baud, c.baud);
        EXPECT_EQ(parity, QChar::toUpper(char32_t(c.parity)));
    }
}

TEST_F(SerialPort, unknownParityOrBaudIsRefusedAndLeavesTheLineAlone) {
    openAndConfigure(19200, 'E');
    // Besides unknown parity letters, baud rates of zero, negative or non-standard values are
    // refused. Each refusal must leave the line of 19200 baud with even parity, checked after all
    // five.
    for (auto [baud, parity] : {std::pair{9600, 'X'}, {9600, '\0'}, {0, 'N'}, {12345, 'N'}, {-9600, 'N'}}) {
        // Cleared first, so EINVAL must come from this call.
        clearSerialLastError();
        EXPECT_FALSE(serialConfigure(handle, baud, parity)) << baud << " " << parity;
        EXPECT_EQ(serialLastError(), EINVAL);
    }
    const termios settings = deviceSettings();
    EXPECT_EQ(::cfgetospeed(&settings), speed_t(B19200));
    EXPECT_NE(settings.c_iflag & INPCK, 0u) << "even parity stays on";
    EXPECT_EQ(settings.c_cflag & (PARODD | CMSPAR), 0u);
}

TEST_F(SerialPort, bytesWaitingCountsAndReadTakesOnlyWhatIsThere) {
    openAndConfigure();
    EXPECT_EQ(serialBytesWaiting(handle), 0);
    // Filled in advance, so the test shows that a read appends, and that it leaves the buffer
    // alone when nothing waits.
    QByteArray buffer("x");
    EXPECT_TRUE(serialRead(handle, 10, buffer)) << "nothing waiting is no error";
    EXPECT_EQ(buffer, "x");

    // The length is given as 7, because the NUL would end the text as a C string after five bytes.
    ASSERT_TRUE(device.writeAll(QByteArray("QLV\r\n\0\xE4", 7)));
    EXPECT_EQ(waitForBytes(7), 7);
    ASSERT_TRUE(serialRead(handle, 3, buffer));
    EXPECT_EQ(buffer, "xQLV") << "read appends and takes no more than asked";
    // Taking 3 of the 7 bytes leaves 4 waiting.
    EXPECT_EQ(serialBytesWaiting(handle), 4);
    ASSERT_TRUE(serialRead(handle, 100, buffer));
    EXPECT_EQ(buffer, QByteArray("xQLV\r\n\0\xE4", 8)) << "CR, LF, NUL and 8-bit bytes arrive unchanged";
    EXPECT_EQ(serialBytesWaiting(handle), 0);
}

TEST_F(SerialPort, purgeDiscardsWhatWaitsButNotWhatComesAfter) {
    openAndConfigure();
    ASSERT_TRUE(device.writeAll("late reply\r\n"));
    ASSERT_EQ(waitForBytes(12), 12);
    // Purging drops the 12 bytes already waiting; the reply written after it must still arrive
    // whole.
    ASSERT_TRUE(serialPurge(handle));
    EXPECT_EQ(serialBytesWaiting(handle), 0);

    ASSERT_TRUE(device.writeAll("OK\r\n"));
    ASSERT_EQ(waitForBytes(4), 4);
    QByteArray buffer;
    ASSERT_TRUE(serialRead(handle, 4, buffer));
    EXPECT_EQ(buffer, "OK\r\n");
}

TEST_F(SerialPort, writeReachesTheDeviceByteForByte) {
    openAndConfigure();
    // The length is given as 15, so the bare CR, the 0xFF and the LF go out exactly as they are.
    const QByteArray request("PKUP45414243\r\xFF\n", 15);
    EXPECT_EQ(serialWrite(handle, request), request.size());
    EXPECT_EQ(readFromDevice(request.size()), request) << "no CR/LF translation on the way out";
}

TEST_F(SerialPort, writeToADeviceThatTakesNothingGivesUpInsteadOfHanging) {
    openAndConfigure();
    // The device never reads: the terminal's buffers fill up and the write stalls.
    const QByteArray flood(4 * 1024 * 1024, 'A');
    clearSerialLastError();
    const qsizetype written = serialWrite(handle, flood);
    EXPECT_GE(written, 0);
    EXPECT_LT(written, flood.size());
    EXPECT_EQ(serialLastError(), ETIMEDOUT);
}

TEST_F(SerialPort, aPortHeldOpenCannotBeOpenedAgainUntilClosed) {
    openAndConfigure();
    clearSerialLastError();
    // A second open of a held port fails with EBUSY; after the close, the same name opens again
    // and reports 115200 as its top rate.
    EXPECT_EQ(serialOpen(QStringLiteral("COM1:")), noSerialHandle);
    EXPECT_EQ(serialLastError(), EBUSY);
    EXPECT_EQ(serialPortMaxBaud(QStringLiteral("COM1:")), 0) << "a held port is not available";

    EXPECT_TRUE(serialClose(handle));
    handle = noSerialHandle;
    EXPECT_EQ(serialPortMaxBaud(QStringLiteral("COM1:")), 115200);
    handle = serialOpen(QStringLiteral("COM1:"));
    EXPECT_NE(handle, noSerialHandle) << "closing gives the port free again";
}

TEST_F(SerialPort, devicesThatAreMissingOrNoTerminalAreAbsentPorts) {
    QFile plain(harness::scratchPath(QStringLiteral("plain-file")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const struct {
        const char *port;
        QString device;
        int error;
    } cases[] = {
        {"COM2:", harness::scratchPath(QStringLiteral("missing")), ENOENT},
        {"COM3:", plain.fileName(), ENOTTY},
        {"COM4:", harness::scratchFolder(), EISDIR},
        {"COM5:", QStringLiteral("/dev/null"), ENOTTY},
        {"LPT1:", QString(), ENOENT},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.port);
        // LPT1 gets no entry, so the name alone has to give ENOENT.
        if (!c.device.isEmpty())
            SaveSetting(QStringLiteral("Ports"), QString::fromLatin1(c.port).left(4), c.device);
        clearSerialLastError();
        EXPECT_EQ(serialOpen(QString::fromLatin1(c.port)), noSerialHandle);
        EXPECT_EQ(serialLastError(), c.error);
        EXPECT_FALSE(systemErrorText(serialLastError()).isEmpty()) << "the reason can be shown";
        EXPECT_EQ(serialPortMaxBaud(QString::fromLatin1(c.port)), 0);
    }
    EXPECT_EQ(serialPortMaxBaud(QStringLiteral("COM1:")), 115200) << "the pseudo-terminal is present";
}

TEST_F(SerialPort, aDeviceThatVanishesGivesErrorsNotHangs) {
    openAndConfigure();
    // Closing the master leaves the slave handle open on a gone device; each call must return its
    // error value rather than wait.
    device.close();
    clearSerialLastError();
    EXPECT_EQ(serialBytesWaiting(handle), -1);
    EXPECT_NE(serialLastError(), 0);
    QByteArray buffer;
    EXPECT_FALSE(serialRead(handle, 10, buffer));
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_EQ(serialWrite(handle, "V\r"), -1);
    // Closing still succeeds on the dead handle, so the fixture must not close it again.
    EXPECT_TRUE(serialClose(handle));
    handle = noSerialHandle;
}

TEST(SerialHandle, noHandleFailsEveryCallWithoutTouchingAnything) {
    QByteArray buffer("kept");
    int baud = 0;
    char parity = 0;
    clearSerialLastError();
    EXPECT_FALSE(serialConfigure(noSerialHandle, 9600, 'N'));
    // The empty handle gives EBADF. The buffer and the line settings stay untouched, and clearing
    // brings the error back to zero.
    EXPECT_EQ(serialLastError(), EBADF);
    EXPECT_FALSE(serialLineSettings(noSerialHandle, baud, parity));
    EXPECT_FALSE(serialPurge(noSerialHandle));
    EXPECT_EQ(serialBytesWaiting(noSerialHandle), -1);
    EXPECT_FALSE(serialRead(noSerialHandle, 4, buffer));
    EXPECT_EQ(buffer, "kept");
    EXPECT_EQ(serialWrite(noSerialHandle, "V\r"), -1);
    EXPECT_FALSE(serialClose(noSerialHandle));
    clearSerialLastError();
    EXPECT_EQ(serialLastError(), 0);
}

} // namespace
