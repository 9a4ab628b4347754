// A spell in a battle on the sample data set, as the cave starts it: once the
// battle waits for commands, the first member casts the fire ball on an
// enemy. During the cast its cast sprite, the spell's effect animation from
// the sample's "mag0010.msa", stands at the effect origin in front of the
// member, and the background is tinted toward the fire's (96, 64, 32); when
// the round is over the tint is neutral again, the background as it was, and
// the battle asks for commands. A frame of the cast is written as a PNG file
// and read back. The background is the cave's battle background
// ("sbtl01.bmp" of mapdata.pac).
//
// The impact: with the full forms the ball flies from the member's effect
// origin to the enemy's spot and explodes there: one frame shows the
// explosion in the fire's colours over the enemy's spot and the damage
// digits above it (written as a PNG file too). With the short forms only the
// digits show. Either way the enemy loses the amount the casting's result
// left (and, when the burn roll put a burn on it, its burn at the round's
// end), every effect object and sound channel is free again, and the battle
// asks for commands.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_draw.h"
#include "battle/battle_interp.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "data/monster_sprite_offsets.h"
#include "engine/anime.h"
#include "engine/msa.h"
#include "engine/pixel_format.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "game/party.h"
#include "support/battle_kit.h"
#include "tools/mksample/sample.h"
#include "tools/png_writer.h"

