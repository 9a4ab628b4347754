#include "menu/field_effects.h"

#include <initializer_list>

#include "engine/anime.h"
#include "engine/msa.h"
#include "engine/sound.h"
#include "game/magic.h"
#include "game/party.h"
#include "menu/camp_main.h"
#include "menu/item_targets.h"
#include "menu/menu_block.h"
#include "menu/target_choice.h"

namespace {

constexpr char kArchive[] = "grpdata.pac";
constexpr char kBurstSound[] = "WAV\\123.wav";
constexpr char kSecondSound[] = "WAV\\065b.wav";
constexpr char kTintSound[] = "WAV\\064.wav";
constexpr char kTechniqueSound[] = "WAV\\waza_59.wav";
constexpr int kFirstChannel = 7, kSecondChannel = 9, kChannelCount = 4;  // channels 7-10
constexpr int32_t kEndWait = 6;        // frames after an effect before it is done
constexpr int32_t kBurstSpacing = 15;  // frames between two bursts, after the one that starts them
constexpr int32_t kSecondSoundCall = 24;
constexpr int32_t kTintNeutral = 128, kTintPeak = 192, kTintStep = 2;
constexpr int32_t kLit = 128, kDimmed = 64;
constexpr int32_t kLoopingFlags = ANIME_END_LOOP;
constexpr int32_t kIdleSequence = 1;
// The technique that the field uses.
constexpr int32_t kFieldTechnique = 6;
constexpr const char* kWhomPrompt = "要對誰使用？";
constexpr const char* kWhichPrompt = "要對哪一個使用？";

// ---- The tables ------------------------------------------------------------------------

enum class Form : uint8_t { None, BurstOne, BurstAll, BurstTwoSounds, TintPulse };

struct FxRow {
    int32_t first, last;  // the ids the row serves
    Form form;
    const char* file;
    int32_t sequence;
    FxTint tint;
};

constexpr FxTint kRed = {true, false, false}, kGreen = {false, true, false}, kBlue = {false, false, true},
                 kYellow = {true, true, false}, kMagenta = {true, false, true}, kCyan = {false, true, true},
                 kWhite = {true, true, true};

// id range, form, animation, sequence, tint
constexpr FxRow kSpellEffects[] = {
    {18, 18, Form::BurstOne, "mag0190.msa", 1, {}},        // heal one
    {19, 19, Form::BurstAll, "mag0200.msa", 1, {}},        // heal all
    {20, 20, Form::BurstOne, "mag0201.msa", 1, {}},        // full heal one
    {21, 21, Form::BurstAll, "mag0210.msa", 1, {}},        // heal all and cure
    {22, 23, Form::BurstOne, "mag0220.msa", 1, {}},        // revive, revive fully
    {24, 24, Form::BurstTwoSounds, "mag0230.msa", 1, {}},  // cure poison
    {25, 25, Form::BurstTwoSounds, "mag0240.msa", 1, {}},  // cure paralysis
    {28, 28, Form::BurstTwoSounds, "mag0252.msa", 1, {}},  // cure burn
    {42, 43, Form::BurstOne, "mag0190.msa", 1, {}},        // leave the dungeon, ward against hazard floors
};

constexpr FxRow kItemEffects[] = {
    {0, 0, Form::BurstOne, "itm000.msa", 0, {}},
    {1, 1, Form::BurstOne, "itm010.msa", 0, {}},
    {2, 2, Form::BurstOne, "itm020.msa", 0, {}},
    {3, 3, Form::BurstAll, "itm010.msa", 0, {}},
    {4, 4, Form::BurstOne, "itm040.msa", 0, {}},
    {5, 5, Form::BurstOne, "itm050.msa", 0, {}},
    {6, 6, Form::BurstOne, "itm060.msa", 0, {}},
    {7, 16, Form::BurstOne, "itm070.msa", 0, {}},
    {17, 17, Form::BurstOne, "mag0220.msa", 1, {}},  // the revive spell's effect
    {29, 29, Form::TintPulse, nullptr, 0, kGreen},     // maximum HP
    {30, 30, Form::TintPulse, nullptr, 0, kCyan},      // maximum SP
    {31, 31, Form::TintPulse, nullptr, 0, kMagenta},   // maximum MP
    {32, 32, Form::TintPulse, nullptr, 0, kRed},       // strength
    {33, 33, Form::TintPulse, nullptr, 0, kGreen},     // toughness
    {34, 34, Form::TintPulse, nullptr, 0, kBlue},      // agility
    {35, 35, Form::TintPulse, nullptr, 0, kYellow},    // skill
    {36, 36, Form::TintPulse, nullptr, 0, kWhite},     // element points
    {37, 39, Form::TintPulse, nullptr, 0, kRed},       // the gems, on the chosen weapon or armour
    {41, 41, Form::BurstAll, "itm020.msa", 0, {}},
    {42, 42, Form::BurstAll, "itm050.msa", 0, {}},
    {43, 43, Form::BurstAll, "itm040.msa", 0, {}},
    {44, 44, Form::BurstAll, "itm070.msa", 0, {}},
};

template <size_t N>
const FxRow* Find(const FxRow (&table)[N], int32_t id) {
    for (const FxRow& r : table)
        if (id >= r.first && id <= r.last) return &r;
    return nullptr;
}

// One step of the row's form; an id without a row ends at once.
int32_t RunForm(const FxRow* row) {
    if (!row) return 1;
    switch (row->form) {
        case Form::BurstOne: return FxBurstOne(row->file, row->sequence);
        case Form::BurstAll: return FxBurstAll(row->file, row->sequence);
        case Form::BurstTwoSounds: return FxBurstTwoSounds(row->file, row->sequence);
        case Form::TintPulse: return FxTintPulse(row->tint);
        case Form::None: break;
    }
    return 1;
}

// ---- Pieces of the forms ---------------------------------------------------------------

CampMenuBlock& B() { return *CampMenuMutable(); }

bool ValidSlot(int32_t p) { return p >= 0 && p < kPartySlots; }

void LoadAnimation(const char* file) {
    MsaFree(kFieldEffectMsaSlot, 0);
    MsaLoad(kArchive, file, kFieldEffectMsaSlot, kFieldEffectCellBase);
}

void FreeAnimation() { MsaFree(kFieldEffectMsaSlot, 0); }

// The burst over party slot p, where the member's sprite stands. Nothing
// starts for a slot out of range or a sequence the slot does not hold, so
// that a missing file leaves no instance that could never finish.
void StartBurst(int32_t p, int32_t sequence) {
    if (!ValidSlot(p) || MsaGetSeqLength(kFieldEffectMsaSlot, sequence) <= 0) return;
    int32_t x = 0, y = 0, seq = 0;
    AnimeGetPosSeq(MenuMemberInstance(p), &x, &y, &seq);
    const int32_t inst = FieldEffectInstance(p);
    SPR_SetSpriteAnime(inst, x, y, kFieldEffectMsaSlot, sequence);
    AnimeSetFlags(inst, ANIME_END_FREE);
    AnimeSetPriority(inst, B().MenuPriority + 2);
}

bool BurstFinished(int32_t p) { return !ValidSlot(p) || AnimeIsFinished(FieldEffectInstance(p)) != 0; }

void StopBurst(int32_t p) {
    if (ValidSlot(p)) AnimeStop(FieldEffectInstance(p));
}

// EffectWait counted down: true once it has run out.
bool WaitDone() { return --B().EffectWait <= 0; }

// The two last steps of the single bursts: the burst stopped and 6 frames,
// then the channels and the animation freed.
int32_t FinishBurst(int32_t p, std::initializer_list<int> channels) {
    CampMenuBlock& b = B();
    if (b.EffectStep == 2) {
        StopBurst(p);
        b.EffectWait = kEndWait;
        b.EffectStep = 3;
        return 0;
    }
    if (!WaitDone()) return 0;
    for (int ch : channels) SndFreeWave(ch);
    FreeAnimation();
    return 1;
}

// The sound of a form without animation, on channel 7.
void PlayFormSound(const char* file) {
    SndLoadWave(kFirstChannel, file);
    SndPlayWave(kFirstChannel, 0);
}

// The two last steps of the sound-driven forms from `silentStep`: the sound
// heard to its end, then 6 frames, then its channel freed.
int32_t FinishSound(int32_t silentStep) {
    CampMenuBlock& b = B();
    if (b.EffectStep == silentStep) {
        if (!SndIsPlaying(kFirstChannel)) {
            b.EffectWait = kEndWait;
            b.EffectStep = silentStep + 1;
        }
        return 0;
    }
    if (!WaitDone()) return 0;
    SndFreeWave(kFirstChannel);
    return 1;
}

// The bursts over the one target MenuTarget: the burst sound on channel 7 at
// once; or, with the second sound, "WAV\065b.wav" on channel 9 at once and
// the burst sound at the 24th call, only while the burst still plays.
int32_t SingleBurst(const char* file, int32_t sequence, bool secondSound) {
    CampMenuBlock& b = B();
    const int32_t t = b.MenuTarget;
    switch (b.EffectStep) {
        case 0:
            LoadAnimation(file);
            SndLoadWave(kFirstChannel, kBurstSound);
            if (secondSound) SndLoadWave(kSecondChannel, kSecondSound);
            StartBurst(t, sequence);
            SndPlayWave(secondSound ? kSecondChannel : kFirstChannel, 0);
            b.EffectCount = 0;
            b.EffectStep = 1;
            return 0;
        case 1:
            if (secondSound && ++b.EffectCount == kSecondSoundCall) SndPlayWave(kFirstChannel, 0);
            if (BurstFinished(t)) b.EffectStep = 2;
            return 0;
        case 2:
        case 3:
            return secondSound ? FinishBurst(t, {kFirstChannel, kSecondChannel}) : FinishBurst(t, {kFirstChannel});
        default: return 1;
    }
}

void FreeBurstAll() {
    for (int k = 0; k < kChannelCount; ++k) SndFreeWave(kFirstChannel + k);
    FreeAnimation();
}

// The instance a tint pulse brightens: the target member's sprite, or for
// the gems the chosen weapon (even target) or armour (odd) icon; -1 when the
// target is out of range.
int32_t TintInstance() {
    const CampMenuBlock& b = B();
    const bool gem = b.ChosenId >= kItemGradeFirst && b.ChosenId <= kItemGradeLast;
    const int32_t t = b.MenuTarget;
    if (gem) return t >= 0 && t < kTargetFlagCount ? MenuMemberInstance(t / 2) + t % 2 : -1;
    return ValidSlot(t) ? MenuMemberInstance(t) : -1;
}

void Tint(const FxTint& tint, int32_t v) {
    const int32_t inst = TintInstance();
    if (inst < 0) return;
    const int32_t other = 2 * kTintNeutral - v;
    SPR_SetSpriteAnimeBright2(inst, tint.red ? v : other, tint.green ? v : other, tint.blue ? v : other);
}

// ---- After an effect --------------------------------------------------------------------

// Each member's sprite lit or dimmed by its flag, optionally restarted at
// its idle sequence looping, with its condition marks shown again.
void RefreshMembers(bool restart, bool marks) {
    const CampMenuBlock& b = B();
    for (int p = 0; p < kPartySlots; ++p) {
        if (b.PanelIds[p] == kEmptyPartySlot) continue;
        const int32_t inst = MenuMemberInstance(p);
        if (restart) AnimeSetSeqFlags(inst, kIdleSequence, kLoopingFlags);
        SPR_SetSpriteAnimeBright(inst, b.TargetFlags[p] ? kLit : kDimmed);
        if (marks) {
            const MenuBox& panel = kCampTargetWindows[p];
            ShowMemberConditionMarks(MenuConditionInstance(p, 0), b.PanelIds[p], panel.x + kMarksOnPanel.x,
                                     panel.y + kMarksOnPanel.y);
        }
    }
}

void CloseTargetScreen() {
    CloseTargetPanels();
    B().DrawMode = 4;
}

}  // namespace

