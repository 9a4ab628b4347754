/*
 * Builds the version-1 text record of the game state by querying the mode, field, party, scenario,
 * world map, menu, animation and battle modules in turn. Each query appends one "<key> <values>"
 * line to a std::string, so the full length is known before anything is copied out.
 * GameStateDumpText copies that text into a caller buffer. GameStateDumpWrite calls it twice, once
 * to measure and once to fill, and stores the result as state_NNNNNN.txt in a folder.
 */
#include "app/state_dump.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/game_mode.h"
#include "battle/battle.h"
#include "battle/battle_record.h"
#include "engine/anime.h"
#include "engine/syssound.h"
#include "field/field_record.h"
#include "field/map.h"
#include "field/player.h"
#include "field/talk.h"
#include "field/units.h"
#include "field/worldmap.h"
#include "game/message.h"
#include "game/party.h"
#include "game/scenario.h"
#include "game/ui.h"
#include "game/window.h"
#include "menu/menu.h"
#include "title/title.h"

namespace {

// Only places 0-21 are checked for the place_open count.
constexpr int kWorldMapPlaces = 22;

// Formats into a 256-byte buffer, so output from a single call beyond 255 characters is cut; each
// caller here formats only a few numbers.
void Add(std::string& s, const char* fmt, ...) {
    char line[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    s += line;
}

// "<key> <count> <id>:<enabled> ..." of a menu list, the count kept inside
// the list's capacity.
void AddList(std::string& s, const char* key, const MenuList& list) {
    // Clamping keeps the loop inside ids and enabled: a count of -3 prints "0" with no entries,
    // and a count above kMenuListCapacity prints exactly kMenuListCapacity entries.
    const int count = list.count < 0 ? 0 : list.count > kMenuListCapacity ? kMenuListCapacity : list.count;
    Add(s, "%s %d", key, count);
    for (int i = 0; i < count; ++i) Add(s, " %d:%d", static_cast<int>(list.ids[i]), static_cast<int>(list.enabled[i]));
    s += "\n";
}

// One line of a value per party slot: `each` adds the member's, "-" stands
// for an empty slot.
void AddPerMember(std::string& s, const char* key, void (*each)(std::string&, int c)) {
    // The key is written once, then each slot adds its own values, each part starting with a
    // blank. For example, a filled slot 0 and an empty slot 1 give "stats 10,8,7,5 -" for their
    // part.
    s += key;
    for (int p = 0; p < kPartySlotCount; ++p) {
        const int c = GetPartyMember(p);
        if (c == kEmptyPartySlot) {
            s += " -";
            continue;
        }
        each(s, c);
    }
    s += "\n";
}

}  // namespace

size_t GameStateDumpText(int frame, char* out, size_t size) {
    // The whole text is built here first, so the length returned does not depend on how small out
    // is.
    std::string s = "sq2-state 1\n";
    Add(s, "frame %d\n", frame);
    Add(s, "mode %d\n", static_cast<int>(GameMode));
    const FieldRecord* field = FieldRecordGet();
    // -1 means there is no field record, which keeps it distinct from step 0.
    Add(s, "field_step %d\n", field ? static_cast<int>(field->step) : -1);
    Add(s, "map %d\n", static_cast<int>(GetCurrentMapId()));
    Add(s, "leader %d %d %d %d\n", static_cast<int>(GetPartyMemberX(0)), static_cast<int>(GetPartyMemberY(0)),
        static_cast<int>(GetPartyMemberZ(0)), static_cast<int>(UnitDirOf(0)));
    Add(s, "roster %d %d %d %d\n", static_cast<int>(GetPartyMember(0)), static_cast<int>(GetPartyMember(1)),
        static_cast<int>(GetPartyMember(2)), static_cast<int>(GetPartyMember(3)));
    Add(s, "money %d\n", static_cast<int>(GetMoney()));
    s += "items";
    // Only counts above 0 are listed, so a line holding just the key means the stock is empty;
    // vars and chests below follow the same rule.
    for (int i = 0; i < kStockItemCount; ++i)
        if (GetItemCount(i) > 0) Add(s, " %d:%d", i, static_cast<int>(GetItemCount(i)));
    s += "\nvars";
    for (int i = 0; i < kScenarioVarCount; ++i)
        if (GetScenarioVar(i) != 0) Add(s, " %d:%d", i, static_cast<int>(GetScenarioVar(i)));
    s += "\nchests";
    for (int i = 0; i < kTreasureFlagCount; ++i)
        if (TreasureFlagGet(i)) Add(s, " %d", i);
    s += "\n";
    for (int id = 0; id < kUnitIdCount; ++id) {
        const int u = UnitIdToIndex(id);
        // An id with a negative index is not registered and gets no unit line.
        if (u < 0) continue;
        Add(s, "unit %d %d %d %d\n", id, static_cast<int>(UnitGetCellX(u)), static_cast<int>(UnitGetCellY(u)),
            static_cast<int>(UnitIsActive(u)));
    }
    const UiWindowSlot* talk = WinGetSlot(0);
    Add(s, "talk_window %d\n", talk && talk->active ? 1 : 0);
    const MessageState* mes = MesGetState();
    s += "message ";
    if (mes && mes->text[0]) {
        // Each byte becomes two lowercase hex digits. The loop stops at the first NUL or at the
        // end of the array, whichever comes first.
        for (size_t i = 0; i < sizeof mes->text && mes->text[i]; ++i)
            Add(s, "%02x", static_cast<unsigned>(static_cast<unsigned char>(mes->text[i])));
    } else {
        s += "-";
    }
    s += "\n";
    Add(s, "yesno %d\n", static_cast<int>(GetYesNoAnswer()));
    Add(s, "world %d %d\n", static_cast<int>(WorldMapStep()), static_cast<int>(GetWorldMapLocation()));
    int open = 0;
    // Counts the places whose flag is non-zero.
    for (int p = 0; p < kWorldMapPlaces; ++p) open += WorldMapGetPlaceFlag(p) != 0;
    Add(s, "place_open %d\n", open);
    Add(s, "bgm %d\n", static_cast<int>(BgmCurrent()));
    Add(s, "saved %d %d\n", static_cast<int>(GetSavedLocationKind()), static_cast<int>(GetSavedMapNo()));
    Add(s, "play_time %d\n", static_cast<int>(GetPlayTime()));
    Add(s, "battle_step %d\n", static_cast<int>(BtlGetBattleStep()));
    s += "enemies";
    for (int e = 0; e < 6; ++e) Add(s, " %d", static_cast<int>(BtlGetEnemyId(e)));
    s += "\nenemy_hp";
    for (int e = 0; e < 6; ++e) Add(s, " %d", static_cast<int>(BtlGetEnemyHp(e)));
    s += "\n";
    Add(s, "title %d %d\n", static_cast<int>(TitleState()), static_cast<int>(TitleMenuCursor()));
    Add(s, "battle_menu %d\n", static_cast<int>(CampMenuGet()->FlowStep));
    s += "commands";
    for (int p = 0; p < 4; ++p) {
        // The target is preset to -1 and printed as BtlGetEnteredCommand leaves it.
        int32_t target = -1;
        const int32_t kind = BtlGetEnteredCommand(p, &target);
        Add(s, " %d:%d", static_cast<int>(kind), static_cast<int>(target));
    }
    s += "\n";
    const CampMenuBlock* menu = CampMenuGet();
    Add(s, "menu %d %d %d %d %d\n", static_cast<int>(menu->FlowStep), static_cast<int>(menu->DrawMode),
        static_cast<int>(menu->ActingMember), static_cast<int>(menu->StatusView), static_cast<int>(menu->ListRow));
    AddList(s, "skills", MenuImagesGet()->SkillMenuList);
    s += "formation";
    for (int p = 0; p < kFormationCount; ++p) Add(s, " %d", static_cast<int>(GetOrderSlot(p)));
    s += "\n";
    AddList(s, "item_list", MenuImagesGet()->MenuItemList);
    Add(s, "chosen %d %d\n", static_cast<int>(menu->ChosenId), static_cast<int>(menu->MenuTarget));
    Add(s, "quantity %d %d\n", static_cast<int>(menu->Quantity), static_cast<int>(menu->QuantityButton));
    AddPerMember(s, "elements", [](std::string& line, int c) {
        for (int e = 0; e < kCharElementCount; ++e)
            Add(line, "%c%d", e ? ',' : ' ', static_cast<int>(GetElementLevel(c, e)));
        Add(line, "/%d", static_cast<int>(GetElementPoints(c)));
    });
    AddPerMember(s, "stats", [](std::string& line, int c) {
        Add(line, " %d,%d,%d,%d", static_cast<int>(GetCharStrength(c)), static_cast<int>(GetCharAgility(c)),
            static_cast<int>(GetCharToughness(c)), static_cast<int>(GetCharSkill(c)));
    });
    s += "marks";
    for (int p = 0; p < kBtlPartySlots; ++p) {
        const AnimeInstance* mark = AnimeGetInstance(kBtlCommandMarkInstanceBase + p);
        // A mark counts as shown only when the instance exists, is in use and plays
        // kBtlCommandMarkMsa; otherwise the slot prints -1.
        const bool shown = mark && mark->used && mark->msa == kBtlCommandMarkMsa;
        Add(s, " %d", shown ? static_cast<int>(mark->seq) : -1);
    }
    s += "\noutlines";
    const HighlightSlots* outlines = UiHighlights();
    for (int n = 0; n < kHighlightSlotCount; ++n)
        if (outlines->active[n]) Add(s, " %d", static_cast<int>(outlines->instance[n]));
    const BtlBattleGlobals& battle = BtlGlobals();
    Add(s, "\nauto %d %d\n", static_cast<int>(battle.AutoAvailable), static_cast<int>(battle.AutoOn));
    Add(s, "battle_result %d %d\n", static_cast<int>(BtlResultExp()), static_cast<int>(BtlResultMoney()));
    // The battle sprites: instances 0-3 (party slots) and 12-17 (enemy slots).
    s += "battlers";
    for (int i : {0, 1, 2, 3, 12, 13, 14, 15, 16, 17}) {
        int32_t x = -1, y = -1, seq = -1;
        // Position and sequence are read only when AnimeGetSeq is not negative; otherwise the
        // entry prints -1:-1:-1.
        if (AnimeGetSeq(i, nullptr) >= 0) AnimeGetPosSeq(i, &x, &y, &seq);
        Add(s, " %d:%d:%d", static_cast<int>(x), static_cast<int>(y), static_cast<int>(seq));
    }
    s += "\n";
    // Each member's HP, MP and SP, then its conditions as a bit set (bit k
    // for condition k).
    AddPerMember(s, "gauges", [](std::string& line, int c) {
        int conditions = 0;
        for (int k = 0; k < kConditionCount; ++k)
            if (GetCharStatus(c, k)) conditions |= 1 << k;
        Add(line, " %d,%d,%d,%d", static_cast<int>(GetCharHp(c)), static_cast<int>(GetCharMp(c)),
            static_cast<int>(GetCharSp(c)), conditions);
    });
    s += "enemy_mp";
    for (int e = 0; e < 6; ++e) Add(s, " %d", static_cast<int>(BtlGetEnemyMp(e)));
    // Conditions and battle statuses as bit sets (hexadecimal): the enemy
    // slots', then the party slots' statuses.
    s += "\nenemy_conditions";
    for (int e = 0; e < 6; ++e) Add(s, " %x", static_cast<unsigned>(BtlGetEnemyConditions(e)));
    s += "\nenemy_statuses";
    for (int e = 0; e < 6; ++e) Add(s, " %x", static_cast<unsigned>(BtlGetStatusBits(true, e)));
    s += "\nstatuses";
    for (int p = 0; p < 4; ++p) Add(s, " %x", static_cast<unsigned>(BtlGetStatusBits(false, p)));
    // What each enemy chose last (kind:id:level; 1 attack, 2 spell, 3 special).
    s += "\nenemy_acts";
    for (int e = 0; e < 6; ++e) {
        int32_t id = 0, level = 0;
        const int32_t kind = BtlGetEnemyChoice(e, &id, &level);
        Add(s, " %d:%d:%d", static_cast<int>(kind), static_cast<int>(id), static_cast<int>(level));
    }
    s += "\n";
    // With a null out or a size of 0 nothing is copied, which lets GameStateDumpWrite measure
    // first. Otherwise at most size-1 characters are copied and the last byte is set to NUL.
    if (out && size) {
        std::strncpy(out, s.c_str(), size - 1);
        out[size - 1] = '\0';
    }
    return s.size();
}

int GameStateDumpWrite(int frame, const char* folder) {
    // A null or empty folder writes nothing and returns 0 without a diagnostic.
    if (!folder || !*folder) return 0;
    // The first call only measures. The string gets one extra byte for the NUL, and the resize
    // drops that byte so exactly need bytes are written.
    const size_t need = GameStateDumpText(frame, nullptr, 0);
    std::string text(need + 1, '\0');
    GameStateDumpText(frame, text.data(), text.size());
    text.resize(need);
    char name[32];
    // Frame 42 gives "/state_000042.txt"; the leading slash joins the name to the folder.
    std::snprintf(name, sizeof name, "/state_%06d.txt", frame);
    const std::string path = std::string(folder) + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // ok is false when the file could not be opened or when fewer bytes than the text's size were
    // written.
    const bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // A failed close returns 0 before the diagnostic line, so that case prints nothing.
    if (f && std::fclose(f) != 0) return 0;
    if (!ok) {
        std::fprintf(stderr, "state dump: cannot write %s\n", path.c_str());
        return 0;
    }
    return 1;
}
