#include "game/ui_parts.h"

#include <cstdio>
#include <cstring>

#include "engine/big5.h"
#include "engine/blit.h"
#include "engine/buffer16.h"
#include "engine/text.h"
#include "game/party.h"

const char kUiPartsArchive[] = "grpdata.pac";

namespace {

constexpr int kNameCount = kCharacterCount;  // 13 names per table
constexpr ClipRect kScreenClip = {0, 0, 640, 480};

// Layout of "gage.bmp".
constexpr int kGlyphWidth = 6;
constexpr int kGlyphHeight = 10;
constexpr int kSlashX = 80;
constexpr int kPointX = 96;
constexpr int kPercentX = 104;
constexpr int kPercentWidth = 12;
constexpr int kLabelY = 16;
constexpr int kLabelWidth = 21;
constexpr int kLabelHeight = 12;
constexpr int kFrameWidth = 83;
constexpr int kFrameHeight = 7;
constexpr int kMpFrameY = 32;
constexpr int kSpFrameY = 40;
constexpr int kHpFrameY = 48;  // + 8 per party slot

// Colour-table entries of "gage.bmp" the gauges choose.
constexpr int kSlotColourEntry = 12;  // + party slot, rewritten every rebuild
constexpr int kBlinkEntry = 80;
constexpr int kHpColourEntry = 208;

// The UTF-8 source texts of the name tables, by character id.
const char* const kCharNamesUtf8[kNameCount] = {
    "優妮", "席魯巴", "巴茲", "莉緹亞", "和尚", "蘭", "卡斯多", "波庫司", "凱因", "雅克", "雅克", "卡亞", "卡亞",
};
const char* const kWeaponNamesUtf8[kNameCount] = {
    "鉻鋼劍",     "闇黑之杖", "絕命之斧", "粉紅彗星", "淨魔雙叉杖", "火蝶",       "沒有武器",
    "沒有武器",   "正氣破魔劍", "霸者之劍", "霸者之劍", "秘密道具箱", "秘密道具箱",
};
const char* const kArmourNamesUtf8[kNameCount] = {
    "傭兵服",   "神秘長袍", "金屬外套", "魔術長袍", "古代法衣",   "烈火鎧甲",   "華麗外衣",
    "華麗外衣", "翼之戎服", "勇者鎧甲", "勇者鎧甲", "慣穿的白衣", "慣穿的白衣",
};

// WeaponIconCellTable / ArmourIconCellTable: x of c's cell in "buki00.bmp";
// weapons in the row at y 0, armours at y 40.
constexpr int32_t kIconCellX[kNameCount] = {0, 40, 200, 80, 120, 160, 360, 400, 240, 280, 280, 320, 320};

// What a gauge panel was last built from: the shown and maximum values and
// the load of "gage.bmp" its pieces came from. A panel is built again only
// when one of them changes (most frames change none); the slot's colour
// entry, which follows the blink, is set every time.
struct PanelBuilt {
    bool valid;
    uint32_t gaugeLoad;
    int32_t hp, maxHp, mp, maxMp, sp, maxSp;

