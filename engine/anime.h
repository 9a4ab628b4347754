// Animation instances and the animation interpreter: 2560 instances, each
// playing one sequence of one loaded sprite-animation slot (engine/msa.h) at a
// screen position. Instance i owns the sprites 16*i to 16*i+15 of the sprite
// table (engine/graphic.h); AnimeUpdate advances every instance by one frame
// and re-registers the sprites of each instance whose current command shows a
// group of cells.
//
// Every operation takes the instance number first. An instance number outside
// 0-2559 is ignored: setters do nothing, getters return 0 and leave their
// outputs unchanged. Setters also do nothing for a free instance, and getters
// leave their outputs unchanged for it unless stated.
#pragma once

#include <cstdint>

constexpr int kAnimeInstanceCount = 2560;
constexpr int kAnimeSpritesPerInstance = 16;  // instance i owns sprites 16*i .. 16*i+15
constexpr int kAnimeLoopDepthMax = 16;
// The longest a wait on a one-shot or held play lasts (frames): one that has
// not finished by then is taken as finished (see AnimeIsFinished). No sound
// file comes near it: the longest one-shot play among the sample data set's
// 306 animation files (3,201 sequences; loops multiplied out, an endless loop
// counted to its second time round) is 120 frames, two rounds of the title's
// ripple (the longest effect that ends by itself takes 71), and the effects
// battles and menus wait on last a few seconds. 1200 frames (about 40
// seconds) leaves ten times that, and cuts a damaged count (a show of 7,176
// frames, 90 passes of a 3,332-frame show) to well under a minute.
constexpr int kAnimeLongestWait = 1200;

// Bits of the flags word.
enum : int32_t {
    ANIME_END_MASK = 0x0003,  // end mode: 1 free at the end, 2 hold the last command, 3 loop
    ANIME_END_FREE = 1,
    ANIME_END_HOLD = 2,
    ANIME_END_LOOP = 3,
    ANIME_FAST = 0x0004,      // two frames per update
    ANIME_FINISHED = 0x0008,  // set by the interpreter near the end of a pass
    ANIME_PAUSED = 0x0010,    // the counter stands still; the instance is still shown
};

// Opcodes of a sequence command.
enum : uint16_t {
    ANIME_OP_STOP = 0,
    ANIME_OP_SHOW = 1,
    ANIME_OP_LOOP_START = 2,
    ANIME_OP_LOOP_END = 4,
    ANIME_OP_STOP2 = 5,
};

// One animation instance (the table is "SprAnime" in the memory report).
struct AnimeInstance {
    int16_t used;     // nonzero while the instance plays
    int16_t visible;  // 0: neither advanced nor shown, its sprites hidden
    int16_t x, y, z;
    uint8_t priority;                            // first sort key of every sprite; 128 at start
    uint8_t levels[kAnimeSpritesPerInstance];    // sort level of owned sprite k; 128 at start
    int16_t msa;                                 // MSA slot played
    int16_t seq;                                 // sequence played
    int16_t flags;                               // ANIME_* bits
    int16_t drawMode;                            // sprite draw mode; 0x2000 also picks one shadow cell
    uint8_t r, g, b;                             // brightness of every sprite; 128 at start
    int32_t scaleX, scaleY;                      // 1/256 units, used by draw mode 2
    int16_t loopDepth;                           // open loops, 0-16
    int16_t loopStart[kAnimeLoopDepthMax];       // command index after each open loop start
    int16_t loopCount[kAnimeLoopDepthMax];       // passes left of each open loop
    int16_t counter;                             // frames spent in the current command
    int16_t index;                               // current command
    int16_t spritesInUse;                        // owned sprites the last show registered; 16 after a start
};

// Starting. A slot that is not loaded is reported ("...(id%d)") but the start
// goes on. A free instance starts from scratch (draw mode 0, brightness,
// priority and levels 128); a used one keeps draw mode, brightness, priority
// and levels. No sprite is registered until the next update.
void SPR_SetSpriteAnime(int inst, int x, int y, int msa, int seq);
void SPR_SetSpriteAnime2(int inst, int x, int y, int z, int msa, int seq);

// If used: marks it free and removes its sprites in use (not its visibility).
void AnimeStop(int inst);
void AnimeStopAll();
// Stops every used instance that plays the slot (MsaFree with its stop flag).
void AnimeStopMsa(int msa);
// Marks all 2560 instances free without touching the sprite table (GrpInit).
void AnimeInitTable();