namespace {

constexpr uint32_t kSeed = 4242, kClock = 90000;
using battlefix::kCommandOpenStep;
using battlefix::kRoundStep;
constexpr int32_t kW = 640, kH = 480;
constexpr int32_t kCaster = 0;  // character 0
constexpr int32_t kEnemyHp = 500;
constexpr struct {
    int32_t X, Y, Z;
} kOrigin{-32, -16, 16};  // character 0's attack-spell origin
constexpr uint8_t kFireTint[3] = {96, 64, 32};

struct Rgb {
    int r, g, b;  // 8-bit
};
Rgb Split(uint16_t px) {
    const PixelFormat16& f = GetPixelFormat();
    auto up = [](int v, int max) { return v * 255 / max; };
    return {up((px >> f.redShift) & f.redMax, f.redMax), up((px >> f.greenShift) & f.greenMax, f.greenMax),
            up((px >> f.blueShift) & f.blueMax, f.blueMax)};
}

class SampleSpellsTest : public battlefix::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        std::string log;
        ASSERT_EQ(WriteSampleData(".", &log), 0) << log;
    }
    static std::vector<uint16_t> Frame() { return std::vector<uint16_t>(BtlWorkBuffer(), BtlWorkBuffer() + kW * kH); }
    // The cave's battle waiting for its first commands; the scene of one
    // empty round's frame.
    static std::vector<uint16_t> WaitingBattle(int32_t anmSkip = 1) {
        AnmSkip = anmSkip;
        EXPECT_TRUE(StartSampleBattleAtCommands(kClock, kSeed));
        BtlRecord().BattleStep = kRoundStep;
        BtlMain();
        EXPECT_EQ(BtlRecord().BattleStep, kCommandOpenStep);
        return Frame();
    }
    // A background pixel of the top rows, where no sprite or window stands,
    // with every channel lit (the brightest such).
    static int BackgroundPixel(const std::vector<uint16_t>& base) {
        int best = -1, lit = 0;
        for (int y = 4; y < 100; ++y)
            for (int x = 4; x < kW - 4; ++x) {
                const Rgb c = Split(base[static_cast<size_t>(y * kW + x)]);
                const int least = std::min({c.r, c.g, c.b});
                if (least > lit) {
                    lit = least;
                    best = y * kW + x;
                }
            }
        return lit >= 24 ? best : -1;
    }

    // The first member alone casts the fire ball on `enemy` in a new round.
    static void CastFireBall(int32_t enemy) { Cast(0, enemy); }
    // The first member alone casts `spell` at target code `code` in a new round.
    static void Cast(int32_t spell, int32_t code) {
        BtlCmdSetSpell(kCaster, spell, code);
        ActsAlone(kCaster);
    }
    // A new round in which only `actor` (a member's slot, or
    // kBtlActorEnemyBase + an enemy's) acts.
    static void ActsAlone(int32_t actor) {
        BtlTurnQueue& q = BtlRecord().TurnQueue;
        for (int32_t& a : q.Actors) a = -1;
        q.Actors[0] = actor;
        q.Actors[1] = kBtlActorRoundEnd;
        q.QueuePos = 0;
        BtlRecord().BattleStep = kRoundStep;
    }
    // The round is over and nothing of the cast is left: the target's mark
    // released, the tint request lowered, every effect object free, the
    // battle asking for commands.
    static void ExpectCastOver(BtlObjectRef target, int32_t tint) {
        EXPECT_EQ(BtlRecord().BattleStep, kCommandOpenStep);
        EXPECT_EQ(BtlObjectRecord(target.Object)->ScriptVars[BtlVar::EngagedBy], -1);
        EXPECT_EQ(BtlGlobals().TintRequests[tint], 0);
        EXPECT_EQ(BtlEffectsIdle(), 1);
    }

    // How many pixels of the box (centre, half sizes) differ from `base`, and
    // how many of those are fiery (red well above blue).
    struct Changed {
        int any = 0, fiery = 0;
    };
    static Changed Box(const std::vector<uint16_t>& base, BtlPoint c, int hw, int hh) {
        Changed n;
        const uint16_t* now = BtlWorkBuffer();
        for (int y = c.Y - hh; y <= c.Y + hh; ++y)
            for (int x = c.X - hw; x <= c.X + hw; ++x) {
                if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
                const size_t i = static_cast<size_t>(y * kW + x);
                if (now[i] == base[i]) continue;
                ++n.any;
                const Rgb p = Split(now[i]);
                if (p.r > p.b + 80) ++n.fiery;
            }
        return n;
    }

    // A one-shot effect sprite of slot `msa` (any sequence when seq < 0)
    // standing at `at`, or -1.
    static int FindSprite(int32_t msa, int32_t seq, BtlPoint at) {
        for (int32_t s = 0; s < kBtlOneShotEffects; ++s) {
            const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
            if (a->used && a->msa == msa && (seq < 0 || a->seq == seq) && a->x == at.X && a->y == at.Y)
                return kBtlEffectInstanceBase + s;
        }
        return -1;
    }
    // Where an instance shows on the screen: its place lifted by its height.
    static BtlPoint Shown(const AnimeInstance& a) { return {a.x, a.y - a.z}; }
    // The damage digits shown above the spot (within 48 px to the side), or null.
    static const AnimeInstance* FindDigits(BtlPoint spot) {
        for (int32_t s = 0; s < kBtlOneShotEffects; ++s) {
            const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
            if (!a->used || a->msa != kBtlDamageMsa) continue;
            const BtlPoint p = Shown(*a);
            if (p.X > spot.X - 48 && p.X < spot.X + 48 && p.Y < spot.Y) return a;
        }
        return nullptr;
    }

    // The first member casts the fire ball on the first enemy; the round is
    // played to its end.
    static void FireBall(int32_t anmSkip) {
        const std::vector<uint16_t> base = WaitingBattle(anmSkip);
        ASSERT_FALSE(HasFailure());
        for (int32_t e = 0; e < kBtlEnemySlots; ++e)
            if (BtlEnemyPresent(e)) BtlEnemy(e)->Hp = kEnemyHp;
        int32_t enemy = -1;
        for (int32_t e = 0; e < kBtlEnemySlots && enemy < 0; ++e)
            if (BtlEnemyPresent(e)) enemy = e;
        ASSERT_GE(enemy, 0);
        const BtlPoint spot = BtlEnemyStand(enemy);
        const int32_t level = GetCharSpellLevel(GetPartyMember(kCaster), 0) / 10000;
        const int32_t blast = level == 3 ? 6 : level + 4;

        CastFireBall(enemy);

        const BtlBattlerRecord& caster = *BtlObjectRecord(kCaster);
        int32_t amount = -1;  // the result's amount, in var 7 once the result has run
        int32_t hpAtHit = 0;
        bool shown = false, digitsSeen = false;
        int frames = 0;
        for (; frames < 900 && BtlRecord().BattleStep == kRoundStep; ++frames) {
            BtlMain();
            if (BtlEnemy(enemy)->Hp != kEnemyHp && amount < 0) {
                amount = caster.ScriptVars[BtlVar::Amounts];
                hpAtHit = BtlEnemy(enemy)->Hp;
            }
            const AnimeInstance* digits = FindDigits(spot);
            digitsSeen = digitsSeen || digits;
            const int ball = FindSprite(BtlPartyEffectMsa(kCaster, 0), blast, spot);
            if (shown || ball < 0 || !digits) continue;
            // The explosion and the digits in one frame.
            shown = true;
            EXPECT_EQ(anmSkip, 1) << "the short form shows no explosion";
            const Changed burst = Box(base, {spot.X, spot.Y - 1}, 14, 14);
            EXPECT_GT(burst.fiery, 40) << "the explosion's fire over the enemy's spot";
            EXPECT_GT(Box(base, Shown(*digits), 12, 12).any, 10) << "the digits drawn above it";
            ASSERT_TRUE(PngWriteFrame16("spell_impacts_fire_ball.png", BtlWorkBuffer(), kW, kH, kW,
                                        GetPixelFormat().greenMax == 63 ? 565 : 555));
            PngImage image;
            EXPECT_EQ(PngReadFile("spell_impacts_fire_ball.png", &image), PngReadError::None);
        }
        EXPECT_EQ(shown, anmSkip == 1);
        EXPECT_TRUE(digitsSeen);
        EXPECT_LT(frames, 900);
        EXPECT_EQ(BtlRecord().BattleStep, kCommandOpenStep);
        ASSERT_GT(amount, 0);
        EXPECT_EQ(hpAtHit, kEnemyHp - amount);
        // A burn the roll put on it takes its 15-20 HP at the round's end.
        const int32_t later = hpAtHit - BtlEnemy(enemy)->Hp;
        if (BtlEnemy(enemy)->Conditions[COND_BURN]) {
            EXPECT_TRUE(later >= 15 && later <= 20) << later;
        } else {
            EXPECT_EQ(later, 0);
        }
        EXPECT_EQ(BtlEffectsIdle(), 1);
        for (int ch = kSndFirstFreeSearch; ch < kSndChannelCount; ++ch)
            EXPECT_EQ(SndChannelBuffer(ch), PlatSound{}) << "channel " << ch;
    }
};

