#include "menu/target_choice.h"

#include "engine/anime.h"
#include "engine/hitregion.h"
#include "game/magic.h"
#include "game/party.h"
#include "game/party_sprites.h"
#include "game/window.h"
#include "menu/camp_main.h"
#include "menu/menu_input.h"

namespace {

// How the target kinds are chosen and listed.
enum class TargetClass : uint8_t {
    None,          // nobody can be chosen
    One,           // one member
    OneItemsOnly,  // one member; the list is built for items only
    All,           // every eligible member
    AllItemsOnly,  // every eligible member; the list is built for items only
    AllChoiceOnly, // every eligible member; the list is never built
};

TargetClass ClassOf(int32_t kind) {
    switch (kind) {
        case 1: case 5: case 6: case 7: case 8: case 11: case 12: case 13: case 14:
            return TargetClass::One;
        case 15: case 17:
            return TargetClass::OneItemsOnly;
        case 3: case 4:
            return TargetClass::All;
        case 16: case 18: case 45:
            return TargetClass::AllItemsOnly;
        case 50:
            return TargetClass::AllChoiceOnly;
        default:
            return kind >= 19 && kind <= 31 ? TargetClass::OneItemsOnly : TargetClass::None;
    }
}

bool ChoosesOne(TargetClass c) { return c == TargetClass::One || c == TargetClass::OneItemsOnly; }
bool ChoosesAll(TargetClass c) {
    return c == TargetClass::All || c == TargetClass::AllItemsOnly || c == TargetClass::AllChoiceOnly;
}

constexpr const char* kWhomPrompt = "要對誰使用？";
constexpr const char* kWhichPrompt = "要對哪一個使用？";
constexpr int32_t kDimmed = 64, kLit = 128;
constexpr int32_t kIdleSequence = 1, kChosenSequence = 9;
// Weapon and armour pictures on a target panel, and the weapon-or-armour
// cursor's warp into its cell.
constexpr MenuPoint kWeaponOnPanel = {12, 14}, kArmourOnPanel = {12, 62};
constexpr int32_t kHalfPanelHeight = 56;
constexpr MenuPoint kWeaponWarp = {48, 48}, kArmourWarp = {48, 40};
// The grade bands of items 37-39 (weapon and armour level below 3, 3-4, 5).
struct GradeBand {
    int32_t low, high;
};
constexpr GradeBand kGradeBands[3] = {{0, 2}, {3, 4}, {5, 5}};
// Characters without a weapon to raise.
bool HasNoWeapon(int32_t c) { return c == 6 || c == 7; }

CampMenuBlock& B() { return *CampMenuMutable(); }

bool Occupied(int32_t slot) { return slot >= 0 && slot < kPartySlots && GetPartyMember(slot) != kEmptyPartySlot; }
bool Eligible(int32_t slot) { return Occupied(slot) && B().TargetFlags[slot] != 0; }

// Member sprites on the target panels, dimmed where they cannot be chosen.
void StartTargetSprites(bool marks) {
    StartPanelSprites(kCampTargetWindows, marks);
    for (int s = 0; s < kPartySlots; ++s)
        if (Occupied(s)) SPR_SetSpriteAnimeBright(MenuMemberInstance(s), B().TargetFlags[s] ? kLit : kDimmed);
}

void FinishReady(const char* prompt, int32_t drawMode) {
    DrawHelpPrompt(prompt);
    B().DrawMode = drawMode;
    B().MenuTarget = 0;
}

}  // namespace

void StartGradeTargets(int32_t item) {
    if (item < kItemGradeFirst || item > kItemGradeLast) return;
    CampMenuBlock& b = B();
    const GradeBand band = kGradeBands[item - kItemGradeFirst];
    for (int32_t& f : b.TargetFlags) f = 0;
    const int32_t page = b.HitPage + 1;
    MenuHotSpotsClear(page);
    for (int s = 0; s < kPartySlots; ++s) {
        if (!Occupied(s)) continue;
        const int32_t c = GetPartyMember(s);
        const int32_t weapon = GetWeaponLevel(c), armour = GetArmourLevel(c);
        if (!HasNoWeapon(c) && weapon >= band.low && weapon <= band.high) b.TargetFlags[2 * s] = 1;
        if (armour >= band.low && armour <= band.high) b.TargetFlags[2 * s + 1] = 1;
        const MenuBox& p = kCampTargetWindows[s];
        const int weaponInst = MenuMemberInstance(s), armourInst = weaponInst + 1;
        SPR_SetSpriteAnime(weaponInst, p.x + kWeaponOnPanel.x, p.y + kWeaponOnPanel.y, MENU_SET_WEAPONS, 2 * c);
        SPR_SetSpriteAnime(armourInst, p.x + kArmourOnPanel.x, p.y + kArmourOnPanel.y, MENU_SET_WEAPONS, 2 * c + 1);
        for (int part = 0; part < 2; ++part) {
            AnimeSetPriority(weaponInst + part, b.MenuPriority + 1);
            SPR_SetSpriteAnimeBright(weaponInst + part, b.TargetFlags[2 * s + part] ? kLit : kDimmed);
        }
        if (!HasNoWeapon(c)) MenuHotSpotDefine(page, 2 * s + 1, p.x, p.y, p.width, kHalfPanelHeight);
        MenuHotSpotDefine(page, 2 * s + 2, p.x, p.y + kHalfPanelHeight, p.width, kHalfPanelHeight);
    }
    MenuHotSpotsSelect(page);
}

