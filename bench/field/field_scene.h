// The field benchmark's scene (bench/field/field_frame_bench.cpp), shared
// with the test that keeps its frames unchanged: one whole walking frame of
// the field, composed headless: the map with its trees and rocks, 64
// wandering characters, the four party members, the party panels and an open
// message window with a full page of text (on the dungeon variant also the
// automap). The data folder is written once per scene with the tools/ writers.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/map_table.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/input.h"
#include "app/game_mode.h"
#include "app/winmain.h"
#include "engine/platform/platform.h"
#include "engine/random.h"
#include "field/automap.h"
#include "field/field.h"
#include "field/field_mode.h"
#include "field/map.h"
#include "field/npc_motion.h"
#include "field/talk.h"
#include "field/unit_gfx.h"
#include "field/units.h"
#include "game/message.h"
#include "app/reset_all.h"
#include "game/party.h"
#include "game/ui.h"
#include "tests/field/map_fixture.h"
#include "tools/bmp_writer.h"
#include "tools/font_writer.h"
#include "tools/map_writer.h"
#include "tools/msa_writer.h"
#include "tools/pac_writer.h"
#include "tools/png_writer.h"


namespace field_bench {

constexpr int kNpcs = kNpcSlotCount;  // all 64 slots
constexpr int kNpcGraphics = 8;       // distinct NPC figures (unit-graphic slots 0-7)
constexpr int kCharacters = 13;       // party characters with field figures, faces and panels
constexpr int32_t kLeaderX = 640, kLeaderY = 480;  // the middle of the 1280 x 960 fixture map
constexpr int kFaceCharacter = 2, kFaceExpression = 0;
constexpr int kSettleFrames = 40;     // the message window and panels reach their steady states

// ---- Pictures ---------------------------------------------------------------------

inline std::vector<BmpRgb> Ramp(BmpRgb tint) {
    std::vector<BmpRgb> p(256);
    for (int i = 0; i < 256; ++i) {
        p[i] = BmpRgb{static_cast<uint8_t>(tint.r * i / 255), static_cast<uint8_t>(tint.g * i / 255),
                      static_cast<uint8_t>(tint.b * i / 255)};
    }
    p[0] = BmpRgb{0, 0, 0};
    return p;
}

// A picture of horizontal bands with a diagonal texture: every pixel set.
inline BmpPicture Banded(int w, int h, BmpRgb tint) {
    BmpPicture pic = BmpMakePicture(w, h, Ramp(tint));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) pic.pixels[y * w + x] = static_cast<uint8_t>(64 + (y * 3 + x / 4) % 160);
    }
    return pic;
}

// An outlined figure (head and body) on index 0, `frames` frames side by side
// of w x h; the legs swing between frames.
inline BmpPicture Figure(int w, int h, int frames, BmpRgb tint) {
    BmpPicture pic = BmpMakePicture(w * frames, h, Ramp(tint));
    for (int f = 0; f < frames; ++f) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int cx = x - w / 2, headY = h / 5;
                const bool head = cx * cx + (y - headY) * (y - headY) <= (w / 4) * (w / 4);
                const bool body = y > h / 3 && y < h * 3 / 4 && cx > -w / 3 && cx < w / 3;
                const int swing = (f % 2) ? 2 : -2;
                const bool legs = y >= h * 3 / 4 && (std::abs(cx - w / 6 - swing) < 3 || std::abs(cx + w / 6 + swing) < 3);
                uint8_t v = 0;
                if (head || body || legs) v = static_cast<uint8_t>(head ? 240 : 160 + (y % 8) * 8);
                pic.pixels[y * w * frames + f * w + x] = v;
            }
        }
    }
    return pic;
}

// A walking figure file: sequences 0-7 stand (facing), 8-15 walk (two cells).
inline MsaWriterFile FigureMsa(const std::string& image, int w, int h) {
    MsaWriterFile f;
    f.images = {image};
    const int16_t hw = static_cast<int16_t>(w), hh = static_cast<int16_t>(h);
    f.groups = {{MsaWriterCell{0, static_cast<int16_t>(w / 2), static_cast<int16_t>(h - 2), hw, hh, 0, 0}},
                {MsaWriterCell{0, static_cast<int16_t>(w / 2), static_cast<int16_t>(h - 2), hw, hh, hw, 0}}};
    for (int d = 0; d < 8; ++d) f.sequences.push_back({MsaShow(0, 1)});
    for (int d = 0; d < 8; ++d) f.sequences.push_back({MsaShow(0, 4), MsaShow(1, 4)});
    return f;
}

inline BmpRgb Hue(int i) {
    static const BmpRgb kHues[] = {{255, 80, 80},  {80, 255, 80},  {80, 120, 255}, {255, 220, 60},
                                   {255, 80, 255}, {60, 230, 230}, {255, 150, 40}, {200, 200, 200}};
    return kHues[i % 8];
}

inline void AddPicture(std::vector<PacWriterEntry>& grp, const std::string& name, const BmpPicture& pic) {
    grp.push_back({name, BmpBuild(pic), true});
}

