#pragma once

#include "link/SendCheck.h"

#include <QString>

#include <functional>
#include <optional>

class ProgressBar;
class QLabel;

// Writes the whole project record to the connected controller, one command at a time, inside the run that
// holds the link (runs::Run), showing its way on the transfer frame's progress bar and status label. It stops
// at the first command the controller does not confirm and, once the run is asked to stop (its Stop button,
// a quit), after the command under way; the user commands and their tables go out whole first. Its end
// message says where it stopped, or that a stop came when all was sent. The record is only read.
class WholeRecordTransfer {
public:
    WholeRecordTransfer(ProgressBar &bar, QLabel &status);

    void run();

private:
    // Each step gives false when the run has to end: a command was refused, or the user stopped it.
    [[nodiscard]] bool sendInputGains();
    [[nodiscard]] bool sendMinimumVolumes();
    [[nodiscard]] bool sendZones();
    [[nodiscard]] bool sendZone(int zoneIndex);
    [[nodiscard]] bool sendBusAddress();
    [[nodiscard]] bool sendFunctionGroups();
    [[nodiscard]] bool sendUpDownValues();
    [[nodiscard]] bool sendChangedObjects();
    [[nodiscard]] bool sendUserCommands();
    [[nodiscard]] bool sendUserCommandTables();
    [[nodiscard]] bool sendMonitorAndFrontLight();

    using Command = std::function<bool()>;
    using NumberedCommand = std::function<bool(int index)>;
    using AnsweredCommand = std::function<modDatatable::Answer()>;
    // A command whose refusal ends the run: pause, events, one step on the bar and a stop point when it was
    // confirmed. A zone's command names its zone (1 to 10; 0 for none).
    [[nodiscard]] bool sendConfirmed(const QString &status, const Command &command, const QString &error,
                                     int pauseMs, int zone = 0);
    // One such command for each input or zone (index from 0), its status numbered from 1 and its error
    // from 0; a zone's failure names its zone.
    enum class Each { Input, Zone };
    [[nodiscard]] bool sendConfirmedEach(int count, const char *status, const NumberedCommand &command,
                                         const char *error, int pauseMs, Each each);
    // A bus command: one step on the bar whether it was confirmed or not, and a stop point after it.
    [[nodiscard]] bool sendBusItem(const QString &status, const Command &command, const QString &error);
    // A command whose answer need not confirm it: one step on the bar, then a pause and events; only a
    // refusal ends the run.
    [[nodiscard]] bool sendUnexamined(const QString &status, const AnsweredCommand &command,
                                      const QString &error);
    // A stop point: false, and where the run stopped noted, once the run is asked to stop. Cut names what
    // was just done: a command of its own, or the step that is sent whole.
    enum class Cut { Command, WholeStepDone };
    [[nodiscard]] bool goesOn(Cut cut);
    // Says which step failed (the status shown), for which zone if any, and what to check.
    [[nodiscard]] bool fail(const QString &error, int zone = 0);
    void tellHowItEnded();
    void showStatus(const QString &text);
    void advance();
    void finish();

    ProgressBar &m_bar;
    QLabel &m_status;
    // The status of the last command sent before a stop ended the run.
    std::optional<QString> m_stoppedAfter;
    bool m_stoppedAfterWholeStep = false;
    bool m_failed = false;
};
