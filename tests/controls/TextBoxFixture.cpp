/*
 * Prepares the shown test window with the built-in messages, and hands back, then forgets, the
 * messages the scripted boxes recorded since the last read.
 */
#include "TextBoxFixture.h"

#include "harness/Harness.h"
#include "text/LanguageText.h"

#include <QTest>
#include <QVBoxLayout>

void TextBoxFixture::SetUp() {
    modLanguage::SetDefaultMessages(true);
    new QVBoxLayout(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

QStringList TextBoxFixture::messages() {
    QApplication::processEvents();
    const QStringList shown = harness::boxes().texts();
    harness::boxes().clear();
    return shown;
}
