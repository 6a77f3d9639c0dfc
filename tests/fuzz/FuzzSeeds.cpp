// Writes the seeds of every fuzz target.
// Usage: fuzz_seeds CORPUS_ROOT SOURCE_DIR; each target's seeds go to CORPUS_ROOT/<target>/seed-<name>.
#include "Seeds.h"

#include <QDir>
#include <QFile>

#include <cstdio>

// Returns 2 for a wrong argument count and 1 if any seed could not be written; the other seeds are
// still written.
int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CORPUS_ROOT SOURCE_DIR\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    bool failed = false;
    for (const fuzz::Seed &seed : fuzz::allSeeds(QString::fromLocal8Bit(argv[2]))) {
        // Each target gets its own folder. mkpath also creates missing parent folders and succeeds
        // if the folder already exists.
        const QDir dir(QDir(root).filePath(QString::fromLatin1(seed.target)));
        QDir().mkpath(dir.path());
        QFile file(dir.filePath(QStringLiteral("seed-") + QString::fromLatin1(seed.name)));
        // Truncate lets a rerun replace an older seed of the same name. A write shorter than the
        // seed also counts as a failure.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(seed.bytes) != seed.bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            failed = true;
        }
    }
    return failed ? 1 : 0;
}
