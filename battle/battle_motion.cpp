// The animation and motion opcodes: play sequences on the running object's
// animation instance, wait for their end, move it in straight steps, along
// circles and ellipses, and set its brightness and draw mode. Most exist in
// a party (P), an enemy (E) and an effect (F) variant that differ only in the
// instance they drive: index, index + 12, index + 204. All of them go on with
// the next command, except the waits 33-35 while they wait.
//
// Positions are 16.16. "Place" hands the instance the integer parts, rounded
// toward zero; the circling commands shift their products right
// arithmetically (toward minus infinity). Sums wrap at 32 bits, as the
// format's arithmetic does, so no number from a list can overflow.
#include "battle/battle_diag.h"
#include "battle/battle_opcodes.h"
#include "battle/battle_record.h"
#include "battle/trig_tables.h"
#include "engine/anime.h"
#include "engine/msa.h"
#include "game/party_sprites.h"

namespace {

enum class Kind { P, E, F };

template <Kind K>
int32_t Inst(const BtlRunContext& c) {
    return K == Kind::P ? c.partyInstance : K == Kind::E ? c.enemyInstance : c.effectInstance;
}

int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
// Whole pixels of a 16.16 value, rounded toward zero.
int32_t Whole(int32_t v) { return v / 65536; }
// A whole-pixel value in 16.16.
int32_t Fixed(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) << 16); }
// The product a x b shifted right arithmetically by 16. The product is kept
// in 64 bits: in 32 bits a circle's vertical factor (65536) times a sine of
// 65536 would wrap to 0 and flatten the circle.
int32_t MulShift(int32_t a, int32_t b) { return static_cast<int32_t>((static_cast<int64_t>(a) * b) >> 16); }
int32_t Sin(int32_t angle) { return BtlSinTable[angle & 0xFF]; }
int32_t Cos(int32_t angle) { return BtlCosTable[angle & 0xFF]; }

void Place(int32_t inst, const BtlBattlerRecord& r) { AnimeSetPos(inst, Whole(r.PosX), Whole(r.PosY)); }
void PlaceZ(int32_t inst, const BtlBattlerRecord& r) {
    AnimeSetPosZ(inst, Whole(r.PosX), Whole(r.PosY), Whole(r.PosZ));
}

// ---- Sequences ----------------------------------------------------------------------------------

// 18-24: sequence a1 with an end mode, restarted. Setting the end mode
// replaces the whole flag word, which also ends double speed.
template <Kind K, int EndMode>
BtlFlow OpSetSeq(BtlRunContext& c) {
    AnimeSetSeqFlags(Inst<K>(c), c.Arg(1), EndMode);
    return BtlNext(c);
}

// 25-32: start the instance at the object's position with slot a1 and
// sequence a2, then its end mode (a3 for the forms that take one).
template <Kind K, int EndMode, bool WithZ>
BtlFlow OpStart(BtlRunContext& c) {
    const int32_t inst = Inst<K>(c);
    const BtlBattlerRecord& r = *c.rec;
    if (WithZ) {
        SPR_SetSpriteAnime2(inst, Whole(r.PosX), Whole(r.PosY), Whole(r.PosZ), c.Arg(1), c.Arg(2));
    } else {
        SPR_SetSpriteAnime(inst, Whole(r.PosX), Whole(r.PosY), c.Arg(1), c.Arg(2));
    }
    AnimeSetFlags(inst, EndMode > 0 ? EndMode : (c.Arg(3) & ANIME_END_MASK));
    return BtlNext(c);
}
constexpr int kEndModeFromA3 = 0;

// A stopped or freed instance has ended; so has one whose slot holds no file
// or whose file lacks the sequence (it would never end): the wait must not
// hold the battle on damaged or sample data.
bool AnimeEnded(int32_t inst) {
    const AnimeInstance* a = AnimeGetInstance(inst);
    if (!a || !a->used) return true;
    if (a->seq < 0 || a->seq >= MsaGetSeqCount(a->msa) || MsaGetSeqLength(a->msa, a->seq) <= 0) {
        BtlReportFault(BtlFault::AnimeMissing, "animation %d: slot %d has no sequence %d", inst, a->msa, a->seq);
        return true;
    }
    return AnimeIsFinished(inst) != 0;
}

