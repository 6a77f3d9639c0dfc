#pragma once

#include <QApplication>
#include <QLayout>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

// A shown window that text boxes are added to as a program's window adds them, with the built-in German
// messages; what the boxes said is read off the scripted boxes.
class TextBoxFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // A box as a window adds it once it is shown.
    template <class Box> Box *add(Box *box) {
        box->setParent(&window);
        window.layout()->addWidget(box);
        box->show();
        QApplication::processEvents();
        return box;
    }

    // The messages shown since the last call.
    QStringList messages();

    QWidget window;
};
