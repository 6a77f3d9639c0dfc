#pragma once

#include <QMap>
#include <QString>

// What lives in the application: every widget, every window, every object that the application, a
// top-level widget or a window holds, and the signal connections of those objects. A window that is gone
// must take its whole share of it with it.
struct LiveObjects {
    int widgets = 0;
    int windows = 0;
    // By class name.
    QMap<QString, int> objects;
    QMap<QString, int> connections;

    // What lives now; a window closed with deleteLater is gone once the posted deletions have run.
    [[nodiscard]] static LiveObjects now();
};

// One line for each count that differs, "objects of QLabel: 210 -> 250"; empty when nothing does.
[[nodiscard]] QString changesFrom(const LiveObjects &before, const LiveObjects &after);
