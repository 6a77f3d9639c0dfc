#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace fuzz {

struct Seed {
    QByteArray target;
    QByteArray name;
    QByteArray bytes;
};

// The seeds of every fuzz target: sound inputs as they really come, from the simulated controller and LAN
// module and from the files the program writes itself. sourceDir is the source tree, for the shipped data
// files.
[[nodiscard]] std::vector<Seed> allSeeds(const QString &sourceDir);

} // namespace fuzz