TEST_F(SampleSpellsTest, TheFireBallInTheCaveBattle) {
    const std::vector<uint16_t> base = WaitingBattle();
    ASSERT_FALSE(HasFailure());
    const int at = BackgroundPixel(base);
    ASSERT_GE(at, 0);
    const Rgb plain = Split(base[static_cast<size_t>(at)]);

    int32_t enemy = -1;
    for (int32_t e = 0; e < kBtlEnemySlots && enemy < 0; ++e)
        if (BtlEnemyPresent(e) && BtlEnemy(e)->Hp > 0) enemy = e;
    ASSERT_GE(enemy, 0);
    CastFireBall(enemy);

    const int32_t castMsa = BtlPartyEffectMsa(kCaster, 0);
    bool spriteSeen = false, tinted = false;
    int frames = 0;
    for (; frames < 600 && BtlRecord().BattleStep == kRoundStep; ++frames) {
        BtlMain();
        int32_t mx = 0, my = 0;
        AnimeGetPos(kBtlPartyInstanceBase + kCaster, &mx, &my);
        for (int32_t s = 0; s < kBtlOneShotEffects; ++s) {
            const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
            if (!a->used || a->msa != castMsa) continue;
            if (!spriteSeen) {
                EXPECT_EQ(a->x, mx + kOrigin.X);
                EXPECT_EQ(a->y, my + kOrigin.Y);
                EXPECT_EQ(a->z, kOrigin.Z);
                EXPECT_EQ(MsaGetSlot(castMsa)->seqCount, 9);  // the sample's mag0010.msa
                ASSERT_TRUE(PngWriteFrame16("spells_fire_ball.png", BtlWorkBuffer(), kW, kH, kW,
                                            GetPixelFormat().greenMax == 63 ? 565 : 555));
                PngImage image;
                EXPECT_EQ(PngReadFile("spells_fire_ball.png", &image), PngReadError::None);
            }
            spriteSeen = true;
        }
        const uint8_t* t = BtlGlobals().Tint;
        if (t[0] == kFireTint[0] && t[1] == kFireTint[1] && t[2] == kFireTint[2] && !tinted) {
            tinted = true;
            // Each channel darkened by its share of the tint: blue the most.
            const Rgb now = Split(BtlWorkBuffer()[at]);
            EXPECT_NEAR(now.r, plain.r * 96 / 128, 24);
            EXPECT_NEAR(now.g, plain.g * 64 / 128, 24);
            EXPECT_NEAR(now.b, plain.b * 32 / 128, 24);
            EXPECT_LT(now.b * plain.r, now.r * plain.b);
        }
    }
    EXPECT_TRUE(spriteSeen);
    EXPECT_TRUE(tinted);
    // The round is over: the tint is neutral, the background as it was.
    EXPECT_EQ(BtlRecord().BattleStep, kCommandOpenStep);
    EXPECT_LT(frames, 600);
    const uint8_t* t = BtlGlobals().Tint;
    EXPECT_EQ(t[0], 128);
    EXPECT_EQ(t[1], 128);
    EXPECT_EQ(t[2], 128);
    EXPECT_EQ(BtlGlobals().TintRequests[0], 0);
    BtlMain();
    EXPECT_EQ(BtlWorkBuffer()[at], base[static_cast<size_t>(at)]);
    EXPECT_EQ(BtlEnemyPresent(enemy) ? BtlObjectRecord(kBtlEnemyObjectBase + enemy)->ScriptVars[BtlVar::EngagedBy] : -1,
              -1);
}