    bool operator==(const PanelBuilt&) const = default;
};

// A panel as drawn: its pixels through the colour entries it uses, index 0
// as a key colour that none of them has. Converted again when the panel is
// built again or one of those entries changes (the slot's own entry follows
// the blink while HP is low).
struct PanelShown {
    bool valid;
    uint16_t key;
    bool used[256];
    uint16_t colours[256];  // the used entries when converted
    uint16_t pixels[kGaugePanelBytes];
};

struct UiPartsState {
    ImageRecord gauge;                    // "gage.bmp"
    uint32_t gaugeLoad;                   // counts the loads and frees of `gauge`
    ImageRecord icons;                    // "buki00.bmp"
    ImageRecord memberFace[kPartySlotCount];
    // GaugePanel: fixed storage, with a flag standing for "allocated".
    uint8_t panel[kPartySlotCount][kGaugePanelBytes];
    int32_t panelAllocated[kPartySlotCount];
    PanelBuilt panelBuilt[kPartySlotCount];
    PanelShown panelShown[kPartySlotCount];
    int32_t blink;  // 0-15
};

UiPartsState UiParts;
// Tests turn the reuse of unchanged panels off to compare the frames.
bool g_reusePanels = true;

// "gage.bmp" loaded or freed: every panel is built again from the new one.
void GaugeChanged() {
    ++UiParts.gaugeLoad;
    for (PanelBuilt& b : UiParts.panelBuilt) b = PanelBuilt{};
    for (PanelShown& s : UiParts.panelShown) s.valid = false;
}

bool ValidChar(int c) { return c >= 0 && c < kNameCount; }
bool ValidSlot(int n) { return n >= 0 && n < kPartySlotCount; }
bool HasPicture(const ImageRecord& image) { return image.pixels && image.colours && image.width > 0 && image.height > 0; }

// Draws the w x h region at (sx, sy) of an 8-bit picture at (x, y), index 0
// transparent, clipped to the clip rectangle and the destination. The region
// is first cut to the picture, so a picture smaller than the layout expects
// only loses the missing part.
void DrawRegion(const ImageRecord& image, int sx, int sy, int w, int h, uint16_t* dst, int x, int y, int pitch,
                int height, const ClipRect& clip) {
    if (!dst || !ClipToPicture(&image, sx, sy, w, h, x, y)) return;
    BltIndexed({dst, x, y, pitch, height, w, h, image.pixels, sx, sy, image.width, image.colours, 0, &clip});
}

// 8-bit copy of a region of "gage.bmp" into a gauge panel, index 0
// transparent, bounded by both the picture and the panel.
void CopyToPanel(uint8_t* panel, int dx, int dy, const ImageRecord& image, int sx, int sy, int w, int h) {
    if (!HasPicture(image)) return;
    for (int j = 0; j < h; ++j) {
        int py = sy + j, ty = dy + j;
        if (py < 0 || py >= image.height || ty < 0 || ty >= kGaugePanelHeight) continue;
        for (int i = 0; i < w; ++i) {
            int px = sx + i, tx = dx + i;
            if (px < 0 || px >= image.width || tx < 0 || tx >= kGaugePanelWidth) continue;
            uint8_t index = image.pixels[py * image.width + px];
            if (index) panel[ty * kGaugePanelWidth + tx] = index;
        }
    }
}

// Step of a shown value toward the true one: up by an eighth of the gap,
// down by `downDivisor`ths, at least 1. The gap is taken in 64 bits: a shown
// value from a save file can be anything, and the result lies between the
// two 32-bit values.
int32_t StepShown(int32_t shown, int32_t value, int downDivisor) {
    const int64_t gap = static_cast<int64_t>(value) - shown;
    if (gap > 0) {
        const int64_t d = gap / 8;
        return static_cast<int32_t>(shown + (d ? d : 1));
    }
    if (gap < 0) {
        const int64_t d = -gap / downDivisor;
        return static_cast<int32_t>(shown - (d ? d : 1));
    }
    return shown;
}

int32_t BarWidth(int32_t shown, int32_t max) {
    int32_t w = (int32_t)((int64_t)shown * 80 / max);
    if (w == 0 && shown > 0) w = 1;
    return w;
}

// Six rows of a slanted bar: rows r, r+1 from x 2, r+2, r+3 from x 1, the
// last two from x 0.
void DrawBar(uint8_t* panel, int r, int32_t w, const int colours[6]) {
    if (w <= 0) return;
    for (int row = 0; row < 6; ++row) {
        int x0 = 2 - row / 2;
        int end = x0 + w;
        if (end > kGaugePanelWidth) end = kGaugePanelWidth;  // a shown value above its maximum
        if (end > x0) std::memset(panel + (r + row) * kGaugePanelWidth + x0, colours[row], end - x0);
    }
}

// Writes "shown/max" right-aligned with the last glyph ending at x 79:
// right to left, the maximum's ones, tens (when hundreds or tens is not 0)
// and hundreds (when not 0), the slash, then the shown value the same way.
// Only the last three digits of each value appear.
void DrawNumbers(uint8_t* panel, int y, int32_t shown, int32_t max) {
    const ImageRecord& gage = UiParts.gauge;
    int x = 80 - kGlyphWidth;
    auto glyph = [&](int sx) {
        CopyToPanel(panel, x, y, gage, sx, 0, kGlyphWidth, kGlyphHeight);
        x -= kGlyphWidth;
    };
    auto value = [&](int32_t v) {
        int ones = v % 10, tens = v / 10 % 10, hundreds = v / 100 % 10;
        glyph(8 * ones);
        if (hundreds || tens) glyph(8 * tens);
        if (hundreds) glyph(8 * hundreds);
    };
    value(max);
    glyph(kSlashX);
    value(shown);
}

void SetNameSlot(int slot, uint16_t colour, uint16_t colour2, uint16_t shadow) {
    FontSlot style;
    FontGetStyle(slot, &style);
    style.size = slot == 0 ? 20 : slot == 1 ? 12 : 16;
    FontSetStyle(slot, &style);
    FontSetColor(slot, colour);
    FontSetGradColor(slot, colour2);
    FontSetShadowColor(slot, shadow);
}

void DrawLabel(const char* const* table, int c, uint16_t* dst, int x, int y, int pitch, int height, uint16_t colour,
               uint16_t colour2, uint16_t shadow, int slot) {
    if (!ValidChar(c) || !dst) return;
    SetNameSlot(slot, colour, colour2, shadow);
    FontDrawText(dst, x, y, pitch, height, slot, "%s", Big5(table[c]));
}

// Bottom-aligned draw of a whole picture: left edge x, bottom edge on y.
void DrawBottomAligned(const ImageRecord& image, uint16_t* dst, int x, int y, int pitch, int height) {
    if (!HasPicture(image)) return;
    DrawRegion(image, 0, 0, image.width, image.height, dst, x, y - image.height, pitch, height, kScreenClip);
}

void DrawIcon(int c, int row, uint16_t* dst, int x, int y, int pitch, int height) {
    if (!ValidChar(c)) return;
    DrawRegion(UiParts.icons, kIconCellX[c], row, kIconSize, kIconSize, dst, x, y, pitch, height, kScreenClip);
}

bool ShownIsCurrent(const PanelShown& s, const uint16_t* table) {
    if (!s.valid) return false;
    for (int i = 1; i < 256; ++i)
        if (s.used[i] && s.colours[i] != table[i]) return false;
    return true;
}

void ConvertPanel(PanelShown& s, const uint8_t* panel, const uint16_t* table) {
    std::memset(s.used, 0, sizeof s.used);
    for (int i = 0; i < kGaugePanelBytes; ++i) s.used[panel[i]] = true;
    s.used[0] = false;
    // The key: the lowest colour no used entry has (at most 255 are taken).
    bool taken[256] = {};
    for (int i = 1; i < 256; ++i) {
        if (!s.used[i]) continue;
        s.colours[i] = table[i];
        if (table[i] < 256) taken[table[i]] = true;
    }
    s.key = 0;
    while (taken[s.key]) ++s.key;
    for (int i = 0; i < kGaugePanelBytes; ++i) s.pixels[i] = panel[i] ? table[panel[i]] : s.key;
    s.valid = true;
}

// The panel's rows drawn as BltIndexed with index 0 transparent draws them:
// a keyed copy of the converted panel, which runs as vector code.
void DrawPanelRows(int n, int firstRow, int rows, uint16_t* dst, int x, int y, int pitch, int height) {
    if (!ValidSlot(n) || !UiParts.panelAllocated[n] || !dst || !HasPicture(UiParts.gauge)) return;
    const uint16_t* table = UiParts.gauge.colours;
    if (!g_reusePanels) {
        BltIndexed({dst, x, y, pitch, height, kGaugePanelWidth, rows, UiParts.panel[n], 0, firstRow, kGaugePanelWidth,
                    table, 0, &kScreenClip});
        return;
    }
    PanelShown& s = UiParts.panelShown[n];
    if (!ShownIsCurrent(s, table)) ConvertPanel(s, UiParts.panel[n], table);
    Blt16ClipFast({dst, x, y, pitch, height, kGaugePanelWidth, rows, s.pixels, 0, firstRow, kGaugePanelWidth, s.key,
                   &kScreenClip});
}

}  // namespace

