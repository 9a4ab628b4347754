#include "engine/sprite_render.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/anime.h"
#include "engine/blit.h"
#include "engine/display.h"
#include "engine/frame_record.h"

namespace {

// The last tinted table with what it was built from. Sprites of one picture
// and one brightness share it within one render call; every call starts
// without it, since colour tables may change between calls (palette cycling).
struct TintCache {
    bool valid;
    bool onTarget;
    const uint16_t* source;
    uint8_t sr, sg, sb, er, eg, eb, lr, lg, lb;
    uint8_t priorityHigh;  // priority 200 or more
    uint16_t subtractFlag;
    uint16_t table[256];
};

struct SpriteRenderState {
    int32_t layerTintOn;  // set by SpriteRenderAll and SpriteRenderVisual
    TintCache cache;
    int32_t sortCount;
    uint16_t sortList[kSpriteCount];  // the sorted copy of the active list
    uint64_t sortKeys[kSpriteCount];  // the sort keys of the same places
};

SpriteRenderState g_render{};

// The five sort keys of a sprite packed so that one unsigned comparison
// orders like comparing them one by one: priority (unsigned 8), y (signed
// 16), z (signed 16), level (unsigned 8), cell (low 16 bits, signed). Signed
// fields are biased by 0x8000.
uint64_t SortKey(const Sprite& s) {
    const auto bias = [](int16_t v) { return static_cast<uint64_t>(static_cast<uint16_t>(v) ^ 0x8000u); };
    return static_cast<uint64_t>(s.priority) << 56 | bias(s.y) << 40 | bias(s.z) << 24 |
           static_cast<uint64_t>(s.level) << 16 | bias(static_cast<int16_t>(s.cell));
}

void SortActiveList() {
    const int count = GrpActiveCount();
    const uint16_t* list = GrpActiveList();
    g_render.sortCount = count;
    for (int k = 0; k < count; ++k) {
        g_render.sortList[k] = list[k];
        const Sprite* s = GrpSprite(list[k]);
        g_render.sortKeys[k] = s ? SortKey(*s) : 0;
    }
    SortDrawOrder(g_render.sortList, g_render.sortKeys, count);
}

void UpdateLayerTint() {
    g_render.layerTintOn =
        GrpLayerBright(0) != kBrightNeutral || GrpLayerBright(1) != kBrightNeutral || GrpLayerBright(2) != kBrightNeutral;
}

bool Neutral(uint8_t r, uint8_t g, uint8_t b) { return r == kBrightNeutral && g == kBrightNeutral && b == kBrightNeutral; }

// The cell's rectangle lies inside its picture and it has pixels to draw.
bool Drawable(const GraphicEntry& e) {
    if (!e.pixels || !e.colours) return false;
    if (e.width <= 0 || e.height <= 0 || e.srcX < 0 || e.srcY < 0) return false;
    return static_cast<int64_t>(e.srcX) + e.width <= e.picWidth && static_cast<int64_t>(e.srcY) + e.height <= e.picHeight;
}

// The colour table of one sprite (step 1 of the drawing). onTarget selects the
// rule of the surface renderer: no cell tint and no 0x1000 exemption under the
// layer tint.
const uint16_t* BuildColourTable(const Sprite& s, const GraphicEntry& e, bool onTarget, uint16_t* scratch) {
    const bool cellTinted = !Neutral(e.r, e.g, e.b);
    const int lr = GrpLayerBright(0), lg = GrpLayerBright(1), lb = GrpLayerBright(2);
    if (g_render.layerTintOn) {
        MakeTintedColorTable(scratch, e.colours, s.r, s.g, s.b);
        if (s.priority >= kPriorityNoLayerTint) return scratch;
        if (onTarget) {
            MakeTintedColorTable(scratch, scratch, lr, lg, lb);
            return scratch;
        }
        if (cellTinted) MakeTintedColorTable(scratch, scratch, e.r, e.g, e.b);
        if (!(e.flags & kCellFlagSubtract)) MakeTintedColorTable(scratch, scratch, lr, lg, lb);
        return scratch;
    }
    if (!Neutral(s.r, s.g, s.b)) {
        MakeTintedColorTable(scratch, e.colours, s.r, s.g, s.b);
        if (cellTinted) MakeTintedColorTable(scratch, scratch, e.r, e.g, e.b);
        return scratch;
    }
    if (cellTinted) {
        MakeTintedColorTable(scratch, e.colours, e.r, e.g, e.b);
        return scratch;
    }
    return e.colours;
}

// BuildColourTable through the cache: a table equal to the one it would
// build is reused.
const uint16_t* ColourTable(const Sprite& s, const GraphicEntry& e, bool onTarget, uint16_t* scratch) {
    const bool tinted = g_render.layerTintOn || !Neutral(s.r, s.g, s.b) || !Neutral(e.r, e.g, e.b);
    if (!tinted) return e.colours;
    TintCache& c = g_render.cache;
    const uint8_t lr = GrpLayerBright(0), lg = GrpLayerBright(1), lb = GrpLayerBright(2);
    const uint8_t high = s.priority >= kPriorityNoLayerTint;
    const uint16_t sub = e.flags & kCellFlagSubtract;
    if (c.valid && c.onTarget == onTarget && c.source == e.colours && c.sr == s.r && c.sg == s.g && c.sb == s.b &&
        c.er == e.r && c.eg == e.g && c.eb == e.b && c.lr == lr && c.lg == lg && c.lb == lb && c.priorityHigh == high &&
        c.subtractFlag == sub)
        return c.table;
    const uint16_t* t = BuildColourTable(s, e, onTarget, scratch);
    c = TintCache{true, onTarget, e.colours, s.r, s.g, s.b, e.r, e.g, e.b, lr, lg, lb, high, sub, {}};
    std::memcpy(c.table, t, sizeof c.table);
    return t;
}

// Blitters that take the plain argument record, by combined mode.
struct IndexedModeRow {
    int32_t mode;
    int (*blit)(BlitArgs);
    bool opaque;
};

constexpr IndexedModeRow kIndexedModes[] = {
    // mode    blitter                   opaque
    {0x0000, BltIndexed, false},
    {0x0001, BltIndexed, true},
    {0x0008, BltIndexedFlipH, false},
    {0x0010, BltIndexedFlipV, false},
    {0x0018, BltIndexedFlipHV, false},
    {0x0100, BltIndexedHalf, false},
    {0x0108, BltIndexedHalfFlipH, false},
    {0x0110, BltIndexedHalfFlipV, false},
    {0x0118, BltIndexedHalfFlipHV, false},
    {0x0800, BltIndexedAdd, false},
    {0x0808, BltIndexedAddFlipH, false},
    {0x0810, BltIndexedAddFlipV, false},
    {0x0818, BltIndexedAddFlipHV, false},
    {0x1000, BltIndexedSubtract, false},
    {0x1008, BltIndexedSubtractFlipH, false},
    {0x1010, BltIndexedSubtractFlipV, false},
    {0x1018, BltIndexedSubtractFlipHV, false},
    {0x4000, BltIndexedFlipH, false},  // at the position mirrored about the hot spot
};

bool Scaled(int32_t mode) { return mode == SPR_MODE_SCALED || mode == (SPR_MODE_SCALED | SPR_MODE_FLIP_H); }

// The rows a combined mode's blitter can write from the sprite's top: the
// scaled copy's own height, else the cell's.
int32_t RowsDrawn(int32_t mode, const Sprite& s, const GraphicEntry& e) { return Scaled(mode) ? s.height : e.height; }

// The combined mode of a sprite drawn from its entry, before a shadow's.
int32_t CombinedMode(const Sprite& s, const GraphicEntry& e) { return static_cast<int32_t>(e.flags) | s.mode; }

// The sprite's top row in the destination (a view offset of 0 on a target).
int32_t TopRow(const Sprite& s, const GraphicEntry& e, int32_t viewY) { return s.y - e.hotY - s.z + viewY; }

// Where the blitter of a combined mode can write, for the record: the scaled
// copy fills the sprite's own size; a shadow leans right by one pixel every
// two rows, up to a quarter of the cell's height past its width; every other
// blitter stays inside the cell's rectangle.
void RecordArea(RowSpans& written, int32_t mode, int32_t left, int32_t top, const Sprite& s, const GraphicEntry& e) {
    if (Scaled(mode)) {
        written.Add(left, top, s.width, s.height);
    } else if (mode == SPR_MODE_SHADOW || mode == (SPR_MODE_SHADOW | SPR_MODE_FLIP_H)) {
        written.Add(left, top, static_cast<int64_t>(e.width) + e.height / 2 + 1, e.height);
    } else {
        written.Add(left, top, e.width, e.height);
    }
}

// Steps 2 to 5 of the drawing, shared by both renderers.
void DrawWithTable(uint16_t* dest, int32_t pitch, int32_t height, int32_t viewX, int32_t viewY, const Sprite& s,
                   const GraphicEntry& e, const uint16_t* table) {
    int32_t mode = CombinedMode(s, e);
    uint16_t shadowColour = 0;
    if (mode & SPR_MODE_SHADOW) {
        // The shadow's colour follows the layer, scaled by the sprite's own levels.
        int levels[3];
        const uint8_t own[3] = {s.r, s.g, s.b};
        for (int c = 0; c < 3; ++c) {
            const int layer = GrpLayerBright(c);
            if (own[c] == kBrightNeutral) {
                levels[c] = layer;
            } else {
                const int v = (layer * own[c]) >> 7;
                levels[c] = v > 255 ? 255 : v;
            }
        }
        shadowColour = TintColor(nullptr, s.color, levels[0], levels[1], levels[2]);
        mode = (mode & SPR_MODE_FLIP_H) ? (SPR_MODE_SHADOW | SPR_MODE_FLIP_H) : SPR_MODE_SHADOW;
    }

    int32_t left = s.x - e.hotX + viewX;
    const int32_t top = TopRow(s, e, viewY);
    if (mode == SPR_MODE_HOT_MIRROR) left = s.x + e.hotX - e.width + viewX;

    // The clip rectangle is meant for the screen-sized frame; kept inside the
    // destination as well, so a smaller buffer is never written past its end.
    ClipRect clip = GrpClipRect();
    if (clip.left < 0) clip.left = 0;
    if (clip.top < 0) clip.top = 0;
    if (clip.right > pitch) clip.right = pitch;
    if (clip.bottom > height) clip.bottom = height;
    if (RowSpans* written = FrameRecording(dest)) RecordArea(*written, mode, left, top, s, e);
    if (Scaled(mode)) {
        BltIndexedScaled(BlitScaledArgs{dest, left, top, pitch, height, s.width, s.height, e.pixels, e.srcX, e.srcY,
                                        e.width, e.height, e.picWidth, table, 0});
        return;
    }
    if (mode == SPR_MODE_ONE_COLOUR || mode == SPR_MODE_SHADOW || mode == (SPR_MODE_SHADOW | SPR_MODE_FLIP_H)) {
        const BlitColorArgs a{dest,   left,   top,    pitch,       height, e.width,
                              e.height, e.pixels, e.srcX, e.srcY, e.picWidth,
                              mode == SPR_MODE_ONE_COLOUR ? s.color : shadowColour, &clip};
        if (mode == SPR_MODE_ONE_COLOUR)
            BltSilhouette(a);
        else if (mode == SPR_MODE_SHADOW)
            BltShadow(a);
        else
            BltShadowFlipH(a);
        return;
    }
    for (const IndexedModeRow& row : kIndexedModes) {
        if (row.mode != mode) continue;
        row.blit(BlitArgs{dest, left, top, pitch, height, e.width, e.height, e.pixels, e.srcX, e.srcY, e.picWidth,
                          table, row.opaque ? kBlitOpaque : 0, &clip});
        return;
    }
    // Any other combination draws nothing.
}

// The entry a sprite draws from: the low 16 bits of its cell number.
const GraphicEntry* EntryOf(const Sprite& s) { return GrpGraphic(static_cast<uint16_t>(s.cell)); }

void DrawOne(uint16_t* dest, int32_t pitch, int32_t height, int32_t viewX, int32_t viewY, const Sprite& sprite,
             const GraphicEntry& entry) {
    if (!dest || !Drawable(entry)) return;
    uint16_t scratch[256];  // a tinted table lives for this one blit
    DrawWithTable(dest, pitch, height, viewX, viewY, sprite, entry, ColourTable(sprite, entry, false, scratch));
}

void DrawOnTarget(const Sprite& sprite, const GraphicEntry& entry) {
    if (!Drawable(entry)) return;
    const PlatSurface target = GrpTarget();
    if (!target) return;
    // Only the rows the blitter can write count as written (a mode with the
    // shadow's bit is never the plain scaled one: the cell's height).
    const int32_t top = TopRow(sprite, entry, 0);
    const int64_t last = static_cast<int64_t>(top) + RowsDrawn(CombinedMode(sprite, entry), sprite, entry) - 1;
    PlatSurfaceDesc desc;
    if (LockSurfaceRows(target, &desc, top, static_cast<int32_t>(std::min<int64_t>(last, INT32_MAX))) != PLAT_OK) return;
    if (desc.pixels) {
        uint16_t scratch[256];
        DrawWithTable(static_cast<uint16_t*>(desc.pixels), desc.pitchBytes / 2, desc.height, 0, 0, sprite, entry,
                      ColourTable(sprite, entry, true, scratch));
    }
    UnlockSurface(target);
}

void DrawSorted(uint16_t* dest, int32_t pitch, int32_t height, int32_t viewX, int32_t viewY, bool onTarget) {
    UpdateLayerTint();
    SortActiveList();
    g_render.cache.valid = false;
    for (int k = 0; k < g_render.sortCount; ++k) {
        const Sprite* s = GrpSprite(g_render.sortList[k]);
        if (!s || !s->used || !s->visible) continue;
        const GraphicEntry* e = EntryOf(*s);
        if (!e) continue;
        if (onTarget)
            DrawOnTarget(*s, *e);
        else
            DrawOne(dest, pitch, height, viewX, viewY, *s, *e);
    }
}

}  // namespace

