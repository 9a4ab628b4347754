// WorldMapWork in the save file: its fixed little-endian layout of 3508 bytes,
// written and read field by field.
//
//   0 state, 4 current row, 8 hop target, 12/16/20 figure x, y, sequence,
//   24 place flags (22 x 4), 112 route flags (23 x 4), 204 darkening counter,
//   208 cursor place, 212 fade level (1 byte), 213 three unused bytes,
//   216 the script context: 256 block offsets, 512 stack values, 48 variables,
//   pc, sp, wait count, wait target, wait end time, the code pointer (written
//   as 0, never read back), the state byte and three unused bytes.
#include <cstring>

#include "engine/bytes.h"
#include "engine/debug.h"
#include "field/worldmap_internal.h"

static_assert(kWorldMapContextOffset + 4u * (kScriptBlockCount + kScriptStackSize + kScriptVarCount) + 4u * 6 + 4 ==
                  kWorldMapWorkSaveSize,
              "the saved world-map record is 3508 bytes");

namespace {

struct Writer {
    uint8_t* p;
    void U8(uint8_t v) { *p++ = v; }
    void U32(uint32_t v) {
        WriteLe32(p, v);
        p += 4;
    }
    void I32(int32_t v) { U32(uint32_t(v)); }
    void Zero(int n) {
        std::memset(p, 0, size_t(n));
        p += n;
    }
};

// Reads within the checked size; the caller has checked the whole image size.
struct Reader {
    const uint8_t* p;
    uint8_t U8() { return *p++; }
    uint32_t U32() {
        const uint32_t v = ReadLe32(p);
        p += 4;
        return v;
    }
    int32_t I32() { return int32_t(U32()); }
    void Skip(int n) { p += n; }
};

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

size_t WorldMapWorkSave(uint8_t* buf, size_t cap) {
    if (buf == nullptr || cap < kWorldMapWorkSaveSize) return 0;
    const WorldMapWork& w = WorldMapMutable();
    Writer o{buf};
    o.I32(w.state);
    o.I32(w.currentRow);
    o.I32(w.hopTarget);
    o.I32(w.figureX);
    o.I32(w.figureY);
    o.I32(w.figureSeq);
    for (int32_t f : w.placeFlags) o.I32(f);
    for (int32_t f : w.routeFlags) o.I32(f);
    o.I32(w.darkenCounter);
    o.I32(w.cursorPlace);
    o.U8(w.fadeLevel);
    o.Zero(3);
    const ScriptContext& c = w.context;
    for (uint32_t v : c.blockOffsets) o.U32(v);
    for (int32_t v : c.stack) o.I32(v);
    for (int32_t v : c.vars) o.I32(v);
    o.I32(c.pc);
    o.I32(c.sp);
    o.U32(c.waitCount);
    o.I32(c.waitTarget);
    o.U32(c.waitEndTime);
    o.U32(0);  // the code pointer
    o.U8(c.state);
    o.Zero(3);
    return kWorldMapWorkSaveSize;
}

namespace {

// Decodes an image into w; false when its size is wrong or a value is out of
// its range.
bool Decode(const uint8_t* buf, size_t size, WorldMapWork& w) {
    if (buf == nullptr || size != kWorldMapWorkSaveSize) {
        DebugMessage(0, "world map record: %zu bytes", buf ? size : size_t(0));
        return false;
    }
    Reader in{buf};
    w.state = in.I32();
    w.currentRow = in.I32();
    w.hopTarget = in.I32();
    w.figureX = in.I32();
    w.figureY = in.I32();
    w.figureSeq = in.I32();
    bool ok = InRange(w.state, 0, WORLD_MAP_STATE_COUNT - 1) && InRange(w.currentRow, 0, kWorldMapRowCount - 1) &&
              InRange(w.hopTarget, 0, kWorldMapRowCount - 1);
    for (int32_t& f : w.placeFlags) {
        f = in.I32();
        ok = ok && InRange(f, WORLD_MAP_PLACE_CLOSED, WORLD_MAP_PLACE_EVENT);
    }
    for (int32_t& f : w.routeFlags) {
        f = in.I32();
        ok = ok && InRange(f, 0, 1);
    }
    w.darkenCounter = in.I32();
    w.cursorPlace = in.I32();
    w.fadeLevel = in.U8();
    in.Skip(3);
    // The darkening counts up from 12 and stops at 32: a count beyond would
    // run on towards overflow.
    ok = ok && InRange(w.darkenCounter, 0, kWorldMapDarkenEnd) && InRange(w.cursorPlace, -1, kWorldMapPlaceCount - 1) &&
         w.fadeLevel <= kWorldMapFadeFull;
    ScriptContext& c = w.context;
    for (uint32_t& v : c.blockOffsets) v = in.U32();
    for (int32_t& v : c.stack) v = in.I32();
    for (int32_t& v : c.vars) v = in.I32();
    c.pc = in.I32();
    c.sp = in.I32();
    c.waitCount = in.U32();
    c.waitTarget = in.I32();
    c.waitEndTime = in.U32();
    in.Skip(4);  // the code pointer of the program that wrote it: meaningless here
    c.code = nullptr;
    c.codeSize = 0;
    c.state = in.U8();
    ok = ok && InRange(c.sp, 0, kScriptStackSize) && c.state <= kScriptChained;
    if (!ok) DebugMessage(0, "world map record: a value out of range");
    return ok;
}

}  // namespace

bool WorldMapWorkValid(const uint8_t* buf, size_t size) {
    WorldMapWork w{};
    return Decode(buf, size, w);
}

bool WorldMapWorkLoad(const uint8_t* buf, size_t size) {
    WorldMapWork w{};
    if (!Decode(buf, size, w)) return false;
    WorldMapWork& live = WorldMapMutable();
    // The live context's code (if any) is not the saved one: free it first.
    if (live.context.code) ScriptUnload(&live.context);
    live = w;
    return true;
}