void UiPartsReset() {
    FreeImage(&UiParts.gauge);
    FreeImage(&UiParts.icons);
    for (ImageRecord& face : UiParts.memberFace) FreeImage(&face);
    // The load count goes on, so a panel built before the reset is never
    // taken for one built from a later load.
    const uint32_t load = UiParts.gaugeLoad;
    UiParts = {};
    UiParts.gaugeLoad = load;
    GaugeChanged();
    g_reusePanels = true;
}

// ---- Names and faces ---------------------------------------------------------

const char* GetCharName(int c) { return ValidChar(c) ? Big5(kCharNamesUtf8[c]) : ""; }
const char* GetWeaponName(int c) { return ValidChar(c) ? Big5(kWeaponNamesUtf8[c]) : ""; }
const char* GetArmourName(int c) { return ValidChar(c) ? Big5(kArmourNamesUtf8[c]) : ""; }

void DrawNameLabel(int c, uint16_t* dst, int x, int y, int pitch, int height, uint16_t colour, uint16_t colour2,
                   uint16_t shadow, int slot) {
    DrawLabel(kCharNamesUtf8, c, dst, x, y, pitch, height, colour, colour2, shadow, slot);
}

void DrawWeaponName(int c, uint16_t* dst, int x, int y, int pitch, int height, uint16_t colour, uint16_t colour2,
                    uint16_t shadow, int slot) {
    DrawLabel(kWeaponNamesUtf8, c, dst, x, y, pitch, height, colour, colour2, shadow, slot);
}

