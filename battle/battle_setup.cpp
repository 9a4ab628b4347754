// Battle set-up and teardown: the random encounter's reset with its
// avoidance rule, the scripted battles' start, the loaders of the enemy
// graphics, the background and the battle UI graphics, the set-up steps 0
// and 23, the placing of the party and enemy sprites, and the teardowns.
#include "battle/battle_setup.h"

#include <cstdio>

#include "battle/actions/effect_loads.h"
#include "battle/battle.h"
#include "battle/battle_diag.h"
#include "battle/battle_draw.h"
#include "battle/battle_events.h"
#include "battle/battle_flow.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/command_menu.h"
#include "battle/rules/monster_table.h"
#include "battle/actions/ray_burst.h"
#include "data/scripted_battle_table.h"
#include "engine/anime.h"
#include "engine/bitmap.h"
#include "engine/display.h"
#include "engine/graphic.h"
#include "engine/hitregion.h"
#include "engine/msa.h"
#include "field/map.h"
#include "field/unit_gfx.h"
#include "game/party.h"
#include "game/party_sprites.h"
#include "game/scenario.h"
#include "game/ui.h"
#include "game/ui_parts.h"
#include "game/window.h"

namespace {

// The two pack archives every load here reads from: the graphics pack for enemy, UI and gauge
// files, and the maps pack for a scripted battle's background.
constexpr const char* kGraphics = "grpdata.pac";
constexpr const char* kMaps = "mapdata.pac";
// While this is nonzero, BtlReset can report the encounter as avoided.
constexpr int kRepelVar = 253;  // ScenarioVars: the encounter-repel counter
// Values written to BattleStep. The random set-up goes from step 0 to step 7 and the scripted
// set-up from step 23 to step 24. A scripted battle with a bad number jumps straight to step 5.
constexpr int32_t kStepSetupFirst = 0, kStepIntro = 7, kStepSetupEvent = 23, kStepEventIntro = 24,
                  kStepScriptedExit = 5;
// The starting points of the avoidance levels.
constexpr int32_t kLowestStart = 100, kHighestStart = -1;
constexpr int kBattleWindow = 0;
// The game-over teardown clears cursor shapes 0 to 17.
constexpr int kPointerShapes = 18;
constexpr int32_t kSlideHeight = 480;  // the party starts this far above its places
// The sequence a knocked-out member is shown in, and the flag value set on its instance along with
// it.
constexpr int32_t kKnockedOutSeq = 17, kHoldLastFrame = 2;
// FadeLevel starts at 255 in both set-up steps. Enemy sprites get draw mode 2048 together with
// brightness 0.
constexpr uint8_t kIntroWhite = 255;
constexpr int32_t kIntroDrawMode = 2048;
// Hit-spark files bhit00.msa to bhit11.msa, loaded into consecutive animation slots.
constexpr int kHitSparkFiles = 12;
// An enemy has at most four own animation slots. LoadEnemyFiles frees all four, however many its
// kind loads.
constexpr int kEnemyOwnFiles = 4;

// One file of an enemy's graphics kind: the name's pattern and arguments,
// the animation slot (0-3 after 24 + 7e).
struct EnemyFile {
    // Chooses which name pattern FileName formats.
    enum Name : uint8_t { Monster, MonsterExtra, Character, Fixed } name;
    int32_t variant;  // Monster and Character: the second number; Character with -1: kind - 5
    // The own-slot index passed to BtlEnemyOwnMsa, so several kinds can skip a slot (kind 3 uses 0
    // and 2).
    int32_t slot;
    // Only read for Fixed files.
    const char* fixed;
};
// How many entries of files are used. Entries beyond count are ignored.
struct EnemyKind {
    EnemyFile files[kEnemyOwnFiles];
    int count;
};
// The graphics kinds 0-10: which files go into which of slots 24-27 + 7e.
constexpr EnemyKind kEnemyKinds[] = {
    {{{EnemyFile::Monster, 0, 0, nullptr}, {EnemyFile::Monster, 1, 1, nullptr}, {EnemyFile::Monster, 2, 2, nullptr}}, 3},
    {{{EnemyFile::Monster, 0, 0, nullptr}, {EnemyFile::Monster, 1, 1, nullptr}}, 2},
    {{{EnemyFile::Monster, 0, 0, nullptr}}, 1},
    {{{EnemyFile::Monster, 0, 0, nullptr}, {EnemyFile::Monster, 2, 2, nullptr}}, 2},
    {{{EnemyFile::Monster, 0, 0, nullptr},
      {EnemyFile::Monster, 1, 1, nullptr},
      {EnemyFile::Monster, 2, 2, nullptr},
      {EnemyFile::MonsterExtra, 0, 3, nullptr}},
     4},
    {{{EnemyFile::Character, -1, 0, nullptr}}, 1},
    {{{EnemyFile::Character, -1, 0, nullptr}}, 1},
    {{{EnemyFile::Character, -1, 0, nullptr}}, 1},
    {{{EnemyFile::Character, 1, 0, nullptr},
      {EnemyFile::Fixed, 0, 1, "eobj1140.msa"},
      {EnemyFile::Fixed, 0, 2, "eobj1142.msa"}},
     3},
    {{{EnemyFile::Character, 0, 0, nullptr},
      {EnemyFile::Fixed, 0, 1, "eobj1140.msa"},
      {EnemyFile::Fixed, 0, 2, "eobj1142.msa"}},
     3},
    {{{EnemyFile::Character, 0, 0, nullptr}, {EnemyFile::Fixed, 0, 1, "itm080.msa"}, {EnemyFile::Fixed, 0, 2, "c_t08020.msa"}},
     3},
};
// Eleven kinds. A monster whose kind falls outside 0-10 loads no files.
constexpr int32_t kEnemyKindCount = static_cast<int32_t>(sizeof kEnemyKinds / sizeof kEnemyKinds[0]);
// Kinds 5, 6 and 7 use Character files with variant -1, which FileName turns into 0, 1 and 2.
constexpr int32_t kFirstCharacterKind = 5;

// Builds the file name from the pattern, truncated to 31 characters. For example, Monster variant
// 2 with gfxNo 7 gives "mnst0072.msa", and Character variant -1 with kind 6 and gfxNo 3 gives
// "c_b031.msa".
void FileName(char (&name)[32], const EnemyFile& f, int32_t gfxNo, int32_t kind) {
    switch (f.name) {
        case EnemyFile::Monster: std::snprintf(name, sizeof name, "mnst%03d%01d.msa", gfxNo, f.variant); break;
        case EnemyFile::MonsterExtra: std::snprintf(name, sizeof name, "mnst%03da.msa", gfxNo); break;
        case EnemyFile::Character:
            std::snprintf(name, sizeof name, "c_b%02d%01d.msa", gfxNo,
                          f.variant < 0 ? kind - kFirstCharacterKind : f.variant);
            break;
        case EnemyFile::Fixed: std::snprintf(name, sizeof name, "%s", f.fixed); break;
    }
}

// All four own slots are freed first, so a monster with fewer files keeps no animation from the
// slot's previous monster.
void LoadEnemyFiles(int32_t e) {
    for (int n = 0; n < kEnemyOwnFiles; ++n) MsaFree(BtlEnemyOwnMsa(e, n), 1);
    int32_t base = BtlEnemyGraphicBase(e);
    const int32_t monster = BtlGetEnemyId(e);
    const int32_t kind = BtlMonsterValue(monster, BtlMon::GfxKind);
    // An empty slot or an unknown kind loads nothing, and its effect base stays at its graphic
    // base.
    if (monster != -1 && kind >= 0 && kind < kEnemyKindCount) {
        const int32_t gfxNo = BtlMonsterValue(monster, BtlMon::GfxNo);
        const EnemyKind& k = kEnemyKinds[kind];
        for (int i = 0; i < k.count; ++i) {
            char name[32];
            FileName(name, k.files[i], gfxNo, kind);
            // Each load starts where the previous one ended, because the base grows by what
            // MsaLoad returns.
            base += MsaLoad(kGraphics, name, BtlEnemyOwnMsa(e, k.files[i].slot), base);
        }
    }
    // The effect graphics of slot e begin after its own files.
    BtlSetEnemyEffectBase(e, base);
}

// The standing position of party slot p's formation position; false when it
// has none.
bool MemberPlace(int32_t p, int32_t* x, int32_t* y) {
    const int32_t position = BtlRecord().MemberPosition[p];
    // A position outside 0 to kBtlFormationPositions - 1 counts as no place, and x and y stay
    // untouched.
    if (position < 0 || position >= kBtlFormationPositions) return false;
    *x = BtlPositionTable.Party[position].X;
    *y = BtlPositionTable.Party[position].Y;
    return true;
}

// Frees every enemy animation slot in the range, not just the ones LoadEnemyFiles filled.
void FreeEnemyAnimations() {
    for (int32_t slot = kBtlEnemyMsaFirst; slot <= kBtlEnemyMsaLast; ++slot) MsaFree(slot, 1);
}

// Hides the cursor image, then frees it.
void FreeAllPointer() {
    ShowCursorImage(0);
    FreeCursorImage();
}

// The frame both set-up steps prepare: the work buffer, no ray burst left
// from the field, sprites for the back buffer.
void PrepareFrame() {
    BtlAllocWorkBuffer();
    RayBurstClearAll();
    SetSpriteTarget(BackSurface);
}

// Only present members get a silhouette.
void CreateSilhouettes() {
    for (int32_t p = 0; p < kBtlPartySlots; ++p)
        if (BtlMemberPresent(p)) CreateMemberSilhouette(p);
}

// What every teardown frees; the game-over picture is left to the caller.
void FreeForField() {
    BtlBattleRecord& r = BtlRecord();
    BtlFreeWorkBuffer();
    // Clears window 0, the battle window.
    WinClear(kBattleWindow);
    BtlFreeNamePictures();
    FreeBattleMenuGraphics();
    FreeImage(&r.Background);
    BtlFreeEventScenes();
    FreeEnemyAnimations();
    FreePartyBattleGraphics();
}

// Frees any menu graphics already loaded before loading them again from kBtlMenuPatternBase. Both
// set-up steps call this.
void LoadMenuGraphics() {
    FreeBattleMenuGraphics();
    LoadBattleMenuGraphics(kBtlMenuPatternBase);
}

}  // namespace