// ---- The forms ------------------------------------------------------------------------

int32_t FxBurstOne(const char* file, int32_t sequence) { return SingleBurst(file, sequence, false); }

int32_t FxBurstAll(const char* file, int32_t sequence) {
    CampMenuBlock& b = B();
    int32_t done = 0;
    switch (b.EffectStep) {
        case 0:
            LoadAnimation(file);
            for (int k = 0; k < kChannelCount; ++k) SndLoadWave(kFirstChannel + k, kBurstSound);
            b.EffectCount = 0;
            b.EffectStep = 1;
            break;
        case 1: {
            const int32_t n = b.EffectCount;
            const int32_t t = n >= 0 && n < kTargetListLength ? b.TargetList[n] : -1;
            if (n <= 0 && t == -1) {
                // The list promises a target; an empty one ends the effect
                // rather than look before its start.
                FreeBurstAll();
                done = 1;
            } else if (t == -1 || !ValidSlot(t) || n >= kChannelCount) {
                b.EffectCount = n - 1;  // the last target
                b.EffectStep = 3;
            } else {
                StartBurst(t, sequence);
                SndPlayWave(kFirstChannel + n, 0);
                b.EffectWait = kBurstSpacing;
                b.EffectCount = n + 1;
                b.EffectStep = 2;
            }
            break;
        }
        case 2:
            if (WaitDone()) b.EffectStep = 1;
            break;
        case 3: {
            const int32_t n = b.EffectCount;
            if (BurstFinished(n >= 0 && n < kTargetListLength ? b.TargetList[n] : -1)) b.EffectStep = 4;
            break;
        }
        case 4:
            b.EffectWait = kEndWait;
            b.EffectStep = 5;
            break;
        case 5:
            if (WaitDone()) {
                FreeBurstAll();
                done = 1;
            }
            break;
        default: done = 1; break;
    }
    // A burst that has ended leaves no instance behind.
    for (int p = 0; p < kPartySlots; ++p)
        if (AnimeIsFinished(FieldEffectInstance(p))) AnimeStop(FieldEffectInstance(p));
    return done;
}

