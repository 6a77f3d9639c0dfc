#pragma once

#include "WizardFixture.h"

#include "harness/SimulatedController.h"
#include "platform/ControlLookup.h"

#include <QByteArrayList>
#include <QString>

#include <functional>
#include <memory>

// The box that ends a transfer-all at a step the controller did not confirm: the step's own error text,
// where the transfer stopped (the status it showed) and what to check, which names the output of a zone's
// step (1 to 10; 0 for none).
[[nodiscard]] QString transferStoppedBox(const QString &error, const QString &step, int output = 0);
// The box that ends a transfer-all the user stopped: up to which step it went (the status it showed last),
// and, where the stop came during the user commands, that they and their tables went out whole first.
[[nodiscard]] QString userStoppedBox(const QString &lastStep, bool userCommandsFinished = false);

// The main window on the connection page with a simulated controller on COM1 (the other seven ports
// absent), for the transfer-all command and the resets.
class TransferFixture : public WizardFixture {
public:
    // What a user does in the main window, for the tables of runs whose steps start them.
    void connect() { connectWithoutReading(); }
    void showPage(int page);
    void showRoom(int tab);
    void press(const char *name, int index = platform::NoIndex);

protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the controller (unless none is wanted), the window, and shows the connection page.
    void startOnConnectionPage(bool withController = true);
    harness::SimulatedController &controller() { return *m_controller; }

    // Connects the way the user does: search, then No to reading the controller's data.
    void connectWithoutReading();

    // What the controller received since the last call of this (requests without their CR).
    QByteArrayList newRequests();

    void click(const char *button);
    // Presses the transfer's Stop button as soon as the status line begins with statusPrefix.
    void stopWhenStatusShows(const QString &statusPrefix);
    // Runs check whenever the window processes events, until it returns true.
    void whenever(std::function<bool()> check);

private:
    std::unique_ptr<harness::SimulatedController> m_controller;
    qsizetype m_seen = 0;
};