TEST_F(SampleSpellsTest, TheFireBallExplodesOnTheEnemyWithItsDigits) { FireBall(1); }

TEST_F(SampleSpellsTest, TheShortFireBallTakesTheSameAmountWithoutItsFlight) { FireBall(0); }

// The second member heals the wounded first one: in the full form the heal's
// effect file is loaded into its slot and its green tint request raised while
// the first member is engaged by the healer; in both forms the first member's
// HP rises by the amount the result left, with the heal's digits rising above
// it, the healer's action finishes and the round ends with the mark released
// and the request lowered.
TEST_F(SampleSpellsTest, TheSecondMemberHealsTheWoundedFirst) {
    constexpr int32_t kHealer = 2, kHeal = 18, kGreenTint = 7;  // character 2
    for (int32_t anmSkip : {1, 0}) {
        SCOPED_TRACE(anmSkip);
        WaitingBattle(anmSkip);
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(BtlMemberPresent(kHealer));
        const int32_t c = GetPartyMember(kCaster);
        AddCharHp(c, -(GetCharHp(c) / 2));
        const int32_t before = GetCharHp(c);
        const BtlPoint spot = BtlMemberStand(kCaster);
        BtlCmdSetSpell(kHealer, kHeal, kCaster);
        ActsAlone(kHealer);
        bool engaged = false, tinted = false, finished = false, loaded = false, digits = false;
        int32_t firstY = 0, lastY = 0;
        int frames = 0;
        for (; frames < 900 && BtlRecord().BattleStep == kRoundStep; ++frames) {
            BtlMain();
            if (const AnimeInstance* d = FindDigits(spot)) {
                if (!digits) firstY = Shown(*d).Y;
                lastY = Shown(*d).Y;
                digits = true;
            }
            finished = finished || BtlObjectRecord(kHealer)->ActKind == BtlAct::Finished;
            engaged = engaged || BtlObjectRecord(kCaster)->ScriptVars[BtlVar::EngagedBy] == kHealer + 256;
            tinted = tinted || BtlGlobals().TintRequests[kGreenTint] == 1;
            loaded = loaded || MsaGetSlot(BtlPartyEffectMsa(kHealer, 0))->seqCount > 0;  // mag0190.msa
        }
        EXPECT_LT(frames, 900);
        EXPECT_TRUE(engaged);
        EXPECT_TRUE(finished);
        EXPECT_EQ(tinted, anmSkip == 1);
        EXPECT_EQ(loaded, anmSkip == 1);
        const int32_t amount = BtlObjectRecord(kHealer)->ScriptVars[BtlVar::Amounts];
        EXPECT_GT(amount, 0);
        EXPECT_EQ(GetCharHp(c), before + amount);
        EXPECT_TRUE(digits);
        EXPECT_LT(lastY, firstY) << "the digits rise";
        ExpectCastOver(BtlPartyObject(kCaster), kGreenTint);
    }
}

