#include "menu/save_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/map_table.h"
#include "data/place_names.h"
#include "data/save_layout.h"
#include "engine/big5.h"
#include "engine/bytes.h"
#include "engine/debug.h"
#include "engine/display.h"
#include "engine/platform/platform.h"
#include "field/automap.h"
#include "field/talk.h"
#include "field/worldmap.h"
#include "game/magic.h"
#include "game/party.h"
#include "game/scenario.h"
#include "menu/menu.h"

using namespace SaveLayout;

static_assert(kAutoMapPictureWidth == kAreaStride && kAutoMapPictureHeight == kAreaRows,
              "the automap's grid is the one the file's areas are cut from");
static_assert(kAutoMapAreaCount == kAreaCount && kTreasureFlagCount == static_cast<int>(kTreasureSize),
              "the saved tables have the sizes of the file's blocks");
static_assert(kWorldMapWorkSaveSize == kWorldMapSize && kScenarioSaveSize == kVarsSize,
              "the records' save images fill their blocks");
static_assert(kPartySaveSize == kRosterSize + kRecordsSize + kStockSize + kSpecialSize,
              "the party's image is the roster, the records, the stock and the special stock");

namespace {

// Where the sections of the party's image (PartySave) lie in it.
constexpr uint32_t kPartyRosterAt = 0;
constexpr uint32_t kPartyRecordsAt = kPartyRosterAt + kRosterSize;
constexpr uint32_t kPartyStockAt = kPartyRecordsAt + kRecordsSize;
constexpr uint32_t kPartySpecialAt = kPartyStockAt + kStockSize;

constexpr int32_t kPlayTimeMax = 0x7FFFFFFF;
constexpr int32_t kWorldLocationCount = 32;
constexpr int32_t kOwnedStateMax = 2;  // 0 no map, 1 owned, 2 sold
constexpr const char* kDataError = "資料錯誤";

// The development raise (a game started with SHIFT held).
constexpr int32_t kRaisedItemCount = 999;
constexpr int32_t kRaisedBallCount = 1;
constexpr int32_t kRaisedSkillValue = 30000;

struct SaveFileRecord {
    uint8_t image[kFileSize];    // SaveImage: the last file written or read
    uint8_t scratch[kFileSize];  // the file being written, or the checked file of a load
    bool checked;                // the scratch holds the checked file of checkedSlot
    int32_t checkedSlot;
    // SaveSlotTable
    int32_t playTime;            // the play clock's counter, ms
    uint8_t headers[kSlotCount][kHeaderSize];
    uint8_t current[kHeaderSize];
    uint32_t clockReference;     // the system clock at the last update
};

// Two images: too large for a temporary, so it is cleared in place.
SaveFileRecord g_save;

struct SlotNames {
    char name[kSlotCount][16];
    SlotNames() {
        for (int s = 0; s < kSlotCount; ++s) std::snprintf(name[s], sizeof name[s], "sq2sv_%02d.sqs", s);
    }
};

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kSlotCount; }

int32_t Get32(const uint8_t* base, uint32_t at) { return static_cast<int32_t>(ReadLe32(base + at)); }
void Put32(uint8_t* base, uint32_t at, int32_t v) { WriteLe32(base + at, static_cast<uint32_t>(v)); }

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

const uint8_t* Header(int32_t slot) { return g_save.headers[slot]; }

// ---- Sections ------------------------------------------------------------------------

// The party's image as PartyLoad reads it, gathered from the file's header,
// records, stock and special-stock blocks.
void GatherPartyImage(const uint8_t* file, uint8_t* party) {
    std::memcpy(party + kPartyRosterAt, file + kRosterAt, kRosterSize);
    std::memcpy(party + kPartyRecordsAt, file + kRecordsAt, kRecordsSize);
    std::memcpy(party + kPartyStockAt, file + kStockAt, kStockSize);
    std::memcpy(party + kPartySpecialAt, file + kSpecialAt, kSpecialSize);
}

