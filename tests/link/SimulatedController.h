#pragma once

#include "qlv/Simulator.h"

#include <QByteArrayList>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// Readable failures: texts and bytes as text, line ends and other control bytes escaped.
void PrintTo(const QString &text, std::ostream *out);
void PrintTo(const QByteArray &bytes, std::ostream *out);

// A simulated controller on a real pseudo-terminal, COM1 pointed at it and opened as the program's port
// (9600 baud, no parity). The test changes the controller's state or fault, runs a command procedure and
// reads what the controller received and how its state changed.
class SimulatedController : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void changeState(const std::function<void(qlvsim::ControllerState &)> &change);
    [[nodiscard]] qlvsim::ControllerState state() const;
    void setFault(qlvsim::Fault fault);
    void script(const QByteArray &request, const QByteArray &reply);

    // The requests received so far, each without its CR.
    [[nodiscard]] QByteArrayList requests() const;
    // Milliseconds between the reply to one request and the next request, for each pair in a row.
    [[nodiscard]] std::vector<int> gapsBetweenRequests() const;

private:
    std::unique_ptr<qlvsim::Simulator> m_simulator;
};
