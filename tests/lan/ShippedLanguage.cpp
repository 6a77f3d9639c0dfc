/*
 * Puts the built Language.dat beside the program and loads the given language; the destructor
 * empties every text and restores the default messages.
 */
#include "ShippedLanguage.h"

#include "harness/Harness.h"
#include "text/LanguageText.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

ShippedLanguage::ShippedLanguage(qint16 language) {
    const QString beside = QDir(harness::programFolder()).filePath(QStringLiteral("Language.dat"));
    // Removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(beside);
    EXPECT_TRUE(QFile::copy(QDir(harness::binaryFolder()).filePath(QStringLiteral("Language.dat")), beside));
    modLanguage::LoadLanguage(language);
    EXPECT_EQ(modLanguage::LanguageID, language);
}

ShippedLanguage::~ShippedLanguage() {
    modLanguage::LanguageText.fill(QString());
    modLanguage::LanguageID = 0;
    modLanguage::SetDefaultMessages(true);
}
