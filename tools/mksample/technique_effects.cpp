// Character 0's technique animations of the sample data set and the sounds
// their scripts name. Each "c_t000N0.msa" (technique N, variant 0) shows the
// member in its blue as it performs the technique, in 96x80 cells whose hot
// spot is at the feet, with the technique's wind, blade or moonlight drawn
// around it; the sequences the actor scripts play are once-through (they end
// on their last picture), the charge of technique 1 loops. The impacts draw
// from the same files: the wave of technique 0 (looping, then its closing,
// also its afterimage), the blade of technique 1 (held, then its closing),
// the glows and the burst of technique 5's heal. The sounds are short sine
// tones ("WAV\501.wav", "WAV\105.wav", "WAV\161.wav", "WAV\521.wav",
// "WAV\106.wav", "WAV\112.wav" and the voices "WAV\waza_01.wav" ...
// "WAV\waza_10.wav"); the other sounds they name are the sample's shared ones.
// Characters 1 and 3 add their battle figures, their aura files, the
// animations "c_t01000.msa" ... "c_t01070.msa", "c_t03000.msa",
// "c_t03020.msa" ... "c_t03060.msa" and their voices and sounds. Character
// 2 adds "c_t02000.msa" ... "c_t02090.msa" (its blows, the ground punch,
// the iron body, the protection and the roar: the pose, then up to three
// once-through strikes) and its voices "WAV\waza_36.wav" ... "WAV\waza_45.wav".
// Character 4 adds its battle figure, "c_t04000.msa" ... "c_t04090.msa" and
// its voices.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"
#include "tools/msa_writer.h"
#include "tools/wave_writer.h"

