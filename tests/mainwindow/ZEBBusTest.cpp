/*
 * Checks the ZEBBus dialog two ways. Opened from the connection page after start-up, it must be
 * modal, carry its caption and take its label from the language file. Made directly with language
 * 0, it must show the built-in German label, offer no maximize button and use a bold label.
 */
#include "WizardFixture.h"

#include "mainwindow/ConnectionPage.h"
#include "mainwindow/frmZEBBus.h"
#include "text/LanguageText.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class ZEBBusTest : public WizardFixture {};

TEST_F(ZEBBusTest, opensModallyWithItsOneLabelInTheStartLanguage) {
    // Row 9 holds the label's texts; the test expects the English column, "Not available yet !".
    writeLanguageFile({QStringLiteral("Nr\tInfo\tDeutsch\tEnglish\tF\tI\tE"),
                       QStringLiteral("9\tlabel\tNoch nicht\tNot available yet !\tx\tx\tx")});
    ASSERT_TRUE(start());
    QString caption;
    QString label;
    bool modal = false;
    // The click below blocks inside the dialog's modal loop, so this zero-delay timer fires from
    // within that loop. It reads the dialog and closes it, which lets the click return. An ASSERT
    // failure here leaves only the lambda.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<frmZEBBus *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        modal = dialog->isModal();
        caption = dialog->windowTitle();
        label = dialog->findChild<QLabel *>(QStringLiteral("Label1"))->text();
        dialog->close();
    });

    window().connectionPage().cmdEditZEBBus_Click();

    EXPECT_TRUE(modal);
    EXPECT_EQ(caption, QStringLiteral("QLV-ZEBBus"));
    EXPECT_EQ(label, QStringLiteral("Not available yet !"));
}

TEST_F(ZEBBusTest, germanLabelIsTheBuiltInText) {
    // LanguageID is global and the constructor reads it, so it is set before the dialog is made.
    modLanguage::LanguageID = 0;
    frmZEBBus dialog;

    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Noch nicht verfügbar !"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dialog.findChild<QLabel *>(QStringLiteral("Label1"))->font().bold());
}
