// The party image of a save file: the input is the image PartyLoad reads
// (roster, the first 12 character records, item stock, special stock). When
// it is accepted, the status panels step their gauges and draw, every
// character gains experience, the test-party level-up and the rest run, and
// the derived values and roster rules are asked, as a loaded game uses them.
#include <cstdint>

#include "engine/random.h"
#include "fuzz/support/fuzz_support.h"
#include "game/party.h"
#include "game/scenario.h"
#include "game/ui_parts.h"
#include "tools/mksample/sample.h"

namespace {

constexpr int32_t kGains[] = {0, 1, 5000, kExpCap};

void UseParty() {
    uint16_t* frame = FuzzFrame();
    AllocStatusPanels();
    for (int k = 0; k < 3; ++k) UpdateStatusPanels();
    for (int n = 0; n < kPartySlotCount; ++n)
        DrawStatusPanel(n, frame, 8 + 100 * n, 400, kFuzzFrameWidth, kFuzzFrameHeight);
    for (int c = 0; c < kCharacterCount; ++c) {
        FuzzUse(GetCharAttack(c));
        FuzzUse(GetCharDefence(c));
        FuzzUse(GetNextLevelExp(c));
        FuzzUse(CharCanCommand(c));
        for (int32_t gain : kGains) {
            int32_t learned = 0;
            FuzzUse(AddExperience(c, gain, &learned));
            FuzzUse(learned);
        }
    }
    for (int n = 0; n < kPartySlotCount; ++n) LevelUpOnce(n);
    RestoreParty(2, 2, 2);
    for (int k = 0; k < 3; ++k) UpdateStatusPanels();
    FuzzUse(CountActiveMembers());
    FuzzUse(NoItemToSell());
    FuzzUse(SpecialStockEmpty());
    RaiseSpecialStock(4);
    LeaveParty(GetPartyMember(0));
    JoinParty(12);
}

// The gauge picture of the sample data set, alone in "grpdata.pac".
bool SetUp() {
    for (PacWriterEntry& e : SampleUiEntries())
        if (e.name == "gage.bmp") return FuzzWriteFile("grpdata.pac", PacBuild({{e.name, std::move(e.bytes), false}}));
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    static const bool ready = SetUp();
    if (!ready) return 0;
    GameSrand(1);
    if (PartyLoad(data, size)) {
        LoadGaugeDigits();
        UseParty();
    }
    FreeStatusPanels();
    PartyReset();
    ScenarioReset();
    return 0;
}