// An enemy of the cave casts the fire ball on the first member: in the full
// form its cast sprite (its "mag0010.msa") shows at its sprite's position
// plus words 2-4 of its monster's row (a frame of it written as a PNG file);
// the short form shows none. Either way its action finishes and the round
// ends with the member released and the fire's tint request lowered.
TEST_F(SampleSpellsTest, AnEnemyCastsTheFireBallWithItsCastSprite) {
    for (int32_t anmSkip : {1, 0}) {
        SCOPED_TRACE(anmSkip);
        WaitingBattle(anmSkip);
        ASSERT_FALSE(HasFailure());
        int32_t e = -1;
        for (int32_t k = 0; k < kBtlEnemySlots && e < 0; ++k)
            if (BtlEnemyPresent(k)) e = k;
        ASSERT_GE(e, 0);
        BtlBattlerRecord& r = *BtlObjectRecord(BtlEnemyObject(e).Object);
        r.ActKind = BtlAct::Spell;
        r.SpellId = 0;
        r.SpellLevel = 1;
        r.SpellTarget = kCaster;
        BtlEnemy(e)->Mp = 999;
        ActsAlone(kBtlActorEnemyBase + e);
        const BtlMonsterSpriteRow& w = BtlMonsterSprite(BtlEnemy(e)->MonsterId);
        const int32_t castMsa = BtlEnemyEffectMsa(e, 0);
        bool seen = false, finished = false;
        int frames = 0;
        for (; frames < 900 && BtlRecord().BattleStep == kRoundStep; ++frames) {
            BtlMain();
            finished = finished || r.ActKind == BtlAct::Finished;
            int32_t x = 0, y = 0;
            AnimeGetPos(kBtlEnemyInstanceBase + e, &x, &y);
            for (int32_t s = 0; s < kBtlOneShotEffects && !seen; ++s) {
                const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
                if (!a->used || a->msa != castMsa || a->z != w.OriginZ) continue;
                if (a->x != x + w.OriginX || a->y != y + w.OriginY) continue;
                seen = true;
                EXPECT_EQ(MsaGetSlot(castMsa)->seqCount, 9);
                ASSERT_TRUE(PngWriteFrame16("spells_enemy_cast.png", BtlWorkBuffer(), kW, kH, kW,
                                            GetPixelFormat().greenMax == 63 ? 565 : 555));
                PngImage image;
                EXPECT_EQ(PngReadFile("spells_enemy_cast.png", &image), PngReadError::None);
            }
        }
        EXPECT_LT(frames, 900);
        EXPECT_EQ(seen, anmSkip == 1);
        EXPECT_TRUE(finished);
        ExpectCastOver(BtlPartyObject(kCaster), 0);
    }
}

