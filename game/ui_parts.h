// The party's recurring interface pieces: character, weapon and armour names,
// face pictures, weapon and armour icons, a percentage in the gauge digits,
// and the gauge panels (the 88x48 8-bit HP/MP/SP pictures of the four party
// slots) with the stepping of the shown gauge values toward the true ones.
//
// Pictures are 8-bit ImageRecords of "grpdata.pac" drawn onto 16-bit buffers
// with index 0 transparent, clipped to the screen rectangle (0, 0)-(640, 480)
// and to the destination. An empty picture (failed to load) is never drawn.
#pragma once

#include <cstdint>

#include "engine/bitmap.h"

constexpr int kGaugePanelWidth = 88;
constexpr int kGaugePanelHeight = 48;
constexpr int kGaugePanelBytes = kGaugePanelWidth * kGaugePanelHeight;  // 4224
constexpr int kGaugeBlinkCount = 16;
constexpr int kIconSize = 40;

// The archive every picture of this module comes from.
extern const char kUiPartsArchive[];  // "grpdata.pac"

// Returns the module to its start state (frees every picture it holds).
void UiPartsReset();

// ---- Names and faces (c = character id 0-12) -------------------------------

// Big5 name texts; "" for c out of range.
const char* GetCharName(int c);
const char* GetWeaponName(int c);
const char* GetArmourName(int c);

// Draws c's name in font slot `slot` at (x, y) of dst (pitch x height): the
// slot's size is reset to that of its font (0: 20, 1: 12, other: 16), then
// the colour, gradient colour and shadow colour are set (gradient and shadow
// switched on; the slot keeps them afterwards).
void DrawNameLabel(int c, uint16_t* dst, int x, int y, int pitch, int height, uint16_t colour, uint16_t colour2,
                   uint16_t shadow, int slot);
void DrawWeaponName(int c, uint16_t* dst, int x, int y, int pitch, int height, uint16_t colour, uint16_t colour2,
                    uint16_t shadow, int slot);
void DrawArmourName(int c, uint16_t* dst, int x, int y, int pitch, int height, uint16_t colour,
                    uint16_t colour2, uint16_t shadow, int slot);

// Loads "fa_c%02d%01d.bmp" (c, v), draws it with its left edge at x and its
// bottom edge on y, and frees it.
void DrawFace(int c, uint16_t* dst, int x, int y, int pitch, int height, int v);
// The name of a message-window portrait: "fa_c%02d%c.bmp", the expression
// written as its digit for 0-9 and as "a", "b", ... for 10 and above. out
// holds at least 16 bytes.
void FaceImageName(char* out, int c, int e);
// Loads the portrait of c with expression e into the caller's record
// (PacLoadBmp: the record is freed first, empty on failure). Returns 1/0.
int LoadFaceImage(int c, int e, ImageRecord* image);

// The small face of party slot n (0-3) from "fa_d%02d%01d.bmp" (member, v);
// all three do nothing for an empty slot or n out of range.
void LoadMemberFace(int n, int v);
void FreeMemberFace(int n);
void DrawMemberFace(int n, uint16_t* dst, int x, int y, int pitch, int height);

// ---- Icons -----------------------------------------------------------------

// Load / free "buki00.bmp" (weapons in the row at y 0, armours at y 40).
void LoadWeaponIcons();
void FreeWeaponIcons();
// Draw the 40x40 icon cell of c at (x, y); nothing for c out of range.
void DrawWeaponIcon(int c, uint16_t* dst, int x, int y, int pitch, int height);
void DrawArmourIcon(int c, uint16_t* dst, int x, int y, int pitch, int height);

// ---- Gauges (n = party slot 0-3) -------------------------------------------

// Loads "gage.bmp": digits, labels, bar frames and the panels' colour table.
void LoadGaugeDigits();
// Frees slot n's gauge panel when it has one and gives it a new zero-filled one.
void AllocStatusPanel(int n);
// AllocStatusPanel of every occupied slot.
void AllocStatusPanels();
// Frees "gage.bmp" and the four gauge panels.
void FreeStatusPanels();
// Steps c's shown HP, MP and SP toward the true values (up by an eighth of
// the gap, down by a quarter for HP and an eighth for MP and SP, at least 1)
// and redraws slot n's panel. Nothing for c = 28 or a slot without a panel
// (the values are not stepped then either). A panel whose values and gauge
// picture are those it was last built from keeps its pixels.
void BuildGaugePanel(int n, int c);
// Advances the blink counter, then rebuilds the panel of every occupied slot.
void UpdateStatusPanels();
// Advances the blink counter, then BuildGaugePanel(n, c).
void UpdateStatusPanel(int n, int c);
// The blink counter 0-15.
int GetGaugeBlink();
// Draws slot n's 88x48 panel through the colour table of "gage.bmp".
void DrawStatusPanel(int n, uint16_t* dst, int x, int y, int pitch, int height);
// The panel as three 88x16 strips at (x, y), (x, y + 24), (x, y + 48).
void DrawStatusPanelSplit(int n, uint16_t* dst, int x, int y, int pitch, int height);
// part / whole as a percentage with one decimal ("33.3%") in the gauge
// glyphs, the decimal point at x and the glyph tops at y - 26; a whole of 0
// or less reads 0.0.
void DrawPercent(uint16_t* dst, int pitch, int height, int x, int y, int part, int whole);

// For tests: false builds every panel again on every call, to compare the
// frames with those drawn from kept panels.
void SetGaugePanelReuse(bool on);

// For tests and the party panels: slot n's 8-bit panel (null when it has
// none), and the gauge picture record (never null; empty when not loaded).
const uint8_t* GaugePanelPixels(int n);
const ImageRecord* GaugeImage();
