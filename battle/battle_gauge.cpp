// The enemy HP gauges and the enemy-name window under them: the gauge
// pictures rebuilt every frame from "egage.bmp", the names with their
// suffixes, and their drawing over the battle frame.
#include <cstring>

#include "battle/battle.h"
#include "battle/battle_flow.h"
#include "battle/battle_record.h"
#include "battle/battle_setup.h"
#include "battle/rules/monster_table.h"
#include "engine/big5.h"
#include "engine/blit.h"
#include "engine/buffer16.h"
#include "engine/pixel_format.h"
#include "engine/frame_record.h"
#include "engine/text.h"
#include "game/ui_parts.h"
#include "game/window.h"

namespace {

constexpr int32_t kGaugeBytes = kBtlGaugeWidth * kBtlGaugeHeight;
// The gauge strip of each enemy slot: rows 2-14, columns 0-101 of its 16 rows.
constexpr int32_t kStripFirstRow = 2, kStripLastRow = 14, kStripColumns = 102;
// The slanted bar: rows 2-13, their first column and colour base (+ level).
constexpr int32_t kBarFirstRow = 2;
constexpr int32_t kBarStart[12] = {5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0};
constexpr int32_t kBarColour[12] = {144, 128, 112, 96, 80, 80, 96, 96, 112, 128, 144, 160};
constexpr int32_t kBarLength = 96;
constexpr int32_t kTopLevel = 15;
// Colours of GaugeImage: one entry per enemy slot follows its HP.
constexpr int32_t kSlotColourFirst = 10, kBlinkFirst = 16, kLevelFirst = 176;
// Where the window stands and what of the background lies under it.
constexpr int32_t kWindowX = 4, kWindowY = 340, kBackgroundX = 324, kBackgroundY = 580;
constexpr int32_t kGaugeDx = 4, kGaugeDy = 339;
constexpr int kBattleWindow = 0;
constexpr int kNameFont = 1, kNameSize = 12;
// The five parts of the final boss share one name.
constexpr const char* kFinalBossName = "魔龍布拉斯";
constexpr int32_t kFinalNameX = 8, kFinalNameY = 24;
// The suffixes Ａ-Ｆ: Big5 A2CF-A2D4.
constexpr uint8_t kSuffixLead = 0xA2, kSuffixFirst = 0xCF;

// What a gauge picture was last built from: it is built again only when the
// bar or the frame picture changes (most frames change neither).
struct GaugeBuilt {
    bool valid;
    const uint8_t* frames;  // GaugeImage's pixels
    int32_t width, height;  // and size
    int32_t length, level;

    bool operator==(const GaugeBuilt&) const = default;
};

struct GaugeState {
    bool allocated;
    uint8_t pictures[kBtlEnemySlots][kGaugeBytes];
    GaugeBuilt built[kBtlEnemySlots];
    ColorBuffer nameFrame;
    ColorBuffer nameText;
};
GaugeState g_gauges{};

int32_t ClampInt(int64_t v, int32_t lo, int32_t hi) { return static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v); }

// The gauge frame of slot e: GaugeImage's pixels that are not 0, read only
// where the picture has them.
void CopyStrip(uint8_t* picture, const ImageRecord& img, int32_t e) {
    if (!img.pixels) return;
    for (int32_t row = kStripFirstRow; row <= kStripLastRow; ++row) {
        const int32_t sy = kBtlGaugeHeight * e + row;
        if (sy >= img.height) break;
        const int32_t columns = img.width < kStripColumns ? img.width : kStripColumns;
        const uint8_t* in = img.pixels + static_cast<size_t>(sy) * img.width;
        for (int32_t x = 0; x < columns; ++x)
            if (in[x] != 0) picture[row * kBtlGaugeWidth + x] = in[x];
    }
}

uint16_t Rgb(int r5, int g8, int b5) { return MakeColor16(r5 << 3, g8, b5 << 3); }