namespace {

void SetSequence(int32_t slot, int32_t sequence) {
    if (Occupied(slot)) AnimeSetSeq(MenuMemberInstance(slot), sequence);
}

// What a target input does with its result: the sounds, the help text, the
// panels closed on the way back, the highlights gone.
int32_t FinishTargetInput(const MenuKeys& keys, int32_t result) {
    CampMenuBlock& b = B();
    if (MenuCancelCounts(keys, result != 0)) result = 1;
    if (result == 1) {
        MenuSoundCancel();
        b.DrawMode = 4;
        ClearHelpText();
        CloseTargetPanels();
    } else if (result == 2) {
        MenuSoundDecide();
        ClearHelpText();  // the panels stay for the effect
    }
    if (result != 0) {
        MenuHighlightsOff();
        b.HighlightOnTop = 0;
    }
    return result;
}

// The use rules read a list of their own length; the record's lists are
// copied in and the amounts copied back, never past either end.
template <typename Use>
void ApplyUse(Use use) {
    CampMenuBlock& b = B();
    TargetList list;
    UseResultList amounts{};
    for (int i = 0; i < kUseListSize; ++i) list[i] = i < kTargetListLength ? b.TargetList[i] : kUseListEnd;
    use(list, amounts);
    for (int i = 0; i < kTargetListLength; ++i) b.EffectAmounts[i] = amounts[i];
    b.EffectStep = b.EffectCount = b.EffectWait = 0;
}

// TargetList for a one-member or an all-members class; a class the caller
// does not build for leaves the list as it was.
void BuildTargetList(bool one, bool all) {
    CampMenuBlock& b = B();
    if (one) {
        b.TargetList[0] = b.MenuTarget;
    } else if (all) {
        int n = 0;
        for (int s = 0; s < kPartySlots; ++s)
            if (Eligible(s)) b.TargetList[n++] = s;
        b.TargetList[n] = kUseListEnd;
    }
}

// Spells and techniques build the list for the first two classes only.
using SkillUse = void (*)(int, int, const TargetList&, UseResultList&, int32_t);
void ComputeSkillEffect(SkillUse use);

int32_t ActingCharacter() {
    const int32_t s = B().ActingMember;
    return s >= 0 && s < kPartySlots ? B().PanelIds[s] : kEmptyPartySlot;
}

void ComputeSkillEffect(SkillUse use) {
    const TargetClass cls = ClassOf(B().MenuTargetKind);
    BuildTargetList(cls == TargetClass::One, cls == TargetClass::All);
    ApplyUse([use](const TargetList& list, UseResultList& amounts) {
        use(ActingCharacter(), B().ChosenId, list, amounts, 0);
    });
}

}  // namespace

int32_t SkillTargetReadyStep() {
    if (!WinAllOpen()) return 0;
    StartTargetSprites(true);
    SetPanelHotSpots(kCampTargetWindows);
    FinishReady(kWhomPrompt, 9);
    return 1;
}

int32_t ItemTargetReadyStep() {
    if (!WinAllOpen()) return 0;
    const int32_t item = B().ChosenId;
    if (item >= kItemGradeFirst && item <= kItemGradeLast) {
        StartGradeTargets(item);
        FinishReady(kWhichPrompt, 24);
        return 2;
    }
    const bool statPanels = item >= kItemStatFirst && item <= kItemElementPoints;
    StartTargetSprites(!statPanels);
    SetPanelHotSpots(kCampTargetWindows);
    FinishReady(kWhomPrompt, statPanels ? 24 : 9);
    return 1;
}

void MoveTargetCursor() {
    CampMenuBlock& b = B();
    b.MenuTarget = MoveMemberCursor(MenuReadKeys(), b.MenuTarget);
}