// ---- Random encounter ------------------------------------------------------------------------

int32_t BtlReset() {
    BtlBattleRecord& r = BtlRecord();
    r.BattleStep = kStepSetupFirst;
    BtlResetGlobals();
    // The formation has to be written before the loop below reads EnemySlots.
    BtlChooseFormation();
    // Avoided only while the repel counter runs and no monster is stronger
    // than the weakest member.
    int32_t avoid = GetScenarioVar(kRepelVar) != 0 ? 1 : 0;
    // low becomes the lowest present member's level and high the highest valid monster's level.
    // For example, members at levels 12 and 9 facing a level-10 monster give low 9 and high 10, so
    // the battle is fought. With equal levels it is avoided. With no present member low stays 100,
    // and with no valid monster high stays -1, so the repel counter alone decides.
    int32_t low = kLowestStart, high = kHighestStart;
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        const int32_t level = GetCharLevel(GetPartyMember(p));
        if (level < low) low = level;
    }
    for (const BtlEnemySlot& s : r.EnemySlots) {
        if (!BtlMonsterValid(s.MonsterId)) continue;
        const int32_t level = BtlMonsterValue(s.MonsterId, BtlMon::Level);
        if (level > high) high = level;
    }
    if (low < high) avoid = 0;
    // Runs only after the monster levels have been read. A return of 1 means the battle is
    // avoided.
    BtlResetEnemySlots();
    return avoid;
}

