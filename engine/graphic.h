// Graphic tables and the sprite registry: the GraphicTable of drawable cells
// (a rectangle of a loaded picture with its hot spot), the Sprite table of
// what is drawn this frame with its active list, the brightness of the whole
// sprite layer, the clip rectangle and draw target of the renderer, and the
// start-up and release of the whole sprite system.
//
// Sprite numbers are 0-43007; animation instance i owns sprites 16*i..16*i+15.
// GraphicTable indexes are 0-14355; animation files fill blocks of it from a
// base their caller chooses, 12820-14355 is the user area. Every brightness
// or tint byte uses 128 as "unchanged". Getters return 0 (or an empty record)
// for a number out of range, setters do nothing.
#pragma once

#include <cstdint>

#include "engine/blit.h"
#include "engine/platform/platform.h"

constexpr int kGraphicTableSize = 14356;
constexpr int kGraphicUserFirst = 12820;  // first entry of the user area
constexpr int kSpriteCount = 43008;
constexpr int kSpritesPerInstance = 16;
constexpr int kBrightNeutral = 128;
constexpr int kPriorityNoLayerTint = 200;  // this priority and above ignore the layer brightness

// Cell flags that the shadow selection passes over; kCellFlagSubtract also keeps
// the cell out of the layer tint.
constexpr uint16_t kCellFlagHalf = 0x0100;
constexpr uint16_t kCellFlagAdd = 0x0800;
constexpr uint16_t kCellFlagSubtract = 0x1000;

// The table sizes the memory report of GrpInit names. They are the sizes of
// the tables in the original 32-bit layout and stay fixed figures whatever
// this build's record sizes are.
constexpr int kGrpReportGraphicTable = 689088;
constexpr int kGrpReportAnime = 156000;
constexpr int kGrpReportSprAnime = 317440;
constexpr int kGrpReportSprite = 2408448;
constexpr int kGrpReportTotal = 3570976;

// One GraphicTable entry.
struct GraphicEntry {
    int32_t hotX;       // subtracted from the sprite's x to get the left edge
    int32_t hotY;       // subtracted from the sprite's y (and z) to get the top edge
    int32_t width;      // rectangle in the picture
    int32_t height;
    int32_t srcX;
    int32_t srcY;
    uint8_t* pixels;    // the picture's 8-bit rows; not owned; null = not drawn
    uint16_t* colours;  // the picture's 256 screen colours; not owned
    int32_t picWidth;   // row pitch of pixels
    int32_t picHeight;
    uint16_t flags;     // draw-mode bits OR-ed with the sprite's draw mode
    uint8_t r, g, b;    // the cell's own tint, 128 = unchanged
};

// One record of the Sprite table.
struct Sprite {
    uint16_t used;      // nonzero while registered
    int16_t x, y;       // screen position of the cell's hot spot
    int16_t z;          // drawn z pixels higher; third sort key
    int32_t cell;       // GraphicTable index; sorting and drawing use its low 16 bits
    int32_t visible;    // 0 = registered but not drawn
    int32_t mode;       // draw-mode bits; 0 after registration
    int32_t width;      // destination size of the scaled mode 2
    int32_t height;
    uint16_t color;     // screen colour of the one-colour and shadow modes
    uint8_t r, g, b;    // brightness per channel, 128 = unchanged
    uint8_t level;      // fourth sort key
    uint8_t priority;   // first sort key; 200 and above ignore the layer brightness
};

// Start-up: marks all animation instances and sprites free, empties the
// active list, sets the draw target and writes the five-line memory report to
// the debug trace. Leaves the layer brightness and the clip rectangle alone.
void GrpInit(PlatSurface target);
// Shutdown: stops every animation instance, then frees all MSA slots without
// touching instances.
void GrpFreeAll();
// The same two steps, for modes that free their resources or change scenes.
void GrpResetAll();
// Returns the module to its load-time state: tables zeroed, active list empty,
// layer brightness 128, clip rectangle 0, 0, 640, 480, no draw target.
void GrpReset();

void SetSpriteClipRect(int left, int top, int right, int bottom);
void SetSpriteTarget(PlatSurface target);

// Registration. A number of 43008 or more, or a full active list, changes
// nothing (diagnostic). An already used record gets x, y (z), cell and
// visibility and keeps everything else (trace line). A new one: used 1,
// position, cell, visibility, mode 0, R, G, B, level and priority 128,
// appended to the active list; width, height and colour keep their old values.
void EntrySpriteNum(int sprite, int x, int y, int cell, int visible);
void EntrySpriteNum2(int sprite, int x, int y, int z, int cell, int visible);
// Removes the number from the active list (the others keep their order) and
// marks the record free. A number not in the list changes nothing.
void DeleteSprite(int sprite);

// Per-sprite setters: write the record whether it is used or not.
void SetSpritePos(int sprite, int x, int y, int z);
void SetSpriteMode(int sprite, int mode, int width, int height, uint16_t color);
void SetSpriteRGB(int sprite, int r, int g, int b);
void SetSpriteVisible(int sprite, int visible);
void SetSpriteLevel(int sprite, int level);
void SetSpritePriority(int sprite, int priority);
// Copies the whole record. Returns 1, or 0 with *dest zeroed for a number out
// of range.
int GetSpriteRecord(int sprite, Sprite* dest);

// Layer brightness: every sprite below priority 200 is tinted when a channel
// differs from 128.
void SetLayerBright(int value);
void SetLayerBrightRGB(int r, int g, int b);

// Copies a whole entry into the user area (12820-14355); any other index
// writes nothing (diagnostic).
void SetUserGraphic(int index, const GraphicEntry* entry);
// Copies the entry at the index into *dest (zeroed for an index out of
// range) and returns dest.
GraphicEntry* GetGraphicEntry(GraphicEntry* dest, int index);

// Read access for the animation loader, the interpreter, the renderer and
// tests. The pointers stay valid for the program's life; null out of range.
const Sprite* GrpSprite(int sprite);
const GraphicEntry* GrpGraphic(int index);
// The active list: registered sprite numbers in registration order.
const uint16_t* GrpActiveList();
int GrpActiveCount();
// Layer brightness channel 0 (R), 1 (G) or 2 (B); 0 for another channel.
uint8_t GrpLayerBright(int channel);
ClipRect GrpClipRect();
PlatSurface GrpTarget();

// Writes any entry of the GraphicTable (the animation loader fills blocks
// with it); an index out of range writes nothing.
void GrpSetGraphic(int index, const GraphicEntry* entry);
// Clears the pixel and colour pointers of every entry that draws from the
// given pixel block, so a sprite still registered on them draws nothing once
// the picture is freed. Returns the number of entries cleared.
int GrpForgetPicture(const uint8_t* pixels);
