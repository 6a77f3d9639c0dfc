#pragma once

#include "qlv/Simulator.h"

#include <QByteArrayList>
#include <QProcess>
#include <QString>

#include <memory>
#include <vector>

namespace harness {

// A simulated controller for one test case, on a thread of the test process or as the real qlv-sim
// program. Its pseudo-terminal is linked into the test's scratch folder, the test's settings point the
// COM port at that link, and its log goes to a file there as well.
class SimulatedController {
public:
    struct Setup {
        qlvsim::Fault fault = qlvsim::Fault::None;
        int comPort = 1;
        QString statePath = {}; // empty: factory state, not saved
        bool asProcess = false;
        bool strictTiming = false;        // the controller takes its time where the program must wait
        qlvsim::NamePages namePages = {}; // the pages of the IR model names, 96+32 from 00 unless set
    };

    SimulatedController();
    explicit SimulatedController(Setup setup);
    ~SimulatedController();
    SimulatedController(const SimulatedController &) = delete;
    SimulatedController &operator=(const SimulatedController &) = delete;

    // False (with a test failure recorded) when it could not be started.
    [[nodiscard]] bool isRunning() const;
    QString portName() const; // "COM1:" as the program's port list shows it
    QString linkPath() const;
    QString logPath() const;

    std::vector<qlvsim::LogEntry> log() const;
    QByteArrayList requests() const;
    // The requests once the controller has logged at least count of them, for a test that writes without
    // waiting for a reply; with a failure recorded, what it logged, when they do not all come in time.
    QByteArrayList requestsOnceThereAre(int count) const;

    // Waits until the controller has sent this many bursts of its reply to its latest request, when that
    // request is this one: a reply split by a long pause has then arrived whole on the line.
    void waitForReplyBursts(const QByteArray &request, int bursts) const;

    // The simulator itself when it runs on a thread (state and fault can be changed there), else null.
    qlvsim::Simulator *simulator() const { return m_simulator.get(); }

    // Ends the controller now: for the program the device vanishes.
    void stop();

private:
    void startThread();
    void startProcess();

    Setup m_setup;
    QString m_link;
    QString m_log;
    std::unique_ptr<qlvsim::Simulator> m_simulator;
    std::unique_ptr<QProcess> m_process;
};

} // namespace harness
