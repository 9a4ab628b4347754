// Character 5's battle pictures in the sample data set: its battle figures,
// its aura file "C_T0500j.msa" and its technique animations, with the
// voices its scripts name. Character 5 is a swordsman in red with a cape;
// its techniques burn in reds, oranges and yellows, and the element slash
// of technique 52 has one file per element ("c_t05020.msa" fire ...
// "c_t05025.msa" darkness) in the element's colour. Every picture is a row
// of 96x80 cells whose hot spot is at the feet (or, for the flying pieces,
// at the piece's bottom). The sequences the actor scripts wait for play
// once and hold their last picture; the fireball, the fragments, the flames
// in flight and the auras loop. The shared sounds the scripts also name
// ("WAV\105.wav", "WAV\108.wav", ...) are written with the other families.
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
constexpr int kFootX = kW / 2, kFootY = kH - 2;
constexpr double kRed = 0.99;

// 0 transparent, 1 outline, 2 skin, 3 hair, 4 tunic, 5 cape, 6 steel,
// 7-10 fire from deep red to white, 11 the element's colour, 12 its light.
enum : uint8_t { kEdge = 1, kFace, kHair, kTunic, kCape, kSteel, kEmber, kFlame, kGlow, kWhite, kTint, kTintLight };

BmpRgb ElementColour(int element, bool light) {
    static const BmpRgb kColours[6][2] = {
        {{232, 56, 24}, {255, 200, 96}},     // fire
        {{64, 152, 240}, {208, 240, 255}},   // ice
        {{48, 200, 96}, {200, 255, 200}},    // wind
        {{240, 216, 32}, {255, 255, 200}},   // thunder
        {{248, 240, 200}, {255, 255, 255}},  // light
        {{120, 48, 176}, {216, 168, 255}},   // darkness
    };
    return kColours[element][light ? 1 : 0];
}

std::vector<BmpRgb> FirePalette(int element = 0) {
    std::vector<BmpRgb> pal(16, BmpRgb{0, 0, 0});
    pal[kEdge] = {24, 8, 8};
    pal[kFace] = {240, 200, 168};
    pal[kHair] = {64, 32, 24};
    pal[kTunic] = DrawHue(kRed, 0.45);
    pal[kCape] = {96, 24, 32};
    pal[kSteel] = {216, 224, 232};
    DrawRamp(pal, kEmber, 4, {160, 24, 8}, {255, 248, 224});
    pal[kTint] = ElementColour(element, false);
    pal[kTintLight] = ElementColour(element, true);
    return pal;
}

// The swordsman in cell `cell`, crouching by `crouch` pixels, its sword at
// `angle` radians (0 pointing left, positive upward).
void Swordsman(BmpPicture& p, int cell, double angle, int crouch = 0) {
    const int x = cell * kW + kFootX, ground = kH - 3;
    const int hip = ground - 14 + crouch;
    DrawTriangle(p, x + 2, hip - 22, x + 14, ground - 2, x + 2, ground - 4, kCape);
    DrawLine(p, x - 4, hip, x - 7, ground, kTunic, 3);
    DrawLine(p, x + 3, hip, x + 5, ground, kTunic, 3);
    DrawEllipse(p, x, hip - 10, 8, 11, kTunic);
    DrawEllipse(p, x - 1, hip - 27, 6, 6, kFace);
    DrawEllipse(p, x, hip - 31, 7, 3, kHair);
    const int hx = x - 7, hy = hip - 12;
    DrawLine(p, hx, hy, hx - static_cast<int>(28 * std::cos(angle)), hy - static_cast<int>(28 * std::sin(angle)),
             kSteel, 2);
}

// A flame: a tongue of fire of height h rising from (x, y), its hot core inside.
void Flame(BmpPicture& p, int x, int y, int h) {
    const int w = h / 3 + 2;
    DrawTriangle(p, x - w, y, x + w, y, x, y - h, kEmber);
    DrawTriangle(p, x - w * 2 / 3, y, x + w * 2 / 3, y, x + 1, y - h * 2 / 3, kFlame);
    DrawEllipse(p, x, y - w / 2, w / 2 + 1, w / 2 + 1, kGlow);
}

