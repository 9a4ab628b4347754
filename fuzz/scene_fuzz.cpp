// Scenes over a damaged entry of the sample archives: the input's first
// byte chooses a scene (battle, opening, title, camp menu, field, world map,
// narration, shop), the next two choose one of the archive entries that
// scene loads (FuzzSceneEntries), and the rest of the input replaces that
// entry. The scene then runs headless for a few frames with keys pressed now
// and then, so that the code that draws and plays the parsed pictures and
// animations is fuzzed along with the readers. Every module is reset after
// each input; the sample data is written once, and an archive is written
// again only when the chosen entry changes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/reset_all.h"
#include "battle/battle.h"
#include "battle/battle_record.h"
#include "engine/hitregion.h"
#include "engine/input.h"
#include "engine/platform/platform.h"
#include "engine/random.h"
#include "field/field.h"
#include "field/field_mode.h"
#include "field/field_record.h"
#include "field/map.h"
#include "field/worldmap.h"
#include "fuzz/support/fuzz_game.h"
#include "fuzz/support/fuzz_scenes.h"
#include "fuzz/support/fuzz_support.h"
#include "game/party.h"
#include "game/party_sprites.h"
#include "game/scenario.h"
#include "menu/camp_main.h"
#include "menu/menu.h"
#include "title/title.h"
#include "tools/mksample/sample.h"

namespace {

constexpr int kEnterVk = 13, kDownVk = 40, kRightVk = 39, kF5Vk = 116;

// Keys of frame f: the decide key every fourth frame, a move key held in
// between, as a player would.
void Keys(int f, int moveVk) {
    PlatHeadless::SetKey(kEnterVk, f % 4 == 3);
    if (moveVk) PlatHeadless::SetKey(moveVk, f % 4 == 1);
}

void ReleaseKeys() {
    for (int vk : {kEnterVk, kDownVk, kRightVk, kF5Vk}) PlatHeadless::SetKey(vk, 0);
}

// Field frames with the keys above; stops when the field leaves.
void FieldFrames(int frames, int moveVk) {
    for (int f = 0; f < frames; ++f) {
        Keys(f, moveVk);
        const int32_t next = FieldMain();
        if (next >= 0 && next != 3) break;
    }
}

void TitleFrames(int frames) {
    for (int f = 0; f < frames; ++f) {
        Keys(f, kDownVk);
        TitleModeFrame();
    }
}

void RunBattle() {
    FuzzOpenDisplay();
    InitTestParty();
    // The cave's encounters: the sample's monsters.
    SetScenarioVar(kScenarioChapter, 2);
    SetScenarioVar(kScenarioChapterStep, 3);
    SetCurrentMapId(68);
    GameSrand(7);
    for (int32_t slot = 0; slot < kBtlPartySlots; ++slot) {
        if (GetPartyMember(slot) == kEmptyPartySlot) continue;
        LoadMemberBattleMsa(GetPartyMember(slot), slot);
    }
    BtlLoadUiGraphics();
    BtlReset();
    BtlLoadEnemyGraphics();
    BtlRecord().BattleStep = 0;
    for (int f = 0; f < 80; ++f) {
        // The command menu's automatic icon: every member attacks.
        PlatHeadless::SetKey(KeyTable[16], f % 2);
        if (BtlMain() >= 0) break;
    }
    PlatHeadless::SetKey(KeyTable[16], 0);
}

void RunOpening() {
    FuzzOpenDisplay();
    PreloadVisualImages();
    StartVisualMusic();
    StartOpeningScene();
    TitleFrames(30);
}

void RunTitle() {
    FuzzOpenDisplay();
    ResetTitleToMenu();
    TitleFrames(30);
}

void RunCampMenu() {
    FuzzFieldStart(0);
    FieldFrames(2, 0);
    OpenCampMenu();
    FieldRecordMutable()->step = FIELD_CAMP_MENU;
    FieldFrames(30, kDownVk);
}

void RunField() {
    FuzzFieldStart(0);
    FieldFrames(24, kRightVk);
}

void RunWorldMap() {
    FuzzOpenDisplay();
    InitTestParty();
    ResetWorldMapStep();
    for (int f = 0; f < 30; ++f) {
        Keys(f, kRightVk);
        if (WorldMapFrame() >= 0) break;
    }
}

// The new game's first event: its narration page.
void RunNarration() {
    FuzzFieldStart(0);
    FieldStartEvent(0);
    FieldFrames(40, 0);
}

// A shop as a script's request opens it from the walking field: the
// ordinary shop, then the item shop.
void RunShop() {
    FuzzFieldStart(0);
    FieldFrames(10, 0);
    for (int32_t freeze : {FIELD_SHOP_FREEZE, FIELD_ITEM_SHOP_FREEZE}) {
        OpenMenuFlow(kFieldMenuPriority, kFieldMenuPage, kFieldClipLeft, kFieldClipTop, kFieldClipRight,
                     kFieldClipBottom);
        ShowCursorImage(1);
        FieldRecordMutable()->step = freeze;
        FieldFrames(16, kDownVk);
        ReleaseKeys();
    }
}

using SceneRun = void (*)();
const SceneRun kRuns[kFuzzSceneCount] = {RunBattle, RunOpening,   RunTitle,     RunCampMenu,
                                         RunField,  RunWorldMap, RunNarration, RunShop};

// The archive the input goes into, written once with the chosen entry last.
// When another archive is chosen, the entry gets its own bytes back.
struct Target {
    std::vector<PacWriterEntry> entries;  // the sample's, in order
    FuzzArchive archive;
    std::string entry;
    std::vector<uint8_t> original;
    bool holdsInput = false;
};

std::map<std::string, Target>& Targets() {
    static std::map<std::string, Target> targets;
    return targets;
}

bool PutInput(const FuzzSceneEntry& chosen, const uint8_t* data, size_t size) {
    for (auto& [name, other] : Targets()) {
        if (name == chosen.archive || !other.holdsInput) continue;
        if (!other.archive.Put(other.original.data(), other.original.size())) return false;
        other.holdsInput = false;
    }
    Target& t = Targets()[chosen.archive];
    if (t.entry != chosen.entry) {
        if (t.entries.empty()) {
            // Made once, and stored unpacked: packing them again for every
            // change of entry would cost more than the scenes.
            t.entries = SampleArchiveEntries(chosen.archive);
            for (PacWriterEntry& e : t.entries) e.packed = false;
        }
        std::vector<PacWriterEntry> fixed;
        for (const PacWriterEntry& e : t.entries) {
            if (e.name == chosen.entry)
                t.original = e.bytes;
            else
                fixed.push_back(e);
        }
        if (!t.archive.Prepare(chosen.archive, std::move(fixed), chosen.entry)) return false;
        t.entry = chosen.entry;
    }
    t.holdsInput = true;
    return t.archive.Put(data, size);
}

}  // namespace

// The sample data set is written before the first input: it takes seconds,
// which libFuzzer would count against that input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) { return FuzzSampleData() ? 0 : 1; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kFuzzSceneSelectorBytes || !FuzzSampleData()) return 0;
    const int scene = data[0] % kFuzzSceneCount;
    const std::vector<FuzzSceneEntry>& entries = FuzzSceneEntries(scene);
    if (entries.empty()) return 0;
    const FuzzSceneEntry& chosen = entries[(data[1] | data[2] << 8) % entries.size()];
    if (!PutInput(chosen, data + kFuzzSceneSelectorBytes, size - kFuzzSceneSelectorBytes)) return 0;
    kRuns[scene]();
    ReleaseKeys();
    ResetAllModules();
    return 0;
}
