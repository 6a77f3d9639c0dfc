#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The controller's end of a pseudo-terminal. The other end (the slave device) is what the program under
// test opens as its serial port. We keep a handle of the slave open ourselves: the master then never
// sees a hang-up between two opens by the program, and we can read the line settings the program chose.
namespace qlvsim {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    [[nodiscard]] bool open(QString *error = nullptr);
    void close();
    [[nodiscard]] bool isOpen() const { return m_master >= 0; }

    int masterHandle() const { return m_master; }
    QString slavePath() const { return m_slavePath; }

    // Our own handle of the slave device: its line settings are those its last user chose.
    int slaveHandle() const { return m_heldSlave; }

    // Appends what the master can read now; false when the master failed.
    [[nodiscard]] bool readAvailable(QByteArray &buffer);
    [[nodiscard]] bool writeAll(QByteArrayView data);

private:
    int m_master = -1;
    int m_heldSlave = -1;
    QString m_slavePath;
};

} // namespace qlvsim