// A ball of fire of radius r centred at (x, y), with a white heart.
void Fireball(BmpPicture& p, int x, int y, int r) {
    DrawEllipse(p, x, y, r, r, kEmber);
    DrawEllipse(p, x + r / 5, y - r / 5, r * 3 / 4, r * 3 / 4, kFlame);
    DrawEllipse(p, x + r / 4, y - r / 4, r / 2, r / 2, kGlow);
    DrawEllipse(p, x + r / 3, y - r / 3, r / 5 + 1, r / 5 + 1, kWhite);
}

// A burst: rays of `colour` from the cell's middle.
void Rays(BmpPicture& p, int cell, int length, uint8_t colour) {
    const int cx = cell * kW + kFootX, cy = kH / 2;
    for (int k = 0; k < 12; ++k) {
        const double a = k * kSamplePi / 6;
        DrawLine(p, cx, cy, cx + static_cast<int>(length * std::cos(a)), cy + static_cast<int>(length * std::sin(a) / 2),
                 colour, 2);
    }
}

// A slash: an arc of `colour` in front of the swordsman, from high to low.
void Arc(BmpPicture& p, int cell, int reach, uint8_t colour) {
    const int cx = cell * kW + kFootX - 10, cy = kH / 2;
    for (int k = -6; k <= 6; ++k) {
        const double a = kSamplePi + k * 0.18;
        DrawEllipse(p, cx + reach * std::cos(a), cy + reach * std::sin(a), 3, 3, colour);
    }
}

using Sequence = std::vector<MsaWriterCommand>;

// Shows the cells in turn once, holding the last one.
Sequence Play(std::initializer_list<std::pair<int, int>> cellsAndFrames) {
    Sequence seq;
    seq.reserve(cellsAndFrames.size());
    for (const auto& step : cellsAndFrames)
        seq.push_back(MsaShow(static_cast<uint16_t>(step.first), static_cast<uint16_t>(step.second)));
    return seq;
}

struct Anime {
    std::string name;  // without ".msa"
    int cells;
    int element;
    void (*draw)(BmpPicture&);  // the element shows through the palette
    std::vector<Sequence> sequences;
};

// 50 "雷暴狂襲": 0 the blade heating, 1-4 slashes in fire growing hotter.
void DrawSlashes(BmpPicture& p) {
    Swordsman(p, 0, 1.3, 2);
    Flame(p, kFootX + 16, kH - 40, 18);
    const double angles[4] = {0.8, -0.5, 0.4, -0.9};
    for (int c = 1; c <= 4; ++c) {
        Swordsman(p, c, angles[c - 1], 4);
        Arc(p, c, 20 + 3 * c, c < 3 ? kFlame : kGlow);
    }
}

// 51 "交叉狂斬": 0 the stance, 1 the two cuts crossing, 2 the flash.
void DrawCross(BmpPicture& p) {
    Swordsman(p, 0, 2.2, 0);
    Swordsman(p, 1, -0.3, 6);
    DrawLine(p, kW + 8, 16, kW + 40, 56, kGlow, 3);
    DrawLine(p, kW + 8, 56, kW + 40, 16, kGlow, 3);
    Rays(p, 2, 40, kWhite);
    Swordsman(p, 2, -0.3, 6);
}

// 52 "炎吠劍芒": 0 the blade taking the element, 1 the slash, 2 the run.
void DrawElementSlash(BmpPicture& p) {
    Swordsman(p, 0, 1.4, 0);
    DrawEllipse(p, kFootX - 20, kH - 54, 8, 8, kTint);
    DrawEllipse(p, kFootX - 20, kH - 54, 4, 4, kTintLight);
    Swordsman(p, 1, -0.6, 5);
    Arc(p, 1, 28, kTint);
    Arc(p, 1, 22, kTintLight);
    Swordsman(p, 2, 0.2, 3);
    DrawLine(p, 2 * kW + 70, 40, 2 * kW + 90, 42, kTint, 2);
}