// grpdata.pac: the UI pictures, the pointer, gauges, faces, the party's and
// the NPCs' figures, the condition marks and the chest.
inline bool WriteGrp() {
    std::vector<PacWriterEntry> grp;
    AddPicture(grp, "win.bmp", Banded(24, 24, {255, 255, 255}));
    AddPicture(grp, "back_00b.bmp", Banded(640, 480, {60, 80, 200}));
    AddPicture(grp, "gra_r2.bmp", Banded(640, 480, {255, 0, 0}));
    AddPicture(grp, "gra_g2.bmp", Banded(640, 480, {0, 255, 0}));
    AddPicture(grp, "gra_b2.bmp", Banded(640, 480, {0, 0, 255}));
    AddPicture(grp, "scrbar.bmp", Banded(48, 48, {200, 200, 200}));
    AddPicture(grp, "facegg1.bmp", Banded(kPartyPanelWidth, kPartyPanelHeight, {120, 90, 40}));
    AddPicture(grp, "facegg2.bmp", Banded(kPartyPanelWidth, kPartyPanelHeight, {90, 120, 40}));
    AddPicture(grp, "botan.bmp", Banded(2 * kMesMarkWidth, kMesMarkHeight, {255, 255, 0}));
    AddPicture(grp, "gage.bmp", Banded(128, 80, {255, 200, 120}));
    AddPicture(grp, "buki00.bmp", Banded(440, 80, {180, 180, 255}));
    AddPicture(grp, "point.bmp", Banded(288, 240, {255, 255, 255}));
    for (int c = 0; c < kCharacters; ++c) {
        char name[32];
        std::snprintf(name, sizeof name, "fa_d%02d0.bmp", c);
        AddPicture(grp, name, Figure(56, 64, 1, Hue(c)));
        std::snprintf(name, sizeof name, "fa_c%02d0.bmp", c);
        AddPicture(grp, name, Figure(160, 200, 1, Hue(c)));
        char image[32];
        std::snprintf(image, sizeof image, "cn%02d.bmp", c);
        AddPicture(grp, image, Figure(24, 40, 2, Hue(c)));
        std::snprintf(name, sizeof name, "C_N%02d0.msa", c);
        grp.push_back({name, MsaBuild(FigureMsa(image, 24, 40)), false});
    }
    for (int g = 0; g < kNpcGraphics; ++g) {
        char image[32], name[32];
        std::snprintf(image, sizeof image, "ch%02d.bmp", g);
        AddPicture(grp, image, Figure(24, 36, 2, Hue(g + 3)));
        std::snprintf(name, sizeof name, "char%02d0a.msa", g);
        grp.push_back({name, MsaBuild(FigureMsa(image, 24, 36)), false});
    }
    AddPicture(grp, "tres00.bmp", mapfix::SolidPicture(48, 16, 99));
    grp.push_back({"tres00.msa", MsaBuild(mapfix::ChestMsa()), false});
    return PacWriteFile("grpdata.pac", grp);
}

// The three fonts (sizes 20, 12, 16) with every glyph half set, so text costs
// what real glyphs cost without a system font face.
inline bool WriteFonts() {
    for (int size : {20, 12, 16}) {
        std::vector<uint8_t> bits = FontWriterBlankGlyphs(size, kFontGlyphCount);
        for (size_t i = 0; i < bits.size(); ++i) bits[i] = (i / 3) % 2 ? 0x5A : 0x3C;
        char path[32];
        std::snprintf(path, sizeof path, "dat/font%02d.dat", size);
        if (!FontWriterWriteFile(path, FontWriterBytes(size, kFontGlyphCount, bits))) return false;
    }
    return true;
}

// The shared map fixture with a tree or rock every few cells and a few flowers.
inline void AddTreesAndRocks(mapfix::Options& o) {
    for (int cy = 0; cy < mapfix::kHeight; ++cy) {
        for (int cx = 0; cx < mapfix::kWidth; ++cx) {
            uint16_t& v = o.desc.objects[cy * mapfix::kWidth + cx];
            if (v == 0 && (cx * 7 + cy * 13) % 11 == 0) v = (cx + cy) % 3 ? mapfix::kTree : mapfix::kRock;
            if (v == 0 && (cx * 5 + cy * 3) % 41 == 0) v = mapfix::kFlower;
        }
    }
}

// Map 0: the fixture with its trees and rocks.
inline bool WriteMap(int dungeon) {
    mapfix::Options o;
    AddTreesAndRocks(o);
    if (!mapfix::Write(o)) return false;
    MapRecord r = *GetDefaultMapRecord(0);
    std::strcpy(r.mapFile, "evt01a.map");
    std::strcpy(r.tileBmp, "fld01a.bmp");
    std::strcpy(r.objectMsa, "sc01a.msa");
    r.battleBack[0] = 0;
    r.script[0] = 0;
    r.dungeon = dungeon;
    r.area = 0;
    r.exitCount = 0;
    r.west = r.east = r.north = r.south = MapExit{MAP_EXIT_NONE, 0, 0, 0, 0, 0, 0, 0};
    const std::string text = MapTableTextBuild({{0, r}});
    FILE* f = std::fopen("maptable.dat", "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

// A Big5 text of n characters from the common range (lead 0xA4-0xA9).
inline std::string Big5Text(int n, int seed) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        const int k = (i * 37 + seed * 11) % (6 * 63);
        s += static_cast<char>(0xA4 + k / 63);
        s += static_cast<char>(0x40 + k % 63);
    }
    return s;
}

