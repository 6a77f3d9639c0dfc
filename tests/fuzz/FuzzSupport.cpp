/*
 * Holds the shared setup and helpers of the fuzz targets. setUpOnce installs a message-box handler
 * that answers without showing anything, points the program folder at a temporary directory and
 * sets the default messages. writeBesideProgram writes into that same folder, so code that reads
 * files beside the program finds them. require aborts so that libFuzzer keeps the input as a
 * crash, and seedOf lays out inputs the way FuzzedDataProvider takes them apart.
 */
#include "FuzzSupport.h"

#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "platform/ProgramFolder.h"
#include "text/LanguageText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace fuzz {

namespace {

class SilentBoxes final : public platform::BoxHandler {
public:
    int msgBox(const QString &, int style, const QString &) override {
        // Answering with the first button of the style lets code that waits for a choice carry on.
        return platform::firstButtonOf(style);
    }
    QString inputBox(const QString &, const QString &, const QString &defaultText,
                     platform::InputEcho) override {
        // The default text is returned as if the user had accepted it.
        return defaultText;
    }
};

QTemporaryDir &programFolder() {
    // The folder is static, so it is made once per process. It goes in /dev/shm where that exists,
    // to keep the many file writes in memory.
    static QTemporaryDir folder(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/tolvex-fuzz-XXXXXX")
                                                          : QDir::tempPath() + "/tolvex-fuzz-XXXXXX");
    return folder;
}

} // namespace

void setUpOnce() {
    // The flag makes every later call return at once.
    static bool done = false;
    if (done)
        return;
    done = true;
    static SilentBoxes boxes;
    platform::setBoxHandler(&boxes);
    platform::setProgramFolder(programFolder().path());
    modLanguage::SetDefaultMessages(true);
}

QString writeBesideProgram(const QString &name, const QByteArray &content) {
    const QString path = QDir(programFolder().path()).filePath(name);
    QFile file(path);
    // A file that cannot be opened is skipped without a report, and the path is returned anyway.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return path;
}

void require(bool holds, const char *invariant) {
    if (holds)
        return;
    std::fprintf(stderr, "Broken invariant: %s\n", invariant);
    std::abort();
}

QString textOf(QByteArrayView bytes) {
    return platform::fromAnsi(bytes);
}

QByteArray seedOf(const QByteArrayList &pieces, const QByteArray &choices) {
    QByteArray seed;
    for (QByteArray piece : pieces)
        seed += piece.replace('\\', "\\\\") + "\\;";
    // The choices are appended in reverse, so the first choice is the last byte, where
    // ConsumeIntegralInRange reads first.
    std::reverse_copy(choices.begin(), choices.end(), std::back_inserter(seed));
    return seed;
}

} // namespace fuzz
