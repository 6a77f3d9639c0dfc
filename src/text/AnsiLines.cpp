#include "text/AnsiLines.h"

#include "platform/Encoding.h"

namespace modLanguage {

QString readAnsiLine(QIODevice &device) {
    QByteArray line = device.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return platform::fromAnsi(line);
}

} // namespace modLanguage
