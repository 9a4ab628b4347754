// The command menu's graphics, its four rings (layout, hot spots, icon ids,
// sequences, the three-frame openings and closings), the ready button and
// the battle-position hot spots.
#include "battle/battle.h"
#include "battle/battle_record.h"
#include "battle/command_menu.h"
#include "engine/anime.h"
#include "engine/hitregion.h"
#include "engine/msa.h"
#include "engine/syssound.h"
#include "menu/menu.h"

namespace {

constexpr char kArchive[] = "grpdata.pac";
constexpr char kMenuFile[] = "fightmnu.msa";
// The captions of the rings: rows 0-9 into the file's first picture, 15-20
// into its second.
constexpr int kFirstPictureCaptions[2] = {0, 9}, kSecondPictureCaptions[2] = {15, 20};

// The rings' sequences by icon id.
constexpr BtlRingSequences kSequences[] = {
    {0, 5, 20},    // main ring
    {10, 15, 25},  // member ring
    {32, 36, 40},  // team-attack ring
    {44, 46, 48},  // escape ring
};

// Icon offsets from the centre by frame (gathered, half open, open); a ring
// of fewer icons leaves its last positions at 0, which is where a
// five-position ring moved with the four-icon rows puts its fifth icon.
constexpr RingOffsetRows kFiveIcons = {
    {-16, -16, -16, -16, -16},
    {-64, -40, -16, 8, 32},
    {-80, -48, -16, 16, 48},
};
constexpr RingOffsetRows kFourIcons = {
    {-16, -16, -16, -16, 0},
    {-48, -28, -4, 16, 0},
    {-64, -32, 0, 32, 0},
};
// The team ring closing from battle step 15.
constexpr RingOffsetRows kFourIconsClosing = {
    {-16, -16, -16, -16, 0},
    {-40, -16, 8, 32, 0},
    {-48, -16, 16, 48, 0},
};
constexpr RingOffsetRows kTwoIcons = {
    {-16, -16, 0, 0, 0},
    {-28, -4, 0, 0, 0},
    {-32, 0, 0, 0, 0},
};

// Icon ids at the ring positions.
constexpr int32_t kFiveIds[kRingIconCount] = {0, 1, 2, 3, 4};
constexpr int32_t kScriptedMainIds[4] = {BTL_MAIN_MEMBERS, BTL_MAIN_TEAM, BTL_MAIN_FORMATION, BTL_MAIN_AUTO};
constexpr int32_t kTeamIds[4] = {0, 1, 2, 3};
constexpr int32_t kEscapeIds[2] = {0, 1};

// The rings keep their centre this far across inside the clamp rectangle.
constexpr int32_t kWideHalf = 80, kNarrowHalf = 64;
// The member ring stands this far above its member.
constexpr int32_t kMemberRingRise = 80;

constexpr int32_t kReadyInstance = MENU_INST_READY_BUTTON;
constexpr MenuBox kReadyButton = {512, 128, 48, 32};

// The ring kinds BattleRingCloseStep reads.
constexpr int32_t kClosingMember = 1, kClosingTeam = 2, kClosingEscape = 3;

CampMenuBlock& B() { return *CampMenuMutable(); }

bool FourIconMain() { return B().MenuContext == 1; }

// The plain sequence of an icon id of each ring.
int32_t MainPlain(int32_t id) { return kSequences[0].plain + id; }
int32_t MemberPlain(int32_t id) { return kSequences[1].plain + id; }
int32_t TeamPlain(int32_t id) { return kSequences[2].plain + id; }
int32_t EscapePlain(int32_t id) { return kSequences[3].plain + id; }

void LayOutMain(int32_t x, int32_t y) {
    CampMenuBlock& b = B();
    if (FourIconMain()) RingLayOut(x, y, kNarrowHalf, kScriptedMainIds, 4);
    else RingLayOut(x, y, kWideHalf, kFiveIds, kRingIconCount);
    b.HoverIcon = 0;
    WarpCursorToRegion(1);
}

void RenderCaptions(const MsaSlot* slot, int picture, const int (&rows)[2]) {
    // The slot owns the picture; the captions are drawn into its pixels.
    ImageRecord image = slot->images[picture];
    RenderMenuCaptions(&image, rows[0], rows[1]);
}

}  // namespace

BtlRingSequences BtlRingSequencesOf(BtlRing ring) { return kSequences[static_cast<int>(ring)]; }

// ---- Graphics ----------------------------------------------------------------------------------

