// The narration crawl between chapters: a page's lines appear one after
// another in a horizontal band of the screen, each wiped in from left to
// right behind a 32-step brightness gradient while the narrator speaks, and a
// group of lines that has been read is wiped out from top to bottom.
//
// The page picture and the programs are in data/narration_pages.h. The field
// calls NarrationRun once per frame and NarrationDraw when it composes the
// frame; scripts start a page (NarrationStart), run the closing program
// (NarrationStartFinale) and wait on NarrationActive.
//
// One run of the program executes opcodes from the counter until a waiting
// opcode (6, 9, 10, 12) or the end: a waiting opcode always ends the frame's
// run, so the opcode after it runs in the next frame at the earliest.
#pragma once

#include <cstdint>

#include "engine/bitmap.h"

constexpr int kNarrationFadeCount = 32;
constexpr int kNarrationBandWidth = 640;
constexpr int kNarrationWipeInStep = 12;   // pixels a frame
constexpr int kNarrationWipeOutStep = 16;  // rows a frame

// NarrationState: the running page.
struct NarrationState {
    int32_t active;
    int32_t program;   // 0-14 (-1 for words given by NarrationStartWords)
    int32_t counter;   // word index into the program
    int32_t bandTop;   // screen y
    int32_t bandHeight;
    ImageRecord page;  // the page picture
    uint32_t timeMark;  // milliseconds
    int32_t revealRunning;
    int32_t revealLine;      // the line being wiped in
    int32_t revealProgress;  // pixels (wipe-in) or band rows (wipe-out)
    int32_t wipeFirst, wipeLast;  // the lines being wiped out
};

// Starts page 0-13 (script command 152): program = page, active, counter 0;
// loads "nare%02d.bmp" of "grpdata.pac" (a picture that fails to load is
// reported by the loader and the program still runs), builds the fade
// palettes and renders the page. A page outside 0-13 does nothing (diagnostic).
void NarrationStart(int32_t page);
// The closing program 14 with the picture and palettes as they are (command 186).
void NarrationStartFinale();
// Runs the program from its counter until an opcode yields or ends it;
// nothing while inactive. An opcode outside 0-13, or a program that runs off
// its end, ends the narration as opcode 13 does and also frees the band.
void NarrationRun();
// Adds the band onto the frame at (0, band top), channel by channel with
// saturation; nothing when there is no band.
void NarrationDraw(uint16_t* frame, int32_t pitch, int32_t height);
// 1 while a page runs (commands 151 and 153).
int32_t NarrationActive();
// The page has run to its end (or none was started): !NarrationActive().
bool NarrationFinished();
// Stops the page without freeing anything: active 0, reveal running 0
// (the field calls it when it starts an event scene).
void NarrationReset();

// Fills the page picture with index 250 and draws the page's text lines
// (pages 0-12) centred in their fields with font slot 2, glyph pixels index 0.
// Page 13 and an empty picture are left as they are.
void NarrationRenderPage(ImageRecord* picture, int32_t page);

// Runs a caller-owned program (tests and tools): as NarrationStartFinale but
// with these words as program (number -1); they must outlive the run.
void NarrationStartWords(const int32_t* words, int32_t count);

// Read-only views for tests.
const NarrationState* NarrationGetState();
// The band (640 x band height), null when there is none.
const uint16_t* NarrationBand();
// Fade palette i (0-31), null out of range.
const uint16_t* NarrationFadePalette(int i);
// Frees picture and band and zeroes everything.
void NarrationStateReset();
