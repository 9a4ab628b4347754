#include "battle/effects/spells/enemy_cast_styles.h"

#include <cstring>
#include <span>

#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "battle/battle_strings.h"
#include "battle/effects/effect_rows.h"
#include "battle/effects/spells/incantation_voice.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_status.h"
#include "data/monster_sprite_offsets.h"

namespace {

// Monster-table columns the styles read.
constexpr int32_t kPoseFileDivisor = 256;
constexpr int32_t kOwnFiles = 4;

// Opcodes of the style rows (enemy object).
constexpr int32_t kOpWait = 3;        // a1 frames
constexpr int32_t kOpLoop = 19;       // a1 sequence of the current file, looping
constexpr int32_t kOpPlayHold = 22;   // a1 sequence of the current file, once, held
constexpr int32_t kOpStart = 26;      // a1 slot, a2 sequence, looping, at the record's position
constexpr int32_t kOpStartFlags = 27; // as 26 with a3 the flags: 0 still first frame, 2 once and held
constexpr int32_t kOpWaitSprite = 34; // until the sprite has finished its sequence
constexpr int32_t kOpSound = 171;     // a1 loop flag, a8 file: any free channel 7-15
constexpr int32_t kStill = 0;
constexpr int32_t kOnceHeld = 2;
constexpr int32_t kThirdFile = 2;     // file index of the third file, 26+7e

// Parameters of the style rows.
enum : int32_t {
    kOwnMsa,      // 24+7e, the monster's first file
    kStandSeq,    // S
    kPoseMsa,     // 24+7e+P/256
    kPoseSeq,     // P%256
    kPoseFrames,  // F
    kVoice,       // string-table entry of the slot's voice-name buffer
};

using Rows = std::span<const BtlRowTemplate>;

constexpr BtlRowTemplate kWait40[] = {BtlRow(kOpWait, 40)};
constexpr BtlRowTemplate kPoseStill[] = {BtlRow(kOpStartFlags, BtlParam(kPoseMsa), BtlParam(kPoseSeq), kStill)};
constexpr BtlRowTemplate kThirdStill[] = {BtlRow(kOpStartFlags, BtlParam(kOwnMsa, kThirdFile), 7, kStill)};
constexpr BtlRowTemplate kPosePlay[] = {
    BtlRow(kOpWait, 40),
    BtlRow(kOpStartFlags, BtlParam(kPoseMsa), BtlParam(kPoseSeq), kOnceHeld),
    BtlRow(kOpWait, BtlParam(kPoseFrames)),
};
constexpr BtlRowTemplate kThirdPlay[] = {
    BtlRow(kOpWait, 40),
    BtlRow(kOpStartFlags, BtlParam(kOwnMsa, kThirdFile), 7, kOnceHeld),
    BtlRow(kOpWait, 4),
};
constexpr BtlRowTemplate kThirdPlayPaced[] = {
    BtlRow(kOpWait, 20),
    BtlRow(kOpStartFlags, BtlParam(kOwnMsa, kThirdFile), 7, kOnceHeld),
    BtlRow(kOpWait, 20),
};
constexpr BtlRowTemplate kPoseOut[] = {
    BtlRow(kOpWaitSprite),
    BtlRow(kOpStart, BtlParam(kOwnMsa), BtlParam(kStandSeq)),
};
constexpr BtlRowTemplate kStand[] = {BtlRow(kOpStart, BtlParam(kOwnMsa), BtlParam(kStandSeq))};
constexpr BtlRowTemplate kPauseStand[] = {
    BtlRow(kOpWait, 10),
    BtlRow(kOpStart, BtlParam(kOwnMsa), BtlParam(kStandSeq)),
};
constexpr BtlRowTemplate kLoop5[] = {BtlRow(kOpLoop, 5)};
constexpr BtlRowTemplate kLoop11[] = {BtlRow(kOpLoop, 11)};
constexpr BtlRowTemplate kHold2[] = {BtlRow(kOpPlayHold, 2)};
constexpr BtlRowTemplate kVoiceAfter40[] = {
    BtlRow(kOpWait, 40),
    BtlRow(kOpSound, 0).WithA8(BtlParam(kVoice)),
};
constexpr BtlRowTemplate kVoiceThenLoop12[] = {
    BtlRow(kOpWait, 40),
    BtlRow(kOpSound, 0).WithA8(BtlParam(kVoice)),
    BtlRow(kOpLoop, 12),
};
constexpr BtlRowTemplate kHold1[] = {BtlRow(kOpWait, 40), BtlRow(kOpPlayHold, 1)};
constexpr BtlRowTemplate kHold13[] = {BtlRow(kOpWait, 40), BtlRow(kOpPlayHold, 13)};
constexpr BtlRowTemplate kHold4[] = {BtlRow(kOpWait, 40), BtlRow(kOpPlayHold, 4)};
constexpr BtlRowTemplate kHold10[] = {BtlRow(kOpWait, 40), BtlRow(kOpPlayHold, 10)};
constexpr BtlRowTemplate kHold7[] = {BtlRow(kOpWait, 40), BtlRow(kOpPlayHold, 7)};
constexpr BtlRowTemplate kThirdSeq15Sound[] = {
    BtlRow(kOpStartFlags, BtlParam(kOwnMsa, kThirdFile), 15, kOnceHeld),
    BtlRow(kOpSound, 0).WithA8(BtlText("WAV\\121.wav")),
};

struct CastStyle {
    Rows Pose, Voice, End;
    int32_t Speaker;  // the voice's speaker number, 0 for none
};

constexpr int32_t kNoVoice = 0;

// By style 0-14.
constexpr CastStyle kStyles[kMonsterCastStyleCount] = {
    {{}, kWait40, {}, kNoVoice},
    {{}, kPosePlay, kPoseOut, kNoVoice},
    {kPoseStill, kPosePlay, kPoseOut, kNoVoice},
    {kThirdStill, kThirdPlay, kPoseOut, kNoVoice},
    {kThirdStill, kThirdPlayPaced, kPauseStand, kNoVoice},
    {kLoop5, kVoiceAfter40, kPauseStand, 12},
    {kHold2, kVoiceAfter40, kStand, 12},
    {{}, kHold1, kPauseStand, kNoVoice},
    {{}, kHold13, kPauseStand, kNoVoice},
    {{}, kHold4, kPauseStand, kNoVoice},
    {{}, kHold10, kPauseStand, kNoVoice},
    {{}, kHold7, kPauseStand, kNoVoice},
    {kThirdSeq15Sound, kWait40, kPauseStand, kNoVoice},
    {kLoop11, kVoiceThenLoop12, kPauseStand, 15},
    {kLoop11, kVoiceThenLoop12, kPauseStand, 16},
};

// One name buffer per enemy slot: a voice row names its slot's buffer, which
// keeps the name until that slot's next voice is built.
struct BtlEnemyCastRecord {
    char VoiceName[kBtlEnemySlots][kBtlStringMaxText];
};
BtlEnemyCastRecord g_cast{};

BtlRowParams CastParams(int32_t enemy, int32_t monster, Rows rows) {
    const int32_t pose = BtlMonsterValue(monster, BtlMon::AttackPose);
    int32_t file = pose / kPoseFileDivisor;
    if (file < 0 || file >= kOwnFiles) {
        // Another file index would name another enemy's slots.
        if (BtlRowsUseParam(rows, kPoseMsa))
            BtlReportFault(BtlFault::BadArgument, "monster %d: attack pose 0x%x names file %d, read as file 0",
                           monster, static_cast<unsigned>(pose), file);
        file = 0;
    }
    BtlRowParams p;
    p.Value[kOwnMsa] = BtlEnemyOwnMsa(enemy, 0);
    p.Value[kStandSeq] = BtlMonsterValue(monster, BtlMon::StandSeq);
    p.Value[kPoseMsa] = BtlEnemyOwnMsa(enemy, file);
    p.Value[kPoseSeq] = pose % kPoseFileDivisor;
    p.Value[kPoseFrames] = BtlMonsterValue(monster, BtlMon::PoseFrames);
    return p;
}

// Fills the slot's buffer with the voice of the spell its battler casts and
// answers the buffer's string-table entry.
int32_t VoiceEntry(int32_t enemy, int32_t speaker) {
    char* name = g_cast.VoiceName[enemy];
    const BtlBattlerRecord& caster = *BtlObjectRecord(BtlEnemyObject(enemy).Object);
    IncantationVoiceName(name, sizeof g_cast.VoiceName[enemy], speaker, caster.SpellId);
    return BtlStringBufferIndex(name, sizeof g_cast.VoiceName[enemy]);
}

void WriteMonsterStyle(int32_t enemy, BtlCastPart part, int32_t* cursor) {
    if (!BtlCheckEnemySlot(enemy, "enemy cast style")) return;
    BtlEnemyCastStyleRows(enemy, BtlMonsterSprite(BtlEnemy(enemy)->MonsterId).CastStyle, part, cursor);
}

}  // namespace