// What a file must hold before anything of it is taken: values the game's
// rules never produce would run later arithmetic off its ranges. The story
// variables are not among them: scripts may store any value there.
bool FileValid(const uint8_t* file, const char* name) {
    const char* why = nullptr;
    const int32_t kind = Get32(file, kKindAt), number = Get32(file, kNumberAt);
    uint8_t party[kPartySaveSize];
    GatherPartyImage(file, party);
    if (file[kUsedAt] != 1) {
        why = "the slot is not marked used";
    } else if (!(kind == SAVED_ON_WORLD_MAP && InRange(number, 0, kWorldLocationCount - 1)) &&
               !((kind == SAVED_AT_INN || kind == SAVED_AT_PROMPT) && InRange(number, 0, kMapCount - 1))) {
        why = "its place is none the game knows";
    } else if (!PartyImageValid(party, sizeof party)) {
        why = "a party value is outside its range";
    } else if (!WorldMapWorkValid(file + kWorldMapAt, kWorldMapSize)) {
        why = "a world-map value is outside its range";
    } else {
        for (int a = 0; a < kAreaCount && !why; ++a)
            if (!InRange(Get32(file, kOwnedAt + 4u * a), 0, kOwnedStateMax)) why = "a map-owned state is outside 0-2";
    }
    if (why) DebugRefused(name, nullptr, why);
    return why == nullptr;
}

// Reads the slot's file whole into the scratch image and checks it.
bool ReadAndCheck(int32_t slot) {
    g_save.checked = false;
    if (!ValidSlot(slot)) return false;
    const char* name = SaveFileName(slot);
    // The whole file, or nothing when it is larger than a save.
    if (ReadWholeFile(name, g_save.scratch, 0, kFileSize) != kFileSize) {
        FileDateTime written{};
        // A missing file is an empty slot, nothing to report.
        if (GetFileLocalTime(name, &written)) {
            const int64_t size = GetFileByteSize(name);
            char why[96] = "cannot be read whole";
            if (size >= 0 && size != kFileSize)
                std::snprintf(why, sizeof why, "it holds %lld bytes; a save file holds %u bytes",
                              static_cast<long long>(size), kFileSize);
            DebugRefused(name, nullptr, why);
        }
        return false;
    }
    if (!FileValid(g_save.scratch, name)) return false;
    g_save.checked = true;
    g_save.checkedSlot = slot;
    return true;
}

// The development raise: money, items and every character to their caps.
void RaiseToCaps() {
    AddMoney(kMoneyCap - GetMoney());
    for (int i = 0; i < kStockItemCount; ++i)
        SetItemCount(i, i >= kFirstMagicBall && i <= kLastMagicBall ? kRaisedBallCount : kRaisedItemCount);
    for (int c = 0; c < kCharacterCount; ++c) {
        SetCharLevel(c, kMaxLevel);
        // The adders clamp: a maximum to 999, the gauge to its new maximum.
        AddCharMaxHp(c, kStatCap);
        AddCharHp(c, kStatCap);
        AddCharMaxMp(c, kStatCap);
        AddCharMp(c, kStatCap);
        AddCharMaxSp(c, kStatCap);
        AddCharSp(c, kStatCap);
        AddCharStrength(c, kStatCap);
        AddCharAgility(c, kStatCap);
        AddCharToughness(c, kStatCap);
        AddCharSkill(c, kStatCap);
        SetWeaponLevel(c, kMaxEquipLevel);
        SetArmourLevel(c, kMaxEquipLevel);
        SetCharExp(c, kExpCap);
        for (int e = 0; e < kCharElementCount; ++e) SetElementLevel(c, e, kElementLevelCap);
        AddElementPoints(c, kElementPointsCap);
        for (int s = 0; s < kCharSpellCount; ++s) {
            SetSpellKnown(c, s, 1);
            SetCharSpellLevel(c, s, kRaisedSkillValue);
        }
        // Only the real techniques of the character's row: the placeholders cost nothing.
        for (int t = 0; t < kCharTechCount; ++t) {
            if (GetTechSpCost(c, t) == 0) continue;
            SetTechKnown(c, t, 1);
            SetCharTechLevel(c, t, kRaisedSkillValue);
        }
    }
}

// Takes a checked file into the game state, in the order the game copies the
// blocks out; SaveImage becomes the file.
void Apply(const uint8_t* file) {
    uint8_t party[kPartySaveSize];
    GatherPartyImage(file, party);
    PartyLoad(party, sizeof party);  // records, stock, party slots, special stock
    WorldMapWorkLoad(file + kWorldMapAt, kWorldMapSize);
    std::memcpy(g_save.current, file, kHeaderSize);
    ScenarioLoad(file + kVarsAt, kVarsSize);
    TreasureFlagsLoad(file + kTreasureAt, static_cast<int>(kTreasureSize));
    AutoMapClearAll();
    UnpackAutomap(file);
    for (int a = 0; a < kAreaCount; ++a) AreaSetMap(a, Get32(file, kOwnedAt + 4u * a));
    StartPlayClock(Get32(file, kPlayTimeAt));
    if (file != g_save.image) std::memcpy(g_save.image, file, kFileSize);
    if (DevMode == 1) RaiseToCaps();
}

