// The message window: dialogue and narration in a framed window of two Big5
// text lines, laid out one character a frame (or the whole page at once when
// the MesWait setting is nonzero), with inline colour and number tags, the
// speaker's name label, a blinking wait-for-key mark once the page is
// complete, and the speaker's face portrait, which grows out of the speaker's
// place on the screen while the window opens.
//
// It uses window slots 0 and 1 (game/window.h): slot 0 holds the window's
// background picture and is the slot that opens, shows and closes; slot 1
// holds the text layer (border, name label, text and mark on a ground of 0)
// and is only given its picture with WinRestart, never activated. MesPrint,
// MesClearArea and MesMarkClear work on slot 1's picture.
//
// The usual opener (the field's talk window) allocates two 624x104 pictures,
// fills the background with WinBackDraw at (8, 368), opens slot 0 there,
// draws the border on the text layer and WinRestarts slot 1 with it, then
// MesClear, MesLabelDraw and, for a portrait, FaceShow. The script appends a
// page (MesAppend), calls MesPrint once per frame until it returns 1 and a key
// is pressed, clears for the next page (MesClearArea) and closes slot 0
// (WinCloseNow). The frame drawing calls MesWinDraw once per frame.
//
// Text format: Big5 pairs; byte 0x0A or a backslash followed by "n" breaks
// the line; "<C" or "<c" with one or two digits opens a colour tag; "<Y" or
// "<y" opens a number tag and draws the party size times 20 (times 10 on
// field map 75) as two full-width digits; ">" closes the innermost tag (a
// colour tag restores the colour in force when it opened). Any other byte
// below 0x80 is skipped.
#pragma once

#include <cstdint>

#include "engine/bitmap.h"
#include "engine/buffer16.h"

constexpr int kMesTextBytes = 512;          // the buffer, terminator included
constexpr int kMesAppendLimit = 256;        // MesAppend drops text once the buffer holds this many bytes
constexpr int kMesMaxTagDepth = 15;         // open tags at most
constexpr int kMesTagStackSize = 16;
constexpr int kMesColorCount = 14;          // MesColorTable entries
constexpr int kMesLimitKind0 = 26;          // characters a line, layout kind 0 (portrait beside the text)
constexpr int kMesLimitKind1 = 36;          // layout kind 1
constexpr int kMesCharWidth = 16;           // the 16-dot font (font slot 2)
constexpr int kMesMarkWidth = 16, kMesMarkHeight = 20;
// The full-size portrait's bottom-right corner on the screen; the portrait is
// clipped to the columns kMesFaceClipLeft to kMesFaceClipRight - 1.
constexpr int kMesFaceRight = 627, kMesFaceBottom = 467;
constexpr int kMesFaceClipLeft = 4, kMesFaceClipRight = 636;
// The field map on which the number tag counts 10 a member instead of 20.
constexpr int kMesNumberTagMap = 75;

// Tag kinds on the kind stack.
enum : int16_t {
    MES_TAG_COLOR = 0,
    MES_TAG_NUMBER = 5,
};

// One MesColorTable entry: text, gradient and shadow colour, 8 bits a channel.
struct MesColor {
    uint8_t text[3];
    uint8_t gradient[3];
    uint8_t shadow[3];
};
extern const MesColor MesColorTable[kMesColorCount];

// The message window's text and portrait state (part of the toolkit's record
// beside UiBlock), in the record's order.
struct MessageState {
    char text[kMesTextBytes];     // NUL-terminated Big5 text with line breaks and tags
    int32_t column;               // characters drawn on the current line
    int32_t line;                 // 0 or 1; 2 = the page is full
    int32_t readPos;              // index of the next byte of text
    int32_t color;                // current colour, index into MesColorTable
    int32_t blink;                // counts the calls that draw the wait mark
    int32_t tagDepth;             // open tags, 0-15
    int16_t tagKind[kMesTagStackSize];    // MES_TAG_*
    int16_t savedColor[kMesTagStackSize]; // colour in force when each tag opened
    int32_t layoutKind;           // the kind given to the last MesPrint
    int32_t faceFlag;             // a portrait is loaded (drawn only while set)
    ImageRecord face;             // the portrait as loaded
    int32_t faceAnchorX, faceAnchorY;  // the screen point the portrait grows from
    int32_t wrapped;              // the last character drawn wrapped the line
};