// 33-35: wait for the end of the own instance's sequence.
template <Kind K>
BtlFlow OpWaitAnime(BtlRunContext& c) {
    return AnimeEnded(Inst<K>(c)) ? BtlNext(c) : BtlFlow::Yield;
}

// ---- Straight moves -----------------------------------------------------------------------------

// 38, 40, 41: move by (a1, a2).
template <Kind K>
BtlFlow OpMoveBy(BtlRunContext& c) {
    BtlBattlerRecord& r = *c.rec;
    r.PosX = Add(r.PosX, c.Arg(1));
    r.PosY = Add(r.PosY, c.Arg(2));
    Place(Inst<K>(c), r);
    return BtlNext(c);
}

// 39, 43: stand at battle object a1 (0-1033) + (a2, a3).
template <Kind K>
BtlFlow OpMoveToObject(BtlRunContext& c) {
    const BtlBattlerRecord* other = BtlObjectRecord(c.Arg(1));
    if (!other) {
        BtlReportFault(BtlFault::BadArgument, "op %d: battle object %d", c.cmd->Opcode, c.Arg(1));
        return BtlNext(c);
    }
    BtlBattlerRecord& r = *c.rec;
    r.PosX = Add(other->PosX, c.Arg(2));
    r.PosY = Add(other->PosY, c.Arg(3));
    Place(Inst<K>(c), r);
    return BtlNext(c);
}

// 42: moves enemy slot a3's instance by (a1, a2) whole pixels; no record changes.
BtlFlow OpNudgeEnemy(BtlRunContext& c) {
    if (c.Arg(3) < 0 || c.Arg(3) >= kBtlEnemySlots) {
        BtlReportFault(BtlFault::BadArgument, "op 42: enemy slot %d", c.Arg(3));
        return BtlNext(c);
    }
    const int32_t inst = kBtlEnemyInstanceBase + c.Arg(3);
    int32_t x = 0, y = 0;
    AnimeGetPos(inst, &x, &y);
    AnimeSetPos(inst, Add(x, c.Arg(1)), Add(y, c.Arg(2)));
    return BtlNext(c);
}

// 44-46: rise by a1.
template <Kind K>
BtlFlow OpRise(BtlRunContext& c) {
    c.rec->PosZ = Add(c.rec->PosZ, c.Arg(1));
    AnimeSetZ(Inst<K>(c), Whole(c.rec->PosZ));
    return BtlNext(c);
}

// 47, 49, 50: stand at (a1, a2).
template <Kind K>
BtlFlow OpMoveTo(BtlRunContext& c) {
    c.rec->PosX = c.Arg(1);
    c.rec->PosY = c.Arg(2);
    Place(Inst<K>(c), *c.rec);
    return BtlNext(c);
}

// 48, 51: stand at (a1, a2, a3).
template <Kind K>
BtlFlow OpMoveToZ(BtlRunContext& c) {
    c.rec->PosX = c.Arg(1);
    c.rec->PosY = c.Arg(2);
    c.rec->PosZ = c.Arg(3);
    PlaceZ(Inst<K>(c), *c.rec);
    return BtlNext(c);
}

// ---- Bytes, radius and tilt --------------------------------------------------------------------------

// 60 / 224: a byte field = the low byte of a1; 61 / 225: += it, modulo 256.
template <uint8_t BtlBattlerRecord::*Field>
BtlFlow OpSetByte(BtlRunContext& c) {
    c.rec->*Field = static_cast<uint8_t>(c.Arg(1));
    return BtlNext(c);
}
template <uint8_t BtlBattlerRecord::*Field>
BtlFlow OpAddByte(BtlRunContext& c) {
    c.rec->*Field = static_cast<uint8_t>(c.rec->*Field + (c.Arg(1) & 0xFF));
    return BtlNext(c);
}