uint8_t MarkCode(uint8_t cell) {
    return cell >= kFirstMark && cell < kFirstMark + kMarkCount ? static_cast<uint8_t>(cell - kFirstMark + 1) : 0;
}

uint8_t CodeMark(uint8_t code) { return code == 0 ? 0 : static_cast<uint8_t>(kFirstMark + code - 1); }

}  // namespace

// ---- Play clock ---------------------------------------------------------------------------

void StartPlayClock(int32_t ms) {
    g_save.playTime = ms;
    g_save.clockReference = PlatGetTicks();
}

void UpdatePlayClock() {
    const uint32_t now = PlatGetTicks();
    const int64_t sum = static_cast<int64_t>(g_save.playTime) + static_cast<uint32_t>(now - g_save.clockReference);
    g_save.playTime = sum > kPlayTimeMax ? kPlayTimeMax : static_cast<int32_t>(sum);
    g_save.clockReference = now;
}

int32_t GetPlayTime() { return g_save.playTime; }

int32_t GetMenuLocationKind() { return CampMenuGet()->SaveKind; }
int32_t GetMenuLocationId() { return CampMenuGet()->SaveId; }

// ---- Slot headers -----------------------------------------------------------------------------

void ReadSaveSlotHeaders() {
    for (int32_t s = 0; s < kSlotCount; ++s) {
        uint8_t* h = g_save.headers[s];
        if (ReadWholeFile(SaveFileName(s), h, kHeaderSize, kHeaderSize) != kHeaderSize)
            std::memset(h, 0, kHeaderSize);
    }
    BuildSaveHeader();
}

void BuildSaveHeader() {
    UpdatePlayClock();
    uint8_t* h = g_save.current;
    std::memset(h, 0, kHeaderSize);
    h[kUsedAt] = 1;
    Put32(h, kPlayTimeAt, g_save.playTime);
    Put32(h, kKindAt, GetMenuLocationKind());
    Put32(h, kNumberAt, GetMenuLocationId());
    uint8_t party[kPartySaveSize];
    PartySave(party, sizeof party);
    std::memcpy(h + kRosterAt, party + kPartyRosterAt, kRosterSize);
    ScenarioSave(h + kVarsAt, kVarsSize);
}

int32_t IsSaveSlotUsed(int32_t slot) { return ValidSlot(slot) ? Header(slot)[kUsedAt] : 0; }

int32_t GetSaveFileTime(int32_t slot, FileDateTime* out) {
    return ValidSlot(slot) && GetFileLocalTime(SaveFileName(slot), out) ? 1 : 0;
}

int32_t GetSaveSlotPlayTime(int32_t slot) { return ValidSlot(slot) ? Get32(Header(slot), kPlayTimeAt) : 0; }

void GetSaveSlotParty(int32_t slot, int32_t ids[4]) {
    for (int j = 0; j < kPartySlotCount; ++j)
        ids[j] = ValidSlot(slot) ? Get32(Header(slot), kRosterAt + 4u * kPartySlotValueCount * j) : kEmptyPartySlot;
}

const char* GetSaveSlotPlaceName(int32_t slot) {
    if (!ValidSlot(slot)) return Big5(kDataError);
    const int32_t kind = Get32(Header(slot), kKindAt), number = Get32(Header(slot), kNumberAt);
    if (kind == SAVED_ON_WORLD_MAP && InRange(number, 0, kWorldPlaceNameCount - 1))
        return Big5(WorldPlaceNames[number]);
    if ((kind == SAVED_AT_INN || kind == SAVED_AT_PROMPT) && InRange(number, 0, kFieldPlaceNameCount - 1))
        return Big5(FieldPlaceNames[number]);
    return Big5(kDataError);
}

// ---- Writing and reading ----------------------------------------------------------------------