// 53 "爆裂火丸": 0 and 1 the arms raised, 2 a fragment, 3 and 4 the great
// fireball, 5 the burst, 6 an ember going out.
void DrawFireball(BmpPicture& p) {
    Swordsman(p, 0, 1.57, 0);
    Swordsman(p, 1, 1.45, 1);
    Fireball(p, kW + kFootX - 6, 12, 6);
    Flame(p, 2 * kW + kFootX, kFootY, 14);
    Fireball(p, 3 * kW + kFootX, kH / 2, 22);
    Fireball(p, 4 * kW + kFootX, kH / 2, 26);
    Rays(p, 5, 44, kFlame);
    Fireball(p, 5 * kW + kFootX, kH / 2, 14);
    DrawEllipse(p, 6 * kW + kFootX, kFootY - 4, 5, 3, kEmber);
}

// 54 "爆裂電流": the swordsman in a crackle of fire, two pictures.
void DrawCurrent(BmpPicture& p) {
    for (int c = 0; c < 2; ++c) {
        Swordsman(p, c, 1.0 - c * 0.3, 0);
        for (int k = 0; k < 4; ++k) {
            const int x = c * kW + 20 + 16 * k + 4 * c, y = 14 + 12 * ((k + c) % 3);
            DrawLine(p, x, y, x + 8, y + 10, kGlow, 1);
            DrawLine(p, x + 8, y + 10, x + 2, y + 18, kGlow, 1);
        }
    }
}

// 55 "封魔之炎": 0 the stance, 1 the flame drawn from the sword, 2 the flame
// in flight, 3 the flame round the enemy, 4 the seal closing.
void DrawSeal(BmpPicture& p) {
    Swordsman(p, 0, 0.7, 0);
    Swordsman(p, 1, 1.5, 0);
    Flame(p, kW + kFootX - 8, 30, 16);
    Flame(p, 2 * kW + kFootX, kH / 2 + 8, 20);
    for (int k = 0; k < 6; ++k) Flame(p, 3 * kW + kFootX - 30 + 12 * k, kFootY - (k % 2) * 4, 16 + 4 * (k % 3));
    DrawEllipse(p, 4 * kW + kFootX, kH / 2, 24, 12, kGlow);
    DrawEllipse(p, 4 * kW + kFootX, kH / 2, 20, 9, 0);
    DrawLine(p, 4 * kW + kFootX - 12, kH / 2, 4 * kW + kFootX + 12, kH / 2, kGlow, 2);
}

// 56 "炎之壁": the swordsman raising a wall of fire, two pictures.
void DrawWall(BmpPicture& p) {
    for (int c = 0; c < 2; ++c) {
        Swordsman(p, c, 1.2 + 0.2 * c, 0);
        for (int k = 0; k < 5; ++k) Flame(p, c * kW + 12 + 18 * k, kFootY, 20 + 8 * ((k + c) % 2));
    }
}

