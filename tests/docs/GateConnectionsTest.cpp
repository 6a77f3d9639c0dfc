// One operation at a time, at one gate: every control of a window reaches its handler through the gate of
// runs (runs::connect, runs::onInput), or stays at hand during runs by a decision that can be read off
// (runs::connectAtHand, runs::onInputAtHand). A control connected around them starts an operation or
// changes the record in the middle of another window's run. These tests read the windows' sources.

#include "docs/SourceIndex.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using maptest::SourceIndex;

// The folders of the windows: the main window and its pages, the command windows, the LAN windows. The
// controls' own wiring lives in src/controls.
const QStringList windowFolders{QStringLiteral("src/mainwindow"), QStringLiteral("src/commands"),
                                QStringLiteral("src/lan")};

// The controls among Qt's classes: what a user presses, picks, types into or moves, and a menu's entries.
const QSet<QString> qtControls{
    "QAbstractButton", "QPushButton", "QToolButton",  "QCheckBox",         "QRadioButton",
    "QComboBox",       "QLineEdit",   "QTextEdit",    "QPlainTextEdit",    "QListWidget",
    "QListView",       "QTreeWidget", "QTableWidget", "QAbstractItemView", "QAbstractSlider",
    "QScrollBar",      "QSlider",     "QDial",        "QSpinBox",          "QAbstractSpinBox",
    "QTabBar",         "QTabWidget",  "QMenu",        "QAction",           "QGroupBox",
    "QWidget"};
// A window or a page of one: its signals say what it did, they are no user's input.
const QSet<QString> windowsAndPages{"WizardPage", "QDialog", "QMainWindow"};

struct Call {
    QString file;
    QStringList arguments;
    QString text;
};

// The argument list of the call whose '(' stands at open, split at its top-level commas.
QStringList argumentsAt(const QString &code, qsizetype open, qsizetype *end) {
    QStringList arguments;
    QString current;
    int depth = 0;
    qsizetype at = open;
    for (; at < code.size(); ++at) {
        const QChar c = code[at];
        if (c == u'(' || c == u'{' || c == u'[') {
            if (depth++ == 0)
                continue;
        } else if (c == u')' || c == u'}' || c == u']') {
            if (--depth == 0)
                break;
        } else if (c == u',' && depth == 1) {
            arguments << current.simplified();
            current.clear();
            continue;
        }
        current += c;
    }
    arguments << current.simplified();
    *end = at;
    return arguments;
}

// Every call of a function of that name in the windows' sources, not qualified by another namespace than
// the one given (empty: unqualified, or QObject::).
std::vector<Call> callsOf(const QString &name, const QString &qualifier = {}) {
    const QString prefix = qualifier.isEmpty()
                               ? QStringLiteral(R"((?<![\w:])(?:QObject::)?)")
                               : QStringLiteral(R"((?<![\w:]))") + qualifier + QStringLiteral("::");
    const QRegularExpression call(prefix + name + QStringLiteral(R"(\s*\()"));
    std::vector<Call> calls;
    for (const QString &folder : windowFolders) {
        for (const QString &file : SourceIndex::get().filesBelow(folder)) {
            if (!file.endsWith(QStringLiteral(".cpp")))
                continue;
            const QString code = maptest::stripComments(maptest::readFile(file)).code;
            for (auto it = call.globalMatch(code); it.hasNext();) {
                const auto match = it.next();
                qsizetype end = 0;
                const QStringList arguments = argumentsAt(code, match.capturedEnd() - 1, &end);
                calls.push_back(
                    {file, arguments, code.mid(match.capturedStart(), end - match.capturedStart() + 1)});
            }
        }
    }
    return calls;
}

// The class of a signal written `&Class::signal` (its last name), or nothing.
QString classOfSignal(const QString &argument) {
    static const QRegularExpression signal(QStringLiteral(R"(^&(?:\w+::)*(\w+)::(\w+)$)"));
    return signal.match(argument).captured(1);
}

bool isControlClass(const QString &name) {
    const QSet<QString> lineage = SourceIndex::get().ancestors(name) + QSet<QString>{name};
    if (lineage.intersects(windowsAndPages))
        return false;
    return lineage.intersects(qtControls);
}

// What a call says of itself in a failure: "file: the call".
std::string shown(const Call &call) {
    return (call.file + QStringLiteral(": ") + call.text.simplified()).toStdString();
}

