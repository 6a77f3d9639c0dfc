// Prints how long a window takes to open from the click on its button: until it is built and shown, until
// its first paint is done, and until a screen reader's first walk of its accessible tree has been answered
// (every element's role, name, description, value, states, place, actions and text, as a screen reader
// asks them of a new window); and how many accessibility events the opening sent a screen reader.
//
//   bench_window_opening [OPENINGS] [WINDOW ...]    (10; IRCodeManager, UserCommandEditor, LanModule)
//
// The windows are named as the flows of tests/lifetime name them. Offscreen unless QT_QPA_PLATFORM says
// otherwise; what a user with a screen reader waits for shows under bench/accessibility/session, which
// gives the program an X server and the accessibility bus, and where the events go to the bus.
#include "WindowFlows.h"

#include "FirstStart.h"
#include "Usage.h"
#include "mainwindow/frmWizard.h"
#include "platform/ScriptedBoxes.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int defaultOpenings = 10;
const char *const defaultWindows[] = {"IRCodeManager", "UserCommandEditor", "LanModule"};

void printUsage() {
    std::printf(
        "Usage: bench_window_opening [OPENINGS] [WINDOW ...]\n"
        "Opens each window OPENINGS times (%d) from its button and prints, for the first opening and the\n"
        "median and longest of the others, the milliseconds from the click until the window was shown,\n"
        "until its first paint was done and until a walk of its whole accessible tree was answered, and\n"
        "the accessibility events the opening sent (counted only while a screen reader is there).\n"
        "WINDOW is a flow of tests/lifetime (IRCodeManager, UserCommandEditor, LanModule, ...); without\n"
        "one, those three. Offscreen unless QT_QPA_PLATFORM names another platform; run it under\n"
        "bench/accessibility/session for an X server with the accessibility bridge on.\n",
        defaultOpenings);
}

struct Opening {
    double shownMs = 0;
    double paintedMs = 0;
    double treeMs = 0;
    int elements = 0;
    int events = 0;
};

// Asks each element what a screen reader asks of a new window, and then its children; the elements asked.
int walkAccessibleTree(QAccessibleInterface *element) {
    if (!element || !element->isValid())
        return 0;
    (void)element->role();
    for (QAccessible::Text text : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        (void)element->text(text);
    (void)element->state();
    (void)element->rect();
    if (QAccessibleActionInterface *actions = element->actionInterface())
        (void)actions->actionNames();
    if (QAccessibleValueInterface *value = element->valueInterface())
        (void)value->currentValue();
    if (QAccessibleTextInterface *text = element->textInterface())
        (void)text->text(0, text->characterCount());
    int asked = 1;
    const int children = element->childCount();
    for (int n = 0; n < children; ++n)
        asked += walkAccessibleTree(element->child(n));
    return asked;
}

// Counts the accessibility events on their way to the screen reader's bridge.
int eventsSent = 0;
QAccessible::UpdateHandler bridgeHandler = nullptr;

void countAndPassOn(QAccessibleEvent *event) {
    ++eventsSent;
    QAccessible::installUpdateHandler(bridgeHandler);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(countAndPassOn);
}

// Notes when the window of that name is shown and when its first paint has been done.
class OpeningWatch final : public QObject {
public:
    OpeningWatch(const QElapsedTimer &clock, QString window) : m_clock(clock), m_window(std::move(window)) {
        qApp->installEventFilter(this);
    }
    ~OpeningWatch() override { qApp->removeEventFilter(this); }
    OpeningWatch(const OpeningWatch &) = delete;
    OpeningWatch &operator=(const OpeningWatch &) = delete;

    Opening opening;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Paint) || watched->objectName() != m_window)
            return false;
        if (type == QEvent::Show && opening.shownMs == 0)
            opening.shownMs = elapsedMs();
        if (type == QEvent::Paint && !m_paintSeen) {
            m_paintSeen = true;
            // The whole window is painted and put on the screen within this turn of the event loop.
            QTimer::singleShot(0, this, [this] { opening.paintedMs = elapsedMs(); });
        }
        return false;
    }