// ---- Scripted battle -------------------------------------------------------------------------

void BtlStartEventBattle() {
    BtlBattleRecord& r = BtlRecord();
    const int32_t n = r.Globals.ScriptedBattle;
    if (n < kScriptedBattleFirst || n > kScriptedBattleLast) {
        // The number comes from a script: nothing is set up, and the exit
        // step finds no scene and returns to the field.
        BtlReportFault(BtlFault::BadArgument, "scripted battle %d does not exist (1-%d)", n, kScriptedBattleLast);
        r.BattleStep = kStepScriptedExit;
        return;
    }
    // Battle n is row n - 1, since valid numbers start at 1.
    const ScriptedBattleRow& row = ScriptedBattleTable[n - 1];
    LoadPartyMsa();
    // Positions are rebuilt before the party stances, which read them through MemberPlace.
    BtlRebuildMemberPositions();
    for (int32_t p = 0; p < kBtlPartySlots; ++p)
        if (BtlMemberPresent(p)) LoadMemberBattleMsa(GetPartyMember(p), p);
    BtlStartPartyStances();
    // The row's monsters fill all six slots before the state reset and the enemy graphics load
    // that reads them.
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) r.EnemySlots[e].MonsterId = row.monsters[e];
    BtlResetState();
    BtlLoadEnemyGraphics();
    char name[40];
    // The row's background name with ".bmp" added, truncated to 39 characters.
    std::snprintf(name, sizeof name, "%s.bmp", row.background);
    PacLoadBmp(kMaps, name, &r.Background);
    BtlLoadUiGraphics();
    LoadGaugeDigits();
    AllocStatusPanels();
    PartyPanelBuildAll(0);
    // Hands over to step 23, which runs BtlSetupEvent.
    r.BattleStep = kStepSetupEvent;
}

