/*
 * Checks the JSON persistence of the simulated controller state. A round trip through saveState
 * and loadState must reproduce every field. A missing file or missing keys leave factory values in
 * place, and "erased" IR entries expand to all-0xFF memory. Malformed values are refused with an
 * error naming the JSON path, and the target state is left untouched. unusualState moves many
 * fields off their defaults, so a field that save or load drops shows up as an inequality.
 */
#include "qlv/StateFile.h"
#include "harness/Harness.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace qlvsim;

namespace {

// Sets edge values away from the defaults: zero, 255, the last index of an array, and byte strings
// with embedded NUL and 0xFF. A serializer that drops, truncates or misorders any of these makes
// the round trip compare unequal.
ControllerState unusualState() {
    ControllerState s;
    s.line = {57600, 'M'};
    s.system.identification = QStringLiteral("QLV A/V 730 X");
    s.system.firmware = QStringLiteral("V9.99Z");
    s.system.outputCards[9] = false;
    s.system.boards[0] = true;
    s.zones[3] = {2, 4, true, false, true, 95, 0, 15, 30, 0, 7};
    s.presets[9][1].volume = 12;
    s.inputGain = {0, 5, 10, 15};
    s.monitorSource = 14;
    s.modeFlags = {true, false, true, false, true};
    s.frontLight = false;
    s.knx.physAreaLine = 0;
    s.knx.functionGroupActive[31] = false;
    s.knx.upDownValues[4] = {255, 0, 1, 2};
    s.knx.changedObjects[39] = {100, 1, 2, 3, 4};
    s.userCommands[0] = {QByteArray("\x00\x41\xFF", 3), 5, 9, 40, 3};
    s.ir.version = QStringLiteral("IR V9");
    s.ir.codes[95] = QByteArray(256, '\x7C');
    s.ir.models[0] = QByteArray("Sony\xFF\x00          ", 16);
    s.ir.learnedCode = QByteArray::fromHex("0800000102030405");
    s.ir.learnSilent = true;
    s.lanFactory = {true,
                    QStringLiteral("010.000.000.001"),
                    QStringLiteral("255.000.000.000"),
                    QStringLiteral("010.000.000.254"),
                    QStringLiteral("0023"),
                    QStringLiteral("peter"),
                    QStringLiteral("geheim")};
    return s;
}

TEST(ControllerStateFile, everyFieldSurvivesSaveAndLoad) {
    const QString path = harness::scratchPath(QStringLiteral("state.json"));
    const ControllerState original = unusualState();
    // Guards the test itself: if this state equalled the default, a loader that ignored the file
    // would still pass the comparison below.
    ASSERT_NE(original, ControllerState{});
    QString error;
    ASSERT_TRUE(saveState(path, original, &error)) << qPrintable(error);
    ControllerState loaded;
    ASSERT_TRUE(loadState(path, loaded, &error)) << qPrintable(error);
    EXPECT_EQ(loaded, original);
}

TEST(ControllerStateFile, missingFileOrKeysKeepTheFactoryState) {
    ControllerState state;
    // A file that does not exist counts as success and leaves the state at its factory values.
    EXPECT_TRUE(loadState(harness::scratchPath(QStringLiteral("none.json")), state));
    EXPECT_EQ(state, ControllerState{});
    // Keys absent from the JSON keep what the state already held, so only the two named fields
    // change, the nested knx.physMember included.
    ASSERT_TRUE(stateFromJson(R"({"frontLight": false, "knx": {"physMember": 9}})", state));
    ControllerState expected;
    expected.frontLight = false;
    expected.knx.physMember = 9;
    EXPECT_EQ(state, expected);
}

TEST(ControllerStateFile, erasedSlotsHoldErasedMemory) {
    ControllerState state;
    ASSERT_TRUE(stateFromJson(R"({"ir": {"slots": {"5": "erased"}, "models": {"5": "erased"}}})", state));
    // "erased" stands for erased memory: 256 bytes of 0xFF for a code slot and 16 for a model
    // slot. Slot 4, not named in the JSON, stays empty.
    EXPECT_EQ(state.ir.codes[5], QByteArray(256, '\xFF'));
    EXPECT_EQ(state.ir.models[5], QByteArray(16, '\xFF'));
    EXPECT_TRUE(state.ir.codes[4].isEmpty());
}

TEST(ControllerStateFile, badValuesAreRefusedByNameAndChangeNothing) {
    // Each case pairs bad input with the path the error must name. For example, monitorSource 15
    // is out of range and 1.5 is not an integer. inputGain[3] = 16 is too large, and the fifth
    // upDown entry has three values. The 40th user command holds the non-hex digit G. ir.slots.96
    // lies past the last code slot, 95, and the model hex holds 17 bytes instead of 16.
    const struct {
        const char *json;
        const char *named;
    } cases[] = {
        {"not json", "offset"},
        {"[1, 2]", "JSON object"},
        {R"({"line": {"parity": "X"}})", "line.parity"},
        {R"({"line": {"baud": "fast"}})", "line.baud"},
        {R"({"zones": [{}]})", "zones"},
        {R"({"monitorSource": 15})", "monitorSource"},
        {R"({"monitorSource": 1.5})", "monitorSource"},
        {R"({"modeFlags": "0101"})", "modeFlags"},
        {R"({"system": {"boards": "0000000001001001x"}})", "system.boards"},
        {R"({"frontLight": "on"})", "frontLight"},
        {R"({"inputGain": [0, 0, 0, 16]})", "inputGain[3]"},
        {R"({"knx": {"upDown": [[1,0,9,8],[1,0,9,8],[1,0,9,8],[1,0,9,8],[1,0,9]]}})", "knx.upDown[4]"},
        {R"({"userCommands": [)"
         R"({},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},)"
         R"({},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{"hex": "4G"}]})",
         "userCommands[39].hex"},
        {R"({"ir": {"slots": {"96": "00"}}})", "ir.slots.96"},
        {R"({"ir": {"models": {"3": "4142434445464748494A4B4C4D4E4F5051"}}})", "ir.models.3"},
        {R"({"lanFactory": {"port": "50000"}})", "lanFactory.port"},
    };
    for (const auto &c : cases) {
        // Starting from the unusual state rather than the default shows that a refused load keeps
        // every field as it was, rather than resetting or half-applying it.
        ControllerState state = unusualState();
        QString error;
        EXPECT_FALSE(stateFromJson(c.json, state, &error)) << c.json;
        EXPECT_TRUE(error.contains(QLatin1String(c.named))) << c.json << " gave " << qPrintable(error);
        EXPECT_EQ(state, unusualState()) << c.json;
    }
}

} // namespace
