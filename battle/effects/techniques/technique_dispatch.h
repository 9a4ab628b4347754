// The two technique dispatchers as data: the 66 cases of the members' actor
// scripts (BtlTechniqueAction, battle/effects/technique_effects.h) and the 39
// cases of their impacts (BtlTecImpact, reached by op 130). A case is a
// TechniqueId (character id x 10 + index) with its pair of builders; the pair
// is a selector (BtlScriptTriple): the full builder while AnmSkip is nonzero,
// else the short one (both the same for a case with one builder).
//
// An actor case also names the class of target codes its builders take. A
// member whose character and index have no case, whose case is not built yet
// (no builders) or whose target code lies outside the class writes the pass
// rows (BtlWritePassRows): its marks released, its action ended, nothing
// paid. An impact without a case, not built yet, or for a code outside its
// actor case's class builds nothing and sets the member's LinkObj to -1, so
// its op 36 goes on.
#pragma once

#include <cstdint>

#include "battle/actions/action_rows.h"

constexpr int kBtlTechniqueCases = 66;
constexpr int kBtlTecImpactCases = 39;
constexpr int32_t kBtlTechniquesPerCharacter = 10;

// The target codes a case takes.
enum class BtlTecTargets : uint8_t {
    OneEnemy,       // 0-5
    AllEnemies,     // 6
    Row,            // 7, 8
    RowOrAll,       // 6, 7, 8 (rows at the low levels, all enemies at the high ones)
    Column,         // 10-12
    FrontMost,      // 13
    Member,         // 0-3: a party slot (the member itself or an ally)
    MemberOrParty,  // 0-3, 9
    Party,          // 9
};
bool BtlTecCodeFits(BtlTecTargets targets, int32_t code);

// Builders of an actor case: (slot, index, target code, cursor, flag).
using BtlTecActionPair = BtlScriptTriple<int32_t, int32_t, int32_t, int32_t*, int32_t>;
// Builders of an impact case: (member slot, index, target code).
using BtlTecImpactPair = BtlScriptTriple<int32_t, int32_t, int32_t>;

struct BtlTechniqueCase {
    int32_t Id;             // TechniqueId
    BtlTecTargets Targets;
    BtlTecActionPair Builders;  // both null until the case is built
};
struct BtlTecImpactCase {
    int32_t Id;
    BtlTecImpactPair Builders;  // both null until the case is built
};

extern const BtlTechniqueCase BtlTechniqueCases[kBtlTechniqueCases];
extern const BtlTecImpactCase BtlTecImpactCases[kBtlTecImpactCases];

// The case of a character id and index 0-9; null for a pair without one.
const BtlTechniqueCase* BtlFindTechniqueCase(int32_t character, int32_t index);
const BtlTecImpactCase* BtlFindTecImpactCase(int32_t character, int32_t index);