namespace {

constexpr int kW = 96, kH = 80;
constexpr int kHotX = kW / 2, kHotY = kH - 2;

// 0 transparent, 1 outline, 2 skin, 3 hair, 4 clothes, 5 blade, 6 wind,
// 7 wind light, 8 moon, 9 glint.
enum : uint8_t { kOutline = 1, kSkin, kHair, kClothes, kBlade, kWind, kWindLight, kMoon, kGlint };

std::vector<BmpRgb> Palette(double hue = 0.62) {
    std::vector<BmpRgb> pal(16, BmpRgb{0, 0, 0});
    pal[kOutline] = {16, 12, 24};
    pal[kSkin] = {248, 208, 176};
    pal[kHair] = {120, 72, 40};
    pal[kClothes] = DrawHue(hue, 0.5);
    pal[kBlade] = {224, 232, 240};
    pal[kWind] = {96, 200, 232};
    pal[kWindLight] = {200, 248, 255};
    pal[kMoon] = {248, 232, 120};
    pal[kGlint] = {255, 255, 255};
    return pal;
}

// The member in cell `cell`, the blade held at `angle` (radians, 0 pointing
// left at the enemies, positive upward), leaning by `lean` pixels.
void Member(BmpPicture& p, int cell, double angle, int lean) {
    const int x = cell * kW + kHotX + lean, foot = kH - 3;
    DrawFillRect(p, x - 6, foot - 16, 4, 16, kClothes);
    DrawFillRect(p, x + 2, foot - 16, 4, 16, kClothes);
    DrawEllipse(p, x, foot - 26, 9, 12, kClothes);
    DrawEllipse(p, x, foot - 44, 7, 7, kSkin);
    DrawEllipse(p, x + 1, foot - 48, 8, 4, kHair);
    const int hx = x - 8, hy = foot - 28;
    DrawLine(p, hx, hy, hx - static_cast<int>(24 * std::cos(angle)), hy - static_cast<int>(24 * std::sin(angle)),
             kBlade, 2);
}

// A crescent of wind centred at (cx, cy) in cell `cell`, opening to the right.
void Crescent(BmpPicture& p, int cell, int cx, int cy, int r, uint8_t colour) {
    DrawEllipse(p, cell * kW + cx, cy, r, r * 1.4, colour);
    DrawEllipse(p, cell * kW + cx + r / 2, cy, r, r * 1.3, 0);
}

// Lines of wind streaming left from x over the cell's height.
void Streaks(BmpPicture& p, int cell, int x, int length) {
    for (int y = 20; y < kH - 8; y += 12) DrawLine(p, cell * kW + x, y, cell * kW + x - length, y + 2, kWindLight);
}

// A wave of wind alone, low over the ground (the impacts' travelling sprites).
void Wave(BmpPicture& p, int cell, uint8_t colour) {
    Crescent(p, cell, kHotX - 8, kH - 24, 16, colour);
    Crescent(p, cell, kHotX + 6, kH - 20, 10, colour);
}

struct Technique {
    int index;
    int cells;
    void (*draw)(BmpPicture&);
    std::vector<std::vector<MsaWriterCommand>> sequences;
};

// 0 "音速斬": 0 the blade drawn back, 1 crouched, 2 the slash with its arc, 3
// the wave leaving. Sequence 0 the draw, 1 the slash.
void DrawWave(BmpPicture& p) {
    Member(p, 0, -2.2, 2);
    Member(p, 1, -2.6, 4);
    Member(p, 2, 0.3, -4);
    Crescent(p, 2, 20, 44, 14, kWindLight);
    Member(p, 3, 0.1, -4);
    Crescent(p, 3, 10, 44, 10, kWind);
    Streaks(p, 3, 40, 24);
    Wave(p, 4, kWindLight);
    Wave(p, 5, kWind);
}

// 1 "空斬波": 0 and 1 the charge with a swirl growing and shrinking, 2 the
// sweep, 3 the follow-through. Sequence 0 the charge (looping), 1 the sweep.
void DrawBlade(BmpPicture& p) {
    for (int c = 0; c < 2; ++c) {
        DrawEllipse(p, c * kW + kHotX, kH - 30, 20 + 6 * c, 10 + 3 * c, kWind);
        DrawEllipse(p, c * kW + kHotX, kH - 30, 14 + 6 * c, 6 + 3 * c, 0);
        Member(p, c, 1.2, 0);
    }
    Member(p, 2, 0.0, -6);
    Crescent(p, 2, 18, 40, 18, kWindLight);
    Member(p, 3, -0.6, -6);
    Streaks(p, 3, 36, 30);
    Wave(p, 4, kWindLight);
    Streaks(p, 4, 70, 30);
    Wave(p, 5, kWind);
}

// 2 "亂舞之風": 0 the gathering wind, 1-4 the slashes, high, low, rising and
// falling. Sequence 0 the gathering, 1-4 one slash each.
void DrawFrenzy(BmpPicture& p) {
    DrawEllipse(p, kHotX, kH - 30, 26, 12, kWind);
    DrawEllipse(p, kHotX, kH - 30, 20, 8, 0);
    Member(p, 0, 1.4, 0);
    const double angles[4] = {0.9, -0.7, 0.3, -0.2};
    for (int s = 0; s < 4; ++s) {
        Member(p, 1 + s, angles[s], -6 + 2 * (s % 2));
        Crescent(p, 1 + s, 18 + 4 * s, 30 + 8 * s, 10, s % 2 ? kWind : kWindLight);
    }
}

// 3 "鷹眼": 0 the gathering, 1 the aim with a glint, 2 the thrust. Sequence n
// shows cell n.
void DrawAim(BmpPicture& p) {
    DrawEllipse(p, kHotX, kH - 30, 24, 11, kWind);
    DrawEllipse(p, kHotX, kH - 30, 19, 7, 0);
    Member(p, 0, 1.0, 0);
    Member(p, 1, 0.05, 2);
    DrawEllipse(p, kW + 14, 52, 3, 3, kGlint);
    DrawLine(p, kW + 8, 52, kW + 20, 52, kGlint);
    DrawLine(p, kW + 14, 46, kW + 14, 58, kGlint);
    Member(p, 2, 0.0, -10);
    Streaks(p, 2, 30, 20);
}

// 4 "寂靜之月": 0 and 1 the dance, turning, 2 the moon raised above. Sequence
// 0 the dance, 1 the moon.
void DrawMoon(BmpPicture& p) {
    Member(p, 0, 2.0, -3);
    Member(p, 1, -2.0, 3);
    Member(p, 2, 1.57, 0);
    DrawEllipse(p, 2 * kW + kHotX, 10, 9, 9, kMoon);
    DrawEllipse(p, 2 * kW + kHotX + 4, 8, 8, 8, 0);
}

// 5 "精神統一": 0 the member with its hands joined, 1 a mote of light, 2
// the light bursting around the member. Sequence 0 the concentration, 1 one
// mote, 2 the burst.
void DrawFocus(BmpPicture& p) {
    Member(p, 0, 1.57, 0);
    DrawEllipse(p, kHotX, kH - 40, 4, 4, kGlint);
    DrawEllipse(p, kW + kHotX, kH - 12, 5, 5, kWindLight);
    DrawEllipse(p, kW + kHotX, kH - 12, 2, 2, kGlint);
    for (int r = 0; r < 3; ++r) DrawEllipse(p, 2 * kW + kHotX, kH - 30, 30 - 8 * r, 20 - 5 * r, r % 2 ? 0 : kWindLight);
}

// 6 "奪魂音波": 0 the member raising the blade, 1 the cry with rings of sound.
// Sequence n shows cell n (the cry with its rings growing).
void DrawCry(BmpPicture& p) {
    Member(p, 0, -1.2, 2);
    Member(p, 1, 0.6, -2);
    for (int r = 10; r <= 34; r += 12) {
        DrawEllipse(p, kW + 20, kH - 40, r / 2, r, kWind);
        DrawEllipse(p, kW + 22, kH - 40, r / 2 - 2, r - 2, 0);
    }
}

// 7 "風神守護": the member inside a wall of wind, turning.
void DrawWall(BmpPicture& p) {
    for (int c = 0; c < 2; ++c) {
        DrawEllipse(p, c * kW + kHotX, kH - 34, 30, 34, c ? kWind : kWindLight);
        DrawEllipse(p, c * kW + kHotX, kH - 34, 26, 30, 0);
        Member(p, c, 1.2 - c, 0);
    }
}

// 8 "輕風微步": the member on light steps, blurred to each side.
void DrawStep(BmpPicture& p) {
    for (int c = 0; c < 2; ++c) {
        Streaks(p, c, kHotX + 30 - 10 * c, 18);
        Member(p, c, 0.8, c ? 6 : -6);
    }
}

// 9 "背水之陣": 0 the member bracing, 1 in the air with the blade high, 2 the
// blow downward. Sequence n shows cell n.
void DrawStand(BmpPicture& p) {
    Member(p, 0, -2.4, 0);
    DrawEllipse(p, kHotX, kH - 30, 28, 12, kWindLight);
    DrawEllipse(p, kHotX, kH - 30, 24, 8, 0);
    Member(p, 1, -1.4, -2);
    Member(p, 2, 0.9, -8);
    Crescent(p, 2, 14, 54, 12, kWindLight);
}

std::vector<Technique> Techniques() {
    return {
        {0, 6, DrawWave,
         {Once({{0, 6}, {1, 6}}), Once({{2, 4}, {3, 8}}), Looping({{4, 3}, {5, 3}}), Once({{5, 4}, {4, 4}})}},
        {1, 6, DrawBlade, {Looping({{0, 4}, {1, 4}}), Once({{2, 5}, {3, 8}}), Once({{4, 6}}), Once({{5, 6}})}},
        {2, 5, DrawFrenzy, {Once({{0, 10}}), Once({{1, 5}}), Once({{2, 5}}), Once({{3, 5}}), Once({{4, 5}})}},
        {3, 3, DrawAim, {Once({{0, 10}}), Once({{1, 8}}), Once({{2, 6}})}},
        {4, 3, DrawMoon, {Once({{0, 5}, {1, 5}, {0, 5}, {1, 5}}), Once({{2, 12}})}},
        {5, 3, DrawFocus, {Once({{0, 40}}), Once({{1, 10}}), Once({{2, 12}})}},
        {6, 2, DrawCry, {Once({{0, 12}}), Once({{1, 20}})}},
        {7, 2, DrawWall, {Once({{0, 8}, {1, 8}, {0, 8}})}},
        {8, 2, DrawStep, {Once({{0, 6}, {1, 6}, {0, 6}})}},
        {9, 3, DrawStand, {Once({{0, 16}}), Once({{1, 15}}), Once({{2, 10}})}},
    };
}

// ---- Characters 1 and 3 -------------------------------------------------------------------------

// Character 1 (violet, darkness and ice) and character 3 (gold, stars and
// light) cast every technique where they stand: cells 0 and 1 show the
// member gathering the power and casting it, the cells after them the
// effect in flight or bursting: an orb (`shape` 0: the spirit, the dark ball,
// the frost, the critical spell), a star (1) or rings of light (2).
constexpr double kHue1 = 0.78, kHue2 = 0.02, kHue3 = 0.13, kHue4 = 0.36;
constexpr size_t kCastSequences = 8;

void Orb(BmpPicture& p, int cell, int r, uint8_t colour) {
    DrawEllipse(p, cell * kW + kHotX, kH / 2, r, r, colour);
    DrawEllipse(p, cell * kW + kHotX - r / 3, kH / 2 - r / 3, r / 3 + 1, r / 3 + 1, kGlint);
}

void Star(BmpPicture& p, int cell, int r, uint8_t colour) {
    const int cx = cell * kW + kHotX, cy = kH / 2;
    DrawTriangle(p, cx, cy - r, cx - r, cy + r / 2, cx + r, cy + r / 2, colour);
    DrawTriangle(p, cx, cy + r, cx - r, cy - r / 2, cx + r, cy - r / 2, colour);
    DrawEllipse(p, cx, cy, r / 4 + 1, r / 4 + 1, kGlint);
}

void Rings(BmpPicture& p, int cell, int r, uint8_t colour) {
    for (int k = r; k > 4; k -= 8) {
        DrawEllipse(p, cell * kW + kHotX, kH / 2, k, k / 2 + 2, colour);
        DrawEllipse(p, cell * kW + kHotX, kH / 2, k - 3, k / 2, 0);
    }
}

void DrawCast(BmpPicture& p, int cells, int shape) {
    Member(p, 0, 1.57, 0);
    DrawEllipse(p, kHotX - 10, kH - 52, 4, 4, kGlint);
    Member(p, 1, 0.4, -4);
    Orb(p, 1, 5, shape == 1 ? kMoon : kWindLight);
    const uint8_t colours[] = {kWind, kMoon, kWindLight, kGlint};
    for (int c = 2; c < cells; ++c) {
        const int r = 8 + 4 * (c - 2);
        const uint8_t colour = colours[(c + shape) % 4];
        if (shape == 0) Orb(p, c, r, colour);
        if (shape == 1) Star(p, c, r, colour);
        if (shape == 2) Rings(p, c, r + 8, colour);
    }
}

struct Cast {
    int character, index, cells, shape;
    std::vector<std::vector<MsaWriterCommand>> sequences;
};

std::vector<MsaWriterCommand> Pose() { return Once({{0, 8}, {1, 12}}); }

std::vector<Cast> Casts() {
    return {
        // 10 the spirit: 1 flying, 2-4 draining, 5 leaving, 6 sinking home.
        {1, 0, 5, 0,
         {Pose(), Looping({{2, 4}, {3, 4}}), Once({{2, 6}}), Once({{3, 6}}), Once({{4, 6}}), Once({{3, 6}}),
          Once({{4, 8}})}},
        // 11 and 12: 1 the gathering (looping), 2 the throw; 3 the ball held,
        // 4 its flight, 5 the landing, 6 the burst.
        {1, 1, 5, 0,
         {Pose(), Looping({{1, 6}, {0, 6}}), Once({{1, 12}}), Once({{2, 6}}), Looping({{2, 3}, {3, 3}}),
          Once({{4, 6}}), Once({{4, 4}, {3, 4}})}},
        {1, 2, 5, 2,
         {Pose(), Looping({{1, 6}, {0, 6}}), Once({{1, 12}}), Once({{2, 6}}), Looping({{2, 3}, {3, 3}}),
          Once({{4, 6}}), Once({{4, 4}, {3, 4}})}},
        {1, 3, 2, 0, {Once({{0, 10}, {1, 16}})}},
        // 14 the frost over a member.
        {1, 4, 5, 2, {Pose(), Once({{2, 8}, {3, 8}, {4, 10}})}},
        {1, 5, 4, 2, {Pose(), Once({{2, 8}}), Once({{3, 8}})}},
        {1, 6, 2, 0, {Once({{0, 8}, {1, 12}, {0, 8}, {1, 12}})}},
        // 17: the casting of each charge.
        {1, 7, 4, 0, {Pose(), Once({{0, 6}, {2, 10}}), Once({{0, 4}, {3, 12}})}},
        // 30 the holy star rising (1), its glow (2, 3).
        {3, 0, 5, 1, {Pose(), Looping({{2, 4}, {3, 4}}), Once({{4, 8}}), Once({{3, 8}})}},
        // 32: 0 the release, 1 the gathering (looping); 2 the ball, 3 its
        // trail, 4 its burst.
        {3, 2, 5, 0,
         {Once({{1, 10}}), Looping({{0, 6}, {1, 6}}), Looping({{2, 3}, {3, 3}}), Once({{3, 4}}), Once({{4, 8}})}},
        {3, 3, 5, 1, {Pose(), Once({{1, 6}, {2, 6}}), Once({{3, 8}}), Once({{4, 8}})}},
        {3, 4, 2, 1, {Once({{0, 10}, {1, 12}})}},
        {3, 5, 5, 2, {Pose(), Once({{1, 6}, {2, 6}}), Once({{3, 8}}), Once({{4, 8}})}},
        // 36 the flame over a member.
        {3, 6, 5, 0, {Pose(), Once({{2, 8}, {3, 8}, {4, 10}})}},
        // Character 4's spear: 0 the flourish, 1 the thrusts and the
        // afterimages, 2 the thrust's trail, 4 the landing above an enemy.
        {4, 0, 5, 0, {Pose(), Once({{1, 4}, {2, 4}, {1, 4}, {2, 4}})}},
        {4, 1, 5, 0, {Pose(), Once({{2, 6}, {3, 10}}), Once({{3, 3}, {4, 3}})}},
        {4, 2, 5, 2, {Pose(), Once({{1, 6}, {2, 6}}), Once({{3, 6}}), Once({{4, 6}}), Once({{2, 8}})}},
        {4, 3, 5, 2, {Pose(), Looping({{1, 4}, {2, 4}, {3, 4}}), Once({{4, 6}}), Once({{3, 6}})}},
        // 44 the palm, 45 the meditation, 46 the prayer, 47 and 49 the
        // buffs, 48 the wave (1 sent out).
        {4, 4, 5, 0, {Pose(), Once({{2, 6}, {3, 6}, {4, 8}})}},
        {4, 5, 3, 1, {Pose(), Once({{2, 10}})}},
        {4, 6, 5, 1, {Pose(), Once({{2, 8}, {3, 8}, {4, 10}})}},
        {4, 7, 3, 2, {Pose(), Once({{2, 10}})}},
        {4, 8, 5, 2, {Pose(), Once({{2, 6}, {3, 6}, {4, 8}})}},
        {4, 9, 3, 1, {Pose(), Once({{2, 10}})}},
    };
}

double HueOf(int character) {
    return character == 1 ? kHue1 : character == 2 ? kHue2 : character == 3 ? kHue3 : kHue4;
}

// Character 2's techniques 20-29: sequence 0 the pose, 1-3 the strikes
// (technique 22 plays the one of its round).
void AddCharacter2Casts(std::vector<Cast>& casts) {
    for (int index = 0; index < 10; ++index) {
        casts.push_back({2, index, 4, index == 4 ? 2 : 0,
                         {Pose(), Once({{1, 6}, {2, 8}}), Once({{2, 6}, {3, 8}}), Once({{3, 6}, {2, 8}})}});
    }
}

// The aura files "C_T0100j.msa" (sequences 0-9: the dark charge's pair 0
// and 1, the dark ward's pair 4 and 5, the focus of one, two and three
// charges 7-9; the rest unused) and "C_T0300j.msa" (the quick star: 0 the
// falling star, 1 the second star lighting up, 2 shining, 3 going out).
void AuraFile(std::vector<PacWriterEntry>& out, int character, int sequences, int shape) {
    constexpr int kCells = 6;
    BmpPicture pic = BmpMakePicture(kCells * kW, kH, Palette(HueOf(character)));
    const uint8_t colours[] = {kWind, kWindLight, kMoon, kGlint};
    for (int c = 0; c < kCells; ++c) {
        if (shape == 1) {
            Star(pic, c, 6 + 2 * (c % 3), colours[c % 4]);
        } else {
            Rings(pic, c, 14 + 4 * (c % 3), colours[c % 4]);
        }
    }
    MsaWriterFile file;
    for (int c = 0; c < kCells; ++c) file.groups.push_back({MsaCell(c * kW, 0, kW, kH, kHotX, kHotY)});
    for (int s = 0; s < sequences; ++s) {
        const int a = s % kCells, b = (s + 1) % kCells;
        file.sequences.push_back(shape == 1 && s % 2 == 1 ? Once({{a, 6}, {b, 6}}) : Looping({{a, 5}, {b, 5}}));
    }
    char name[16];
    std::snprintf(name, sizeof name, "C_T%02d00j", character);
    AddEntries(out, std::string(name) + ".msa", std::string(name) + ".bmp", pic, file);
}

void CastEntries(std::vector<PacWriterEntry>& out) {
    std::vector<Cast> casts = Casts();
    AddCharacter2Casts(casts);
    for (const Cast& t : casts) {
        BmpPicture pic = BmpMakePicture(t.cells * kW, kH, Palette(HueOf(t.character)));
        DrawCast(pic, t.cells, t.shape);
        MsaWriterFile file;
        for (int c = 0; c < t.cells; ++c) {
            DrawOutline(pic, c * kW, 0, kW, kH, kOutline);
            file.groups.push_back({MsaCell(c * kW, 0, kW, kH, kHotX, kHotY)});
        }
        file.sequences = t.sequences;
        // The generic effects the impacts start play further sequences of
        // the same file (the level's glow, the fragments): the effect cells
        // (or, with none, all cells) in turn.
        const int first = t.cells > 2 ? 2 : 0;
        for (int k = 0; file.sequences.size() < kCastSequences; ++k)
            file.sequences.push_back(Once({{first + k % (t.cells - first), 6}}));
        char name[16];
        std::snprintf(name, sizeof name, "c_t%02d%02d%01d", t.character, t.index, 0);
        AddEntries(out, std::string(name) + ".msa", std::string(name) + ".bmp", pic, file);
    }
    SampleBattleFigure(out, 1, kHue1);
    SampleBattleFigure(out, 3, kHue3);
    SampleFieldFigures(out, 3, kHue3);  // its field and camp figures: the arena's bouts put it in the party
    SampleBattleFigure(out, 4, kHue4);
    AuraFile(out, 1, 10, 2);
    AuraFile(out, 3, 4, 1);
}

}  // namespace

