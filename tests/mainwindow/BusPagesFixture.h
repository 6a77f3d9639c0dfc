#pragma once

#include "WizardFixture.h"

#include <QStringList>

class QComboBox;
class QListWidget;

// The main window started as the program starts it, with helpers to reach the bus pages' controls and
// to act on them as a user does.
class BusPagesFixture : public WizardFixture {
protected:
    void showPage(int page);
    // Opens the port to the controller as a finished connection leaves it.
    void openPortTo(const QString &portName);
    void TearDown() override;

    void click(const QString &name, int index = platform::NoIndex);
    void choose(const QString &combo, int index, int entry);

    QListWidget &groupList();
    QComboBox &groupChoice();
    QListWidget &objectList();
    QListWidget &changedList();
    [[nodiscard]] QStringList textsOf(const QListWidget &list);
    [[nodiscard]] bool shown(const QString &name, int index = platform::NoIndex);

    // Selects the group on page 4 and the object by its number, as a click would.
    void pickObject(int group, int object);
};
