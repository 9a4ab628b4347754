// The impacts of character 4's meditation (45), prayer (46) and wave (48)
// (battle/effects/techniques/character4.h).
#include "battle/battle.h"
#include "battle/battle_record.h"
#include "battle/effects/techniques/character123.h"
#include "battle/effects/techniques/character4.h"
#include "battle/effects/techniques/impact_rows.h"

namespace {

constexpr int32_t kHpStyle = 8, kHealHold = 46;
constexpr BtlImpactEach kPrayer{40, 24, "WAV\\123.wav"};
constexpr BtlImpactEach kWave{41, 40, "WAV\\014.wav"};

}  // namespace

// The heal sprite (the spell animation in slot r * 6 + 4) where the member
// stands, then the gain its result row stored.
void BtlTecImpactFull_45(int32_t r, int32_t index, int32_t code) {
    const BtlTecActor a = BtlTecActorOf(r, index, code, 0);
    const BtlPoint home = BtlTecHome(a);
    const int32_t s = BtlImpactSpawnAt(r, {home.X, home.Y, 0});
    if (s == -1) return;
    const BtlBattlerRecord* member = BtlObjectRecord(BtlPartyObject(r).Object);
    const int32_t gain = member ? member->ScriptVars[BtlVar::Amounts] : 0;
    BtlImpactWriteScript(s, [&](const BtlRowSink& k) {
        BtlTecSound(k, "WAV\\123.wav");
        k.Row(125, {0, 1, 1, a.Anime(1), 1, 1, 0});
        k.Row(3, {kHealHold});
        k.Row(147, {gain, kHpStyle, 0, code});
        BtlImpactEnd(k, BtlImpactClose::NoSprite);
    });
}

void BtlTecImpactFull_46(int32_t r, int32_t index, int32_t code) { BtlImpactEffectEach(r, index, code, kPrayer, true); }
void BtlTecImpactShort_46(int32_t r, int32_t index, int32_t code) {
    BtlImpactEffectEach(r, index, code, kPrayer, false);
}
void BtlTecImpactFull_48(int32_t r, int32_t index, int32_t code) { BtlImpactEffectEach(r, index, code, kWave, true); }
void BtlTecImpactShort_48(int32_t r, int32_t index, int32_t code) {
    BtlImpactEffectEach(r, index, code, kWave, false);
}
