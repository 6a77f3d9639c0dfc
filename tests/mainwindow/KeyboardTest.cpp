#include "TransferFixture.h"

#include "controls/RegisterTab.h"
#include "harness/Harness.h"
#include "harness/KeyboardAudit.h"
#include "lifetime/WindowFlows.h"

#include <functional>
#include <ostream>

namespace {

constexpr int German = 1;
constexpr int English = 2;

// Where the keyboard audit's finding is no fault, each with the reason: by window, control (its name, for
// every index), the finding's start and the state in which it holds. The finding "keys left alone" keeps the
// audit from pressing the control's keys at all.
enum class When { Always, Unconnected };

struct Exception {
    const char *window;
    const char *control;
    const char *finding;
    When when;
    const char *reason;
};

constexpr char LeftAlone[] = "keys left alone";

const Exception deliberate[] = {
    {"frmWizard", "Combo5", LeftAlone, When::Always,
     "a new entry goes to the controller as its line rate at once, and the port stays at the old rate"},
    {"frmWizard", "faderInputGain", "keys do nothing", When::Unconnected,
     "the page shows what the controller holds: without one, a gain moves and goes back at once"},
    {"frmWizard", "faderBass", "keys do nothing", When::Unconnected, "the same for a tone"},
    {"frmWizard", "faderMiddle", "keys do nothing", When::Unconnected, "the same for a tone"},
    {"frmWizard", "faderTreble", "keys do nothing", When::Unconnected, "the same for a tone"},
    {"frmIRControl", "VScroll1", "not reached", When::Always,
     "the slot list's scroll bar: Up and Down in the slots scroll the list"},
    {"frmSearchLAN", "VSDot01", "not reached", When::Always,
     "an address part's scroll bar: the part is typed"},
    {"frmSearchLAN", "VSDot02", "not reached", When::Always, "the same"},
    {"frmSearchLAN", "VSDot03", "not reached", When::Always, "the same"},
    {"frmSearchLAN", "VSDotStart", "not reached", When::Always, "the same"},
    {"frmSearchLAN", "VSDotEnd", "not reached", When::Always, "the same"},
    {"QFileDialog", "sidebar", "keys do nothing", When::Always,
     "Qt's own file dialog: its list of places does not follow the arrow keys; a place is typed into "
     "the file name box or chosen in the folder list"},
};

bool holdsNow(const Exception &exception, bool connected) {
    return exception.when == When::Always || !connected;
}

// "faderInputGain(2): keys do nothing" is a finding about "faderInputGain".
bool isAbout(const QString &finding, const Exception &exception) {
    const QString control = QLatin1String(exception.control);
    return finding.startsWith(control) && finding.size() > control.size() &&
           (finding[control.size()] == QLatin1Char(':') || finding[control.size()] == QLatin1Char('('));
}

bool isDeliberate(const QString &window, const QString &finding, bool connected) {
    for (const Exception &exception : deliberate)
        if (window == QLatin1String(exception.window) && holdsNow(exception, connected) &&
            isAbout(finding, exception) &&
            finding.section(QStringLiteral(": "), 1).startsWith(QLatin1String(exception.finding)))
            return true;
    return false;
}

QStringList leftAloneIn(const QString &window) {
    QStringList leftAlone;
    for (const Exception &exception : deliberate)
        if (window == QLatin1String(exception.window) && qstrcmp(exception.finding, LeftAlone) == 0)
            leftAlone << QLatin1String(exception.control);
    return leftAlone;
}

QString windowName(const QWidget &window) {
    return window.objectName().isEmpty() ? QString::fromLatin1(window.metaObject()->className())
                                         : window.objectName();
}

// Looks at the window as it is, then with each other tab of each of its tab strips shown, and back.
void onEveryTab(QWidget &window, const std::function<void(const QString &)> &look) {
    look(QString());
    for (RegisterTab *strip : window.findChildren<RegisterTab *>()) {
        if (!strip->isVisible())
            continue;
        const int shown = strip->CurrentTabIndex();
        for (int tab = 1; tab <= strip->TabCount(); ++tab) {
            if (tab == shown)
                continue;
            strip->setCurrentTabIndex(tab);
            look(QStringLiteral(", tab %1").arg(tab));
        }
        strip->setCurrentTabIndex(shown);
    }
}

// The findings in the window, on every tab, but the deliberate ones: "window, where: control: fault".
QStringList faultsIn(QWidget &window, const QString &where, bool connected) {
    QStringList faults;
    const QString name = windowName(window);
    onEveryTab(window, [&](const QString &tab) {
        for (const QString &finding : harness::keyboardFaults(window, leftAloneIn(name)))
            if (!isDeliberate(name, finding, connected))
                faults << QStringLiteral("%1%2%3: %4").arg(name, where, tab, finding);
    });
    faults.removeDuplicates();
    return faults;
}

struct Case {
    int flow; // a secondary window's flow, or -1 for the main window's pages
    int language;
    bool connected;
};

void PrintTo(const Case &c, std::ostream *out) {
    *out << "flow " << c.flow << (c.language == German ? ", German" : ", English")
         << (c.connected ? ", connected" : "");
}

std::string caseName(const ::testing::TestParamInfo<Case> &info) {
    const Case &c = info.param;
    const std::string window =
        c.flow < 0 ? "MainWindow" : windowflows::everySecondaryWindow()[size_t(c.flow)].name;
    return window + (c.language == German ? "_German" : "_English") + (c.connected ? "_Connected" : "");
}

std::vector<Case> everyCase() {
    std::vector<Case> cases;
    for (int flow = -1; flow < int(windowflows::everySecondaryWindow().size()); ++flow)
        for (int language : {German, English})
            for (bool connected : {false, true})
                cases.push_back({flow, language, connected});
    return cases;
}

} // namespace

class KeyboardTest : public TransferFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        TransferFixture::SetUp();
        ASSERT_TRUE(harness::chooseShippedLanguage(GetParam().language));
        startOnConnectionPage(GetParam().connected);
        if (GetParam().connected)
            connectWithoutReading();
    }
};

// Every window as it stands, on every page and tab, connected to the controller and not, in either language:
// every input control is reached by Tab or by the arrow keys beside a Tab stop, its keys work it, and a
// screen reader learns which it is, what it is and what it holds.
TEST_P(KeyboardTest, everyInputControl_isReachedAndWorkedByKeysAndSaysWhatItIs) {
    const bool connected = GetParam().connected;
    QStringList faults;
    if (GetParam().flow < 0) {
        for (int page = 1; page < frmWizard::PageCount; ++page) {
            showPage(page);
            faults << faultsIn(window(), QStringLiteral(", page %1").arg(page + 1), connected);
        }
        window().cmdNavi_Click(1); // to page 2
        window().cmdNavi_Click(0);
        faults << faultsIn(window(), QStringLiteral(", page 1"), connected);
    } else {
        const windowflows::Flow &flow = windowflows::everySecondaryWindow()[size_t(GetParam().flow)];
        const QStringList opened =
            windowflows::openAndClose(flow, window(), harness::boxes(),
                                      [&](QWidget &each) { faults << faultsIn(each, QString(), connected); });
        ASSERT_EQ(opened, flow.windows);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, KeyboardTest, ::testing::ValuesIn(everyCase()), caseName);