// The summons of ice and wind in the cave battle: the first member summons
// the snow wolf (spell 5) or the wind spirit (spell 8) on every enemy. With
// the full forms the summon stands at its fixed point of the field (the
// sample's "mag0060.msa" / "mag0090.msa"); during the snow wolf a frame shows
// snowflakes across the field (written as a PNG file), and the wind spirit
// fades in over its first 32 frames. Either way every enemy loses HP, every
// effect object and sound channel is free again and the battle asks for
// commands.
class SampleSummonsTest : public SampleSpellsTest {
protected:
    // `look`(base frame, effect object, frame of the object) after each
    // frame from the one in which the impact's object is built.
    template <class Look>
    static void Summon(int32_t spell, int32_t anmSkip, Look&& look) {
        const std::vector<uint16_t> base = WaitingBattle(anmSkip);
        ASSERT_FALSE(HasFailure());
        for (int32_t e = 0; e < kBtlEnemySlots; ++e)
            if (BtlEnemyPresent(e)) BtlEnemy(e)->Hp = kEnemyHp;
        Cast(spell, 6);
        int32_t object = -1;
        int frames = 0, start = 0;
        for (; frames < 900 && BtlRecord().BattleStep == kRoundStep; ++frames) {
            BtlMain();
            const int32_t link = BtlObjectRecord(kCaster)->LinkObj;
            if (object < 0 && link >= 0) {
                object = link;
                start = frames;
            }
            if (object >= 0) look(base, object, frames - start);
        }
        EXPECT_GE(object, 0);
        EXPECT_LT(frames, 900);
        EXPECT_EQ(BtlRecord().BattleStep, kCommandOpenStep);
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
            if (!BtlEnemyPresent(e)) continue;
            EXPECT_LT(BtlEnemy(e)->Hp, kEnemyHp) << e;
        }
        EXPECT_EQ(BtlEffectsIdle(), 1);
        for (int ch = kSndFirstFreeSearch; ch < kSndChannelCount; ++ch)
            EXPECT_EQ(SndChannelBuffer(ch), PlatSound{}) << "channel " << ch;
    }
    // The sum of the 8-bit channels over the box (centre, half size) of the picture.
    static int Light(BtlPoint c, int half) {
        int sum = 0;
        for (int y = std::max(0, c.Y - half); y <= std::min(kH - 1, c.Y + half); ++y)
            for (int x = std::max(0, c.X - half); x <= std::min(kW - 1, c.X + half); ++x) {
                const Rgb p = Split(BtlWorkBuffer()[static_cast<size_t>(y * kW + x)]);
                sum += p.r + p.g + p.b;
            }
        return sum;
    }
    // The summon's own sprite at its fixed point, or null.
    static const AnimeInstance* SummonSprite(int32_t object, int32_t height) {
        const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + object);
        if (!a->used || a->msa != BtlPartyEffectMsa(kCaster, 0) || a->x != 320 || a->y != 480 || a->z < height)
            return nullptr;
        return a;
    }
};

TEST_F(SampleSummonsTest, TheSnowWolfShowsSnowflakesAcrossTheField) {
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(skip);
        bool wolf = false, snow = false;
        Summon(5, skip, [&](const std::vector<uint16_t>& base, int32_t object, int f) {
            if (f == 0) wolf = SummonSprite(object, 240) != nullptr;
            if (f != 100) return;
            // The flakes (sequences 4 and 5 of the wolf's file) on the screen.
            int shown = 0, icy = 0, left = kW, right = 0;
            for (int32_t s = 0; s < kBtlOneShotEffects; ++s) {
                const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
                if (!a->used || a->msa != BtlPartyEffectMsa(kCaster, 0) || (a->seq != 4 && a->seq != 5)) continue;
                const BtlPoint p = Shown(*a);
                if (p.X < 2 || p.Y < 2 || p.X >= kW - 2 || p.Y >= kH - 2) continue;
                ++shown;
                left = std::min(left, p.X);
                right = std::max(right, p.X);
                const size_t i = static_cast<size_t>(p.Y * kW + p.X);
                const Rgb c = Split(BtlWorkBuffer()[i]);
                if (BtlWorkBuffer()[i] != base[i] && c.b > c.r + 40) ++icy;
            }
            snow = shown >= 10 && icy >= shown / 2 && left < kW / 4 && right > kW * 3 / 4;
            EXPECT_TRUE(snow) << shown << " flakes, " << icy << " icy, from x " << left << " to " << right;
            if (!snow) return;
            ASSERT_TRUE(PngWriteFrame16("spell_impacts_snow_wolf.png", BtlWorkBuffer(), kW, kH, kW,
                                        GetPixelFormat().greenMax == 63 ? 565 : 555));
            PngImage image;
            EXPECT_EQ(PngReadFile("spell_impacts_snow_wolf.png", &image), PngReadError::None);
        });
        EXPECT_EQ(wolf, skip == 1);
        EXPECT_EQ(snow, skip == 1);
    }
}