void DrawArmourName(int c, uint16_t* dst, int x, int y, int pitch, int height, uint16_t colour, uint16_t colour2,
                    uint16_t shadow, int slot) {
    DrawLabel(kArmourNamesUtf8, c, dst, x, y, pitch, height, colour, colour2, shadow, slot);
}

void DrawFace(int c, uint16_t* dst, int x, int y, int pitch, int height, int v) {
    char name[32];
    std::snprintf(name, sizeof name, "fa_c%02d%01d.bmp", c, v);
    ImageRecord face = {};
    PacLoadBmp(kUiPartsArchive, name, &face);
    DrawBottomAligned(face, dst, x, y, pitch, height);
    FreeImage(&face);
}

void FaceImageName(char* out, int c, int e) {
    char letter = e >= 0 && e <= 9 ? (char)('0' + e) : (char)('a' + (e - 10));
    std::snprintf(out, 16, "fa_c%02d%c.bmp", c, letter);
}

int LoadFaceImage(int c, int e, ImageRecord* image) {
    if (!image) return 0;
    char name[16];
    FaceImageName(name, c, e);
    return PacLoadBmp(kUiPartsArchive, name, image);
}

void LoadMemberFace(int n, int v) {
    if (!ValidSlot(n)) return;
    int32_t c = GetPartyMember(n);
    if (c == kEmptyPartySlot) return;
    char name[32];
    std::snprintf(name, sizeof name, "fa_d%02d%01d.bmp", c, v);
    PacLoadBmp(kUiPartsArchive, name, &UiParts.memberFace[n]);
}

void FreeMemberFace(int n) {
    if (!ValidSlot(n) || GetPartyMember(n) == kEmptyPartySlot) return;
    FreeImage(&UiParts.memberFace[n]);
}

