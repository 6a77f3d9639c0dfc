#include "controls/RunEnd.h"

#include "controls/Notice.h"
#include "link/ReadAll.h"

#include <QTimer>
#include <QWidget>

namespace controls {

void tellRunEnd(QWidget &window, const QString &message) {
    if (modSendcode::RunCutShort())
        return;
    // After what the run's end does at once (the focus back where the user was), which a reader speaks
    // first and which would cut a message told before it short.
    QTimer::singleShot(0, &window, [&window, message] { announce(window, message); });
}

} // namespace controls
