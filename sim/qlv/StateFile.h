#pragma once

#include "ControllerState.h"

#include <QByteArray>
#include <QString>

// The controller state as a readable JSON file. Keys that are missing keep their defaults, so a hand-made
// file may hold only what a test or a demo cares about; a value of the wrong kind or out of range is an
// error that names the key.
namespace qlvsim {

[[nodiscard]] QByteArray stateToJson(const ControllerState &state);
[[nodiscard]] bool stateFromJson(const QByteArray &json, ControllerState &state, QString *error = nullptr);

// A missing file gives the defaults. The state is only replaced when the whole file was good.
[[nodiscard]] bool loadState(const QString &path, ControllerState &state, QString *error = nullptr);
// Written atomically: an existing file stays whole until the new one is complete.
[[nodiscard]] bool saveState(const QString &path, const ControllerState &state, QString *error = nullptr);

} // namespace qlvsim