// "File.cpp: source signal" for a connection, "File.cpp: control event" for an event hook.
QString atHandEntry(const Call &call) {
    const QString file = call.file.section(QLatin1Char('/'), -1);
    const QString what = call.arguments.value(1).section(QStringLiteral("::"), -1);
    return file + QStringLiteral(": ") + call.arguments.value(0) + QLatin1Char(' ') + what;
}

} // namespace

// A control's signal connected with a plain connect would reach its handler during any run.
TEST(GateConnections, everyControlOfAWindow_isConnectedThroughTheGateOrAtHand) {
    const std::vector<Call> calls = callsOf(QStringLiteral("connect"));
    ASSERT_FALSE(calls.empty()) << "no connection found: the sources moved";
    for (const Call &call : calls) {
        const QString signalClass = classOfSignal(call.arguments.value(1));
        // A control that wires its own signals is the control's own business.
        if (signalClass.isEmpty() || call.arguments.value(0) == QStringLiteral("this"))
            continue;
        EXPECT_FALSE(isControlClass(signalClass)) << shown(call)
                                                  << "\nconnects a control around the gate: use "
                                                     "runs::connect, or runs::connectAtHand for what stays "
                                                     "at hand during runs and starts nothing";
    }
}

// A mouse button or a key watched on a control without a signal for it is input as well.
TEST(GateConnections, everyMouseOrKeyHookOfAWindow_goesThroughTheGateOrStaysAtHand) {
    static const QRegularExpression input(QStringLiteral(R"(QEvent::(Mouse\w*|Key\w*|Wheel|Shortcut\w*))"));
    for (const QString &hook : {QStringLiteral("onEvent"), QStringLiteral("onMouseEvent")}) {
        for (const Call &call : callsOf(hook))
            EXPECT_FALSE(input.match(call.arguments.value(1)).hasMatch())
                << shown(call)
                << "\nwatches the user's input around the gate: use runs::onInput, or "
                   "runs::onInputAtHand for a view";
    }
}

// What stays at hand during runs acts in the middle of any of them, so each one is a decision: a run's Stop,
// a window's Close or Quit, and what only changes the view. A new one belongs here only if it starts no
// operation and changes no record.
TEST(GateConnections, whatStaysAtHand_isTheRunsStopsTheClosesAndTheViews) {
    QStringList found;
    for (const Call &call : callsOf(QStringLiteral("connectAtHand"), QStringLiteral("runs")))
        found << atHandEntry(call);
    for (const Call &call : callsOf(QStringLiteral("onInputAtHand"), QStringLiteral("runs")))
        found << atHandEntry(call);
    found.sort();
    QStringList expected{
        // the runs' Stop buttons
        "ConnectionPage.cpp: m_controls.cmdSearchStopCOM clicked",
        "ConnectionPage.cpp: m_controls.cmdQLVRefreshStop clicked",
        "frmIRControl.cpp: cmdIRCStop clicked",
        "frmSearchLAN.cpp: cmdStop clicked",
        // a window's Close, Quit or Cancel, and a result picked to close the search with
        "frmWizard_layout.cpp: m_frame.cmdNavi[index] clicked",
        "frmIRControl.cpp: cmdQuit clicked",
        "frmIREIB.cpp: cmdQuit clicked",
        "frmUserCmd.cpp: cmdClose clicked",
        "frmFileInfo.cpp: cancel clicked",
        "frmLAN.cpp: cmdVelk10[CloseButton] clicked",
        "frmSearchLAN.cpp: listIPAdr itemDoubleClicked",
        // views: help, the information, a page or tab shown, the language menu, the welcome page's links
        "frmWizard_files.cpp: m_frame.CmdHelp clicked",
        "frmWizard_layout.cpp: m_frame.mnuLanguageList[index] triggered",
        "frmIRControl.cpp: cmdInfo clicked",
        "frmUserCmd.cpp: pageScroll valueChanged",
        "frmLAN.cpp: pageTabs TabClick",
        "WelcomePage.cpp: *entry.control entry.event",
        "WelcomePage.cpp: flag clicked",
        "WelcomePage.cpp: *flag KeyPress",
    };
    expected.sort();
    EXPECT_EQ(found, expected);
}
