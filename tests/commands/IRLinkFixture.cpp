#include "IRLinkFixture.h"

#include "link/modRS232.h"
#include "project/ProjectDefaults.h"
#include "text/LanguageText.h"

namespace {

QByteArray hexPair(int value) {
    return QByteArray::number(value, 16).rightJustified(2, '0').toUpper();
}

} // namespace

QByteArray dumpLine(int number, const QByteArray &bytes) {
    QByteArray line = hexPair(number) + " :";
    for (char byte : bytes)
        line += ' ' + hexPair(quint8(byte));
    return line;
}

QByteArrayList slotDumpLines(const QByteArray &record, int slot) {
    QByteArrayList lines{"PIGD" + QByteArray::number(slot).rightJustified(2, '0')};
    for (int block = 0; block < 16; ++block)
        lines += dumpLine(block, record.mid(16 * block, 16));
    lines += "OK";
    return lines;
}

QByteArray joinedLines(const QByteArrayList &lines) {
    return lines.join("\r\n") + "\r\n";
}

StopButton::StopButton(int afterMs) {
    m_elapsed.start();
    QObject::connect(&m_timer, &QTimer::timeout, [this, afterMs] {
        if (m_elapsed.elapsed() >= afterMs)
            modRS232::CommAbort = true;
    });
    m_timer.start(20);
}

void IRLinkTest::SetUp() {
    ControllerLinkTest::SetUp();
    project::SetDefaultData();
    modLanguage::SetDefaultMessages(true);
    modIRControl::SetProgressBar2(&progress);
}
