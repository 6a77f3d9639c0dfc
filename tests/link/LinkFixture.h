#pragma once

#include "harness/PrintQt.h"
#include "harness/SimulatedController.h"

#include <QByteArray>
#include <QByteArrayList>

#include <gtest/gtest.h>

// A test with the simulated controller on COM1, the port opened by the program as after a search
// (9600 baud, no parity) and a project record fresh from its defaults.
class LinkTest : public ::testing::Test {
protected:
    LinkTest() = default;
    explicit LinkTest(harness::SimulatedController::Setup setup) : m_controller(std::move(setup)) {}

    void SetUp() override;
    void TearDown() override;

    qlvsim::Simulator &sim() { return *m_controller.simulator(); }
    qlvsim::ControllerState simState() { return sim().state(); }
    // The requests the controller received so far, without their CR.
    QByteArrayList requests() const { return m_controller.requests(); }
    // See harness::SimulatedController::requestsOnceThereAre.
    QByteArrayList requestsOnceThereAre(int count) const { return m_controller.requestsOnceThereAre(count); }
    // The controller answers request (without CR) with reply, after delayMs, instead of its own answer.
    void script(const QByteArray &request, const QByteArray &reply, int delayMs = 0);
    void stopController() { m_controller.stop(); }
    // See harness::SimulatedController::waitForReplyBursts.
    void waitForReplyBursts(const QByteArray &request, int bursts) const {
        m_controller.waitForReplyBursts(request, bursts);
    }
    QString portName() const { return m_controller.portName(); }

private:
    harness::SimulatedController m_controller;
};
