#pragma once

#include "harness/PrintQt.h"
#include "harness/SimulatedController.h"
#include "link/ProgressSink.h"

#include <QByteArrayList>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// A configured controller on COM1 and the program connected to it, with the German messages loaded and a
// project record whose user commands hold recognisable old texts.
class ConnectedController : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    harness::SimulatedController &controller() { return *m_controller; }
    // The controller refuses this request (without its CR) with "ER".
    void refuse(const QByteArray &request);
    // The controller reads this request and never answers it.
    void silence(const QByteArray &request);
    // The controller answers this request with exactly these bytes.
    void answer(const QByteArray &request, const QByteArray &reply);

private:
    std::unique_ptr<harness::SimulatedController> m_controller;
};

// What the project record holds as user command j before a read.
[[nodiscard]] QString oldUserCommand(int j);
// The bytes of user command j on the controller: empty for command 9, longer than one half (14 bytes) for
// odd j.
[[nodiscard]] QByteArray userCommandBytes(int j);

// One progress position of the read-all and the requests sent while the bar shows it.
struct ProgressStep {
    int position;
    QByteArrayList requests;
};

// The read-all's way through the bar and the line, in order; modeFlags is the PXM write it sends.
[[nodiscard]] std::vector<ProgressStep> readAllOrder(const QByteArray &modeFlags);
// The same, up to and including the request for user-command half lastHalf.
[[nodiscard]] std::vector<ProgressStep> readAllOrderUpToHalf(const QByteArray &modeFlags, int lastHalf);
[[nodiscard]] QByteArrayList requestsOf(const std::vector<ProgressStep> &order);

// Records what a read writes to its progress bar, and at each position how many requests the controller
// had received by then.
class RecordedProgress final : public ProgressSink {
public:
    explicit RecordedProgress(std::function<qsizetype()> requestCount)
        : m_requestCount(std::move(requestCount)) {}

    void setVisible(bool visible) override;
    void setMin(int min) override;
    void setMax(int max) override;
    void setPosition(int position) override;

    const QStringList &writes() const { return m_writes; }
    const std::vector<std::pair<int, qsizetype>> &positions() const { return m_positions; }

    // What an order of steps should write: shown, 0 to 102, each step's position, hidden.
    [[nodiscard]] static QStringList writesFor(const std::vector<ProgressStep> &order);
    [[nodiscard]] static std::vector<std::pair<int, qsizetype>>
    positionsFor(const std::vector<ProgressStep> &order);

private:
    std::function<qsizetype()> m_requestCount;
    QStringList m_writes;
    std::vector<std::pair<int, qsizetype>> m_positions;
};