// The slot's name picture text: its Big5 name, or the suffix k (0-5).
void DrawName(int32_t x, int32_t y, const char* big5) {
    FontDrawText(g_gauges.nameText, x, y, kBtlNameWidth, kBtlNameHeight, kNameFont, "%s", big5);
}

}  // namespace

// ---- Gauges ----------------------------------------------------------------------------------

void BtlAllocEnemyGauges() {
    std::memset(g_gauges.pictures, 0, sizeof g_gauges.pictures);
    for (GaugeBuilt& b : g_gauges.built) b = GaugeBuilt{};
    g_gauges.allocated = true;
}

void BtlFreeEnemyGauges() {
    FreeImage(&BtlRecord().GaugeImage);
    for (GaugeBuilt& b : g_gauges.built) b = GaugeBuilt{};
    g_gauges.allocated = false;
}

const uint8_t* BtlGaugePicture(int32_t e) {
    return g_gauges.allocated && e >= 0 && e < kBtlEnemySlots ? g_gauges.pictures[e] : nullptr;
}

void BtlUpdateEnemyGauge(int32_t e) {
    BtlEnemySlot* s = BtlEnemy(e);
    if (!s || s->MonsterId == -1) return;
    // Up by an eighth of the gap, down by a quarter; at least 1 either way.
    const int64_t hp = s->Hp;
    int64_t shown = s->ShownHp;
    if (shown < hp) shown += hp - shown > 7 ? (hp - shown) >> 3 : 1;
    if (shown > hp) shown -= shown - hp > 3 ? (shown - hp) >> 2 : 1;
    s->ShownHp = static_cast<int32_t>(shown);
    // HP may pass MaxHp (a heal has no upper bound): the bar never leaves the picture.
    int32_t length = 0, level = 0;
    bool low = false;
    if (s->MaxHp != 0) {
        length = ClampInt(shown * kBarLength / s->MaxHp, 0, kBarLength);
        if (length == 0 && shown != 0) length = 1;
        level = ClampInt(kTopLevel - shown * kTopLevel / s->MaxHp, 0, kTopLevel);
        low = s->MaxHp / 4 >= shown;
    }
    ImageRecord& img = BtlRecord().GaugeImage;
    if (img.colours) {
        const int blink = GetGaugeBlink() & 15;
        img.colours[kSlotColourFirst + e] =
            img.colours[low && shown != 0 ? kBlinkFirst + blink : kLevelFirst + level];
    }
    if (!g_gauges.allocated) return;
    GaugeBuilt& built = g_gauges.built[e];
    const GaugeBuilt now{true, img.pixels, img.width, img.height, length, level};
    if (built == now) return;
    built = now;
    uint8_t* picture = g_gauges.pictures[e];
    std::memset(picture, 0, kGaugeBytes);
    CopyStrip(picture, img, e);
    for (int32_t k = 0; k < 12 && length > 0; ++k) {
        uint8_t* row = picture + (kBarFirstRow + k) * kBtlGaugeWidth + kBarStart[k];
        std::memset(row, level + kBarColour[k], static_cast<size_t>(length));
    }
}

void BtlUpdateEnemyGauges() {
    for (int32_t e = 0; e < kBtlEnemySlots; ++e)
        if (BtlEnemyPresent(e)) BtlUpdateEnemyGauge(e);
}

namespace {

// Where BtlDrawGaugeWindow can write: every slot's gauge and the name
// window, drawn or not.
void RecordGaugeWindow(RowSpans* written) {
    if (!written) return;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e)
        written->Add(BtlNamePositions[e].X + kGaugeDx, BtlNamePositions[e].Y + kGaugeDy, kBtlGaugeWidth,
                     kBtlGaugeHeight);
    written->Add(kWindowX, kWindowY, kBtlNameWidth, kBtlNameHeight);
}

}  // namespace

