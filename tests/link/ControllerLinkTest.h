#pragma once

#include "LinkFixture.h"
#include "harness/PrintQt.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// The link test with what the bus command tests also need: the controller's state changed in place, its
// fault switched, and the pauses the program kept between its requests.
class ControllerLinkTest : public LinkTest {
protected:
    void changeState(const std::function<void(qlvsim::ControllerState &)> &change);
    [[nodiscard]] qlvsim::ControllerState state() { return simState(); }
    void setFault(qlvsim::Fault fault) { sim().setFault(fault); }

    // Milliseconds from the reply to one request to the next request, for each pair in a row.
    [[nodiscard]] std::vector<int> gapsBetweenRequests();

    // Runs attempt from an event handler while an exchange waits for its reply, and checks that the waiting
    // exchange kept its reply and alone reached the controller.
    void whileAnExchangeWaits(const std::function<void()> &attempt);
};
