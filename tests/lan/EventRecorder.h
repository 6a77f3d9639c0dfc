#pragma once

#include "harness/PrintQt.h"

#include "lan/Winsock.h"

#include <QStringList>

#include <functional>

// Writes down every event of the sockets it listens to, with the socket's state at that moment, and
// lets a test react to an event.
class EventRecorder : public IWinsockEvents {
public:
    QStringList events;
    QByteArray received;
    // When set, DataArrival reads the data (as a host normally does).
    bool readOnArrival = true;
    std::function<void(Winsock &, const QString &)> onEvent;

    void CloseConnection(Winsock &Caller) override;
    void Connect(Winsock &Caller) override;
    void ConnectionRequest(Winsock &Caller, qint32 RequestID) override;
    void DataArrival(Winsock &Caller, qint32 BytesTotal) override;
    void Error(Winsock &Caller, qint64 Number, const QString &Description) override;
    void SendComplete(Winsock &Caller) override;
    void SendProgress(Winsock &Caller, qint32 BytesSent, qint32 BytesRemaining) override;

    qint64 lastErrorNumber = 0;
    QString lastErrorText;

private:
    void note(Winsock &caller, const QString &event);
};

// Processes events until the condition holds or the time is up; gives the condition's last value. The
// default limit is generous: a loaded machine may take seconds for what takes milliseconds here.
bool pumpUntil(const std::function<bool()> &condition, int ms = 10000);
// Processes events for this long.
void pumpFor(int ms);
