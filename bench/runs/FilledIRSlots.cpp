/*
 * Each of the simulator's IR slots gets a device record built from one code repeated eight times
 * and named "Key n". The record's bytes are copied into that slot, and "Model n", padded with
 * spaces to 16 characters, becomes its model name.
 */
#include "FilledIRSlots.h"

#include "commands/IRDeviceRecord.h"
#include "commands/frmIRControl.h"

void fillIRSlots(qlvsim::ControllerState &state) {
    const QByteArray code =
        QByteArray::fromHex("18A7001122330D0A0081FE8D7F80C0FF0102030405060708").repeated(8);
    for (int slot = 0; slot < modIRControl::IRSlotCount; ++slot) {
        const modIRControl::IRDeviceRecord record =
            modIRControl::BuildIRDeviceRecord(code, slot, QStringLiteral("Key %1").arg(slot), 0, 1, 0, 0)
                .value();
        state.ir.codes[size_t(slot)] =
            QByteArray(reinterpret_cast<const char *>(record.data()), int(record.size()));
        // leftJustified pads "Model 7" with nine spaces to the 16 characters.
        state.ir.models[size_t(slot)] = QStringLiteral("Model %1").arg(slot).leftJustified(16).toLatin1();
    }
}
