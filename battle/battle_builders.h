// The builders and pop-ups of the battle actions and effects that the turn
// executor and the interpreter's reaction and amount commands call, reached
// through one table so that a test can put fakes in place and see what they
// were handed and what the flow does with what they write. The table holds
// the real functions (battle/actions/battle_actions.h, battle/effects/) until a test
// replaces an entry; BtlBuildersReset puts them back.
#pragma once

#include <cstdint>

struct BtlBuilders {
    // Turn executor.
    void (*AttackScript)(int32_t slot, int32_t enemy, int32_t* cursor, int32_t fromBack);
    void (*StandAttackScript)(int32_t slot, int32_t enemy, int32_t* cursor);
    void (*PreAttackShout)(int32_t slot, int32_t* cursor);
    void (*SpellAction)(int32_t slot, int32_t spell, int32_t code, int32_t* cursor);
    void (*TechniqueAction)(int32_t slot, int32_t technique, int32_t target, int32_t* cursor, int32_t fromBack);
    void (*ItemAction)(int32_t slot, int32_t item, int32_t code, int32_t* cursor);
    void (*EnemyAttack)(int32_t e, int32_t slot, int32_t* cursor, int32_t inFront);
    void (*EnemyAttack2)(int32_t e, int32_t slot, int32_t* cursor);
    void (*EnemySpellAction)(int32_t e, int32_t spell, int32_t level, int32_t code, int32_t* cursor);
    void (*EnemySkillAction)(int32_t e, int32_t kind, int32_t target, int32_t* cursor, int32_t inFront);
    // Reaction pieces.
    void (*EnemyHurt)(int32_t e, int32_t* cursor);
    void (*EnemyHurtWait)(int32_t e, int32_t* cursor, int32_t frames);
    void (*EnemyDefeated)(int32_t e, int32_t* cursor);
    void (*EnemyEvade)(int32_t e, int32_t* cursor);
    void (*EnemyScriptEnd)(int32_t e, int32_t* cursor);
    void (*PartyHurt)(int32_t k, int32_t* cursor);
    void (*PartyHeavyHurt)(int32_t k, int32_t* cursor);
    void (*PartyHurtWait)(int32_t k, int32_t* cursor, int32_t frames);
    void (*PartyHurtWait2)(int32_t k, int32_t* cursor, int32_t frames, int32_t after, int32_t shout);
    void (*PartyKnockOut)(int32_t k, int32_t* cursor);
    void (*PartyHeavyKnockOut)(int32_t k, int32_t* cursor);
    void (*PartyKnockedOutEnd)(int32_t k, int32_t* cursor);
    void (*DamageToGauge)(int32_t k, int32_t* cursor, int32_t amount, int32_t element);
    void (*PartyGuard)(int32_t k, int32_t* cursor);
    void (*PartyGuardWait)(int32_t k, int32_t* cursor, int32_t frames, int32_t shout);
    void (*PartyResist)(int32_t k, int32_t* cursor);
    void (*PartyResistWait)(int32_t k, int32_t* cursor, int32_t frames, int32_t shout);
    void (*PartyNoReaction)(int32_t k, int32_t* cursor);
    void (*PartyEvade)(int32_t k, int32_t* cursor);
    void (*PartyEvadeWait)(int32_t k, int32_t* cursor, int32_t frames, int32_t shout);
    // Sparks and pop-ups.
    void (*HitSpark)(int32_t x, int32_t y, int32_t kind);
    void (*DamageNumber4)(int32_t x, int32_t y, int32_t value, int32_t colours);
    void (*DamageNumber5)(int32_t x, int32_t y, int32_t value, int32_t kind);
    void (*Marker)(int32_t x, int32_t y, int32_t kind);
    void (*MarkerNumber)(int32_t x, int32_t y, int32_t value, int32_t colours);
};

// The table the flow calls through.
BtlBuilders& BtlBuilderTable();
// Every entry back to the real function.
void BtlBuildersReset();
