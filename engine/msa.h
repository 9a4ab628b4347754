// Sprite-animation files ("MSAF", extension msa) and the 1000 slots they load
// into. A file holds up to eight pictures (8-bit bitmap entries of the same
// archive), cells (rectangles of those pictures with a hot spot) in groups,
// and sequences of 12-byte commands played by the animation interpreter.
// Loading copies the cells into a block of the GraphicTable from a base index
// chosen by the caller; the slot number is the handle the callers own.
//
// File layout (little-endian): "MSAF", 4 bytes of which the first must be 0,
// uint32 image count (at most 8), uint32 group count, uint32 sequence count,
// 13-byte zero-terminated image names, uint16 cells per group, uint16
// commands per sequence, 22-byte cells group after group, 12-byte commands
// sequence after sequence.
#pragma once

#include <cstdint>

#include "engine/anime.h"
#include "engine/bitmap.h"
#include "engine/graphic.h"

constexpr int kMsaSlotCount = 1000;
constexpr int kMsaMaxImages = 8;
constexpr int kMsaHeaderBytes = 20;
constexpr int kMsaNameBytes = 13;
constexpr int kMsaCellBytes = 22;
constexpr int kMsaCommandBytes = 12;
// Room for the archive and entry names a slot keeps (archive entry names
// have at most 15 characters).
constexpr int kMsaSlotNameBytes = 16;
// An animation instance owns 16 sprites, so it shows at most 16 cells of a group.
constexpr int kMsaMaxShownCells = 16;
// Longest sequence: the interpreter's command index is 16-bit signed.
constexpr int kMsaMaxSeqLength = 32767;
// Largest count of a command (frames or passes): the interpreter's frame
// counter and loop counts are 16-bit signed, so a larger count is never
// reached and the instance would stand on the command for ever.
constexpr int kMsaMaxCount = 32767;
// Deepest nesting of loops: as many open loops as an instance keeps (16).
constexpr int kMsaMaxLoopDepth = kAnimeLoopDepthMax;

// Command opcodes; any other value is invalid.
constexpr uint16_t kMsaOpStop = 0;
constexpr uint16_t kMsaOpShow = 1;
constexpr uint16_t kMsaOpLoopStart = 2;
constexpr uint16_t kMsaOpLoopEnd = 4;
constexpr uint16_t kMsaOpStop2 = 5;

// A cell as stored in the file (22 bytes there).
struct MsaCell {
    int16_t image;      // 0-7
    int16_t hotX, hotY;
    int16_t width, height;
    int16_t srcX, srcY;
    uint16_t flags;     // draw-mode bits
    uint16_t unused;
    uint8_t r, g, b;    // the cell's tint, 128 = unchanged
    uint8_t unused2;
};

// A command as stored in the file (12 bytes there).
struct MsaCommand {
    uint16_t opcode;   // kMsaOp*
    uint16_t count;    // N: frames (0, 1, 5) or passes (2, 0 = endless)
    uint16_t group;    // group shown (1)
    int16_t offsetX;   // added to the instance's position (1)
    int16_t offsetY;
    uint16_t unused;
};

// One slot (the "Anime" table). All arrays are owned by the slot. A free slot
// has no seqCommands and seqCount, totalCells and baseIndex 0.
struct MsaSlot {
    uint16_t* groupCellCounts;  // cells of each group
    int32_t seqCount;
    int32_t totalCells;         // GraphicTable entries occupied
    int32_t baseIndex;          // GraphicTable index of the first cell
    uint16_t* groupFirstCells;  // running cell number of each group's first cell
    uint16_t* seqLengths;       // commands of each sequence
    MsaCommand** seqCommands;   // one command array per sequence
    ImageRecord images[kMsaMaxImages];
    int32_t groupCount;         // entries of groupCellCounts and groupFirstCells
    char archive[kMsaSlotNameBytes];  // where the file came from, for diagnostics ("" when free)
    char entry[kMsaSlotNameBytes];
};

// Why the last MsaLoad failed.
enum class MsaError {
    None,
    ReadFailed,     // archive or entry missing
    BadMagic,       // not "MSAF" and a zero byte, or shorter than the header
    TooManyImages,  // image count above 8
    Truncated,      // the counts need more bytes than the entry holds
    BadImageIndex,  // a cell names an image outside 0-7
    BadBase,        // base negative or base + cells past the GraphicTable
    BadSlot,        // slot number outside 0-999
    SeqTooLong,     // a sequence of more than kMsaMaxSeqLength commands
    BadOpcode,      // a command other than stop, show, loop start and loop end
    CountTooLarge,  // a frame or pass count above kMsaMaxCount
    BadLoops,       // a loop end with no loop open, one left open at the end of its sequence, or nested past 16
};
const char* MsaErrorText(MsaError error);
MsaError MsaLastError();

// Loads the entry of the archive into the slot and its cells into the
// GraphicTable from the base index; returns the number of cells. Returns 0
// and leaves the slot as it was when the entry is missing or the file is not
// a sound MSA file (either named once on standard error). A loaded slot is
// freed first (its instances are not stopped). A picture that fails to load
// shows a message box, is named once on standard error, and leaves its cells
// without pixels; loading goes on. A cell reaching past its picture is cut
// to it (its hot spot moved so the rest stays in place), with one line on
// standard error for the file.
int MsaLoad(const char* archive, const char* entry, int slot, int base);
// The number of graphic cells the entry would take, read without loading it
// (so a caller can check that they fit its block first); -1 when the entry is
// missing or MsaLoad would refuse the file.
int64_t MsaDeclaredCells(const char* archive, const char* entry);
// Frees the slot's arrays and images and clears the picture pointers of the
// GraphicTable entries drawing from them. A nonzero stop flag also stops
// every animation instance playing the slot. A free slot is harmless.
void MsaFree(int slot, int stop);
// Copies the slot's block of entries to a new base, entry by entry from the
// first, and makes it the slot's base. A block that would end past the
// table changes nothing.
void CopyMsaGraphics(int slot, int newBase);

// Accessors. Any slot, sequence, command or cell out of range gives 0.
int MsaGetSeqCount(int slot);
int MsaGetSeqLength(int slot, int seq);
// Cells of the group named by the command (0 for a group past the file's).
int MsaGetGroupCellCount(int slot, int seq, int cmd);
// GraphicTable index of cell k of the command's group: base + first cell + k.
int MsaGetGroupCellGraphic(int slot, int seq, int cmd, int k);
// Copies entry base + the command's group number (the group number taken as a
// cell offset) into *dest and returns dest; zeroed when out of range.
GraphicEntry* MsaGetCmdGraphic(GraphicEntry* dest, int slot, int seq, int cmd);
// The command, or null when out of range.
const MsaCommand* MsaGetCommand(int slot, int seq, int cmd);
// Read-only view of a slot, or null out of range.
const MsaSlot* MsaGetSlot(int slot);

// Frees every slot (without stopping instances) and clears the last error.
void MsaReset();
