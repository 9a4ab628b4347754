/*
 * Holds the whole sprite and GraphicTable state in the one record g_grp: setters write it, and the
 * Grp getters hand out pointers into it for the renderer and loaders. Sprites enter through
 * Register, which appends their number to activeList, and leave through DeleteSprite, which closes
 * the gap so the others keep their order; activeCount is how many entries of the list count.
 * GrpReset zeroes everything and restores the load-time brightness, clip and target, while GrpInit
 * clears only the used flags and the list. GrpForgetPicture lets a caller detach every table entry
 * that points at a given pixel block.
 */
#include "engine/graphic.h"

#include <cstring>

#include "engine/anime.h"
#include "engine/debug.h"
#include "engine/msa.h"

namespace {

// The whole state of the graphic module.
struct GrpRecord {
    GraphicEntry graphicTable[kGraphicTableSize];
    Sprite sprites[kSpriteCount];
    // Only the first activeCount entries count; DeleteSprite writes 0 into the slot it vacates, so
    // the tail stays zero.
    uint16_t activeList[kSpriteCount];
    int32_t activeCount;
    // Load-time values: the layer brightness is neutral and the clip is the
    // whole screen from the start; GrpInit changes neither.
    uint8_t layerR = kBrightNeutral, layerG = kBrightNeutral, layerB = kBrightNeutral;
    ClipRect clip = {0, 0, 640, 480};
    PlatSurface target = 0;
};

GrpRecord g_grp;

constexpr ClipRect kDefaultClip = {0, 0, 640, 480};

bool ValidSprite(int sprite) { return sprite >= 0 && sprite < kSpriteCount; }

// withZ false (EntrySpriteNum): a new record gets z 0, a used one keeps its z.
void Register(int sprite, int x, int y, int z, bool withZ, int cell, int visible) {
    if (sprite < 0 || sprite >= kSpriteCount) {
        DebugMessage(0, "スプライト登録エラーです。(%d)", sprite);
        return;
    }
    // Tested before the used flag, so with the list full even re-registering a sprite that is
    // already used changes nothing.
    if (g_grp.activeCount >= kSpriteCount) {
        DebugMessage(0, "スプライト登録エラーです。(EntrySpriteNum:%d)", g_grp.activeCount);
        return;
    }
    Sprite& s = g_grp.sprites[sprite];
    if (s.used) {
        // A second registration only moves the sprite: mode, brightness, level
        // and priority stay, and the active list keeps its one entry.
        DebugPrint("スプライトの二重定義です(%d)\n", sprite);
        s.x = static_cast<int16_t>(x);
        s.y = static_cast<int16_t>(y);
        // EntrySpriteNum passes withZ false, so moving a used sprite keeps its z, while a new
        // record takes the z argument, which is 0 there.
        if (withZ) s.z = static_cast<int16_t>(z);
        s.cell = cell;
        s.visible = visible;
        return;
    }
    s.used = 1;
    s.x = static_cast<int16_t>(x);
    s.y = static_cast<int16_t>(y);
    s.z = static_cast<int16_t>(z);
    s.cell = cell;
    s.visible = visible;
    s.mode = 0;
    s.r = s.g = s.b = kBrightNeutral;
    s.level = kBrightNeutral;
    s.priority = kBrightNeutral;
    // width, height and color are deliberately left as the last user set them.
    g_grp.activeList[g_grp.activeCount++] = static_cast<uint16_t>(sprite);
}

}  // namespace

void GrpReset() {
    // The record is too large to rebuild on the stack: clear it in place.
    std::memset(static_cast<void*>(&g_grp), 0, sizeof g_grp);
    g_grp.layerR = g_grp.layerG = g_grp.layerB = kBrightNeutral;
    g_grp.clip = kDefaultClip;
    g_grp.target = 0;
}

void GrpInit(PlatSurface target) {
    AnimeInitTable();
    // Only the used flags are cleared; the records keep their other fields, which is why Register
    // sets mode, tint, level and priority afresh but leaves width, height and colour.
    for (Sprite& s : g_grp.sprites) s.used = 0;
    std::memset(g_grp.activeList, 0, sizeof g_grp.activeList);
    g_grp.activeCount = 0;
    g_grp.target = target;
    DebugPrint("GraphicTable: %07d\n", kGrpReportGraphicTable);
    DebugPrint("Anime:\t\t%07d\n", kGrpReportAnime);
    DebugPrint("SprAnime:\t\t%07d\n", kGrpReportSprAnime);
    DebugPrint("Sprite:\t\t%07d\n", kGrpReportSprite);
    DebugPrint("MemorySize:\t%07d\n", kGrpReportTotal);
}

void GrpFreeAll() {
    // Instances first, so no sprite is left drawing from a freed picture.
    AnimeStopAll();
    for (int slot = 0; slot < kMsaSlotCount; ++slot) MsaFree(slot, 0);
}

void GrpResetAll() { GrpFreeAll(); }

void SetSpriteClipRect(int left, int top, int right, int bottom) { g_grp.clip = {left, top, right, bottom}; }

void SetSpriteTarget(PlatSurface target) { g_grp.target = target; }

void EntrySpriteNum(int sprite, int x, int y, int cell, int visible) {
    Register(sprite, x, y, 0, false, cell, visible);
}

