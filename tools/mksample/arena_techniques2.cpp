// The files the arena's card of the late techniques needs beyond the rest of
// the set (grpdata.pac): the field and small figures of characters 7, 8, 9
// and 11, whom its bouts bring into the party, the small figure of
// character 6 (its field figure is the guard's), and character 8's aura
// file "C_T0800j.msa", whose sequence 0 is the mist that surrounds the party
// after its technique 84.
#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"
#include "tools/msa_writer.h"

namespace {

// The hues of the characters' battle figures.
constexpr double kHue6 = 0.08, kHue7 = 0.9, kHue8 = 0.30, kHue9 = 0.55, kHue11 = 0.3;

// "C_T0800j.msa": 96x80 cells, the hot spot at the feet; two cells of mist
// drifting around the member, sequence 0 looping over them.
void MistAura(std::vector<PacWriterEntry>& out) {
    constexpr int kW = 96, kH = 80, kCells = 2;
    constexpr uint8_t kOutline = 1, kMist = 2;  // the mist's shades 2-9, darkest first
    std::vector<BmpRgb> pal(16, BmpRgb{0, 0, 0});
    pal[kOutline] = {16, 20, 16};
    DrawRamp(pal, kMist, 8, {110, 136, 118}, {222, 236, 226});
    BmpPicture pic = BmpMakePicture(kCells * kW, kH, pal);
    for (int c = 0; c < kCells; ++c)
        for (int k = 0; k < 6; ++k) {
            const double cx = c * kW + 14 + 13.5 * k + 5 * c, cy = 30 + 12 * ((k + c) % 3);
            DrawEllipse(pic, cx, cy, 14, 8, static_cast<uint8_t>(kMist + (k + c) % 4));
            DrawEllipse(pic, cx + 2, cy - 2, 7, 4, static_cast<uint8_t>(kMist + 4 + (k + c) % 4));
        }
    AddCellStrip(out, "C_T0800j", pic, kCells, kW, kH, kW / 2, kH - 2, kOutline, {Looping({{0, 6}, {1, 6}})});
}

}  // namespace

std::vector<PacWriterEntry> SampleArenaLateTechniqueEntries() {
    std::vector<PacWriterEntry> out;
    SampleFieldFigures(out, 7, kHue7);
    SampleFieldFigures(out, 8, kHue8);
    SampleFieldFigures(out, 9, kHue9);
    SampleFieldFigures(out, 11, kHue11);
    SampleSmallFigure(out, 6, kHue6);
    MistAura(out);
    return out;
}
