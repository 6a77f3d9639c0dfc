#include "text/AnsiLines.h"

#include "platform/Encoding.h"

namespace modLanguage {

AnsiLine readAnsiLineAndEnd(QIODevice &device) {
    QByteArray line = device.readLine();
    bool ended = false;
    if (line.endsWith('\n')) {
        line.chop(1);
        ended = true;
    }
    // A file cut between CR and LF still holds the whole line.
    if (line.endsWith('\r')) {
        line.chop(1);
        ended = true;
    }
    return {platform::fromAnsi(line), ended};
}

QString readAnsiLine(QIODevice &device) {
    return readAnsiLineAndEnd(device).text;
}

} // namespace modLanguage
