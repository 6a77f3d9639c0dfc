/*
 * Implements the socket-event recorder and the pumping helpers: every handler funnels through
 * note, which logs the event with the caller's state and then passes it to onEvent, so a test both
 * sees the order of events and can act inside one.
 */
#include "EventRecorder.h"

#include "platform/Events.h"

#include <QDeadlineTimer>
#include <QThread>

void EventRecorder::note(Winsock &caller, const QString &event) {
    // The state is logged as its number after '@', so Connect raised while State() is n is logged
    // as "Connect@n".
    events << QStringLiteral("%1@%2").arg(event).arg(int(caller.State()));
    if (onEvent)
        onEvent(caller, event);
}

void EventRecorder::CloseConnection(Winsock &Caller) {
    note(Caller, QStringLiteral("CloseConnection"));
}

void EventRecorder::Connect(Winsock &Caller) {
    note(Caller, QStringLiteral("Connect"));
}

void EventRecorder::ConnectionRequest(Winsock &Caller, qint32) {
    note(Caller, QStringLiteral("ConnectionRequest"));
}

void EventRecorder::DataArrival(Winsock &Caller, qint32 BytesTotal) {
    // The data is read before note so an onEvent reaction already finds it in received.
    if (readOnArrival)
        received += Caller.GetData();
    note(Caller, QStringLiteral("DataArrival(%1)").arg(BytesTotal));
}

void EventRecorder::Error(Winsock &Caller, qint64 Number, const QString &Description) {
    lastErrorNumber = Number;
    lastErrorText = Description;
    note(Caller, QStringLiteral("Error"));
}

void EventRecorder::SendComplete(Winsock &Caller) {
    note(Caller, QStringLiteral("SendComplete"));
}

void EventRecorder::SendProgress(Winsock &Caller, qint32 BytesSent, qint32 BytesRemaining) {
    note(Caller, QStringLiteral("SendProgress(%1,%2)").arg(BytesSent).arg(BytesRemaining));
}

// Calls platform::DoEvents with a 2 ms sleep between rounds so the wait does not spin a core.
bool pumpUntil(const std::function<bool()> &condition, int ms) {
    const QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired()) {
        platform::DoEvents();
        QThread::msleep(2);
    }
    // The condition is asked once more after the loop, so one that turns true right at the
    // deadline still counts.
    return condition();
}

void pumpFor(int ms) {
    // A condition that never holds makes it pump until the deadline.
    pumpUntil([] { return false; }, ms);
}
