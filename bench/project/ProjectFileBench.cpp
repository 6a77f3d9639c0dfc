// Prints how long one project save and one project load take.
#include "platform/ScriptedBoxes.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectFile.h"
#include "text/LanguageText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Nanoseconds divided by 1e6 give fractional milliseconds: 1,234,567 ns prints as 1.235 with %.3f.
template <class Step> double millisecondsOf(Step step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    platform::ScriptedBoxes boxes;
    // Any box the save or load raises goes to the scripted handler; it is unset again before
    // returning.
    platform::setBoxHandler(&boxes);
    modLanguage::SetDefaultMessages(true);
    project::SetDefaultData();

    // The folder and the file written into it are removed when `folder` goes out of scope.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Bench.qlv"));
    bool saved = false;
    bool loaded = false;
    const double saveMs = millisecondsOf([&] { saved = modFile::SaveProject(path); });
    // The load runs after the save, so it reads the file the save just wrote.
    const double loadMs = millisecondsOf([&] { loaded = modFile::LoadProject(path); });
    std::printf("project save: %.3f ms (%s)\n", saveMs, saved ? "ok" : "failed");
    std::printf("project load: %.3f ms (%s)\n", loadMs, loaded ? "ok" : "failed");
    platform::setBoxHandler(nullptr);
    return 0;
}