// The exchange sort's order without its n * n / 2 comparisons. Different
// keys end in key order. Places of equal
// keys end in an order that only the places of smaller keys decide: walking
// the list from the front, each smaller key met sends the first of the equal
// places met so far to the back of them. Greater keys never move them.
void SortDrawOrder(uint16_t* places, uint64_t* keys, int count) {
    if (count < 2) return;
    static std::vector<int> order, fenwick, turning;
    static std::vector<uint16_t> sortedPlaces;
    static std::vector<uint64_t> sortedKeys;
    const size_t n = static_cast<size_t>(count);
    order.resize(n);
    for (int k = 0; k < count; ++k) order[static_cast<size_t>(k)] = k;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] != keys[b] ? keys[a] < keys[b] : a < b; });
    // How many places of smaller keys lie before place i.
    fenwick.assign(n + 1, 0);
    const auto smallerBefore = [&](int i) {
        int sum = 0;
        for (; i > 0; i -= i & -i) sum += fenwick[static_cast<size_t>(i)];
        return sum;
    };
    for (size_t a = 0; a < n;) {
        size_t b = a + 1;
        while (b < n && keys[order[b]] == keys[order[a]]) ++b;
        if (b - a > 1) {
            turning.clear();
            for (size_t j = a; j < b; ++j) {
                turning.push_back(order[j]);
                const int next = j + 1 < b ? order[j + 1] : count;
                const int turns = smallerBefore(next) - smallerBefore(order[j] + 1);
                const size_t shift = static_cast<size_t>(turns) % turning.size();
                std::rotate(turning.begin(), turning.begin() + static_cast<std::ptrdiff_t>(shift), turning.end());
            }
            std::copy(turning.begin(), turning.end(), order.begin() + static_cast<std::ptrdiff_t>(a));
        }
        for (size_t j = a; j < b; ++j) {
            for (int i = order[j] + 1; i <= count; i += i & -i) ++fenwick[static_cast<size_t>(i)];
        }
        a = b;
    }
    sortedPlaces.resize(n);
    sortedKeys.resize(n);
    for (size_t k = 0; k < n; ++k) {
        sortedPlaces[k] = places[order[k]];
        sortedKeys[k] = keys[order[k]];
    }
    std::copy(sortedPlaces.begin(), sortedPlaces.end(), places);
    std::copy(sortedKeys.begin(), sortedKeys.end(), keys);
}