void DrawMemberFace(int n, uint16_t* dst, int x, int y, int pitch, int height) {
    if (!ValidSlot(n) || GetPartyMember(n) == kEmptyPartySlot) return;
    DrawBottomAligned(UiParts.memberFace[n], dst, x, y, pitch, height);
}

// ---- Icons -------------------------------------------------------------------

void LoadWeaponIcons() { PacLoadBmp(kUiPartsArchive, "buki00.bmp", &UiParts.icons); }
void FreeWeaponIcons() { FreeImage(&UiParts.icons); }

void DrawWeaponIcon(int c, uint16_t* dst, int x, int y, int pitch, int height) {
    DrawIcon(c, 0, dst, x, y, pitch, height);
}

void DrawArmourIcon(int c, uint16_t* dst, int x, int y, int pitch, int height) {
    DrawIcon(c, kIconSize, dst, x, y, pitch, height);
}

// ---- Gauges ------------------------------------------------------------------

void LoadGaugeDigits() {
    PacLoadBmp(kUiPartsArchive, "gage.bmp", &UiParts.gauge);
    GaugeChanged();
}

void AllocStatusPanel(int n) {
    if (!ValidSlot(n)) return;
    std::memset(UiParts.panel[n], 0, kGaugePanelBytes);
    UiParts.panelAllocated[n] = 1;
    UiParts.panelBuilt[n] = PanelBuilt{};
    UiParts.panelShown[n].valid = false;
}

void AllocStatusPanels() {
    for (int n = 0; n < kPartySlotCount; ++n)
        if (GetPartyMember(n) != kEmptyPartySlot) AllocStatusPanel(n);
}

void FreeStatusPanels() {
    FreeImage(&UiParts.gauge);
    GaugeChanged();
    for (int n = 0; n < kPartySlotCount; ++n) UiParts.panelAllocated[n] = 0;
}

void BuildGaugePanel(int n, int c) {
    if (!ValidSlot(n) || !ValidChar(c) || !UiParts.panelAllocated[n]) return;

    // 1. Step the shown values and store them back.
    int32_t sH = StepShown(GetCharHpShown(c), GetCharHp(c), 4);
    int32_t sM = StepShown(GetCharMpShown(c), GetCharMp(c), 8);
    int32_t sS = StepShown(GetCharSpShown(c), GetCharSp(c), 8);
    SetCharHpShown(c, sH);
    SetCharMpShown(c, sM);
    SetCharSpShown(c, sS);
    int32_t mH = GetCharMaxHp(c), mM = GetCharMaxMp(c), mS = GetCharMaxSp(c);

    // 2. Bars, HP shade and the low-HP test.
    int32_t wH = mH ? BarWidth(sH, mH) : 0;
    int32_t wM = mM ? BarWidth(sM, mM) : 0;
    int32_t wS = mS ? BarWidth(sS, mS) : 0;
    int32_t k = 0;
    bool low = false;
    if (mH) {
        k = 15 - (int32_t)((int64_t)sH * 15 / mH);
        // Only a shown value outside 0..max (which the caps forbid) leaves the
        // 16 shades; keep the colour indices inside the table.
        if (k < 0) k = 0;
        if (k > 15) k = 15;
        low = sH <= mH / 4;
    }

    // 3. The slot's own colour entry: the blink cycle while HP is low.
    if (HasPicture(UiParts.gauge)) {
        uint16_t* colours = UiParts.gauge.colours;
        colours[kSlotColourEntry + n] = (low && sH > 0) ? colours[kBlinkEntry + UiParts.blink] : colours[kHpColourEntry + k];
    }

    // The pixels follow from the values and the gauge picture alone.
    const PanelBuilt built{true, UiParts.gaugeLoad, sH, mH, sM, mM, sS, mS};
    if (g_reusePanels && UiParts.panelBuilt[n] == built) return;
    UiParts.panelBuilt[n] = built;
    UiParts.panelShown[n].valid = false;

    // 4-5. Clear, then the bar frames.
    uint8_t* panel = UiParts.panel[n];
    std::memset(panel, 0, kGaugePanelBytes);
    const ImageRecord& gage = UiParts.gauge;
    CopyToPanel(panel, 0, 9, gage, 0, kHpFrameY + 8 * n, kFrameWidth, kFrameHeight);
    CopyToPanel(panel, 0, 25, gage, 0, kMpFrameY, kFrameWidth, kFrameHeight);
    CopyToPanel(panel, 0, 41, gage, 0, kSpFrameY, kFrameWidth, kFrameHeight);

    // 6. The bars.
    const int hp[6] = {176 + k, 160 + k, 144 + k, 160 + k, 176 + k, 192 + k};
    const int mp[6] = {56, 52, 48, 52, 56, 60};
    const int sp[6] = {72, 68, 64, 68, 72, 76};
    DrawBar(panel, 9, wH, hp);
    DrawBar(panel, 25, wM, mp);
    DrawBar(panel, 41, wS, sp);

    // 7. Labels.
    for (int g = 0; g < 3; ++g) CopyToPanel(panel, 4, 16 * g, gage, 24 * g, kLabelY, kLabelWidth, kLabelHeight);

    // 8. Numbers.
    DrawNumbers(panel, 2, sH, mH);
    DrawNumbers(panel, 18, sM, mM);
    DrawNumbers(panel, 34, sS, mS);
}

