// Prints how long a read-all against the simulated controller takes beside the least the protocol allows
// for the same run: per request one poll and the quiet gap that ends its reply, plus the fixed waits (the
// EIB/KNX information's initial wait, the pause after every user-command half read).
#include "link/ProgressSink.h"
#include "link/ReadAll.h"
#include "link/modRS232.h"
#include "platform/ScriptedBoxes.h"
#include "platform/Settings.h"
#include "qlv/Simulator.h"
#include "text/LanguageText.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int pollMs = 50;
constexpr int quietGapMs = 50;
constexpr int knxInfoWaitMs = 2000;
constexpr int halfPauseMs = 100;

class NoProgress final : public ProgressSink {
public:
    void setVisible(bool) override {}
    void setMin(int) override {}
    void setMax(int) override {}
    void setPosition(int) override {}
};

struct RunFigures {
    qsizetype requests = 0;
    qsizetype knxInfoRequests = 0;
    qsizetype halfRequests = 0;

    qint64 minimumMs() const {
        return requests * (pollMs + quietGapMs) + knxInfoRequests * knxInfoWaitMs +
               halfRequests * halfPauseMs;
    }
};

RunFigures figuresOf(const QByteArrayList &requests) {
    RunFigures figures;
    figures.requests = requests.size();
    for (const QByteArray &request : requests) {
        figures.knxInfoRequests += request == "PKI";
        figures.halfRequests += request.startsWith("PKUG");
    }
    return figures;
}

} // namespace

int main(int argc, char **argv) {
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", QDir(folder.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tolvex"));
    platform::ScriptedBoxes boxes;
    platform::setBoxHandler(&boxes);
    modLanguage::SetDefaultMessages(true);

    const QString link = QDir(folder.path()).filePath(QStringLiteral("qlv-com1"));
    qlvsim::Simulator controller({link, {}, {}, qlvsim::Fault::None});
    QString error;
    if (!controller.start(&error)) {
        std::fprintf(stderr, "simulated controller did not start: %s\n", qPrintable(error));
        return 1;
    }
    platform::SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM1"), link);
    QString parity = QStringLiteral("None");
    if (!modRS232::OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity)) {
        std::fprintf(stderr, "COM1: could not be opened\n");
        return 1;
    }

    NoProgress progress;
    QElapsedTimer timer;
    timer.start();
    (void)modSendcode::ReadAllSettings(progress, nullptr);
    const qint64 elapsedMs = timer.elapsed();
    modRS232::ClosePort();
    (void)controller.stop();

    const RunFigures figures = figuresOf(controller.requests());
    const qint64 minimumMs = figures.minimumMs();
    std::printf("read-all: %lld requests (%lld user-command halves), %lld message boxes\n",
                qint64(figures.requests), qint64(figures.halfRequests), qint64(boxes.shown().size()));
    std::printf("read-all: %lld ms measured, %lld ms protocol minimum, %+.2f %%\n", elapsedMs, minimumMs,
                100.0 * double(elapsedMs - minimumMs) / double(minimumMs));
    platform::setBoxHandler(nullptr);
    return 0;
}
