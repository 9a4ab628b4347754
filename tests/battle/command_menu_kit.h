// The fixture of the command menu's tests: the battle fixture with the
// menu's graphics loaded from a small "fightmnu.msa" (every icon a 32x32
// cell, every caption a cell of the caption's width with its hot spot at the
// middle of its bottom), the command marks, the three system sounds, the
// battlers standing at their places, and frames that poll a scripted
// pointer and keys, run one call of the menu (or of any step) and draw the
// windows (which animate only when drawn).
#pragma once

#include <functional>
#include <vector>

#include "battle/command_menu.h"
#include "engine/hitregion.h"
#include "engine/settings.h"
#include "engine/syssound.h"
#include "game/ui.h"
#include "game/window.h"
#include "menu/menu.h"
#include "battle/round_kit.h"
#include "support/menu_frame.h"
#include "tools/wave_writer.h"

namespace menukit {

// Virtual keys.
constexpr int kVkEnter = 13, kVkSpace = 32, kVkEscape = 27, kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;
constexpr int kVk1 = 49, kVkA = 65, kVkD = 68, kVkQ = 81, kVkS = 83, kVkW = 87;
constexpr int kVkF1 = 112;  // F1-F5: 112-116
constexpr int kVkPad2 = 98, kVkPad8 = 104;

constexpr int32_t kPage = 1;
constexpr int kMarkSlot = 79;
constexpr int kReady = MENU_INST_READY_BUTTON;
constexpr int kCaption = MENU_INST_RING_CAPTION;
// The fixture file's caption cells are this wide (hot spot at the middle of
// the bottom); its pictures are filled with this index.
constexpr int kCaptionWidth = 64;
constexpr uint8_t kPictureFill = 5;

// "fightmnu.msa": sequence s shows group s; groups 0-49, captions (20-29,
// 40-43, 48-49) kCaptionWidth x 16, the rest 32x32; two pictures.
inline std::vector<PacWriterEntry> MenuEntries() {
    MsaWriterFile f;
    f.images = {"fight0.bmp", "fight1.bmp"};
    for (int s = 0; s < 50; ++s) {
        const bool caption = (s >= 20 && s <= 29) || (s >= 40 && s <= 43) || s >= 48;
        f.groups.push_back({caption ? MsaCell(0, 0, kCaptionWidth, 16, kCaptionWidth / 2, 16) : MsaCell(0, 0, 32, 32, 0, 0)});
        f.sequences.push_back({MsaShow(static_cast<uint16_t>(s), 8)});
    }
    MsaWriterFile marks;
    marks.images = {"mark.bmp"};
    marks.groups = {{MsaCell(0, 0, 8, 8, 0, 0)}};
    for (int s = 0; s < 5; ++s) marks.sequences.push_back({MsaShow(0, 8)});
    MsaWriterFile anim;
    anim.images = {"mark.bmp"};
    anim.groups = {{MsaCell(0, 0, 8, 8, 4, 8)}};
    anim.sequences = {{MsaLoopStart(0), MsaShow(0, 8), MsaLoopEnd()}};
    return {{"fight0.bmp", BmpBuild(battlefix::Solid(160, 192, kPictureFill)), false},
            {"fight1.bmp", BmpBuild(battlefix::Solid(160, 160, kPictureFill)), false},
            {"fightmnu.msa", MsaBuild(f), false},
            {"mark.bmp", BmpBuild(battlefix::Solid(8, 8, 9)), false},
            {"btlmark.msa", MsaBuild(marks), false},
            {"anim.msa", MsaBuild(anim), false}};
}

class CommandMenuTest : public battlefix::RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        Prepare();
    }
    void Prepare() {
        SEVol = 7;
        for (int n : {147, 148, 149})
            ASSERT_TRUE(WaveWriteFile("WAV/" + std::to_string(n) + ".wav",
                                      WaveBuild(WavePcmFormat(1, 22050, 8), std::vector<uint8_t>(2205, 128))));
        ASSERT_TRUE(PacWriteFile("grpdata.pac", MenuEntries()));
        ASSERT_GT(LoadBattleMenuGraphics(kBtlMenuPatternBase), 0);
        ASSERT_GT(MsaLoad("grpdata.pac", "btlmark.msa", kMarkSlot, 9000), 0);
        for (int p = 0; p < kBtlPartySlots; ++p) MsaLoad("grpdata.pac", "anim.msa", BtlPartyBattleMsa(p), 9100);
        for (int e = 0; e < kBtlEnemySlots; ++e) MsaLoad("grpdata.pac", "anim.msa", BtlEnemyOwnMsa(e, 0), 9100);
        frame_.assign(640 * 480, 0);
        Party({0, -1, 2, -1}, {0, -1, 1, -1});
        BtlResetRound();  // as the input comes: no commands, an empty turn queue
    }
    // Restarts a table case from scratch.
    void Again() {
        Restart();
        Prepare();
    }

    // ---- The battle ------------------------------------------------------------------------

    // Characters of party slots 0-3 (-1 empty) and their formation positions.
    void Party(std::vector<int32_t> characters, std::vector<int32_t> positions) {
        SetPartyAt(characters, positions);
        PlaceBattlers();
    }
    // Monsters of the enemy slots (-1 empty); every present one stands.
    void Enemies(std::initializer_list<int32_t> monsters) {
        SetEnemies(monsters);
        PlaceBattlers();
    }
    static void PlaceBattlers() {
        for (int p = 0; p < kBtlPartySlots; ++p) {
            AnimeStop(p);
            int32_t x = 0, y = 0;
            if (!BtlMemberPresent(p)) continue;
            BtlGetFormationPos(BtlGetSlotOfMember(p), &x, &y);
            SPR_SetSpriteAnime(p, x, y, BtlPartyBattleMsa(p), 0);
        }
        for (int e = 0; e < kBtlEnemySlots; ++e) {
            AnimeStop(kBtlEnemyInstanceBase + e);
            int32_t x = 0, y = 0;
            if (!BtlEnemyPresent(e)) continue;
            BtlGetEnemySlotPos(e, &x, &y);
            SPR_SetSpriteAnime(kBtlEnemyInstanceBase + e, x, y, BtlEnemyOwnMsa(e, 0), 0);
        }
    }
    // Battle step 12 and 13: the main ring laid out at (544, 192) and opened.
    void OpenMenu(bool scripted = false) {
        OpenBattleCommandRing(544, 192, 131, kPage, 0, 0, 640, 480, scripted ? 1 : 0);
        for (int i = 0; i < 3; ++i) Step(BattleRingOpenStep);
        Hush();
    }

    // ---- Frames ------------------------------------------------------------------------------

    // One frame of 34 virtual ms: the keys and buttons pressed in it
    // (released afterwards), one call of `step` (the menu by default), the
    // windows drawn.
    int32_t Step(const std::function<int32_t()>& step, std::vector<int> vks = {}, int left = 0, int right = 0) {
        // What the battle's menu frame draws after the sprites.
        return PlayMenuFrame(step, vks, left, right, [this] {
            WinDrawBattle(frame_.data(), 640, 480);
            DrawMenuOverlay(frame_.data(), 640, 480);
            DrawBattleMenuWindows(frame_.data(), 640, 480);
        });
    }
    int32_t Menu(std::vector<int> vks = {}) { return Step(BattleMenuStep, std::move(vks)); }
    // The pointer moved (one frame of the menu sees it); a click there.
    int32_t PointAt(int x, int y) {
        PlatHeadless::SetMouse(x, y, 0, 0);
        return Menu();
    }
    int32_t ClickAt(int x, int y) {
        PlatHeadless::SetMouse(x, y, 0, 0);
        return Step(BattleMenuStep, {}, 1);
    }
    int32_t RightClick() { return Step(BattleMenuStep, {}, 0, 1); }
    // Frames of the menu until FlowStep is `state` or it ends (-1); the result.
    int32_t RunTo(int32_t state, int limit = 30) {
        for (int i = 0; i < limit; ++i) {
            const int32_t r = Menu();
            if (r != 0 || B().FlowStep == state) return r;
        }
        ADD_FAILURE() << "FlowStep " << B().FlowStep << " never reached " << state;
        return 0;
    }

    // ---- Looking at it ------------------------------------------------------------------------

    static const CampMenuBlock& B() { return *CampMenuGet(); }
    static CampMenuBlock& W() { return *CampMenuMutable(); }
    static const AnimeInstance& Inst(int i) { return *AnimeGetInstance(i); }
    static PlatMouse Pointer() {
        PlatMouse m{};
        PlatGetMouse(&m);
        return m;
    }
    // Where the menu warps the pointer: 32 pixels above a place.
    static BtlPoint AbovePosition(int p) { return {BtlPositionTable.Party[p].X, BtlPositionTable.Party[p].Y - 32}; }
    static BtlPoint AboveEnemy(int e) {
        int32_t x = 0, y = 0;
        BtlGetEnemySlotPos(e, &x, &y);
        return {x, y - 32};
    }
    static bool PointerAt(BtlPoint p) { return Pointer().x == p.X && Pointer().y == p.Y; }
    // The centre of ring hot spot k (1-5) of the ring around the centre.
    static BtlPoint RingSpot(int k) {
        const HitRegion* r = GetHitRegion(B().HitPage, k);
        return {r->x + r->width / 2, r->y + r->height / 2};
    }
    // The system sound playing (0-2), -1 none; Hush stops them.
    static int Sound() {
        for (int ch = 0; ch < 3; ++ch)
            if (SndIsPlaying(ch)) return ch;
        return -1;
    }
    static void Hush() { PlatHeadless::AdvanceTime(500); }
    static const BtlBattlerRecord& Battler(int p) { return BtlRecord().BattleObjects[p]; }
    static int Bright(int instance) { return AnimeGetInstance(instance)->r; }
    static bool Highlighted(int n) { return UiHighlights()->active[n] != 0; }
    static int HighlightOn(int n) { return UiHighlights()->instance[n]; }
    static bool Running(int instance) { return AnimeGetInstance(instance)->used != 0; }

    std::vector<uint16_t> frame_;
};

}  // namespace menukit