// Returns the state to the program start: everything zero, the portrait
// buffers and picture freed, both hooks back to their defaults.
void MessageReset();
// Read-only view for tests.
const MessageState* MesGetState();

// ---- Hooks into the field (which this folder may not call) ------------------
// The field installs them when it starts: MesSetCurrentMapIdSource(
// GetCurrentMapId) and MesSetTalkWinFreeHook(TalkWinFree). Null restores the
// default: map id 0 / nothing to free.

// Where the number tag reads the current field map id.
void MesSetCurrentMapIdSource(int32_t (*source)());
// Called by MesWinDraw when the close has been drawn, to free the talk
// window's two pictures (slot 0's and slot 1's); after it the picture
// pointers of slots 0 and 1 are set to null (position and size kept).
void MesSetTalkWinFreeHook(void (*hook)());

// ---- Text ------------------------------------------------------------------

// Text empty; column, line, read position, colour, blink counter, tag depth
// and layout kind 0; face flag 0 (the portrait is no longer drawn; the next
// FaceShow replaces its pictures).
void MesClear();
// Appends the text when the buffer holds fewer than 256 bytes, else drops it.
// At most 511 bytes are kept in all; a cut never splits a Big5 pair.
void MesAppend(const char* text);
// Between pages: text empty; column, line, read position, blink counter and
// tag depth 0 (the colour stays); clears slot 1's picture to 0 from row 38 to
// row h - 9 and column 8 to column w - 9 (the name label and the border stay).
void MesClearArea();
// Draws the name at (12, 12) of the layer (w x h) in font slot 0 with the
// colours of entry colour, which becomes the current colour. A colour outside
// the table draws in the current colour and leaves it.
void MesLabelDraw(uint16_t* layer, int w, int h, const char* name, int colour);
// Lays the text out on slot 1's picture; kind 0 wraps after 26 characters,
// kind 1 after 36. With MesWait 0 the call returns after each drawn character;
// tags and line breaks never end a call. Returns 1 when the page is complete
// (end of text, read position 511, or two full lines) and then, when mark is
// nonzero, draws the wait mark; else 0.
int MesPrint(int kind, int mark);
// Clears 16x20 pixels of slot 1's picture at (x, y) to 0 (clipped).
void MesMarkClear(int x, int y);

// ---- Portrait --------------------------------------------------------------

// Loads "fa_c%02d%c.bmp" of the character and expression from "grpdata.pac",
// sets the face flag (also when the load failed: such a portrait is simply
// not drawn), stores the anchor and converts the portrait into a new
// full-size 16-bit buffer with index 0 left as colour 0.
void FaceShow(int character, int expression, int ax, int ay);
// If the face flag is set: frees both portrait buffers and the picture, flag 0.
void FaceFree();
// FaceFree, then FaceShow with the same anchor.
void FaceReload(int character, int expression);
// The shrunken portrait copied into scratch (row length pitch) from its
// top-left: source rows and columns are counted down from the size to 1;
// Quarter keeps the counts that are multiples of 4, Half those of 2,
// ThreeQuarter drops those of 4. Pixels of colour 0 are not written but keep
// their place. The scratch holds at least the portrait's height rows of
// pitch pixels; a row is cut at pitch.
void FaceDrawQuarter(uint16_t* scratch, int pitch);
void FaceDrawHalf(uint16_t* scratch, int pitch);
void FaceDrawThreeQuarter(uint16_t* scratch, int pitch);
// The full-size portrait buffer (null when none) and its size, for tests.
const uint16_t* FaceBuffer();
int FaceWidth();
int FaceHeight();

// ---- Drawing ---------------------------------------------------------------

// Draws slot 0 with the text layer and the portrait into dst (dw x dh) and
// advances slot 0's state; returns slot 0's active flag after the pass.
// States 0-3: the window table's growing outline, with the portrait growing
// at 1/4, 1/2, 3/4 size in states 1-3; 4: the background added onto the
// halved frame, the text layer keyed on 0, the full portrait with its
// bottom-right corner at (627, 467); 5: all three blended 50 %, then the slot
// is closed, the talk window's pictures freed (hook) and FaceFree. Into a
// frame being recorded it records, before it draws: in the open state slot
// 0, the text layer and the portrait; the whole frame while the window opens
// or closes (the outlines and the growing portrait).
int MesWinDraw(uint16_t* dst, int dw, int dh);
// As MesWinDraw without the portrait while the window opens (states 1-3).
int MesWinDraw2(uint16_t* dst, int dw, int dh);
