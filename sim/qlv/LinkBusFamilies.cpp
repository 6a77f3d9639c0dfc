/*
 * Passes "PA" arguments to the LAN factory handler, and "PK" arguments to the user-command handler
 * when isUserCommandRequest accepts them, otherwise to the KNX handler.
 */
#include "Controller.h"
#include "KnxRequests.h"
#include "LanFactoryRequests.h"
#include "UserCommandRequests.h"

namespace qlvsim {

QByteArray Controller::lanFactory(QByteArrayView arguments) {
    return answerLanFactory(m_state.lanFactory, arguments.toByteArray());
}

QByteArray Controller::busCommand(QByteArrayView arguments) {
    const QByteArray afterPK = arguments.toByteArray();
    if (isUserCommandRequest(afterPK))
        return answerUserCommand(m_state.userCommands, afterPK);
    return answerKnx(m_state.knx, afterPK);
}

} // namespace qlvsim
