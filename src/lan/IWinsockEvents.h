#pragma once

#include <QString>

class Winsock;

// The seven events of a Winsock object. A host implements the ones it needs and assigns itself to the
// object's EventHandler; each method gets the object that raised it first.
class IWinsockEvents {
public:
    virtual ~IWinsockEvents() = default;

    virtual void CloseConnection(Winsock & /*Caller*/) {}
    virtual void Connect(Winsock & /*Caller*/) {}
    // RequestID is the listening socket's handle, to be passed to Accept.
    virtual void ConnectionRequest(Winsock & /*Caller*/, qint32 /*RequestID*/) {}
    // BytesTotal is what can be read now; never 0.
    virtual void DataArrival(Winsock & /*Caller*/, qint32 /*BytesTotal*/) {}
    virtual void Error(Winsock & /*Caller*/, qint64 /*Number*/, const QString & /*Description*/) {}
    virtual void SendComplete(Winsock & /*Caller*/) {}
    virtual void SendProgress(Winsock & /*Caller*/, qint32 /*BytesSent*/, qint32 /*BytesRemaining*/) {}
};
