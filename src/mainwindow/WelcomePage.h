#pragma once

#include "mainwindow/WelcomePageControls.h"
#include "mainwindow/WizardPage.h"

class PaintedSurface;

namespace wizard {

// Page 0: the pictures painted onto the page, the map that shows the large one while it is held down,
// the program's version, the maker's links and the flag that opens the language menu.
class WelcomePage : public WizardPage {
    Q_OBJECT

public:
    WelcomePage(PageHost &host, QWidget *parent);

    [[nodiscard]] const WelcomePageControls &controls() const { return m_controls; }

    void PaintWelcomePage();
    // The tips name the maker as its company label does.
    void showContactTips();
    void showVersion();

    void imgFlag_Click();
    void PicGermanyShow_MouseDown();
    void PicGermanyShow_MouseUp();
    void lblWeb_Click();
    void lblEmail_Click();

    [[nodiscard]] QList<QWidget *> tabOrder() const override { return wizard::tabOrder(m_controls); }
    [[nodiscard]] QList<QWidget *> handCursorControls() const override;
    // The language flag.
    [[nodiscard]] QList<QWidget *> atHandDuringRuns() const override;

private:
    void drawOnWelcomePage(const QLabel &source);
    void fillMapArea();

    WelcomePageControls m_controls;
    PaintedSurface *m_welcomeSurface = nullptr;
    PaintedSurface *m_mapSurface = nullptr;
};

} // namespace wizard