void BtlEnemyCastStyleRows(int32_t enemy, int32_t style, BtlCastPart part, int32_t* cursor) {
    if (!BtlCheckEnemySlot(enemy, "enemy cast style")) return;
    if (style < 0 || style >= kMonsterCastStyleCount) {
        BtlReportFault(BtlFault::BadArgument, "enemy slot %d: cast style %d, cast as style 0", enemy, style);
        style = 0;
    }
    const CastStyle& s = kStyles[style];
    const Rows rows = part == BtlCastPart::Pose ? s.Pose : part == BtlCastPart::Voice ? s.Voice : s.End;
    if (rows.empty()) return;
    BtlRowParams p = CastParams(enemy, BtlEnemy(enemy)->MonsterId, rows);
    if (part == BtlCastPart::Voice && s.Speaker != kNoVoice) p.Value[kVoice] = VoiceEntry(enemy, s.Speaker);
    BtlAppendRows(BtlEnemyObject(enemy), cursor, rows, p);
}

int32_t BtlEnemyCastRowCount(int32_t enemy) {
    if (enemy < 0 || enemy >= kBtlEnemySlots || !BtlEnemy(enemy)) return 0;
    const int32_t style = BtlMonsterSprite(BtlEnemy(enemy)->MonsterId).CastStyle;
    const CastStyle& s = kStyles[style >= 0 && style < kMonsterCastStyleCount ? style : 0];
    return static_cast<int32_t>(s.Pose.size() + s.Voice.size() + s.End.size());
}

void BtlEnemyCastPose(int32_t enemy, int32_t* cursor) { WriteMonsterStyle(enemy, BtlCastPart::Pose, cursor); }
void BtlEnemyCastVoice(int32_t enemy, int32_t* cursor) { WriteMonsterStyle(enemy, BtlCastPart::Voice, cursor); }
void BtlEnemyCastEnd(int32_t enemy, int32_t* cursor) { WriteMonsterStyle(enemy, BtlCastPart::End, cursor); }

void BtlEnemyCastReset() { std::memset(static_cast<void*>(&g_cast), 0, sizeof g_cast); }
