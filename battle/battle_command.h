// The three data shapes every battle list shares: the command, the command
// buffer of 256 commands that each battle object owns, and the battler record
// of each battle object, with the numbering of battle objects and the indices
// of the script variables.
//
// Battle objects 0-1033: 0-3 the party battlers (party slots 0-3), 4-9 the
// enemy battlers (enemy slots 0-5), 10-1033 the effect objects 0-1023 (0-511
// one-shot, 512-1023 long-lived auras). Object o owns record o and buffer o.
// A buffer is free while the opcode of its command 0 is 0.
#pragma once

#include <cstdint>

constexpr int kBtlPartySlots = 4;
constexpr int kBtlEnemySlots = 6;
constexpr int kBtlEffectObjects = 1024;
constexpr int kBtlOneShotEffects = 512;  // effects 0-511; 512-1023 are auras
constexpr int kBtlBattleObjects = kBtlPartySlots + kBtlEnemySlots + kBtlEffectObjects;  // 1034
constexpr int kBtlPartyObjectBase = 0;
constexpr int kBtlEnemyObjectBase = 4;
constexpr int kBtlEffectObjectBase = 10;

constexpr int kBtlCommandArgs = 8;
constexpr int kBtlCommandRows = 256;
constexpr int kBtlScriptVarCount = 20;
// Opcodes 0-254 exist; any other value ends the slice of the object that meets it.
constexpr int kBtlOpcodeCount = 255;

// One command: the opcode and the arguments a1..a8 (Args[0] is a1). Positions
// and speeds are 16.16 fixed point where an opcode says so. a8 of the sound
// and spawn opcodes is an index into the battle's string table
// (battle/battle_strings.h), 0 for none; no pointer is ever stored here.
struct BtlCommand {
    int32_t Opcode;
    int32_t Args[kBtlCommandArgs];
};
static_assert(sizeof(BtlCommand) == 36);

// A battle object as the writer and the finders name it. Made only by the
// functions below, which check the index against its kind: an index outside
// the kind (a finder's -1 among them) gives the refused reference (-1), which
// every write refuses. So an effect index of -1 can never become object 9.
struct BtlObjectRef {
    int32_t Object;  // 0-1033, or -1 refused
};
constexpr BtlObjectRef BtlPartyObject(int32_t slot) {
    return {slot >= 0 && slot < kBtlPartySlots ? kBtlPartyObjectBase + slot : -1};
}
constexpr BtlObjectRef BtlEnemyObject(int32_t slot) {
    return {slot >= 0 && slot < kBtlEnemySlots ? kBtlEnemyObjectBase + slot : -1};
}
constexpr BtlObjectRef BtlEffectObject(int32_t effect) {
    return {effect >= 0 && effect < kBtlEffectObjects ? kBtlEffectObjectBase + effect : -1};
}
constexpr BtlObjectRef BtlBattleObject(int32_t object) {
    return {object >= 0 && object < kBtlBattleObjects ? object : -1};
}
// Party and enemy battlers (objects 0-9) end their actions with their side's
// end command; effect objects do not.
constexpr bool BtlIsBattler(int32_t object) { return object >= 0 && object < kBtlEffectObjectBase; }
constexpr bool BtlIsPartyBattler(int32_t object) { return object >= 0 && object < kBtlEnemyObjectBase; }
// The object's index within its kind (party slot, enemy slot or effect), -1 out of range.
constexpr int32_t BtlObjectIndex(int32_t object) {
    return object < 0 || object >= kBtlBattleObjects ? -1
           : object < kBtlEnemyObjectBase            ? object
           : object < kBtlEffectObjectBase           ? object - kBtlEnemyObjectBase
                                                     : object - kBtlEffectObjectBase;
}

// The 256 commands of one battle object. Anyone may read them; only the
// checked writer (battle/command_writer.h) writes them, so that no list is
// ever written past its end.
class BtlCommandBuffer {
public:
    // Command `row`; an all-zero command (opcode 0) for a row outside 0-255.
    const BtlCommand& Row(int32_t row) const;
    // Free while the opcode of command 0 is 0.
    bool Free() const { return Rows_[0].Opcode == 0; }

private:
    friend struct BtlCommandWriterAccess;
    BtlCommand Rows_[kBtlCommandRows];
};
static_assert(sizeof(BtlCommandBuffer) == kBtlCommandRows * sizeof(BtlCommand));

// Indices of the script variables (`ScriptVars`).
namespace BtlVar {
constexpr int32_t TargetList = 0;   // 0-6: up to six targets ended by -1 (6 only ever holds the end)
constexpr int32_t TargetListEnd = 6;
constexpr int32_t Amounts = 7;      // 7-12: the amount for the target in slot t at 7 + t
constexpr int32_t AmountsEnd = 12;
constexpr int32_t EngagedBy = 13;   // -1, or the mark of the actor that claimed this battler
constexpr int32_t Busy = 14;        // 1 while the battler plays an action or a reaction
constexpr int32_t StandPartner = 15;
constexpr int32_t ReactPos = 16;    // -1, or where the next reaction is written
constexpr int32_t ReactBase = 17;   // first command of the reaction window
constexpr int32_t CoverTarget = 18;
constexpr int32_t WaitCount = 19;   // frames counted by opcode 3
}  // namespace BtlVar

// The mark an actor leaves on a battler of its own side: its index + 256.
constexpr int32_t kBtlSameSideMark = 256;

// Values of `ActKind`.
namespace BtlAct {
constexpr int32_t None = 0;
constexpr int32_t Attack = 1;
constexpr int32_t Spell = 2;
constexpr int32_t Technique = 3;  // an enemy's special
constexpr int32_t Item = 4;
constexpr int32_t Guard = 5;
constexpr int32_t Finished = 6;   // finished, or nothing to do
constexpr int32_t Playing = 7;    // still playing: the round waits for it
}  // namespace BtlAct

// The record of one battle object; 188 bytes, fields in this order.
struct BtlBattlerRecord {
    int32_t ActKind;
    int32_t ActTarget;
    int32_t SpellId;
    int32_t SpellTarget;
    int32_t SpellLevel;
    int32_t TechId;
    int32_t TechTarget;
    int32_t ItemId;
    int32_t ItemTarget;
    int32_t Guarding;
    int32_t ScriptPc;  // next command of the object's own buffer
    int32_t ScriptVars[kBtlScriptVarCount];
    uint8_t Brightness;  // 128 neutral
    int32_t Loop1Pc, Loop1Count;
    int32_t Loop2Pc, Loop2Count;
    int32_t PosX, PosY, PosZ;  // 16.16
    int32_t VelX, VelY, VelZ;  // 16.16 per step
    int32_t LinkObj;           // battler: its impact effect 0-1023; effect: its battler's object 0-9; -1 none
    int32_t SoundCh;           // channel 7-15 the object loaded itself, -1 none
    uint8_t OrbitAngle;        // 256 steps to a full turn
    int32_t OrbitRadius;       // pixels
    int32_t TiltAngle;         // its low 8 bits index the sine table
};
static_assert(sizeof(BtlBattlerRecord) == 188);