std::vector<PacWriterEntry> SampleTechniqueEffectEntries() {
    std::vector<PacWriterEntry> out;
    for (const Technique& t : Techniques()) {
        BmpPicture pic = BmpMakePicture(t.cells * kW, kH, Palette());
        t.draw(pic);
        MsaWriterFile file;
        for (int c = 0; c < t.cells; ++c) {
            DrawOutline(pic, c * kW, 0, kW, kH, kOutline);
            file.groups.push_back({MsaCell(c * kW, 0, kW, kH, kHotX, kHotY)});
        }
        file.sequences = t.sequences;
        char name[16];
        std::snprintf(name, sizeof name, "c_t%02d%02d%01d", 0, t.index, 0);
        AddEntries(out, std::string(name) + ".msa", std::string(name) + ".bmp", pic, file);
    }
    CastEntries(out);
    return out;
}

std::vector<SampleFile> SampleTechniqueSoundFiles() {
    const PlatWaveFormat f = WavePcmFormat(1, 22050, 16);
    struct Tone {
        const char* path;
        uint32_t hz, ms;
    };
    const Tone tones[] = {
        {"WAV/501.wav", 880, 120},     {"WAV/105.wav", 330, 200},     {"WAV/161.wav", 660, 260},
        {"WAV/waza_01.wav", 523, 220}, {"WAV/waza_021.wav", 392, 200}, {"WAV/waza_022.wav", 587, 240},
        {"WAV/waza_03.wav", 494, 220}, {"WAV/waza_04.wav", 440, 200},  {"WAV/waza_05.wav", 349, 260},
        {"WAV/521.wav", 220, 300},     {"WAV/106.wav", 740, 180},      {"WAV/112.wav", 262, 240},
        {"WAV/waza_06.wav", 392, 220}, {"WAV/waza_071.wav", 330, 200}, {"WAV/waza_072.wav", 294, 240},
        {"WAV/waza_08.wav", 415, 220}, {"WAV/waza_09.wav", 466, 200},  {"WAV/waza_10.wav", 311, 260},
        // Characters 1 and 3.
        {"WAV/waza_11.wav", 370, 220}, {"WAV/waza_12.wav", 392, 220},  {"WAV/waza_13.wav", 415, 220},
        {"WAV/waza_14.wav", 440, 220}, {"WAV/waza_15.wav", 466, 220},  {"WAV/waza_16.wav", 494, 220},
        {"WAV/waza_17.wav", 523, 220}, {"WAV/waza_181.wav", 554, 180}, {"WAV/waza_182.wav", 587, 200},
        {"WAV/waza_183.wav", 622, 240}, {"WAV/waza_19.wav", 659, 220}, {"WAV/waza_21.wav", 698, 220},
        {"WAV/waza_22.wav", 740, 220}, {"WAV/waza_231.wav", 784, 200}, {"WAV/waza_232.wav", 831, 160},
        {"WAV/waza_24.wav", 880, 220}, {"WAV/waza_25.wav", 932, 220},  {"WAV/513.wav", 196, 260},
        // ("WAV\122.wav" comes with the spells' sounds.)
        {"WAV/516.wav", 175, 400},     {"WAV/113.wav", 1046, 260},     {"WAV/166.wav", 1175, 200},
        {"WAV/520.wav", 1318, 300},
        // Character 2.
        {"WAV/waza_36.wav", 220, 220},  {"WAV/waza_37.wav", 233, 220},  {"WAV/waza_381.wav", 247, 160},
        {"WAV/waza_382.wav", 262, 160}, {"WAV/waza_383.wav", 277, 200}, {"WAV/waza_39.wav", 294, 220},
        {"WAV/waza_40.wav", 311, 240},  {"WAV/waza_41.wav", 330, 220},  {"WAV/waza_421.wav", 349, 200},
        {"WAV/waza_422.wav", 370, 240}, {"WAV/waza_43.wav", 392, 180},  {"WAV/waza_44.wav", 415, 220},
        {"WAV/waza_45.wav", 440, 260},
        // Character 4.
        {"WAV/waza_26.wav", 349, 220}, {"WAV/waza_27.wav", 370, 220},  {"WAV/waza_28.wav", 392, 220},
        {"WAV/waza_29.wav", 415, 220}, {"WAV/waza_301.wav", 440, 200}, {"WAV/waza_302.wav", 494, 260},
        {"WAV/waza_31.wav", 523, 220}, {"WAV/waza_32.wav", 554, 220},  {"WAV/waza_33.wav", 587, 220},
        {"WAV/waza_34.wav", 622, 220},
    };
    std::vector<SampleFile> out;
    for (const Tone& t : tones) out.push_back({t.path, WaveBuild(f, WaveTone(f, t.hz, t.ms))});
    return out;
}