// -1 for a number out of range, otherwise the row's exit scene.
int32_t BtlScriptedExitScene(int32_t battle) {
    if (battle < kScriptedBattleFirst || battle > kScriptedBattleLast) return -1;
    return ScriptedBattleTable[battle - 1].exitScene;
}

// ---- Loaders ---------------------------------------------------------------------------------

void BtlLoadEnemyGraphics() {
    // Empty slots are handled too: their files are freed and their effect base is reset.
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) LoadEnemyFiles(e);
}

int32_t BtlEnemyEffectBase(int32_t e) { return BtlEnemyEffectBaseAt(e, 0); }

void BtlLoadMapBackground() { MapLoadBattleBack(&BtlRecord().Background); }

void BtlLoadEnemyGauge() { PacLoadBmp(kGraphics, "egage.bmp", &BtlRecord().GaugeImage); }

// UI files load one after another from kBtlUiGraphicBase. The twelve hit sparks come first, then
// the damage digits, then the command mark. The command mark's size is not added because nothing
// loads after it.
void BtlLoadUiGraphics() {
    BtlBattleRecord& r = BtlRecord();
    PacLoadBmp(kGraphics, "visu_fgt.bmp", &r.BannerImage);
    PacLoadBmp(kGraphics, "mojiauto.bmp", &r.AutoCaptionImage);
    BtlLoadEnemyGauge();
    int32_t base = kBtlUiGraphicBase;
    for (int n = 0; n < kHitSparkFiles; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "bhit%02d.msa", n);
        base += MsaLoad(kGraphics, name, kBtlHitSparkMsaBase + n, base);
    }
    base += MsaLoad(kGraphics, "damage.msa", kBtlDamageMsa, base);
    MsaLoad(kGraphics, "btlmark.msa", kBtlCommandMarkMsa, base);
}

// Releases what BtlLoadUiGraphics loaded, with the enemy gauges freed through BtlFreeEnemyGauges.
void BtlFreeGraphics() {
    BtlBattleRecord& r = BtlRecord();
    BtlFreeEnemyGauges();
    FreeImage(&r.BannerImage);
    FreeImage(&r.AutoCaptionImage);
    for (int n = 0; n < kHitSparkFiles; ++n) MsaFree(kBtlHitSparkMsaBase + n, 1);
    MsaFree(kBtlDamageMsa, 1);
    MsaFree(kBtlCommandMarkMsa, 1);
}

// ---- Sprites ---------------------------------------------------------------------------------

void BtlPlacePartySprites() {
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        const int32_t copy = kBtlPartySilhouetteBase + p;
        // The silhouette instance copies the member's instance even when the member has no place.
        // Position and sequence are copied only when it does.
        AnimeCopy(copy, kBtlPartyInstanceBase + p);
        int32_t x = 0, y = 0, seq = 0;
        if (!MemberPlace(p, &x, &y)) continue;
        AnimeGetSeq(kBtlPartyInstanceBase + p, &seq);
        AnimeSetPosZSeq(copy, x, y, 0, seq);
    }
}