void BtlDrawGaugeWindow(uint16_t* frame, int32_t width, int32_t height) {
    RecordGaugeWindow(FrameRecording(frame));
    if (!frame) return;
    const BtlBattleRecord& r = BtlRecord();
    const ImageRecord& img = r.GaugeImage;
    if (g_gauges.allocated && img.colours) {
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
            if (!BtlEnemyPresent(e) || r.EnemySlots[e].ShownHp == 0) continue;
            // The gauge picture through GaugeImage's colours.
            BlitArgs a = PictureBlitArgs(frame, width, height, BtlNamePositions[e].X + kGaugeDx,
                                         BtlNamePositions[e].Y + kGaugeDy, img, 0, 0, kBtlGaugeWidth,
                                         kBtlGaugeHeight, 0);
            a.src = g_gauges.pictures[e];
            a.srcPitch = kBtlGaugeWidth;
            BltIndexed(a);
        }
    }
    if (!g_gauges.nameText) return;
    Blit16Args a{};
    a.dest = frame;
    a.x = kWindowX;
    a.y = kWindowY;
    a.destPitch = width;
    a.destHeight = height;
    a.width = kBtlNameWidth;
    a.height = kBtlNameHeight;
    a.src = g_gauges.nameText;
    a.srcPitch = kBtlNameWidth;
    a.key = 0;
    Blt16(a);
}

// ---- The name window -------------------------------------------------------------------------

void BtlAllocNamePictures() {
    AllocColorBuffer(&g_gauges.nameFrame, kBtlNameWidth, kBtlNameHeight, 0);
    AllocColorBuffer(&g_gauges.nameText, kBtlNameWidth, kBtlNameHeight, 0);
}

void BtlFreeNamePictures() {
    FreeColorBuffer(&g_gauges.nameFrame);
    FreeColorBuffer(&g_gauges.nameText);
}

uint16_t* BtlNameFrame() { return g_gauges.nameFrame; }
uint16_t* BtlNameText() { return g_gauges.nameText; }

void BtlOpenNameWindow() {
    BtlAllocNamePictures();
    if (g_gauges.nameFrame)
        WinFrameDraw(g_gauges.nameFrame, kWindowX, kWindowY, kBtlNameWidth, kBtlNameHeight, &BtlRecord().Background,
                     kBackgroundX, kBackgroundY);
    BtlDrawEnemyNames();
    WinOpen(kBattleWindow, g_gauges.nameFrame, kWindowX, kWindowY, kBtlNameWidth, kBtlNameHeight);
    BtlAllocEnemyGauges();
}

void BtlDrawEnemyNames() {
    FontSlot style{};
    FontGetStyle(kNameFont, &style);
    style.size = kNameSize;
    FontSetStyle(kNameFont, &style);
    FontSetColor(kNameFont, Rgb(31, 255, 31));
    FontSetGradColor(kNameFont, Rgb(24, 192, 24));
    FontSetShadowColor(kNameFont, Rgb(2, 16, 2));
    if (!g_gauges.nameText) return;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        const int32_t m = BtlGetEnemyId(e);
        if (m >= kBtlFinalFormFirst && m <= kBtlFinalFormLast) {
            DrawName(kFinalNameX, kFinalNameY, Big5(kFinalBossName));
            return;
        }
    }
    for (int32_t i = 0; i < kBtlEnemySlots; ++i) {
        const int32_t m = BtlGetEnemyId(i);
        if (m == -1) continue;
        const BtlNamePosition at = BtlNamePositions[i];
        DrawName(at.X, at.Y, BtlMonsterName(m));
        int32_t before = 0, after = 0;
        for (int32_t j = 0; j < kBtlEnemySlots; ++j) {
            if (j == i || BtlGetEnemyId(j) != m) continue;
            (j < i ? before : after) += 1;
        }
        if (before == 0 && after == 0) continue;
        const char suffix[3] = {static_cast<char>(kSuffixLead), static_cast<char>(kSuffixFirst + before), 0};
        DrawName(at.X + BtlMonsterValue(m, BtlMon::SuffixColumn) * kNameSize, at.Y, suffix);
    }
}
