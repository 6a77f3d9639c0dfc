#pragma once

#include "controls/TextListbox.h"
#include "harness/PrintQt.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

// A shown, active window holding one TextListbox, with the list's children found by name and row, and a
// log of every event the list raises ("Click", "TextLeaving(4)", "AfterMenuShow(3,2)", ...).
class TextListboxTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts again with a new window and list, for tests that walk through a table of cases.
    void freshList();
    // Appends n items "Caption i", "Text i", "Second i", "Caption2 i" in one go and shows them.
    void fill(int n);
    QStringList takeEvents();

    QLabel *caption(int r) const;
    QLineEdit *text(int r) const;
    QLineEdit *text2(int r) const;
    QLabel *caption2(int r) const;
    QLabel *image(int r) const;
    QToolButton *menuButton(int r) const;
    QWidget *buttonHold(int r) const;
    QPushButton *rowButton(int r, int number) const;
    QLabel *header(int k) const;
    QScrollBar *scrollBar() const;

    // The colour at the centre of row r's image; transparent for the blank picture.
    QColor imageColour(int r) const;
    // The highlighted caption rows, as their row numbers.
    QList<int> highlightedRows() const;

    std::unique_ptr<QWidget> window;
    TextListbox *list = nullptr;
    QStringList events;

private:
    void recordEvents();
    template <typename T> T *child(const char *name, int index) const;
};
