// The battle tests' fixture: a display to present into, the test party in
// slots 0 and 2, enemy slots 0 and 1 holding monster 0, lists written through
// the checked writer, and an archive with a small picture and a sprite
// animation (slot kAnimSlot) for the animation commands and the frames.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/winmain.h"
#include "battle/battle.h"
#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "battle/command_writer.h"
#include "engine/anime.h"
#include "engine/bitmap.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/msa.h"
#include "game/party.h"
#include "support/reset.h"
#include "tools/bmp_writer.h"
#include "tools/msa_writer.h"
#include "tools/pac_writer.h"

namespace battlefix {

// One command of a fixture list: the opcode and its arguments a1...
struct Row {
    int32_t op;
    std::vector<int32_t> args;
};

// Sprite-animation slot of the fixture file "anim.msa": sequence 0 shows an
// 8x8 cell of colour index kSpriteIndex (hot spot 0, 0) for kSeq0Frames
// frames, sequence 1 for one frame.
constexpr int kAnimSlot = 80;
constexpr int kAnimBase = 9000;
constexpr uint8_t kSpriteIndex = 9;
constexpr int kSeq0Frames = 6;

inline std::vector<BmpRgb> Palette() {
    std::vector<BmpRgb> p(256);
    for (int i = 0; i < 256; ++i) {
        p[i] = BmpRgb{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>((i * 37) & 255)};
    }
    return p;
}

// A picture whose pixel (x, y) has index (x + 3y) % 200 + 20 (never 0).
inline BmpPicture Pattern(int w, int h) {
    BmpPicture pic = BmpMakePicture(w, h, Palette());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pic.pixels[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>((x + 3 * y) % 200 + 20);
    return pic;
}

inline BmpPicture Solid(int w, int h, uint8_t index) {
    BmpPicture pic = BmpMakePicture(w, h, Palette());
    for (auto& p : pic.pixels) p = index;
    return pic;
}

// Loads a picture into an image record as the loaders would.
inline void LoadPicture(const BmpPicture& pic, ImageRecord* image) {
    const std::vector<uint8_t> bytes = BmpBuild(pic);
    FreeImage(image);
    ASSERT_EQ(LoadBmpFromMemory(bytes.data(), bytes.size(), image), 1);
}

class BattleTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Prepare();
    }
    // Everything after the module reset; a table test calls ResetAllModules
    // and this between its cases.
    void Prepare() {
        MainWindow = PlatCreateMainWindow(kMainWindowClass, kMainWindowClass, MainWndProc);
        ASSERT_NE(MainWindow, 0u);
        ASSERT_EQ(InitDisplay(MainWindow), 1);
        InputMode = INPUT_MODE_POINTER;
        KeyClear();
        InitTestParty();
        SetPartyRoster(0, kEmptyPartySlot, 2, kEmptyPartySlot);
        BtlRecord().EnemySlots[0].MonsterId = 0;
        BtlRecord().EnemySlots[1].MonsterId = 0;
        for (int e = 2; e < kBtlEnemySlots; ++e) BtlRecord().EnemySlots[e].MonsterId = -1;
    }

    // Writes the rows into the object's buffer from `start` (through the writer).
    static void Write(BtlObjectRef obj, std::initializer_list<Row> rows, int start = 0) {
        int32_t cursor = start;
        for (const Row& r : rows) {
            const std::vector<int32_t>& a = r.args;
            const int32_t v[8] = {a.size() > 0 ? a[0] : 0, a.size() > 1 ? a[1] : 0, a.size() > 2 ? a[2] : 0,
                                  a.size() > 3 ? a[3] : 0, a.size() > 4 ? a[4] : 0, a.size() > 5 ? a[5] : 0,
                                  a.size() > 6 ? a[6] : 0, a.size() > 7 ? a[7] : 0};
            ASSERT_EQ(BtlAppendRow(obj, &cursor, r.op, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]}), 1);
        }
    }
    static BtlBattlerRecord& Rec(BtlObjectRef obj) { return *BtlObjectRecord(obj.Object); }
    static const BtlCommandBuffer& Buffer(BtlObjectRef obj) { return *BtlObjectBuffer(obj.Object); }
    static bool Free(BtlObjectRef obj) { return Buffer(obj).Free(); }

    // "grpdata.pac" with "anim.bmp" and "anim.msa", loaded into kAnimSlot.
    static void LoadAnim() {
        MsaWriterFile f;
        f.images = {"anim.bmp"};
        f.groups = {{MsaCell(0, 0, 8, 8, 0, 0)}};
        f.sequences = {{MsaShow(0, kSeq0Frames)}, {MsaShow(0, 1)}};
        ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"anim.bmp", BmpBuild(Solid(8, 8, kSpriteIndex)), false},
                                                 {"anim.msa", MsaBuild(f), false}}));
        ASSERT_GT(MsaLoad("grpdata.pac", "anim.msa", kAnimSlot, kAnimBase), 0);
    }
};

}  // namespace battlefix
