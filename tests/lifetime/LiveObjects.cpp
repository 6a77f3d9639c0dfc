/*
 * Takes snapshots of what the application holds alive, counting widgets, windows, objects per
 * class name and the signal connections of those objects, and describes how two snapshots differ.
 * now() first runs pending deferred deletes, then gathers every object under the application, its
 * top-level widgets and its windows, and counts the connections of each one from its Qt object
 * dump. changesFrom reports every count that differs, one line each.
 */
#include "LiveObjects.h"

#include <QApplication>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <QWindow>

namespace {

// Points at the caller's list only while connectionsOf dumps an object; keepDumpedLine writes
// through it.
QStringList *dumpedLines = nullptr;

void keepDumpedLine(QtMsgType, const QMessageLogContext &, const QString &line) {
    dumpedLines->append(line.trimmed());
}

// Qt tells an object's connections only in its object dump: under "SIGNALS OUT" one line for each
// receiver of each signal, under "SIGNALS IN" one for each sender. The other lines name the object, the
// two parts and the signals, or say there is none.
int connectionsOf(const QObject &object) {
    QStringList lines;
    dumpedLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(keepDumpedLine);
    object.dumpObjectInfo();
    // The old handler goes back before the pointer is cleared, so no message can reach
    // keepDumpedLine while it is null.
    qInstallMessageHandler(previous);
    dumpedLines = nullptr;
    int connections = 0;
    for (const QString &line : lines) {
        // Every line that is not a heading or "<None>" counts as one connection.
        const bool heading = line.startsWith(QLatin1String("OBJECT ")) ||
                             line.startsWith(QLatin1String("SIGNALS")) ||
                             line.startsWith(QLatin1String("signal:")) || line == QLatin1String("<None>");
        if (!heading)
            ++connections;
    }
    return connections;
}

QSet<QObject *> objectsHeldByTheApplication() {
    QList<QObject *> roots{QCoreApplication::instance()};
    for (QWidget *widget : QApplication::topLevelWidgets())
        roots << widget;
    for (QWindow *window : QGuiApplication::allWindows())
        roots << window;
    // A set, so an object reached from two roots is counted once.
    QSet<QObject *> objects;
    for (QObject *root : roots) {
        objects.insert(root);
        for (QObject *child : root->findChildren<QObject *>())
            objects.insert(child);
    }
    return objects;
}

void addChanges(QStringList &changes, const char *what, const QMap<QString, int> &before,
                const QMap<QString, int> &after) {
    // Classes found in either snapshot; a class missing from one counts 0 there, so a new QLabel
    // reads "objects of QLabel: 0 -> 1".
    QSet<QString> classes(before.keyBegin(), before.keyEnd());
    classes.unite(QSet<QString>(after.keyBegin(), after.keyEnd()));
    QStringList sorted(classes.begin(), classes.end());
    sorted.sort();
    for (const QString &name : sorted) {
        const int was = before.value(name);
        const int is = after.value(name);
        if (was != is)
            changes << QStringLiteral("%1 of %2: %3 -> %4").arg(QLatin1String(what), name).arg(was).arg(is);
    }
}

} // namespace

LiveObjects LiveObjects::now() {
    // Objects given to deleteLater are destroyed first so they are not counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LiveObjects live;
    live.widgets = int(QApplication::allWidgets().size());
    live.windows = int(QGuiApplication::allWindows().size());
    for (QObject *object : objectsHeldByTheApplication()) {
        const QString name = QLatin1String(object->metaObject()->className());
        ++live.objects[name];
        live.connections[name] += connectionsOf(*object);
    }
    return live;
}

QString changesFrom(const LiveObjects &before, const LiveObjects &after) {
    QStringList changes;
    if (before.widgets != after.widgets)
        changes << QStringLiteral("widgets: %1 -> %2").arg(before.widgets).arg(after.widgets);
    if (before.windows != after.windows)
        changes << QStringLiteral("windows: %1 -> %2").arg(before.windows).arg(after.windows);
    addChanges(changes, "objects", before.objects, after.objects);
    addChanges(changes, "connections", before.connections, after.connections);
    // Empty when nothing changed.
    return changes.join(QLatin1Char('\n'));
}