int32_t LoadBattleMenuGraphics(int32_t base) {
    CampMenuClear();
    SysSeLoad();
    const int32_t cells = MsaLoad(kArchive, kMenuFile, kBtlCommandMenuMsa, base);
    B().PatternBase = base + cells;
    if (const MsaSlot* slot = MsaGetSlot(kBtlCommandMenuMsa)) {
        RenderCaptions(slot, 0, kFirstPictureCaptions);
        RenderCaptions(slot, 1, kSecondPictureCaptions);
    }
    LoadMoneyDigits();
    return cells;
}

void FreeBattleMenuGraphics() {
    SysSeFree();
    FreeMoneyDigits();
    MsaFree(kBtlCommandMenuMsa, 1);
}

// ---- Layouts -----------------------------------------------------------------------------------

void OpenBattleCommandRing(int32_t x, int32_t y, int32_t priority, int32_t page, int32_t left, int32_t top,
                           int32_t right, int32_t bottom, int32_t four) {
    CampMenuOpenFrame(priority, page, left, top, right, bottom);
    B().MenuContext = four;
    LayOutMain(x, y);
}

void ResetBattleCommandRing(int32_t x, int32_t y, int32_t priority, int32_t page, int32_t left, int32_t top,
                            int32_t right, int32_t bottom) {
    CampMenuBlock& b = B();
    b.MenuPriority = priority;
    b.HitPage = page;
    b.ClampRect = MenuRect{left, top, right, bottom};
    LayOutMain(x, y);
}

void LayoutBattleMemberRing(int32_t position) {
    const CampMenuBlock& b = B();
    int32_t x = 0, y = 0;
    BtlGetFormationPos(position < 0 || position >= kBtlFormationPositions ? 0 : position, &x, &y);
    RingLayOut(x, y - kMemberRingRise, kWideHalf, kFiveIds, kRingIconCount);
    MenuHotSpotDefine(b.HitPage, kBtlReadySpot, kReadyButton.x, kReadyButton.y, kReadyButton.width,
                      kReadyButton.height);
}

void LayoutBattleTeamRing() {
    const CampMenuBlock& b = B();
    RingLayOut(b.BarCentre.x, b.BarCentre.y, kNarrowHalf, kTeamIds, 4);
}

void LayoutBattleEscapeRing() {
    const CampMenuBlock& b = B();
    RingLayOut(b.BarCentre.x, b.BarCentre.y, kNarrowHalf, kEscapeIds, 2);
}

// ---- The three-frame steps ---------------------------------------------------------------------

int32_t BattleRingOpenStep() {
    if (FourIconMain()) return RingIconsOpenStep(4, kFourIcons, MainPlain);
    return RingIconsOpenStep(kRingIconCount, kFiveIcons, MainPlain);
}

int32_t BattleRingCloseStep() {
    const bool four = FourIconMain();
    switch (B().BattleRingKind) {
        // The member ring has five icons, moved with the main ring's rows.
        case kClosingMember: return RingIconsCloseStep(kRingIconCount, four ? kFourIcons : kFiveIcons);
        case kClosingTeam: return RingIconsCloseStep(4, kFourIconsClosing);
        case kClosingEscape: return RingIconsCloseStep(2, kTwoIcons);
        default: return four ? RingIconsCloseStep(4, kFourIcons) : RingIconsCloseStep(kRingIconCount, kFiveIcons);
    }
}

int32_t BattleMemberRingOpenStep() { return RingIconsOpenStep(kRingIconCount, kFiveIcons, MemberPlain); }
int32_t BattleMemberRingCloseStep() { return RingIconsCloseStep(kRingIconCount, kFiveIcons); }
int32_t BattleTeamRingOpenStep() { return RingIconsOpenStep(4, kFourIcons, TeamPlain); }
int32_t BattleTeamRingCloseStep() { return RingIconsCloseStep(4, kFourIcons); }
int32_t BattleEscapeRingOpenStep() { return RingIconsOpenStep(2, kTwoIcons, EscapePlain); }
int32_t BattleEscapeRingCloseStep() { return RingIconsCloseStep(2, kTwoIcons); }

// ---- The ready button and the battle positions ---------------------------------------------

void ShowBattleReadyButton() {
    SPR_SetSpriteAnime(kReadyInstance, kReadyButton.x, kReadyButton.y, kBtlCommandMenuMsa, kBtlReadySeq);
    AnimeSetPriority(kReadyInstance, B().MenuPriority);
}

void HideBattleReadyButton() { AnimeStop(kReadyInstance); }

void SetBattlePositionHitPage() {
    const int32_t page = B().HitPage + 1;
    MenuHotSpotsClear(page);
    BtlScreenPositions(page);
    MenuHotSpotDefine(page, kBtlReadySpot, kReadyButton.x, kReadyButton.y, kReadyButton.width, kReadyButton.height);
    MenuHotSpotsSelect(page);
}