int32_t SaveGame(int32_t slot) {
    if (!ValidSlot(slot)) {
        DebugPrint("SaveGame: no slot %d\n", static_cast<int>(slot));
        return 0;
    }
    UpdatePlayClock();
    g_save.checked = false;
    uint8_t* f = g_save.scratch;
    std::memcpy(f, g_save.current, kHeaderSize);
    uint8_t party[kPartySaveSize];
    PartySave(party, sizeof party);
    std::memcpy(f + kRecordsAt, party + kPartyRecordsAt, kRecordsSize);
    std::memcpy(f + kStockAt, party + kPartyStockAt, kStockSize);
    WorldMapWorkSave(f + kWorldMapAt, kWorldMapSize);
    std::memcpy(f + kTreasureAt, TreasureFlagsData(), kTreasureSize);
    std::memcpy(f + kSpecialAt, party + kPartySpecialAt, kSpecialSize);
    PackAutomap(f);
    for (int a = 0; a < kAreaCount; ++a) Put32(f, kOwnedAt + 4u * a, AreaHasMap(a));
    if (WriteWholeFile(SaveFileName(slot), f, kFileSize) != kFileSize) {
        DebugDiagnose("SaveGame: %s could not be written; the slot keeps what it held\n", SaveFileName(slot));
        return 0;
    }
    std::memcpy(g_save.image, f, kFileSize);
    return 1;
}

int32_t CheckSaveSlot(int32_t slot) { return ReadAndCheck(slot) ? 1 : 0; }

int32_t LoadGame(int32_t slot) {
    if (!ReadAndCheck(slot)) return 0;
    g_save.checked = false;
    Apply(g_save.scratch);
    return 1;
}

int32_t LoadChosenSlot() {
    const int32_t slot = CampMenuGet()->SlotCursor;
    if (!g_save.checked || g_save.checkedSlot != slot) return LoadGame(slot);
    g_save.checked = false;
    Apply(g_save.scratch);
    return 1;
}

int32_t GetSavedLocationKind() { return Get32(g_save.image, kKindAt); }
int32_t GetSavedMapNo() { return Get32(g_save.image, kNumberAt); }

int32_t ResetNewGame() {
    StartPlayClock(0);
    ClearScenarioVars();
    ClearSpecialStock();
    TreasureFlagsClear();
    NewGameParty();
    AutoMapClearAll();
    return 1;
}

// ---- Automap -----------------------------------------------------------------------------

// A picture never written since the last clear holds only 0s, which pack to
// 0 bytes: it is not read. Most of the 41 pictures (6.7 MB) are such, and
// reading them made the save frame several times longer.
void PackAutomap(uint8_t* image) {
    uint8_t* out = image + kAutomapAt;
    for (int a = 0; a < kAreaCount; ++a) {
        if (!AutoMapAreaWritten(a)) {
            std::memset(out, 0, PackedAreaBytes(a));
            out += PackedAreaBytes(a);
            continue;
        }
        const uint8_t* grid = AutoMapExplored(a);
        const int w = kAreaSizes[a].width, h = kAreaSizes[a].height;
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = grid + static_cast<size_t>(y) * kAreaStride;
            for (int x = 0; x < w; x += 4)
                *out++ = static_cast<uint8_t>(MarkCode(row[x]) << 6 | MarkCode(row[x + 1]) << 4 |
                                              MarkCode(row[x + 2]) << 2 | MarkCode(row[x + 3]));
        }
    }
}

// An area stored empty over a picture never written has nothing to change:
// it is left unwritten, so that the next save need not read it either.
void UnpackAutomap(const uint8_t* image) {
    const uint8_t* in = image + kAutomapAt;
    for (int a = 0; a < kAreaCount; ++a) {
        const uint8_t* end = in + PackedAreaBytes(a);
        if (!AutoMapAreaWritten(a) && std::all_of(in, end, [](uint8_t b) { return b == 0; })) {
            in = end;
            continue;
        }
        uint8_t* grid = AutoMapExploredMutable(a);
        const int w = kAreaSizes[a].width, h = kAreaSizes[a].height;
        for (int y = 0; y < h; ++y) {
            uint8_t* row = grid + static_cast<size_t>(y) * kAreaStride;
            for (int x = 0; x < w; x += 4, ++in)
                for (int k = 0; k < 4; ++k) row[x + k] = CodeMark(static_cast<uint8_t>(*in >> (6 - 2 * k) & 3));
        }
    }
}

// ---- For tests ----------------------------------------------------------------------------

const uint8_t* SaveImageData() { return g_save.image; }
const uint8_t* CurrentSaveHeader() { return g_save.current; }

const char* SaveFileName(int32_t slot) {
    static const SlotNames names;
    return ValidSlot(slot) ? names.name[slot] : "";
}

void SaveFilesReset() {
    std::memset(&g_save, 0, sizeof g_save);
}
