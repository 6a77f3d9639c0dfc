/*
 * Covers the simulated controller's zone, audio, preset and system requests. Malformed requests
 * must each answer ER and leave the state as it was. Well-formed requests sent in order to one
 * controller must answer with the exact lines the program reads. Presets and the factory reset
 * must restore only the zone settings, and the service dumps must have fixed sizes and layouts.
 */
#include "qlv/Controller.h"

#include <gtest/gtest.h>

using qlvsim::Controller;

TEST(QlvCoreRequests, malformedZoneAudioAndSystemRequestsAreRefused) {
    Controller controller;
    const qlvsim::ControllerState before = controller.state();
    for (const char *request :
         {"CB00??", "CB12??", "CB1?01", "CB0105", "CB01",    "CB0101X",  "CV01IP", "CA01ON",
          "CB01XX", "CM15",   "CM1",    "CM?",    "PV0196",  "PL0181",   "PN0116", "PT0131",
          "PM1231", "PB00??", "PV01",   "PG0016", "PG05??",  "PG1101",   "PG0116", "PP0103",
          "PP1211", "PP0013", "PXLXX",  "PXL?",   "PXM1010", "PXM10102", "PXM??X", "PXIX",
          "PXF1",   "PU",     "PU2",    "PU19",   "PU?"}) {
        // All requests go to one controller, and the state is compared once after the loop, so a
        // single change by any refused request fails the test.
        EXPECT_EQ(controller.answer(request), "ER\r\n") << request;
    }
    EXPECT_EQ(controller.state(), before) << "a refused request changes nothing";
}

TEST(QlvCoreRequests, answersAreTheLinesTheProgramReads) {
    Controller controller;
    struct Case {
        const char *request;
        QByteArray reply;
    };
    const Case cases[] = {
        {"CB0302", "CV0302\r\nCA0302\r\n"},
        {"CV03??", "CV0302\r\n"},
        {"CA1104", "CA1104\r\n"},
        {"CA03??", "CA0304\r\n"},
        {"CB03MU", "CB03MU\r\n"},
        {"CB03IM", "CV03MU\r\nCA03MU\r\n"},
        {"CB03ON", "OK\r\n"},
        {"CB03IP", "CB03ON\r\n"},
        {"CM07", "OK\r\n"},
        {"CM??", "CM??07\r\n"},
        {"PV0395", "PV0395\r\n"},
        {"PV03??", "PV0395\r\n"},
        {"PG0312", "PG0312\r\n"},
        {"PG03??", "PG0312\r\n"},
        {"PXLOF", "OK\r\n"},
        {"PXL??", "0\r\n"},
        {"PXM01110", "OK\r\n"},
        {"PXM??", "PXM01110\r\n"},
        {"PXI", "FDV1.23X\r\nAC1111111111\r\nIB00000000010010011\r\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(controller.answer(c.request), c.reply) << c.request;

    const QByteArray all = controller.answer("PL11??");
    EXPECT_TRUE(all.startsWith("PL11??\r\nPL0140\r\n")) << all.constData();
    // The echo plus ten further lines make 11 line ends.
    EXPECT_EQ(all.count("\r\n"), 11);
}

TEST(QlvCoreRequests, presetsKeepAZonesSettingsAndFactoryResetKeepsTheHardware) {
    Controller controller;
    // Zone 02, held in zones[1], is set to 33 and stored with PP0212, then set to 10. PP0201
    // recalls the factory settings (40) and PP0202 brings back 33.
    EXPECT_EQ(controller.answer("PV0233"), "PV0233\r\n");
    EXPECT_EQ(controller.answer("PP0212"), "OK\r\n");
    EXPECT_EQ(controller.answer("PV0210"), "PV0210\r\n");
    EXPECT_EQ(controller.answer("PP0201"), "OK\r\n");
    EXPECT_EQ(controller.state().zones[1].volume, 40) << "preset 1 still holds the factory settings";
    EXPECT_EQ(controller.answer("PP0202"), "OK\r\n");
    EXPECT_EQ(controller.state().zones[1].volume, 33);

    // These fields are changed directly in the state to show that PXF resets the zone settings but
    // leaves the line speed and firmware text alone.
    controller.state().line.baudRate = 19200;
    controller.state().system.firmware = QStringLiteral("V9.99A");
    EXPECT_EQ(controller.answer("PXF"), "OK\r\n");
    EXPECT_EQ(controller.state().zones[1].volume, 40);
    EXPECT_EQ(controller.state().line.baudRate, 19200);
    EXPECT_EQ(controller.state().system.firmware, QStringLiteral("V9.99A"));
}

TEST(QlvServiceRequests, dumpsShowWhatTheControllerKeepsAndRefuseArguments) {
    Controller controller;
    for (const char *request : {"PXE1", "PXA?", "PXD0", "PPI1"})
        EXPECT_EQ(controller.answer(request), "ER\r\n") << request;

    const QByteArray fresh = controller.answer("PXE");
    // Byte 5 holds zone 1's volume; the factory value 40 is 28 hex.
    EXPECT_TRUE(fresh.startsWith("0000: 00 00 00 00 00 28 28 00 0F 0F 0F 00")) << fresh.constData();
    EXPECT_EQ(fresh.count("\r\n"), 16) << "256 bytes, 16 to a line";
    EXPECT_EQ(controller.answer("PV0195"), "PV0195\r\n");
    // After PV0195 the same byte reads 5F, which is 95.
    EXPECT_TRUE(controller.answer("PXE").startsWith("0000: 00 00 00 00 00 5F")) << "volume 95 of zone 1";

    const QByteArray external = controller.answer("PXA");
    EXPECT_EQ(external.count("\r\n"), 128) << "2048 bytes, 16 to a line";
    // 2048 bytes end with the line at offset 07F0, 16 bytes before the end.
    EXPECT_TRUE(external.endsWith("07F0: FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF\r\n"));

    const QByteArray bus = controller.answer("PXD");
    EXPECT_TRUE(bus.contains("I2C 29 ACK\r\n")) << "the EIB/KNX module at board position 9";
    EXPECT_TRUE(bus.contains("I2C 52 ACK\r\n")) << "the tenth output card";
    EXPECT_TRUE(bus.endsWith("I2C END\r\n"));

    // PPI lists each zone on its own line, starting with zones 1 and 2 at volume 40.
    EXPECT_TRUE(controller.answer("PPI").startsWith("PI011 V0 A0 VOL40\r\nPI012 V0 A0 VOL40\r\n"));
}
