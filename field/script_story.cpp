// Script commands that move and switch animation instances directly
// (66-68) and load or free the unit graphics (69, 102). The story-variable
// commands (64, 65) sit with the dispatcher; the unit commands of this group
// are in field/script_units.cpp.
#include <cstdint>

#include "engine/anime.h"
#include "field/script_commands.h"
#include "field/unit_gfx.h"

namespace {

// Command 69's kinds: which file pattern, and for the character and monster
// files which of the slot's two variants.
enum : int32_t {
    kGfxNpc = 0,             // "C_N%02d%01d.msa", the letter a digit
    kGfxCharVariant0 = 1,    // "char%02d0%c.msa"
    kGfxCharVariant1 = 2,
    kGfxEvent = 3,           // "event%03d.msa"
    kGfxMonsterVariant0 = 4, // "mnst%03d%c.msa"
    kGfxMonsterVariant1 = 5,
    kGfxNpcToo = 6,          // the same file as kind 0
    kGfxEventChar = 7,       // "C_E%05d.msa"
    kGfxEventObj = 8,        // "EOBJ%04d.msa"
};

// Adds without the overflow of signed arithmetic: script operands are any
// 32-bit value.
int32_t Wrapped(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

}  // namespace

// The instance keeps its place; only a new sequence restarts it. The read
// and the write go together so that nothing else of the instance changes.
int ScriptCmdAnimeSetSequence(const ScriptArgs& a) {
    int32_t x = 0, y = 0;
    AnimeGetPos(a.v[0], &x, &y);
    AnimeSetPosSeq(a.v[0], x, y, a.v[1]);
    return 0;
}

int ScriptCmdAnimeMoveTo(const ScriptArgs& a) {
    int32_t x = 0, y = 0, seq = 0;
    AnimeGetPosSeq(a.v[0], &x, &y, &seq);
    AnimeSetPosSeq(a.v[0], a.v[1], a.v[2], seq);
    return 0;
}

int ScriptCmdAnimeMoveBy(const ScriptArgs& a) {
    int32_t x = 0, y = 0, seq = 0;
    AnimeGetPosSeq(a.v[0], &x, &y, &seq);
    AnimeSetPosSeq(a.v[0], Wrapped(x, a.v[1]), Wrapped(y, a.v[2]), seq);
    return 0;
}

// The letter is a raw byte of the code that becomes part of the file name;
// the NPC files take it as a digit, its value filling the one-digit field.
// A kind without a file pattern consumes its operands and loads nothing.
int ScriptCmdUnitGfxLoad(const ScriptArgs& a) {
    const int32_t slot = a.v[0], kind = a.v[1], number = a.v[2], letter = a.v[3];
    switch (kind) {
    case kGfxNpc:
    case kGfxNpcToo: NpcGfxLoad(slot, number, letter - '0'); break;
    case kGfxCharVariant0: UnitGfxLoad(slot, number, letter, 0, 0); break;
    case kGfxCharVariant1: UnitGfxLoad(slot, number, letter, 1, 0); break;
    case kGfxEvent: EventGfxLoad(slot, number); break;
    case kGfxMonsterVariant0: UnitGfxLoad(slot, number, letter, 0, 1); break;
    case kGfxMonsterVariant1: UnitGfxLoad(slot, number, letter, 1, 1); break;
    case kGfxEventChar: EventCharGfxLoad(slot, number); break;
    case kGfxEventObj: EventObjGfxLoad(slot, number); break;
    default: break;
    }
    return 0;
}

int ScriptCmdUnitGfxFree(const ScriptArgs& a) {
    UnitGfxFree(a.v[0], a.v[1]);
    return 0;
}