int32_t FxBurstTwoSounds(const char* file, int32_t sequence) { return SingleBurst(file, sequence, true); }

int32_t FxTintPulse(FxTint tint) {
    CampMenuBlock& b = B();
    int32_t& v = b.EffectCount;
    switch (b.EffectStep) {
        case 0:
            PlayFormSound(kTintSound);
            v = kTintNeutral;
            b.EffectStep = 1;
            return 0;
        case 1:
            v += kTintStep;
            Tint(tint, v);
            if (v >= kTintPeak) b.EffectStep = 2;
            return 0;
        case 2:
            v -= kTintStep;
            Tint(tint, v);
            if (v <= kTintNeutral) b.EffectStep = 3;
            return 0;
        case 3:
        case 4: return FinishSound(3);
        default: return 1;
    }
}

int32_t FxTechniqueSound() {
    CampMenuBlock& b = B();
    switch (b.EffectStep) {
        case 0:
            PlayFormSound(kTechniqueSound);
            b.EffectStep = 1;
            return 0;
        case 1:
        case 2: return FinishSound(1);
        default: return 1;
    }
}

// ---- The players ----------------------------------------------------------------------

int32_t PlaySpellEffect() {
    if (!RunForm(Find(kSpellEffects, B().ChosenId))) return 0;
    CampMenuBlock& b = B();
    const int32_t slot = b.ActingMember;
    const int32_t c = ValidSlot(slot) ? b.PanelIds[slot] : kEmptyPartySlot;
    if (GetCharMp(c) < GetSpellMpCost(b.ChosenId)) {
        CloseTargetScreen();
        return 2;
    }
    b.MenuTargetKind = CanCastOn(c, b.ChosenId, b.TargetFlags);
    RedrawSpellNameRow(slot);
    RefreshMembers(false, true);
    DrawHelpPrompt(kWhomPrompt);
    return 1;
}

