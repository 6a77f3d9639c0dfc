#pragma once

#include "harness/PrintQt.h"
#include "mainwindow/frmWizard.h"

#include <QSize>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class QWidget;

// A close request as the window system sends it (close box, Alt+F4): to the window, not to the widget.
void windowSystemClose(QWidget &window);

// A main window on the offscreen screen, started the way the program starts it. The screen counts as
// large enough unless a test says otherwise.
class WizardFixture : public ::testing::Test {
protected:
    // Runs the start-up; true when the window went on to show.
    bool start(QSize screen = QSize(1280, 1024));
    frmWizard &window() { return *m_window; }

    template <class Control> Control *control(const QString &name, int index = platform::NoIndex) {
        auto *found = m_window->controlAs<Control>(name, index);
        EXPECT_NE(found, nullptr) << name.toStdString() << "(" << index << ")";
        return found;
    }

    void writeLanguageFile(const QStringList &lines);
    // Every window the main window opens, made over it and loaded, not yet shown.
    std::vector<std::unique_ptr<QWidget>> secondaryWindows();
    void TearDown() override;

private:
    std::unique_ptr<frmWizard> m_window;
};