private:
    double elapsedMs() const { return double(m_clock.nsecsElapsed()) / 1e6; }

    const QElapsedTimer &m_clock;
    const QString m_window;
    bool m_paintSeen = false;
};

Opening openOnce(const windowflows::Flow &flow, frmWizard &main, platform::ScriptedBoxes &boxes) {
    QElapsedTimer clock;
    OpeningWatch watch(clock, flow.windows.front());
    const auto visit = [&](QWidget &window) {
        if (window.objectName() != flow.windows.front())
            return;
        (void)QTest::qWaitFor([&] { return watch.opening.paintedMs > 0; }, 60000);
        watch.opening.elements = walkAccessibleTree(QAccessible::queryAccessibleInterface(&window));
        watch.opening.treeMs = double(clock.nsecsElapsed()) / 1e6;
        watch.opening.events = eventsSent;
    };
    eventsSent = 0;
    clock.start();
    (void)windowflows::openAndClose(flow, main, boxes, visit);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return watch.opening;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void printRow(const char *what, const std::vector<Opening> &openings, double (*pick)(std::vector<double>)) {
    const auto each = [&](auto phase) {
        std::vector<double> values;
        for (size_t n = 1; n < openings.size(); ++n)
            values.push_back(double(openings[n].*phase));
        return pick(values);
    };
    std::printf("  %-16s %10.1f %12.1f %12.1f %8.0f\n", what, each(&Opening::shownMs),
                each(&Opening::paintedMs), each(&Opening::treeMs), each(&Opening::events));
}

double longest(std::vector<double> values) {
    return *std::max_element(values.begin(), values.end());
}

void measure(const windowflows::Flow &flow, int openings, frmWizard &main, platform::ScriptedBoxes &boxes) {
    std::vector<Opening> measured;
    for (int n = 0; n < openings; ++n)
        measured.push_back(openOnce(flow, main, boxes));
    const Opening &first = measured.front();
    std::printf("%s: %d accessible elements\n", flow.name, first.elements);
    std::printf("  %-16s %10.1f %12.1f %12.1f %8d\n", "first", first.shownMs, first.paintedMs, first.treeMs,
                first.events);
    printRow("others, median", measured, median);
    printRow("others, longest", measured, longest);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv) {
    if (bench::asksForHelp(argc, argv)) {
        printUsage();
        return 0;
    }
    const int openings = argc > 1 ? std::max(2, std::atoi(argv[1])) : defaultOpenings;
    QStringList chosen;
    for (int arg = 2; arg < argc; ++arg)
        chosen << QString::fromLocal8Bit(argv[arg]);
    if (chosen.isEmpty())
        for (const char *name : defaultWindows)
            chosen << QLatin1String(name);

    const bench::FirstStart firstStart;
    QApplication app(argc, argv);
    platform::ScriptedBoxes boxes;
    bench::setUpApplication(firstStart, boxes);
    for (const char *name : {"Language.dat", "EIBFunc01.qld", "EIBFunc02.qld"})
        QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name)),
                    firstStart.filePath(QLatin1String(name)));
    frmWizard window;
    if (!bench::showMainWindow(window))
        return 1;
    bridgeHandler = QAccessible::installUpdateHandler(countAndPassOn);

    std::printf("%d openings each, platform %s, accessibility %s\n", openings,
                qPrintable(QGuiApplication::platformName()),
                QAccessible::isActive() ? "active (a screen reader is there)" : "not active");
    std::printf("  %-16s %10s %12s %12s %8s   (ms from the click)\n", "opening", "shown", "painted",
                "tree walked", "events");
    for (const QString &name : chosen) {
        const auto &flows = windowflows::everySecondaryWindow();
        const auto flow = std::find_if(flows.cbegin(), flows.cend(), [&](const windowflows::Flow &f) {
            return name == QLatin1String(f.name);
        });
        if (flow == flows.cend())
            std::printf("%s: no such window\n", qPrintable(name));
        else
            measure(*flow, openings, window, boxes);
    }
    QAccessible::installUpdateHandler(bridgeHandler);
    platform::setBoxHandler(nullptr);
    return 0;
}
