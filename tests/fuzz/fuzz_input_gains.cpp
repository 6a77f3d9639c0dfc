// The reader of the four input gains ("PG01??" to "PG04??") against arbitrary replies, one for each input.
#include "FuzzSupport.h"

#include "link/AudioCommands.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

namespace {

// Above the highest gain, so an input that still holds it was not written.
constexpr quint8 unwritten = 0xEE;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUpOnce();
    project::SetDefaultData();
    FuzzedDataProvider input(data, size);
    QString replies[project::InputCount];
    for (QString &reply : replies)
        reply = fuzz::textOf(input.ConsumeRandomLengthString());
    project::ProjectData.InputGain.fill(unwritten);
    const project::ProjectDataRecord before = project::ProjectData;

    int asked = 0;
    const bool taken = modProg::takeInputGainReplies([&](int n) {
        fuzz::require(n == asked + 1, "the inputs are asked in order, each once");
        asked = n;
        return replies[n - 1];
    });

    const auto &gains = project::ProjectData.InputGain;
    if (taken)
        fuzz::require(asked == project::InputCount &&
                          std::all_of(gains.begin(), gains.end(), [](quint8 gain) { return gain <= 15; }),
                      "accepted replies write every gain, each 0 to 15");
    else
        fuzz::require(project::ProjectData == before, "a refused reply changes no gain");
    project::ProjectDataRecord others = project::ProjectData;
    others.InputGain = before.InputGain;
    fuzz::require(others == before, "only the gains change");
    return 0;
}