// 226 / 230: a field = a1; 227 / 231: += a1. The tilt does not wrap: the
// sine table is read with its low 8 bits.
template <int32_t BtlBattlerRecord::*Field>
BtlFlow OpSetValue(BtlRunContext& c) {
    c.rec->*Field = c.Arg(1);
    return BtlNext(c);
}
template <int32_t BtlBattlerRecord::*Field>
BtlFlow OpAddValue(BtlRunContext& c) {
    c.rec->*Field = Add(c.rec->*Field, c.Arg(1));
    return BtlNext(c);
}

// ---- Look -------------------------------------------------------------------------------------------

template <Kind K>
BtlFlow OpDrawMode(BtlRunContext& c) {
    AnimeSetDrawMode(Inst<K>(c), c.Arg(1));
    return BtlNext(c);
}

template <Kind K>
BtlFlow OpShowBrightness(BtlRunContext& c) {
    SPR_SetSpriteAnimeBright(Inst<K>(c), c.rec->Brightness);
    return BtlNext(c);
}

BtlFlow OpBrightRgb(BtlRunContext& c) {
    SPR_SetSpriteAnimeBright2(c.effectInstance, c.Arg(1) & 0xFF, c.Arg(2) & 0xFF, c.Arg(3) & 0xFF);
    return BtlNext(c);
}

// 59: starts the effect instance at (a1, a2) with slot a4 and sequence a5
// (its low 16 bits), then z; neither the record nor the end mode changes.
BtlFlow OpStartAt(BtlRunContext& c) {
    SPR_SetSpriteAnime(c.effectInstance, Whole(c.Arg(1)), Whole(c.Arg(2)), c.Arg(4), static_cast<uint16_t>(c.Arg(5)));
    AnimeSetZ(c.effectInstance, Whole(c.Arg(3)));
    return BtlNext(c);
}

template <Kind K>
BtlFlow OpStop(BtlRunContext& c) {
    AnimeStop(Inst<K>(c));
    return BtlNext(c);
}

// 63: hides the extra silhouette copy numbered as the running object's index.
BtlFlow OpHideSilhouette(BtlRunContext& c) {
    ShowExtraSilhouette(c.index, 0);
    return BtlNext(c);
}

// ---- Orbits and velocities -----------------------------------------------------------------------

BtlFlow OpGrowOrbitRadius(BtlRunContext& c) {
    c.rec->OrbitRadius = Add(c.rec->OrbitRadius, Whole(c.rec->VelX));
    return BtlNext(c);
}

// Stores a whole-pixel point the circling commands reached.
void StoreXY(BtlBattlerRecord& r, int32_t x, int32_t y) {
    r.PosX = Fixed(x);
    r.PosY = Fixed(y);
}

// 229: on the circle of OrbitRadius around (a1, a2).
BtlFlow OpOrbit(BtlRunContext& c) {
    BtlBattlerRecord& r = *c.rec;
    const int32_t x = Add(MulShift(Cos(r.OrbitAngle), r.OrbitRadius), c.Arg(1));
    const int32_t y = Add(MulShift(Sin(r.OrbitAngle), r.OrbitRadius), c.Arg(2));
    AnimeSetPos(c.effectInstance, x, y);
    StoreXY(r, x, y);
    return BtlNext(c);
}

BtlFlow OpSetVelocity(BtlRunContext& c) {
    c.rec->VelX = c.Arg(1);
    c.rec->VelY = c.Arg(2);
    c.rec->VelZ = c.Arg(3);
    return BtlNext(c);
}

BtlFlow OpAddVelocity(BtlRunContext& c) {
    c.rec->VelX = Add(c.rec->VelX, c.Arg(1));
    c.rec->VelY = Add(c.rec->VelY, c.Arg(2));
    c.rec->VelZ = Add(c.rec->VelZ, c.Arg(3));
    return BtlNext(c);
}

// 234, 235: one velocity step, placed with z.
template <Kind K>
BtlFlow OpStep(BtlRunContext& c) {
    BtlBattlerRecord& r = *c.rec;
    r.PosX = Add(r.PosX, r.VelX);
    r.PosY = Add(r.PosY, r.VelY);
    r.PosZ = Add(r.PosZ, r.VelZ);
    PlaceZ(Inst<K>(c), r);
    return BtlNext(c);
}

