/*
 * Builds the window shown after a won battle. LayOutBattleResult reads the result record twice:
 * once to count the valid learned lines and drops that size a 352-wide window centred on the
 * 640x480 screen, and once to place Big5 texts and element icons in window coordinates.
 * BuildBattleResultWindow draws that layout into g_picture over the battle frame and opens window
 * 3 on it. BattleResultReadyStep, BattleResultInput and CloseBattleResult then run in that order,
 * and the last of them frees g_picture.
 */
#include "menu/battle_result.h"

#include <cstring>
#include <string>

#include "battle/battle.h"
#include "data/item_table.h"
#include "data/spell_table.h"
#include "data/technique_table.h"
#include "engine/big5.h"
#include "engine/blit.h"
#include "engine/text.h"
#include "game/party.h"
#include "game/ui_parts.h"
#include "game/window.h"
#include "menu/menu_block.h"
#include "menu/menu_input.h"
#include "menu/window_pictures.h"

namespace {

constexpr int kResultWindow = 3;
// The height grows by 24 per line and by an 8 gap for each group that has lines. Two learned lines
// and one drop give 64 + 48 + 8 + 24 + 8 = 152, placed at x (640 - 352) / 2 = 144 and y (480 -
// 152) / 2 = 164.
constexpr int32_t kWidth = 352, kBaseHeight = 64, kLineHeight = 24, kGroupGap = 8;
constexpr int32_t kScreenW = 640, kScreenH = 480;
constexpr int kNumberFont = 0, kLineFont = 2;
constexpr int32_t kNumberSize = 20, kLineSize = 16;
constexpr int32_t kLeft = 8, kNumberFromRight = 168, kCell = 16, kIconSize = 16;
constexpr int32_t kNumberPlaces = 8;
constexpr int32_t kNumberModulus = 100000000;
// A drop count is shown as one full-width digit, so counts above 9 are shown as 9.
constexpr int32_t kMaxShownCount = 9;
constexpr int32_t kLearnedSpell = 2, kLearnedTechnique = 3;
// Techniques of these elements (void, none, several) get no icon.
constexpr int32_t kFirstIconlessElement = kElementVoid;
// The two-byte blank of the number cells: no Big5 code, drawn as the
// full-width space.
constexpr char kBlank[] = "\x81\x40";

// Colours (red 0-31, green 0-255, blue 0-31).
constexpr MenuTextStyle kExpStyle = {kNumberSize, {31, 255, 31}, {16, 128, 16}, {1, 8, 0}};
constexpr MenuTextStyle kMoneyStyle = {kNumberSize, {31, 255, 0}, {16, 128, 0}, {1, 8, 0}};
constexpr MenuTextStyle kNameStyle = {kLineSize, {31, 255, 0}, {31, 128, 0}, {1, 8, 0}};
constexpr MenuTextStyle kLineStyle = {kLineSize, {31, 255, 31}, {16, 128, 16}, {1, 8, 0}};
constexpr MenuTextStyle kItemStyle = {kLineSize, {31, 255, 31}, {0, 255, 0}, {0, 8, 0}};

MenuImage g_picture{};

// A value outside 0-9 is drawn as the full-width 0 instead of reading past the table.
const char* FullWidthDigit(int d) {
    static const char* const kDigits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    return Big5(kDigits[d < 0 || d > 9 ? 0 : d]);
}

// What a party slot learned, as one line; false when there is no line.
struct Learned {
    int32_t character;
    int32_t kind;     // kLearnedSpell or kLearnedTechnique
    const char* name;  // UTF-8
    int32_t element;
};

// Code A picks the kind and code B the index. A technique sits in the flat table at member *
// kTechPerChar + index, so the member and the index are both bounds-checked before the read.
bool LearnedLine(int slot, Learned* out) {
    const int32_t c = GetPartyMember(slot);
    if (c == kEmptyPartySlot) return false;
    const int32_t a = BtlResultMemberA(slot), b = BtlResultMemberB(slot);
    if (a == kLearnedSpell && b >= 0 && b < kSpellCount) {
        *out = {c, a, SpellTable[b].name, BtlElementOfSpell(b)};
        return true;
    }
    if (a == kLearnedTechnique && c >= 0 && c < kTechCharCount && b >= 0 && b < kTechPerChar) {
        *out = {c, a, TechniqueTable[c * kTechPerChar + b].name, BtlElementOfTech(c, b)};
        return true;
    }
    return false;
}

// The id is written even when it is out of range; callers use it only when this returns true.
bool DroppedItem(int n, int32_t* item) {
    *item = BtlResultItem(n);
    return *item >= 0 && *item < kItemCount;
}

void DrawText(const BattleResultText& t) {
    MenuApplyTextStyle(t.font, *t.style);
    FontDrawString(g_picture.pixels, t.x, t.y, g_picture.width, g_picture.height, t.font, t.text.c_str());
}

void DrawIcon(const ImageRecord& icons, const BattleResultIcon& icon) {
    // Element e is the 16x16 cell at x 16e in the top row of the sheet. When ClipToPicture returns
    // false, nothing is drawn.
    int32_t sx = kIconSize * icon.element, sy = 0, w = kIconSize, h = kIconSize, dx = icon.x, dy = icon.y;
    if (ClipToPicture(&icons, sx, sy, w, h, dx, dy))
        BltIndexed(PictureBlitArgs(g_picture.pixels, g_picture.width, g_picture.height, dx, dy, icons, sx, sy, w, h, 0));
}

// The left edge of what follows a text of `bytes` Big5 bytes from x 8.
int32_t After(size_t bytes, int32_t cells = 0) { return (static_cast<int32_t>(bytes / 2) + cells) * kCell + kLeft; }

}  // namespace

