// Drawing helpers of the sample pictures: 8-bit pictures drawn with palette
// indexes, clipped to the picture.
#pragma once

#include <cstdint>
#include <vector>

#include <initializer_list>
#include <string>
#include <utility>

#include "tools/bmp_writer.h"
#include "tools/msa_writer.h"
#include "tools/pac_writer.h"

constexpr double kSamplePi = 3.14159265358979;

void DrawPut(BmpPicture& p, int x, int y, uint8_t index);
uint8_t DrawGet(const BmpPicture& p, int x, int y);
void DrawFillRect(BmpPicture& p, int x, int y, int w, int h, uint8_t index);
// Filled ellipse centred at (cx, cy).
void DrawEllipse(BmpPicture& p, double cx, double cy, double rx, double ry, uint8_t index);
void DrawLine(BmpPicture& p, int x0, int y0, int x1, int y1, uint8_t index, int thickness = 1);
// Filled triangle.
void DrawTriangle(BmpPicture& p, int x0, int y0, int x1, int y1, int x2, int y2, uint8_t index);
// Rows of '#' characters drawn at (x, y), each character sx x sy pixels.
void DrawGlyph(BmpPicture& p, int x, int y, const std::vector<const char*>& rows, uint8_t index, int sx = 1,
               int sy = 1);
// Block capitals and digits of a 5x7 font, each pixel scale x scale.
void DrawText5x7(BmpPicture& p, int x, int y, const char* text, uint8_t index, int scale = 1);
// Every index-0 pixel of the rectangle that touches a drawn pixel of the
// rectangle (4-neighbourhood) becomes the outline index.
void DrawOutline(BmpPicture& p, int x, int y, int w, int h, uint8_t outline);
BmpRgb DrawMix(BmpRgb a, BmpRgb b, double t);
// Palette entries first .. first + count - 1 running from one colour to another.
void DrawRamp(std::vector<BmpRgb>& pal, int first, int count, BmpRgb from, BmpRgb to);
// A bright colour of hue h (0-1).
BmpRgb DrawHue(double h, double light = 0.5);
// A small deterministic noise value 0..n-1 for a pixel (no library random).
int DrawNoise(int x, int y, int seed, int n);

// A sprite-animation sequence that shows the groups in turn (group, frames),
// for ever.
std::vector<MsaWriterCommand> Looping(std::initializer_list<std::pair<int, int>> shows);
// The same shown once, ending on its last group.
std::vector<MsaWriterCommand> Once(std::initializer_list<std::pair<int, int>> shows);
// Appends the picture and the sprite-animation file that shows it (the
// file's only image) to an archive's entries.
void AddEntries(std::vector<PacWriterEntry>& out, const std::string& msaName, const std::string& bmpName,
                const BmpPicture& pic, MsaWriterFile file);
// A sequence that shows the groups in turn (group, frames) once and ends on
// its last picture.
std::vector<MsaWriterCommand> OnceThrough(std::initializer_list<std::pair<int, int>> shows);
// A strip of equal cells (cell n at x = n * w, hot spot (hotX, hotY)), each
// outlined in colour `outline`, written as "<name>.bmp" and "<name>.msa" with
// one group per cell and the given sequences.
void AddCellStrip(std::vector<PacWriterEntry>& out, const std::string& name, BmpPicture& pic, int cells, int w,
                  int h, int hotX, int hotY, uint8_t outline, std::vector<std::vector<MsaWriterCommand>> sequences);