void EntrySpriteNum2(int sprite, int x, int y, int z, int cell, int visible) {
    Register(sprite, x, y, z, true, cell, visible);
}

// A linear search finds the entry; with list 5, 9, 2 and sprite 9 the memmove shifts 2 down to
// give 5, 2, the last slot becomes 0 and the count becomes 2. A used record missing from the list
// stays used.
void DeleteSprite(int sprite) {
    if (!ValidSprite(sprite)) return;
    int count = g_grp.activeCount;
    uint16_t* list = g_grp.activeList;
    int at = 0;
    while (at < count && list[at] != sprite) ++at;
    if (at == count) return;
    g_grp.sprites[sprite].used = 0;
    std::memmove(list + at, list + at + 1, sizeof(uint16_t) * static_cast<size_t>(count - at - 1));
    list[count - 1] = 0;
    g_grp.activeCount = count - 1;
}

void SetSpritePos(int sprite, int x, int y, int z) {
    if (!ValidSprite(sprite)) return;
    Sprite& s = g_grp.sprites[sprite];
    // No used check here, and values are cut to 16 bits: x 40000 is stored as -25536.
    s.x = static_cast<int16_t>(x);
    s.y = static_cast<int16_t>(y);
    s.z = static_cast<int16_t>(z);
}

void SetSpriteMode(int sprite, int mode, int width, int height, uint16_t color) {
    if (!ValidSprite(sprite)) return;
    Sprite& s = g_grp.sprites[sprite];
    s.mode = mode;
    s.width = width;
    s.height = height;
    s.color = color;
}

void SetSpriteRGB(int sprite, int r, int g, int b) {
    if (!ValidSprite(sprite)) return;
    Sprite& s = g_grp.sprites[sprite];
    // Each channel keeps its low 8 bits, so 300 is stored as 44.
    s.r = static_cast<uint8_t>(r);
    s.g = static_cast<uint8_t>(g);
    s.b = static_cast<uint8_t>(b);
}

void SetSpriteVisible(int sprite, int visible) {
    if (ValidSprite(sprite)) g_grp.sprites[sprite].visible = visible;
}

void SetSpriteLevel(int sprite, int level) {
    if (ValidSprite(sprite)) g_grp.sprites[sprite].level = static_cast<uint8_t>(level);
}

void SetSpritePriority(int sprite, int priority) {
    if (ValidSprite(sprite)) g_grp.sprites[sprite].priority = static_cast<uint8_t>(priority);
}

int GetSpriteRecord(int sprite, Sprite* dest) {
    if (!dest) return 0;
    if (!ValidSprite(sprite)) {
        std::memset(dest, 0, sizeof *dest);
        return 0;
    }
    *dest = g_grp.sprites[sprite];
    return 1;
}

void SetLayerBright(int value) { SetLayerBrightRGB(value, value, value); }

void SetLayerBrightRGB(int r, int g, int b) {
    g_grp.layerR = static_cast<uint8_t>(r);
    g_grp.layerG = static_cast<uint8_t>(g);
    g_grp.layerB = static_cast<uint8_t>(b);
}

void SetUserGraphic(int index, const GraphicEntry* entry) {
    if (index < kGraphicUserFirst || index >= kGraphicTableSize) {
        DebugMessage(0, "ここはユーザー領域ではありません(%d)\n", index);
        return;
    }
    if (entry) g_grp.graphicTable[index] = *entry;
}

GraphicEntry* GetGraphicEntry(GraphicEntry* dest, int index) {
    if (!dest) return dest;
    if (index < 0 || index >= kGraphicTableSize)
        std::memset(dest, 0, sizeof *dest);
    else
        *dest = g_grp.graphicTable[index];
    return dest;
}

// The pointer addresses g_grp itself, so later setters, GrpInit and GrpReset change what it shows
// without moving it.
const Sprite* GrpSprite(int sprite) { return ValidSprite(sprite) ? &g_grp.sprites[sprite] : nullptr; }

const GraphicEntry* GrpGraphic(int index) {
    return index >= 0 && index < kGraphicTableSize ? &g_grp.graphicTable[index] : nullptr;
}

const uint16_t* GrpActiveList() { return g_grp.activeList; }

int GrpActiveCount() { return g_grp.activeCount; }

uint8_t GrpLayerBright(int channel) {
    switch (channel) {
        case 0: return g_grp.layerR;
        case 1: return g_grp.layerG;
        case 2: return g_grp.layerB;
        default: return 0;
    }
}

ClipRect GrpClipRect() { return g_grp.clip; }

PlatSurface GrpTarget() { return g_grp.target; }

// Unlike SetUserGraphic this accepts any index in the table, and it ignores a null entry silently.
void GrpSetGraphic(int index, const GraphicEntry* entry) {
    if (index < 0 || index >= kGraphicTableSize || !entry) return;
    g_grp.graphicTable[index] = *entry;
}

// Matches on the pixel pointer alone and leaves the rectangle and hot spot in place. Entries
// already cleared hold null and no longer match, so a picture used by three entries gives 3 and a
// second call gives 0.
int GrpForgetPicture(const uint8_t* pixels) {
    if (!pixels) return 0;
    int cleared = 0;
    for (GraphicEntry& e : g_grp.graphicTable) {
        if (e.pixels != pixels) continue;
        e.pixels = nullptr;
        e.colours = nullptr;
        ++cleared;
    }
    return cleared;
}