int32_t PlayTechniqueEffect() {
    if (B().ChosenId == kFieldTechnique && !FxTechniqueSound()) return 0;
    CloseTargetScreen();
    return 1;
}

int32_t PlayItemEffect() {
    CampMenuBlock& b = B();
    const int32_t item = b.ChosenId;
    if (!RunForm(Find(kItemEffects, item))) return 0;
    const bool stat = item >= kItemStatFirst && item <= kItemStatLast;
    const bool element = item == kItemElementPoints;
    const bool gem = item >= kItemGradeFirst && item <= kItemGradeLast;
    if (GetItemCount(item) == 0) {
        if (stat) RedrawStatPanels();
        if (element) RedrawElementPanels();
        if (gem) RedrawGradePanels();
        b.ItemCloseWait = stat || element || gem ? 30 : 10;
        return 2;
    }
    if (gem) {
        StartGradeTargets(item);
        ClearHelpText();
        DrawHelpPrompt(kWhichPrompt);
        RedrawGradePanels();
        return 1;
    }
    b.MenuTargetKind = CanUseItemOn(item, b.TargetFlags);
    if (stat || element) {
        (stat ? RedrawStatPanels : RedrawElementPanels)();
        RefreshMembers(true, false);
    } else {
        RedrawItemNameRow();
        RefreshMembers(true, true);
    }
    DrawHelpPrompt(kWhomPrompt);
    return 1;
}