// 236: the velocity that reaches (a1, a2, a3) in a4 steps, rounded toward
// zero; a4 of 0 or less divides by 1. The distance wraps at 32 bits like
// every other sum here.
BtlFlow OpAimVelocity(BtlRunContext& c) {
    BtlBattlerRecord& r = *c.rec;
    const int32_t steps = c.Arg(4) > 0 ? c.Arg(4) : 1;
    auto aim = [steps](int32_t to, int32_t from) {
        const int32_t distance = static_cast<int32_t>(static_cast<uint32_t>(to) - static_cast<uint32_t>(from));
        // steps is at least 1, so the division cannot overflow.
        return distance / steps;
    };
    r.VelX = aim(c.Arg(1), r.PosX);
    r.VelY = aim(c.Arg(2), r.PosY);
    r.VelZ = aim(c.Arg(3), r.PosZ);
    return BtlNext(c);
}

// 237 / 238: on an ellipse around (a1, a2) with a radius and a vertical factor (16.16).
void Ellipse(BtlRunContext& c, int32_t radius, int32_t factor) {
    BtlBattlerRecord& r = *c.rec;
    const int32_t x = Add(MulShift(Cos(r.OrbitAngle), radius), c.Arg(1));
    const int32_t y = Add(MulShift(MulShift(Sin(r.OrbitAngle), factor), radius), c.Arg(2));
    const int32_t z = r.PosZ >> 16;
    AnimeSetPosZ(c.effectInstance, x, y, z);
    StoreXY(r, x, y);
}
BtlFlow OpEllipse(BtlRunContext& c) {
    Ellipse(c, c.Arg(4), c.Arg(5));
    return BtlNext(c);
}
BtlFlow OpEllipseOrbit(BtlRunContext& c) {
    Ellipse(c, c.rec->OrbitRadius, c.Arg(4));
    return BtlNext(c);
}

// 239 / 240: on a circle tilted toward the viewer; 240 scales its height by
// the tilt and adds the velocity words as whole pixels.
void Tilted(BtlRunContext& c, bool scaled) {
    BtlBattlerRecord& r = *c.rec;
    const int32_t across = MulShift(Cos(r.OrbitAngle), r.OrbitRadius);
    const int32_t height = Add(MulShift(Sin(r.OrbitAngle), r.OrbitRadius), across / 2);
    int32_t x = Add(across, c.Arg(1));
    int32_t y = c.Arg(2);
    int32_t z = Add(scaled ? MulShift(height, Sin(r.TiltAngle)) : height, c.Arg(3));
    if (scaled) {
        x = Add(x, r.VelX);
        y = Add(y, r.VelY);
        z = Add(z, r.VelZ);
    }
    AnimeSetPosZ(c.effectInstance, x, y, z);
    StoreXY(r, x, y);
    r.PosZ = Fixed(z);
}
BtlFlow OpTiltedCircle(BtlRunContext& c) {
    Tilted(c, false);
    return BtlNext(c);
}
BtlFlow OpTiltedCircleScaled(BtlRunContext& c) {
    Tilted(c, true);
    return BtlNext(c);
}

// 247: the effect instance at animation instance a1 + (a2, a3, a4); the
// record is not changed.
BtlFlow OpFollowInstance(BtlRunContext& c) {
    if (c.Arg(1) < 0 || c.Arg(1) >= kAnimeInstanceCount) {
        BtlReportFault(BtlFault::BadArgument, "op 247: animation instance %d", c.Arg(1));
        return BtlNext(c);
    }
    int32_t x = 0, y = 0, z = 0;
    AnimeGetPosZ(c.Arg(1), &x, &y, &z);
    AnimeSetPosZ(c.effectInstance, Add(x, c.Arg(2)), Add(y, c.Arg(3)), Add(z, c.Arg(4)));
    return BtlNext(c);
}

BtlFlow OpDoubleSpeed(BtlRunContext& c) {
    AnimeSetFast(c.partyInstance, c.Arg(1) != 0);
    return BtlNext(c);
}

