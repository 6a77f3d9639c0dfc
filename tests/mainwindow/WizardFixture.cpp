#include "WizardFixture.h"

#include "harness/Harness.h"

#include <QDir>
#include <QFile>

bool WizardFixture::start(QSize screen) {
    m_window = std::make_unique<frmWizard>();
    m_window->setScreenSizeSource([screen] { return screen; });
    const bool goesOn = m_window->Form_Load();
    if (goesOn)
        m_window->show();
    return goesOn;
}

void WizardFixture::writeLanguageFile(const QStringList &lines) {
    QFile file(QDir(harness::programFolder()).filePath(QStringLiteral("Language.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QString &line : lines)
        file.write(line.toLatin1() + "\r\n");
}

void WizardFixture::TearDown() {
    m_window.reset();
}