void AnimeSetPos(int inst, int x, int y);
void AnimeSetZ(int inst, int z);
void AnimeSetPosZ(int inst, int x, int y, int z);
// A different sequence restarts (counter, index, loop depth 0, finished flag
// cleared); the sequence already playing changes nothing.
void AnimeSetSeq(int inst, int seq);
void AnimeSetPosSeq(int inst, int x, int y, int seq);
void AnimeSetPosZSeq(int inst, int x, int y, int z, int seq);
// Sets sequence and flags and always restarts (counter, index, depth 0).
void AnimeSetSeqFlags(int inst, int seq, int flags);
// A different slot restarts (counter, index, depth 0).
void AnimeSetMsa(int inst, int msa);

// Position getters; outputs may be null.
void AnimeGetPos(int inst, int32_t* x, int32_t* y);
void AnimeGetPosZ(int inst, int32_t* x, int32_t* y, int32_t* z);
void AnimeGetPosSeq(int inst, int32_t* x, int32_t* y, int32_t* seq);
void AnimeGetPosZSeq(int inst, int32_t* x, int32_t* y, int32_t* z, int32_t* seq);
// The sequence, -1 for a free instance; written to *seq (may be null) and returned.
int AnimeGetSeq(int inst, int32_t* seq);

void AnimeSetFlags(int inst, int flags);
// The flags word, written to *flags (may be null) and returned.
int AnimeGetFlags(int inst, int32_t* flags);
void AnimePause(int inst);
void AnimeResume(int inst);
void AnimePauseAll();
void AnimeResumeAll();
void AnimeSetFast(int inst, int on);
// The finished flag (0 or 1); 1 for a free instance. A one-shot or held play
// going round an endless loop, which never reaches its end, sets the flag at
// each jump back from its second time round on. One that has gone
// kAnimeLongestWait frames (paused ones not counted) without reporting
// finished is taken as finished: a one-shot still short of its end (a
// damaged count) ends, a held one goes on showing and reports finished every
// frame until it is started or changed again; one still short of its end is
// named once on standard error with its file and sequence.
int AnimeIsFinished(int inst);

// The drawing-order key of every sprite of the instance.
void AnimeSetPriority(int inst, int value);
// All 16 sort levels.
void AnimeSetSpriteLevel(int inst, int value);
// Brightness; a free instance writes a line to the debug trace.
void SPR_SetSpriteAnimeBright(int inst, int value);
void SPR_SetSpriteAnimeBright2(int inst, int r, int g, int b);
void AnimeSetBrightAll(int value);
void AnimeSetDrawMode(int inst, int mode);
// The draw mode, 0 for a free instance.
int AnimeGetDrawMode(int inst);
// Size factors of draw mode 2 in 1/256 (no caller of the original sets them;
// they stay 0 otherwise, which registers sprites of size 0).
void AnimeSetScale(int inst, int scaleX, int scaleY);

// Sets the visible word and the visibility of all 16 owned sprites.
void AnimeShow(int inst, int visible);
void AnimeShowAll(int visible);

// Target first, source second. Copies visibility, position, slot, sequence,
// counter, index, loop depth, flags and sprites in use and marks the target
// used; a free source marks the target free without removing its sprites.
void AnimeCopy(int dst, int src);
// As AnimeCopy but the draw mode and brightness instead of the flags.
void AnimeCopyLook(int dst, int src);

// 16*inst + k, or -1 for a free instance.
int AnimeSpriteIndex(int inst, int k);
// Cells of the group named by the current command; 0 for a free instance.
int AnimeGetCellCount(int inst);
// The graphic index of the first cell of the current group without flags
// 0x0100, 0x0800, 0x1000 (the last cell when all have one; 0 for an empty
// group; -1 for a free instance). Written to *cell (may be null) and returned.
int AnimeGetDrawnCell(int inst, int32_t* cell);
// The current command's x and y offsets; 0, 0 for a free instance.
void AnimeGetCmdOffset(int inst, int32_t* x, int32_t* y);

// Advances all instances by one frame, in number order.
void AnimeUpdate();
// Advances one instance by one frame (battle). In shadow mode it registers
// cell 0 of the group whatever its flags.
void AnimeUpdateOne(int inst);

// Read-only view of an instance for the renderer and tests (null out of range).
const AnimeInstance* AnimeGetInstance(int inst);
// Zeroes the whole table (tests).
void AnimeReset();