std::vector<Anime> Animes() {
    std::vector<Anime> out = {
        {"c_t05000", 5, 0, DrawSlashes,
         {Play({{0, 8}, {0, 6}}), Play({{1, 4}, {2, 4}, {1, 4}, {2, 4}}),
          Play({{1, 4}, {2, 4}, {3, 4}, {1, 4}, {2, 4}, {3, 4}, {1, 4}, {2, 4}}),
          Play({{1, 4}, {2, 4}, {3, 4}, {4, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}),
          Play({{1, 4}, {2, 4}, {3, 4}, {4, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4},
                {1, 4}, {2, 4}, {3, 4}, {4, 12}})}},
        {"c_t05010", 3, 0, DrawCross, {Play({{0, 12}}), Play({{1, 8}, {2, 12}})}},
        {"c_t05030", 7, 0, DrawFireball,
         {Looping({{0, 6}, {1, 6}}), Play({{2, 6}, {3, 8}, {4, 8}}), Looping({{2, 3}, {6, 3}}),
          Looping({{3, 4}, {4, 4}}), Play({{5, 8}, {6, 8}}), Play({{6, 6}})}},
        {"c_t05040", 2, 0, DrawCurrent, {Play({{0, 8}, {1, 8}, {0, 8}, {1, 8}})}},
        {"c_t05050", 5, 0, DrawSeal,
         {Play({{0, 12}}), Play({{1, 20}}), Looping({{2, 4}, {2, 4}}), Looping({{3, 4}, {4, 4}}),
          Play({{4, 10}, {3, 6}})}},
        {"c_t05060", 2, 0, DrawWall, {Play({{0, 10}, {1, 10}, {0, 10}})}},
    };
    for (int element = 0; element < 6; ++element) {
        char name[16];
        std::snprintf(name, sizeof name, "c_t0502%d", element);
        out.push_back({name, 3, element, DrawElementSlash,
                       {Play({{0, 10}}), Play({{1, 10}}), Looping({{2, 4}, {0, 4}})}});
    }
    return out;
}

void AddAnime(std::vector<PacWriterEntry>& out, const Anime& a) {
    BmpPicture pic = BmpMakePicture(a.cells * kW, kH, FirePalette(a.element));
    a.draw(pic);
    MsaWriterFile file;
    for (int c = 0; c < a.cells; ++c) {
        DrawOutline(pic, c * kW, 0, kW, kH, kEdge);
        file.groups.push_back({MsaCell(c * kW, 0, kW, kH, kFootX, kFootY)});
    }
    file.sequences = a.sequences;
    AddEntries(out, a.name + ".msa", a.name + ".bmp", pic, file);
}

// "C_T0500j.msa": 0 and 1 the fire absorb's crackle before and behind the
// member, 2 and 3 the fire wall's low flames before and behind it.
void AddAura(std::vector<PacWriterEntry>& out) {
    BmpPicture pic = BmpMakePicture(4 * kW, kH, FirePalette());
    for (int c = 0; c < 2; ++c) {
        for (int k = 0; k < 5; ++k) {
            const int x = c * kW + 14 + 17 * k, y = 10 + 14 * ((k + c) % 3);
            DrawLine(pic, x, y, x + 6, y + 12, kGlow, 1);
        }
    }
    for (int c = 2; c < 4; ++c)
        for (int k = 0; k < 4; ++k) Flame(pic, c * kW + 18 + 20 * k, kFootY, 12 + 6 * ((k + c) % 2));
    MsaWriterFile file;
    for (int c = 0; c < 4; ++c) file.groups.push_back({MsaCell(c * kW, 0, kW, kH, kFootX, kFootY)});
    file.sequences = {Looping({{0, 5}, {1, 5}}), Looping({{1, 5}, {0, 5}}), Looping({{2, 6}, {3, 6}}),
                      Looping({{3, 6}, {2, 6}})};
    AddEntries(out, "C_T0500j.msa", "C_T0500j.bmp", pic, file);
}

}  // namespace

std::vector<PacWriterEntry> SampleTechnique5EffectEntries() {
    std::vector<PacWriterEntry> out;
    SampleBattleFigure(out, 5, kRed);
    SampleSmallFigure(out, 5, kRed);  // its camp figure: the arena's bouts put it in the party
    AddAura(out);
    for (const Anime& a : Animes()) AddAnime(out, a);
    return out;
}

std::vector<SampleFile> SampleTechnique5SoundFiles() {
    const PlatWaveFormat f = WavePcmFormat(1, 22050, 16);
    struct Voice {
        const char* path;
        uint32_t hz, ms;
    };
    const Voice voices[] = {
        {"WAV/waza_46.wav", 392, 240},  {"WAV/waza_47.wav", 294, 300},  {"WAV/waza_481.wav", 523, 200},
        {"WAV/waza_482.wav", 587, 200}, {"WAV/waza_483.wav", 659, 200}, {"WAV/waza_484.wav", 698, 200},
        {"WAV/waza_485.wav", 784, 200}, {"WAV/waza_486.wav", 880, 200}, {"WAV/waza_49.wav", 330, 320},
        {"WAV/waza_50.wav", 440, 220},  {"WAV/waza_51.wav", 494, 240},  {"WAV/waza_52.wav", 370, 260},
    };
    std::vector<SampleFile> out;
    for (const Voice& v : voices) out.push_back({v.path, WaveBuild(f, WaveTone(f, v.hz, v.ms))});
    return out;
}