// Digits are filled from the units upward, then leading zeros become blanks except in the last
// place. So 0 shows seven blanks and a full-width 0, 1234 shows four blanks and four digits, and
// 123456789 is cut to 23456789.
std::string BattleResultNumber(int32_t value) {
    int32_t v = value < 0 ? 0 : value % kNumberModulus;
    int digits[kNumberPlaces];
    for (int i = kNumberPlaces - 1; i >= 0; --i) {
        digits[i] = v % 10;
        v /= 10;
    }
    std::string text;
    bool leading = true;
    for (int i = 0; i < kNumberPlaces; ++i) {
        if (leading && digits[i] == 0 && i < kNumberPlaces - 1) {
            text += kBlank;
            continue;
        }
        leading = false;
        text += FullWidthDigit(digits[i]);
    }
    return text;
}

BattleResultLayout LayOutBattleResult() {
    BattleResultLayout out;
    int32_t lines = 0, drops = 0;
    Learned learned{};
    // Each bool adds 0 or 1. The second pass below calls LearnedLine for the same slots, so the
    // counted lines and the drawn lines match.
    for (int s = 0; s < kPartySlots; ++s) lines += LearnedLine(s, &learned);
    for (int n = 0; n < kBtlResultItems; ++n) {
        int32_t item = 0;
        drops += DroppedItem(n, &item);
    }
    int32_t height = kBaseHeight;
    if (lines > 0) height += kLineHeight * lines + kGroupGap;
    if (drops > 0) height += kLineHeight * drops + kGroupGap;
    out.rect = {(kScreenW - kWidth) / 2, (kScreenH - height) / 2, kWidth, height};
    auto text = [&out](int32_t x, int32_t y, int font, const MenuTextStyle& style, std::string t) {
        out.texts.push_back({x, y, font, &style, std::move(t)});
    };
    int32_t p = kLeft;
    text(kLeft, p + 2, kNumberFont, kExpStyle, Big5("經驗值"));
    // Numbers start at x 352 - 168 = 184 in the window.
    text(kWidth - kNumberFromRight, p + 2, kNumberFont, kExpStyle, BattleResultNumber(BtlResultExp()));
    p += kLineHeight;
    text(kLeft, p + 2, kNumberFont, kMoneyStyle, Big5("金錢"));
    text(kWidth - kNumberFromRight, p + 2, kNumberFont, kMoneyStyle, BattleResultNumber(BtlResultMoney()));
    p += kLineHeight;
    if (lines > 0) p += kGroupGap;
    for (int s = 0; s < kPartySlots; ++s) {
        if (!LearnedLine(s, &learned)) continue;
        const std::string name = GetCharName(learned.character);
        text(kLeft, p + 4, kLineFont, kNameStyle, name);
        const bool spell = learned.kind == kLearnedSpell;
        // Spells always get an icon; techniques get one only when their element is below the first
        // iconless element. Only a lead with an icon ends in a full-width space, which is cell 3
        // of the spell lead and cell 6 of the technique lead, where the icon is placed.
        const bool icon = spell || learned.element < kFirstIconlessElement;
        const char* lead = spell ? "學會了　" : (icon ? "學會了特技∼　" : "學會了特技∼");
        // Each Big5 character is two bytes and one 16-pixel cell. A six-byte name puts this text
        // at (3 + 0) * 16 + 8 = 56, and a spell's icon at (3 + 3) * 16 + 8 = 104.
        text(After(name.size()), p + 4, kLineFont, kLineStyle, std::string(Big5(lead)) + Big5(learned.name));
        // The icon stands in the blank after the lead's first characters.
        if (icon) out.icons.push_back({learned.element, After(name.size(), spell ? 3 : 6), p + 4});
        p += kLineHeight;
    }
    if (drops > 0) p += kGroupGap;
    for (int n = 0; n < kBtlResultItems; ++n) {
        int32_t item = 0;
        if (!DroppedItem(n, &item)) continue;
        const int32_t count = BtlResultItemCount(n);
        std::string prefix = Big5("得到了");
        // A count of 1 or less shows only the lead. A count of 12 shows the lead, a full-width 9
        // and the counter character.
        if (count > 1)
            prefix += std::string(FullWidthDigit(count > kMaxShownCount ? kMaxShownCount : count)) + Big5("個");
        text(kLeft, p + 4, kLineFont, kLineStyle, prefix);
        text(After(prefix.size()), p + 4, kLineFont, kItemStyle, Big5(ItemTable[item].name));
        p += kLineHeight;
    }
    return out;
}