TEST_F(SampleSummonsTest, TheWindSpiritFadesInOver32Frames) {
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(skip);
        std::vector<int> bright, lit;  // the spirit's brightness and the light of its box, by frame
        Summon(8, skip, [&](const std::vector<uint16_t>&, int32_t object, int f) {
            const AnimeInstance* a = SummonSprite(object, 176);
            if (f >= 32 || !a) return;
            bright.push_back(a->r);
            lit.push_back(Light(Shown(*a), 16));
        });
        if (skip == 0) {
            EXPECT_TRUE(bright.empty());
            continue;
        }
        ASSERT_EQ(bright.size(), 32u);
        for (size_t f = 0; f < 32; ++f) EXPECT_EQ(bright[f], 4 * static_cast<int>(f + 1)) << f;
        // Added to the picture, the spirit lights its box more with every frame.
        for (size_t f = 1; f < 32; ++f) EXPECT_GT(lit[f], lit[f - 1]) << f;
        EXPECT_GT(lit[31], 4 * lit[1]);
    }
}

// The second member cures the first member's paralysis in both forms.
TEST_F(SampleSpellsTest, TheCureClearsTheCondition) {
    constexpr int32_t kHealer = 2, kCureParalysis = 25;
    for (int32_t anmSkip : {1, 0}) {
        SCOPED_TRACE(anmSkip);
        WaitingBattle(anmSkip);
        ASSERT_FALSE(HasFailure());
        const int32_t c = GetPartyMember(kCaster);
        SetCharStatus(c, COND_PARALYSIS);
        BtlCmdSetSpell(kHealer, kCureParalysis, kCaster);
        ActsAlone(kHealer);
        int frames = 0;
        for (; frames < 900 && BtlRecord().BattleStep == kRoundStep; ++frames) BtlMain();
        EXPECT_LT(frames, 900);
        EXPECT_EQ(GetCharStatus(c, COND_PARALYSIS), 0);
        EXPECT_EQ(BtlRecord().BattleStep, kCommandOpenStep);
        EXPECT_EQ(BtlEffectsIdle(), 1);
    }
}

