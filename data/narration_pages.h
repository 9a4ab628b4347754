// The narration pages: the line table and the page programs.
//
// A narration page is a picture ("nare%02d.bmp", pages 0-13) into which the
// page's lines are drawn, and a program of timed steps that wipes the lines
// into a band of the screen one after another and wipes each group out again.
//
// Lines: 219 fields, each 32 pixels high: x and y of the field in the page
// picture, its width, and the screen point where it is shown. Lines 0-92
// carry the UTF-8 text drawn centred in the field (converted to Big5 by the
// drawer); page 13's lines 93-218 carry none, they reveal regions of that
// page's picture as loaded.
//
// Programs 0-13 belong to the pages, 14 is the closing program. Each is a
// list of opcodes with their operands:
//    0 a b  band over lines a-b (freed and taken anew, black)
//    1      free the band
//    2 n    load voice clip n       3 play it      4 stop it     5 free it
//    6      wait for the voice to end
//    7      time mark = now
//    8 k    start wiping in line k  9 one frame of the wipe-in
//   10 t    wait until t ms have passed since the time mark
//   11 a b  start wiping out lines a-b           12 one frame of the wipe-out
//   13      end of the page
#pragma once

#include <cstdint>

constexpr int kNarrationLineCount = 219;
constexpr int kNarrationTextLineCount = 93;  // lines 0-92 carry text
constexpr int kNarrationPageCount = 14;      // pages 0-13
constexpr int kNarrationProgramCount = 15;   // programs 0-13 and the closing 14
constexpr int kNarrationFinaleProgram = 14;
constexpr int kNarrationFieldHeight = 32;

// Opcodes of the programs.
enum NarrationOp : int32_t {
    NARR_OP_BAND = 0,
    NARR_OP_FREE_BAND = 1,
    NARR_OP_LOAD_VOICE = 2,
    NARR_OP_PLAY_VOICE = 3,
    NARR_OP_STOP_VOICE = 4,
    NARR_OP_FREE_VOICE = 5,
    NARR_OP_WAIT_VOICE = 6,
    NARR_OP_MARK_TIME = 7,
    NARR_OP_WIPE_IN_START = 8,
    NARR_OP_WIPE_IN = 9,
    NARR_OP_WAIT_TIME = 10,
    NARR_OP_WIPE_OUT_START = 11,
    NARR_OP_WIPE_OUT = 12,
    NARR_OP_END = 13,
    NARR_OP_COUNT = 14,
};

// Operand words that follow an opcode (0 for an opcode outside 0-13).
int NarrationOpOperands(int32_t op);

struct NarrationLine {
    int32_t x, y;              // the field's top-left in the page picture
    int32_t width;             // the field's width (its height is 32)
    int32_t screenX, screenY;  // where the field's top-left shows
    const char* text;          // UTF-8, null for a line without text
};

// The line, or null out of range.
const NarrationLine* NarrationLineGet(int line);

// The first and last line of a page (0-13); -1, -1 out of range.
struct NarrationPageLines {
    int32_t first, last;
};
NarrationPageLines NarrationPageLinesGet(int page);

// A program's words; null and 0 out of range.
struct NarrationProgram {
    const int32_t* words;
    int32_t count;
};
NarrationProgram NarrationProgramGet(int program);
