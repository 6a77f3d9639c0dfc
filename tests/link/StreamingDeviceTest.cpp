#include "StreamingDevice.h"

#include "harness/Harness.h"
#include "link/SendCheck.h"
#include "link/modRS232.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Twenty seconds of lines: far beyond the time any exchange gives its reply.
constexpr int streamLines = 1000;
// The receive queue of the port; a reply never holds more.
constexpr qsizetype receiveQueueBytes = 32768;
const QByteArray shortLine = "NOISE 0123456789\r\n";

} // namespace

class StreamingDeviceTest : public ::testing::Test {
protected:
    void TearDown() override { modRS232::ClosePort(); }

    // Starts the device on COM1 and opens the port as after a search.
    void connectTo(StreamingDevice &device) {
        ASSERT_TRUE(device.isRunning());
        QString parity = QStringLiteral("N");
        ASSERT_TRUE(modRS232::OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity));
    }
};

struct StreamingRead {
    const char *name;
    QByteArray line;
    std::function<QString()> read;
    // Cut at the size of the receive queue rather than by the exchange's time.
    bool fillsTheQueue;
};

void PrintTo(const StreamingRead &c, std::ostream *os) {
    *os << c.name;
}

class StreamingReadTest : public StreamingDeviceTest, public ::testing::WithParamInterface<StreamingRead> {};

INSTANTIATE_TEST_SUITE_P(
    Reads, StreamingReadTest,
    ::testing::Values(
        StreamingRead{"replyWait_shortLines", shortLine,
                      [] { return modRS232::SendReceive(QStringLiteral("V\r"), 100, 0); }, false},
        StreamingRead{"replyWait_longLines", QByteArray(1000, 'x') + "\r\n",
                      [] { return modRS232::SendReceive(QStringLiteral("V\r"), 100, 0); }, true},
        StreamingRead{"codeWait_shortLines", shortLine, [] { return modRS232::WaitReceive(750); }, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_P(StreamingReadTest, endsWhileTheDeviceKeepsSendingWithWhatCameSoFar) {
    StreamingDevice device(1, GetParam().line, streamLines);
    connectTo(device);

    const QString reply = GetParam().read();

    EXPECT_TRUE(device.isStreaming()) << "the read waited for the device to fall quiet";
    EXPECT_FALSE(reply.isEmpty());
    if (GetParam().fillsTheQueue)
        EXPECT_EQ(reply.size(), receiveQueueBytes);
    else
        EXPECT_LT(reply.size(), receiveQueueBytes);
}

TEST_F(StreamingDeviceTest, replyCheckAgainstNoise_failsOnceTheReadHasEnded) {
    StreamingDevice device(1, shortLine, streamLines);
    connectTo(device);

    EXPECT_FALSE(modDatatable::SendCheck(QStringLiteral("PXM10101\r"), modDatatable::CheckMode::OkEr));
    EXPECT_TRUE(device.isStreaming());
}