// Grace in the full form: the view pans away and back to its start, heal
// digits rise over every member of the caster's list, each gains its amount
// and loses its poison; afterwards the battle windows show again. (The list
// for the whole party keeps each member in its own slot's entry and ends at
// the first empty slot, as the turn executor writes it.)
TEST_F(SampleSpellsTest, GracePansTheSceneAndHealsEveryMember) {
    constexpr int32_t kHealer = 2, kGrace = 21;
    WaitingBattle(1);
    ASSERT_FALSE(HasFailure());
    int32_t before[kBtlPartySlots] = {};
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        const int32_t c = GetPartyMember(p);
        AddCharHp(c, -(GetCharHp(c) / 2));
        SetCharStatus(c, COND_POISON);
        before[p] = GetCharHp(c);
    }
    AddCharMaxMp(GetPartyMember(kHealer), 999);
    AddCharMp(GetPartyMember(kHealer), 999);
    const int32_t startY = BtlGlobals().CameraY;
    BtlCmdSetSpell(kHealer, kGrace, 9);
    ActsAlone(kHealer);
    bool panned = false;
    int digits[kBtlPartySlots] = {};
    int frames = 0;
    for (; frames < 1500 && BtlRecord().BattleStep == kRoundStep; ++frames) {
        BtlMain();
        panned = panned || BtlGlobals().CameraY != startY;
        for (int32_t p = 0; p < kBtlPartySlots; ++p)
            if (BtlMemberPresent(p) && FindDigits(BtlMemberStand(p))) ++digits[p];
    }
    EXPECT_LT(frames, 1500);
    EXPECT_TRUE(panned);
    EXPECT_EQ(BtlGlobals().CameraX, -320);
    EXPECT_EQ(BtlGlobals().CameraY, -240);
    const BtlBattlerRecord& healer = *BtlObjectRecord(kHealer);
    int listed = 0;
    for (; listed < kBtlPartySlots && healer.ScriptVars[BtlVar::TargetList + listed] != -1; ++listed) {
        const int32_t p = healer.ScriptVars[BtlVar::TargetList + listed];
        const int32_t c = GetPartyMember(p);
        SCOPED_TRACE(p);
        EXPECT_GT(digits[p], 1);
        EXPECT_GT(healer.ScriptVars[BtlVar::Amounts + p], 0);
        EXPECT_EQ(GetCharHp(c), before[p] + healer.ScriptVars[BtlVar::Amounts + p]);
        EXPECT_EQ(GetCharStatus(c, COND_POISON), 0);
    }
    EXPECT_GT(listed, 0);
    EXPECT_EQ(BtlGlobals().UiShown, 1);
    ExpectCastOver(BtlPartyObject(kCaster), 4);
}

}  // namespace

// Every effect file the casting scripts load is in the sample's grpdata.pac,
// with sequences 0-8 whose end a waiting script sees (the camp's healing
// effect with its own two).
TEST_F(SampleSpellsTest, EveryEffectFileOfTheCastingScriptsIsThereAndItsSequencesEnd) {
    const struct {
        int number;
        std::vector<int> variants;
    } files[] = {
        {1, {0}},   {2, {0}},   {3, {0, 1}},  {4, {0}},   {5, {0}},   {6, {0}},    {7, {0}},     {8, {0}},
        {9, {0}},   {13, {0}},  {14, {0, 1, 2}}, {15, {0}}, {16, {0, 1}}, {17, {0}}, {18, {0}},  {19, {0}},
        {20, {0, 1}}, {21, {0}}, {22, {0}},   {23, {0}},  {24, {0}},  {25, {0, 1, 2}}, {26, {0}}, {27, {0}},
        {28, {0}},  {29, {0}},  {30, {0}},    {31, {0}},  {32, {0}},  {33, {0}},   {34, {0}},    {35, {0}},
        {36, {0}},  {113, {0}}, {115, {0}},   {116, {0, 1}}, {122, {0, 1}}, {124, {0}}, {138, {0}}, {141, {0}},
    };
    constexpr int32_t kSlot = 999;
    constexpr int kInstance = 2000;
    int count = 0;
    for (const auto& f : files) {
        for (int v : f.variants) {
            char name[24];
            std::snprintf(name, sizeof name, "mag%03d%01d.msa", f.number, v);
            SCOPED_TRACE(name);
            ++count;
            ASSERT_GT(MsaLoad("grpdata.pac", name, kSlot, 12000), 0);
            // The healing effect (19) is the camp's, which stops itself after
            // its sequence 1 (a stopped sprite counts as finished too).
            if (f.number == 19) {
                EXPECT_GE(MsaGetSlot(kSlot)->seqCount, 2);
            } else {
                EXPECT_EQ(MsaGetSlot(kSlot)->seqCount, 9);
                for (int q = 0; q < 9; ++q) EXPECT_TRUE(battlefix::SequenceEndsWithin(kInstance, kSlot, q, 60)) << q;
            }
            MsaFree(kSlot, 1);
        }
    }
    EXPECT_EQ(count, 49);
}