void SpriteDrawOne(uint16_t* dest, int32_t pitch, int32_t height, int32_t viewX, int32_t viewY, const Sprite& sprite,
                   const GraphicEntry& entry) {
    g_render.cache.valid = false;
    DrawOne(dest, pitch, height, viewX, viewY, sprite, entry);
}

void SpriteDrawOnTarget(const Sprite& sprite, const GraphicEntry& entry) {
    g_render.cache.valid = false;
    DrawOnTarget(sprite, entry);
}

void SpriteRenderAll(uint16_t* dest, int32_t pitch, int32_t height, int32_t viewX, int32_t viewY) {
    DrawSorted(dest, pitch, height, viewX, viewY, false);
}

void SpriteRenderVisual() { DrawSorted(nullptr, 0, 0, 0, 0, true); }

void SpriteRenderAnime(int inst, uint16_t* dest, int32_t pitch, int32_t height, int32_t viewX, int32_t viewY) {
    const AnimeInstance* a = AnimeGetInstance(inst);
    if (!a) return;
    g_render.cache.valid = false;
    const int n = a->spritesInUse < kAnimeSpritesPerInstance ? a->spritesInUse : kAnimeSpritesPerInstance;
    for (int k = 0; k < n; ++k) {
        const Sprite* s = GrpSprite(inst * kAnimeSpritesPerInstance + k);
        if (!s || !s->used || !s->visible) continue;
        if (const GraphicEntry* e = EntryOf(*s)) DrawOne(dest, pitch, height, viewX, viewY, *s, *e);
    }
}

int SpriteLayerTintOn() { return g_render.layerTintOn; }

const uint16_t* SpriteSortList() { return g_render.sortList; }

int SpriteSortCount() { return g_render.sortCount; }

void SpriteRenderReset() {
    g_render.layerTintOn = 0;
    g_render.sortCount = 0;
    g_render.cache.valid = false;
    std::memset(g_render.sortList, 0, sizeof g_render.sortList);
}
