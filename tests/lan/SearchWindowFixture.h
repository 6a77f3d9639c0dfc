#pragma once

#include "controls/EntryBox.h"
#include "lan/frmSearchLAN.h"

#include <QString>

#include <memory>

#include <gtest/gtest.h>

class QListWidget;
class QPushButton;

// A LAN search window shown offscreen, with its controls found by name as the form texts name them.
class SearchWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void open();
    // Closes the window as its close box does, then opens a new one.
    void reopen();
    // A window as on first use: the stored search settings are gone.
    void freshWindow();

    [[nodiscard]] EntryBox *box(const char *name) const;
    [[nodiscard]] EntryBox *macBox(int index) const;
    [[nodiscard]] QPushButton *button(const char *name) const;
    [[nodiscard]] QListWidget *list(const char *name) const;
    [[nodiscard]] QStringList lines(const char *listName) const;
    [[nodiscard]] int bar(const char *name) const;
    // Fills the five range boxes, first octet to last value of the fourth.
    void setRange(const QStringList &texts);

    std::unique_ptr<frmSearchLAN> window;
};