// ---- The scene ----------------------------------------------------------------------

struct FieldScene {
    std::string dir, old;
    bool ok = false;

    // layout: the screen's pixel layout, 565 or 555.
    explicit FieldScene(int dungeon, int layout = 565) {
        if (!ResetModules()) return;
        char tmpl[] = "/tmp/sq2fieldbench.XXXXXX";
        dir = mkdtemp(tmpl);
        old = std::filesystem::current_path().string();
        std::filesystem::current_path(dir);
        ok = WriteMap(dungeon) && WriteGrp() && WriteFonts() && Start(dungeon, layout);
    }
    ~FieldScene() {
        if (dir.empty()) return;
        FieldFreeAll();
        GameExit();
        ResetModules();
        std::filesystem::current_path(old);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Every scene starts from the modules' start state.
    static bool ResetModules() {
        ResetAllModules();
        return true;
    }

    bool Start(int dungeon, int layout) {
        PlatSelectBackend(PlatBackend::Headless);
        PlatReset();
        PlatHeadless::SetPixelLayout(layout);
        GameSrand(1);
        MainWindow = PlatCreateMainWindow(kMainWindowClass, kMainWindowClass, MainWndProc);
        if (MainWindow == 0 || InitDisplay(MainWindow) != 1) return false;
        GameInit();
        PlatHeadless::SetMouse(320, 272, 0, 0);
        InitTestParty();
        SetPartyRoster(0, 1, 2, 3);
        SetCurrentMapPos(0, kLeaderX, kLeaderY, 0, 0);
        FieldEnter();
        for (int i = 0; i < 30 && FieldRecordGet()->step != FIELD_WALK; ++i) FieldMain();
        if (FieldRecordGet()->step != FIELD_WALK) return false;
        if (dungeon) ExploreAll();
        PlaceNpcs();
        OpenMessage();
        for (int i = 0; i < kSettleFrames; ++i) Frame();
        // SQ2_BENCH_SHOT=folder keeps the composed frame of each scene as a
        // PNG, to see what is being timed.
        if (const char* shots = std::getenv("SQ2_BENCH_SHOT")) {
            const std::string path = std::string(shots) + "/field_frame_dungeon" + std::to_string(dungeon) + ".png";
            PngWriteFrame16(path, PlatHeadless::LastFrame(), kFieldFrameW, kFieldFrameH, kFieldFrameW, 565);
        }
        return FieldRecordGet()->step == FIELD_WALK;
    }

    // The dungeon's automap shown with the whole map explored, the most it draws.
    static void ExploreAll() {
        AreaSetMapHere(1);
        AutoMapOn();
        const uint8_t* mask = AutoMapMask();
        uint8_t* picture = AutoMapExploredMutable(AutoMapAreaHere());
        if (!mask || !picture) return;
        const int32_t w = MapGetWidth(), h = MapGetHeight();
        for (int32_t y = 0; y < h && y < kAutoMapPictureHeight; ++y) {
            for (int32_t x = 0; x < w && x < kAutoMapPictureWidth; ++x) picture[y * kAutoMapPictureWidth + x] = mask[y * w + x];
        }
    }

    // 64 NPCs on an 8 x 8 grid over the view, each wandering in its own
    // box of 9 x 9 cells.
    static void PlaceNpcs() {
        for (int g = 0; g < kNpcGraphics; ++g) UnitGfxLoad(g, g, 'a', 0, 0);
        const int32_t camX = MapGetCamX(), camY = MapGetCamY();
        for (int i = 0; i < kNpcs; ++i) {
            const std::string name = Big5Text(3, i);
            NpcEntry(i, i % kNpcGraphics, 0, name.c_str(), i % kMesColorCount);
            const int32_t x = camX + 48 + (i % 8) * 72, y = camY + 64 + (i / 8) * 52;
            SetUnitPos(i, x, y, 0, i % 8);
            const int32_t cx = x / 8, cy = y / 8;
            SetUnitRandom(i, 3, 10, cx - 4, cy - 4, cx + 4, cy + 4, 1);
        }
    }

    // The talk window of NPC 0 with its portrait and a full page of two lines.
    static void OpenMessage() {
        TalkWinOpen(0, kFaceCharacter, kFaceExpression);
        MesAppend((Big5Text(kMesLimitKind0, 1) + "\n" + Big5Text(kMesLimitKind0, 2)).c_str());
        for (int i = 0; i < 2 * kMesLimitKind0 + 4 && MesPrint(0, 1) == 0; ++i) {
        }
    }

    // One walking frame as FieldWalk runs it, without the input and the
    // script: the unit step, the field update and the composition.
    static void Frame() {
        NpcMotionAll(0);
        FieldUpdate(FIELD_UPD_WALK);
        FieldWalkPresent();
    }
};

}  // namespace field_bench