void UpdateStatusPanels() {
    UiParts.blink = (UiParts.blink + 1) % kGaugeBlinkCount;
    for (int n = 0; n < kPartySlotCount; ++n) {
        int32_t c = GetPartyMember(n);
        if (c != kEmptyPartySlot) BuildGaugePanel(n, c);
    }
}

void UpdateStatusPanel(int n, int c) {
    UiParts.blink = (UiParts.blink + 1) % kGaugeBlinkCount;
    BuildGaugePanel(n, c);
}

int GetGaugeBlink() { return UiParts.blink; }

void DrawStatusPanel(int n, uint16_t* dst, int x, int y, int pitch, int height) {
    DrawPanelRows(n, 0, kGaugePanelHeight, dst, x, y, pitch, height);
}

void DrawStatusPanelSplit(int n, uint16_t* dst, int x, int y, int pitch, int height) {
    for (int strip = 0; strip < 3; ++strip) DrawPanelRows(n, 16 * strip, 16, dst, x, y + 24 * strip, pitch, height);
}

void DrawPercent(uint16_t* dst, int pitch, int height, int x, int y, int part, int whole) {
    // A whole of 0 or less would divide by zero (or flip the sign): it reads 0.0.
    int32_t v = whole > 0 ? (int32_t)((int64_t)part * 1000 / whole) : 0;
    constexpr ClipRect clip = {4, 0, 636, 480};
    const ImageRecord& gage = UiParts.gauge;
    int top = y - 26;
    auto glyph = [&](int sx, int w, int gx) { DrawRegion(gage, sx, 0, w, kGlyphHeight, dst, gx, top, pitch, height, clip); };
    int hundreds = v / 1000;
    int tens = (v % 1000) / 100;
    if (hundreds) glyph(8 * hundreds, kGlyphWidth, x - 18);
    if (tens || hundreds) glyph(8 * tens, kGlyphWidth, x - 12);
    glyph(8 * ((v % 100) / 10), kGlyphWidth, x - 6);
    glyph(kPointX, kGlyphWidth, x);
    glyph(8 * (v % 10), kGlyphWidth, x + 3);
    glyph(kPercentX, kPercentWidth, x + 9);
}

void SetGaugePanelReuse(bool on) { g_reusePanels = on; }

const uint8_t* GaugePanelPixels(int n) { return ValidSlot(n) && UiParts.panelAllocated[n] ? UiParts.panel[n] : nullptr; }
const ImageRecord* GaugeImage() { return &UiParts.gauge; }