struct MotionEntry {
    int32_t opcode;
    BtlOpHandler handler;
};

constexpr MotionEntry kMotion[] = {
    {18, OpSetSeq<Kind::P, ANIME_END_LOOP>},
    {19, OpSetSeq<Kind::E, ANIME_END_LOOP>},
    {20, OpSetSeq<Kind::F, ANIME_END_LOOP>},
    {21, OpSetSeq<Kind::P, ANIME_END_HOLD>},
    {22, OpSetSeq<Kind::E, ANIME_END_HOLD>},
    {23, OpSetSeq<Kind::F, ANIME_END_HOLD>},
    {24, OpSetSeq<Kind::F, ANIME_END_FREE>},
    {25, OpStart<Kind::P, ANIME_END_LOOP, false>},
    {26, OpStart<Kind::E, ANIME_END_LOOP, false>},
    {27, OpStart<Kind::E, kEndModeFromA3, false>},
    {28, OpStart<Kind::F, ANIME_END_LOOP, true>},
    {29, OpStart<Kind::F, kEndModeFromA3, true>},
    {30, OpStart<Kind::P, ANIME_END_HOLD, false>},
    {31, OpStart<Kind::E, ANIME_END_HOLD, false>},
    {32, OpStart<Kind::F, ANIME_END_HOLD, true>},
    {33, OpWaitAnime<Kind::P>},
    {34, OpWaitAnime<Kind::E>},
    {35, OpWaitAnime<Kind::F>},
    {38, OpMoveBy<Kind::P>},
    {39, OpMoveToObject<Kind::P>},
    {40, OpMoveBy<Kind::E>},
    {41, OpMoveBy<Kind::F>},
    {42, OpNudgeEnemy},
    {43, OpMoveToObject<Kind::F>},
    {44, OpRise<Kind::P>},
    {45, OpRise<Kind::E>},
    {46, OpRise<Kind::F>},
    {47, OpMoveTo<Kind::P>},
    {48, OpMoveToZ<Kind::P>},
    {49, OpMoveTo<Kind::E>},
    {50, OpMoveTo<Kind::F>},
    {51, OpMoveToZ<Kind::F>},
    {52, OpDrawMode<Kind::P>},
    {53, OpDrawMode<Kind::E>},
    {54, OpDrawMode<Kind::F>},
    {55, OpShowBrightness<Kind::P>},
    {56, OpShowBrightness<Kind::E>},
    {57, OpShowBrightness<Kind::F>},
    {58, OpBrightRgb},
    {59, OpStartAt},
    {60, OpSetByte<&BtlBattlerRecord::Brightness>},
    {61, OpAddByte<&BtlBattlerRecord::Brightness>},
    {62, OpStop<Kind::E>},
    {63, OpHideSilhouette},
    {64, OpStop<Kind::F>},
    {224, OpSetByte<&BtlBattlerRecord::OrbitAngle>},
    {225, OpAddByte<&BtlBattlerRecord::OrbitAngle>},
    {226, OpSetValue<&BtlBattlerRecord::OrbitRadius>},
    {227, OpAddValue<&BtlBattlerRecord::OrbitRadius>},
    {228, OpGrowOrbitRadius},
    {229, OpOrbit},
    {230, OpSetValue<&BtlBattlerRecord::TiltAngle>},
    {231, OpAddValue<&BtlBattlerRecord::TiltAngle>},
    {232, OpSetVelocity},
    {233, OpAddVelocity},
    {234, OpStep<Kind::P>},
    {235, OpStep<Kind::F>},
    {236, OpAimVelocity},
    {237, OpEllipse},
    {238, OpEllipseOrbit},
    {239, OpTiltedCircle},
    {240, OpTiltedCircleScaled},
    {247, OpFollowInstance},
    {254, OpDoubleSpeed},
};

}  // namespace

BtlOpHandler BtlMotionHandler(int32_t opcode) {
    for (const MotionEntry& e : kMotion) {
        if (e.opcode == opcode) return e.handler;
    }
    return nullptr;
}