void MoveEquipTargetCursor() {
    CampMenuBlock& b = B();
    const MenuKeys keys = MenuReadKeys();
    const int32_t c = b.MenuTarget, slot = c / 2;
    const bool weapon = c % 2 == 0;
    int32_t to = -1;
    bool key = true;
    if (keys.down && c >= 0 && c != 5 && c != 7) {
        // Weapon to the armour below it; the armour of the upper row to the
        // weapon of the member below.
        to = weapon ? c + 1 : (Occupied(slot + 2) ? c + 3 : -1);
    } else if (keys.up && c > 0 && c != 2) {
        to = !weapon ? c - 1 : (Occupied(slot - 2) ? c - 3 : -1);
    } else if (keys.right && c >= 0 && slot % 2 == 0) {
        to = Occupied(slot + 1) ? c + 2 : -1;
    } else if (keys.left && c >= 0 && slot % 2 == 1) {
        to = Occupied(slot - 1) ? c - 2 : -1;
    } else {
        key = false;
    }
    if (key) {
        if (to >= 0 && to < kTargetFlagCount) {
            b.MenuTarget = to;
            // A cell without a hot spot (the weapon of a member without one)
            // leaves the pointer where it is.
            const MenuPoint warp = to % 2 == 0 ? kWeaponWarp : kArmourWarp;
            WarpCursorToRegionOffset(to + 1, warp.x, warp.y);
        }
    } else if (keys.hotSpot >= 1 && keys.hotSpot <= kTargetFlagCount) {
        b.MenuTarget = keys.hotSpot - 1;
    }
}

int32_t TargetChoiceInput() {
    CampMenuBlock& b = B();
    MenuHighlightsOff();
    b.HighlightOnTop = 1;
    const MenuKeys keys = MenuReadKeys();
    const TargetClass cls = ClassOf(b.MenuTargetKind);
    int32_t result = 0;
    if (ChoosesOne(cls)) {
        const int32_t old = b.MenuTarget;
        MoveTargetCursor();
        const int32_t c = b.MenuTarget;
        if (c >= 0 && c < kPartySlots) {
            if (c != old) SetSequence(old, kIdleSequence);
            if (Eligible(c)) {
                SetSequence(c, kChosenSequence);
                if (keys.decide) result = 2;
                if (c != old) MenuSoundMove();
                MenuHighlight(0, MenuMemberInstance(c), kPartyMsaStride * c);
            }
        }
    } else if (ChoosesAll(cls)) {
        bool any = false;
        for (int s = 0; s < kPartySlots; ++s) {
            if (!Eligible(s)) continue;
            any = true;
            SetSequence(s, kChosenSequence);
            // One highlight per member, numbered by its party slot.
            MenuHighlight(s, MenuMemberInstance(s), kPartyMsaStride * s);
        }
        if (any && keys.decide) result = 2;
    }
    return FinishTargetInput(keys, result);
}

int32_t EquipTargetInput() {
    CampMenuBlock& b = B();
    MenuHighlightsOff();
    b.HighlightOnTop = 1;
    const MenuKeys keys = MenuReadKeys();
    const int32_t old = b.MenuTarget;
    MoveEquipTargetCursor();
    const int32_t c = b.MenuTarget;
    int32_t result = 0;
    if (c >= 0 && c < kTargetFlagCount && b.TargetFlags[c] != 0) {
        if (keys.decide) result = 2;
        if (c != old) MenuSoundMove();
        MenuHighlight(0, MenuMemberInstance(c / 2) + c % 2, MENU_SET_WEAPONS);
    }
    return FinishTargetInput(keys, result);
}

void CloseTargetPanels() {
    for (int n = 0; n < kPartySlots; ++n) ClosePanel(n);
    WinClose(CAMP_WIN_SUB_A);
}

int32_t ComputeSpellEffect() {
    ComputeSkillEffect(UseSpell);
    return 1;
}

int32_t ComputeTechniqueEffect() {
    ComputeSkillEffect(UseTechnique);
    return 1;
}

int32_t ComputeItemEffect() {
    const TargetClass cls = ClassOf(B().MenuTargetKind);
    BuildTargetList(ChoosesOne(cls), cls == TargetClass::All || cls == TargetClass::AllItemsOnly);
    ApplyUse([](const TargetList& list, UseResultList& amounts) { UseItem(B().ChosenId, list, amounts, 0); });
    return 1;
}

int32_t CampAfterItemUseStep() {
    CampMenuBlock& b = B();
    if (b.ItemCloseWait > 0) {
        --b.ItemCloseWait;
        return 0;
    }
    CloseTargetPanels();
    b.DrawMode = 4;
    return 1;
}
