#pragma once

#include "harness/SimulatedController.h"

#include <QByteArrayList>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// Readable failures: texts and bytes as text, line ends and other control bytes escaped.
void PrintTo(const QString &text, std::ostream *out);
void PrintTo(const QByteArray &bytes, std::ostream *out);

// The simulated controller of the test, opened as the program's port (COM1, 9600 baud, no parity). The
// test changes the controller's state or fault, runs a command procedure and reads what the controller
// received and how its state changed.
class ControllerLinkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void changeState(const std::function<void(qlvsim::ControllerState &)> &change);
    [[nodiscard]] qlvsim::ControllerState state() const;
    void setFault(qlvsim::Fault fault);
    void script(const QByteArray &request, const QByteArray &reply);

    // The requests received so far, each without its CR.
    [[nodiscard]] QByteArrayList requests() const;
    // Milliseconds from the reply to one request to the next request, for each pair in a row.
    [[nodiscard]] std::vector<int> gapsBetweenRequests() const;

private:
    std::unique_ptr<harness::SimulatedController> m_controller;
};
