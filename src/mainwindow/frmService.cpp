/*
 * Builds the service window as four framed panels in a 2 × 2 grid. Each panel holds a read-only,
 * red, monospaced text box, a Refresh button and a hidden bold wait label. A button's handler
 * passes its panel index and a query to run. run takes the run gate, shows the wait label, calls
 * the query synchronously and writes the reply into that panel. Index 0 to 3 of m_panels matches
 * the numbers 1 to 4 in the control names and the entries of PanelRows and PanelColumns.
 */
#include "mainwindow/frmService.h"

#include "mainwindow/WizardControls.h"

#include "controls/AccessibleNames.h"
#include "controls/RunGate.h"
#include "link/ServiceCommands.h"
#include "text/FormLanguage.h"
#include "text/LanguageText.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The panels in the order of their numbers: top left, top right, bottom left, bottom right.
constexpr int PanelRows[] = {0, 0, 1, 1};
// Indexed by panel number minus one: panel 2 (index 1) goes to row 0, column 1.
constexpr int PanelColumns[] = {0, 1, 0, 1};

// numbered("Frame", 3) gives "Frame3".
QString numbered(const char *name, int number) {
    return QLatin1String(name) + QString::number(number);
}

} // namespace

frmService::frmService()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmService"));
    setWindowTitle(QStringLiteral("Hardware Service"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *grid = new QGridLayout(this);
    // m_panels has four entries, as do PanelRows and PanelColumns.
    for (int panel = 0; panel < int(m_panels.size()); ++panel) {
        m_panels[panel] = buildPanel(panel + 1);
        // The text box's parent is the panel's frame, so the frame is what goes into the grid.
        grid->addWidget(m_panels[panel].text->parentWidget(), PanelRows[panel], PanelColumns[panel]);
    }
    // The window takes the layout's size and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    runs::connect(m_panels[0].refresh, &QPushButton::clicked, this, &frmService::readInternalEeprom);
    runs::connect(m_panels[1].refresh, &QPushButton::clicked, this, &frmService::readExternalEeprom);
    runs::connect(m_panels[2].refresh, &QPushButton::clicked, this, &frmService::readI2cDump);
    runs::connect(m_panels[3].refresh, &QPushButton::clicked, this, &frmService::readSystemSummary);
    Form_Load();
}

void frmService::Form_Load() {
    // The form texts set the frame titles, so the language must be applied before the titles are
    // read into the accessible names below.
    modLanguage::SetFormLanguage(*this, modLanguage::LanguageID == 0);
    // The four buttons read alike; the title of its panel says what each one reads.
    for (const Panel &panel : m_panels)
        panel.refresh->setAccessibleName(
            QStringLiteral("%1 %2").arg(controls::whatItIs(*panel.refresh),
                                        static_cast<QGroupBox *>(panel.refresh->parentWidget())->title()));
}

frmService::Panel frmService::buildPanel(int number) {
    auto *frame = wizard::frame(this, numbered("Frame", number));
    auto *text = wizard::make<QPlainTextEdit>(frame, numbered("Text", number));
    // The box only shows replies; the user cannot edit them.
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(9.75);
    text->setFont(mono);
    QPalette red = text->palette();
    red.setColor(QPalette::Text, wizard::hintRed);
    text->setPalette(red);
    // The box has a fixed size; long lines and long replies scroll instead of growing the panel.
    text->setFixedSize(360, 260);

    auto *refresh = wizard::make<QPushButton>(frame, numbered("Command", number));
    auto *wait = wizard::make<QLabel>(frame, numbered("Label", number));
    QFont waitFont = wait->font();
    waitFont.setBold(true);
    waitFont.setPointSize(12);
    wait->setFont(waitFont);
    wizard::setTextColour(*wait, wizard::hintRed);
    // The label keeps its room while hidden, so the button does not move when it shows.
    QSizePolicy keepRoom = wait->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    wait->setSizePolicy(keepRoom);
    wait->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(refresh);
    buttons->addSpacing(12);
    // The stretch factor gives the wait label the rest of the row after the button and the
    // 12-pixel gap.
    buttons->addWidget(wait, 1);
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(text);
    layout->addLayout(buttons);
    // The values follow the Panel field order: text, refresh, wait.
    return {text, refresh, wait};
}

void frmService::readInternalEeprom() {
    run(0, [] { return service::ask(service::internalEeprom); });
}

void frmService::readExternalEeprom() {
    run(1, [] { return service::ask(service::externalEeprom); });
}

void frmService::readI2cDump() {
    run(2, [] { return service::ask(service::i2cDump); });
}

void frmService::readSystemSummary() {
    // The summary function is passed as it stands; the three other reads wrap service::ask in a
    // lambda with their request.
    run(3, service::systemSummary);
}

// The query holds the window's buttons as every run does; the window may be closed meanwhile, and then the
// reply has nowhere to go.
void frmService::run(int panel, const std::function<QString()> &work) {
    // While another run holds the gate, the press does nothing: no wait label, no query.
    const runs::Run gate(*this);
    if (!gate.acquired())
        return;
    m_panels[panel].wait->show();
    // Closing deletes the window, so a pointer taken before the query tells whether this object
    // still exists once the query returns.
    const QPointer<frmService> alive(this);
    const QString reply = work();
    if (!alive)
        return;
    // The reply is written first, then the wait label is hidden.
    showReply(panel, reply);
    m_panels[panel].wait->hide();
}

void frmService::showReply(int panel, const QString &reply) {
    // Each reply replaces the panel's previous text as a whole.
    m_panels[panel].text->setPlainText(reply);
}