void BtlStartPartyStances() {
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        int32_t x = 0, y = 0;
        if (!BtlMemberPresent(p) || !MemberPlace(p, &x, &y)) continue;
        const int32_t instance = kBtlPartyInstanceBase + p;
        // A knocked-out member shows sequence 17 with flag 2. Every other member starts at
        // sequence 0.
        if (GetCharStatus(GetPartyMember(p), COND_KNOCKED_OUT)) {
            SPR_SetSpriteAnime(instance, x, y, BtlPartyBattleMsa(p), kKnockedOutSeq);
            AnimeSetFlags(instance, kHoldLastFrame);
        } else {
            SPR_SetSpriteAnime(instance, x, y, BtlPartyBattleMsa(p), 0);
        }
    }
}

void BtlPlaceEnemySprite(int32_t e) {
    if (!BtlEnemyPresent(e)) return;
    int32_t x = 0, y = 0;
    BtlGetEnemySlotPos(e, &x, &y);
    const int32_t instance = kBtlEnemyInstanceBase + e;
    // Uses slot 0 of the enemy's own files and the stand sequence from its monster's row. The
    // sprite starts at brightness 0 in draw mode 2048.
    SPR_SetSpriteAnime(instance, x, y, BtlEnemyOwnMsa(e, 0), BtlMonsterValue(BtlGetEnemyId(e), BtlMon::StandSeq));
    SPR_SetSpriteAnimeBright(instance, 0);
    AnimeSetDrawMode(instance, kIntroDrawMode);
}

// ---- Set-up steps ----------------------------------------------------------------------------

void BtlSetupFirst(int32_t*) {
    BtlBattleRecord& r = BtlRecord();
    PrepareFrame();
    UpdateStatusPanels();
    SetLayerBright(kBtlNeutral);
    BtlRebuildMemberPositions();
    // The members drop in from above their places.
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        int32_t x = 0, y = 0;
        if (!MemberPlace(p, &x, &y)) continue;
        // Each member starts 480 above its place. For example, a place at y 300 starts at y -180.
        AnimeSetPos(kBtlPartyInstanceBase + p, x, y - kSlideHeight);
        SPR_SetSpriteAnimeBright(kBtlPartyInstanceBase + p, kBtlNeutral);
    }
    r.IntroFrame = 0;
    CreateSilhouettes();
    LoadMenuGraphics();
    r.FadeLevel = kIntroWhite;
    // Step 7 is the intro, which starts at frame 0 and full fade level.
    r.BattleStep = kStepIntro;
}

// The scripted path skips the panels, the brightness and the drop-in, because BtlStartEventBattle
// has already set the stances.
void BtlSetupEvent(int32_t*) {
    BtlBattleRecord& r = BtlRecord();
    PrepareFrame();
    CreateSilhouettes();
    LoadMenuGraphics();
    r.FadeLevel = kIntroWhite;
    r.BattleStep = kStepEventIntro;
}

// ---- Teardowns -------------------------------------------------------------------------------

void BtlFreeForField() {
    // Everything FreeForField frees, plus the game-over picture.
    FreeForField();
    FreeImage(&BtlRecord().Globals.GameOverImage);
}

void BtlFreeAll() {
    // Adds the UI graphics, the graphic reset and the cursor to the field teardown.
    BtlFreeForField();
    BtlFreeGraphics();
    GrpResetAll();
    FreeAllPointer();
}

void BtlFreeForGameOver() {
    // The game-over picture stays: steps 19 and 20 show it.
    FreeForField();
    // Unlike the other teardowns, this one also unloads the map and the unit graphics and clears
    // every cursor shape.
    MapUnload();
    UnitsGfxFreeAll();
    BtlFreeGraphics();
    GrpResetAll();
    FreeAllPointer();
    for (int s = 0; s < kPointerShapes; ++s) ClearCursorShape(s);
}

void BtlSetupReset() {
    // Moves each enemy's effect base back to its graphic base, as if none of its own files were
    // loaded.
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) BtlSetEnemyEffectBase(e, BtlEnemyGraphicBase(e));
    BtlFreeNamePictures();
    BtlFreeEnemyGauges();
}