void BuildBattleResultWindow() {
    const BattleResultLayout layout = LayOutBattleResult();
    const MenuBox& at = layout.rect;
    CampMenuBlock& b = *CampMenuMutable();
    // The rect is stored and window 3 is opened even when MenuFrameImage fails; in that case
    // nothing is drawn into the picture.
    b.ResultWindowRect = at;
    ImageRecord icons{};
    // The icon sheet is loaded only for this build and is freed once the icons are drawn.
    PacLoadBmp("grpdata.pac", "magparts.bmp", &icons);
    if (MenuFrameImage(&g_picture, at, MenuBackground::Battle)) {
        for (const BattleResultText& t : layout.texts) DrawText(t);
        for (const BattleResultIcon& icon : layout.icons) DrawIcon(icons, icon);
    }
    WinOpen(kResultWindow, g_picture.pixels, at.x, at.y, at.width, at.height);
    b.DrawMode = 1;
    FreeImage(&icons);
}

int32_t BattleResultReadyStep() { return WinIsOpen(kResultWindow) ? 1 : 0; }

int32_t BattleResultInput() {
    const MenuKeys keys = MenuReadKeys();
    if (!keys.decide && !keys.cancel) return 0;
    MenuSoundDecide();
    // This only starts the close; CloseBattleResult waits for it to finish.
    WinClose(kResultWindow);
    return 1;
}

int32_t CloseBattleResult() {
    // Window 3 was opened on g_picture's pixels, so they are freed only once the window is no
    // longer active.
    if (WinIsActive(kResultWindow)) return 0;
    WinClear(kResultWindow);
    MenuImageFree(&g_picture);
    CampMenuMutable()->DrawMode = 0;
    return 1;
}

const MenuImage* BattleResultImage() { return &g_picture; }

// Frees the picture without touching window 3.
void BattleResultReset() { MenuImageFree(&g_picture); }
