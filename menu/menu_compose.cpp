#include "menu/menu_compose.h"

#include <algorithm>
#include <array>

#include "data/item_table.h"
#include "engine/buffer16.h"
#include "engine/blit.h"
#include "engine/frame_record.h"
#include "engine/settings.h"
#include "engine/sprite_render.h"
#include "field/automap.h"
#include "game/message.h"
#include "game/party.h"
#include "game/scroll_panel.h"
#include "game/ui_parts.h"
#include "game/wave_overlay.h"
#include "game/window.h"
#include "menu/backdrop.h"
#include "menu/menu_block.h"
#include "menu/menu_graphics.h"
#include "menu/menu_images.h"
#include "menu/menu_numbers.h"

namespace {

// What one entry of a mode's composition draws.
enum class Op : uint8_t {
    End = 0,
    Windows,        // WinDraw
    Windows2,       // WinDraw2 (slots 2-15)
    Wave,           // WaveDraw
    MessageWindow,  // MesWinDraw
    PopupRow,       // a: 1 at PopupPos + (b, c), 0 at (b, c); d: width
    MainMenuRow,
    HelpLine,
    PanelsA,
    PanelsB,
    ActingPanel,
    StatusSplit,    // UpdateStatusPanels, the acting member's split panel
    ElementSmall,   // cycle, the 160x96 layer
    ElementLarge,   // cycle, the 364x292 layer
    ScrollPanel,    // update and draw
    ScrollDrawOnly,
    ScrollWave,     // a: rows below the top row, b: LIST_*
    MoneyWindow,
    OwnedCount,
    QuantityBuy,
    QuantitySell,
    QuantityMap,
    SlotList,
    SettingsCells,
    HighlightsUnlessOnTop,
    HighlightsIfOnTop,
    FormationMarks,
    AreaMap,
};

// Which list bounds the scroll wave's row.
enum : int16_t { LIST_NONE = 0, LIST_SKILLS = 1, LIST_ITEMS = 2 };

struct ComposeStep {
    Op op;
    int16_t a, b, c, d;
};
constexpr int kStepsPerMode = 8;
struct ComposeMode {
    int32_t mode;
    ComposeStep steps[kStepsPerMode];
};

constexpr ComposeStep W{Op::Windows}, W2{Op::Windows2}, Wave{Op::Wave}, Mes{Op::MessageWindow},
    Row{Op::MainMenuRow}, Help{Op::HelpLine}, PanA{Op::PanelsA}, PanB{Op::PanelsB}, Acting{Op::ActingPanel},
    Scroll{Op::ScrollPanel}, ScrollDraw{Op::ScrollDrawOnly}, Money{Op::MoneyWindow}, Owned{Op::OwnedCount};
constexpr ComposeStep PopupAtPointer(int16_t dy, int16_t w) { return {Op::PopupRow, 1, 0, dy, w}; }
constexpr ComposeStep PopupAt(int16_t x, int16_t y, int16_t w) { return {Op::PopupRow, 0, x, y, w}; }
constexpr ComposeStep WaveRows(int16_t k, int16_t list) { return {Op::ScrollWave, k, list}; }

// DrawMenuWindows, after the backdrop.
constexpr ComposeMode kFieldModes[] = {
    {0, {}},                                                              // no menu window
    {1, {W, Wave, PopupAtPointer(12, 176)}},                              // quit pop-up
    {2, {W, Wave, Row, Help, PanA}},                                      // camp main menu, member choice
    {3, {W, Row, Help, PanA}},                                            // member choice without wave
    {4, {W, Row, Help}},                                                  // camp main menu
    {5, {W, Row, Help, {Op::StatusSplit}, {Op::ElementSmall}}},           // status view
    {6, {W, Scroll, WaveRows(10, LIST_SKILLS), Row, Help}},              // learned spells or techniques
    {7, {W, Row, Help, Acting}},                                          // caster choice
    {8, {W, Scroll, WaveRows(5, LIST_SKILLS), Row, Help, Acting}},       // spell or technique use list
    {9, {W, Row, Help, PanB}},                                            // target choice
    {10, {W, Row, Help, {Op::ElementLarge}}},                             // element screen
    {11, {W, {Op::HighlightsUnlessOnTop}, Row, Help}},                    // formation screen
    {12, {W, {Op::SlotList}}},                                            // save and load slot list
    {13, {W}},                                                            // windows only
    {14, {W, Wave, PopupAt(260, 192, 120)}},                              // inn pop-up
    {15, {W, Wave, PopupAt(232, 228, 176)}},                              // save prompt
    {16, {W, Wave, PopupAtPointer(12, 96)}},                              // save/load pop-up
    {17, {Mes, W2}},                                                      // message window with windows
    {18, {Mes, W2, Wave, PopupAtPointer(8, 80)}},                         // yes/no over the message window
    {19, {W, Scroll, WaveRows(11, LIST_ITEMS), Help, Money, Owned}},     // shop list
    {20, {W, Wave, PopupAt(260, 204, 120)}},                              // shop pop-up
    {21, {W, ScrollDraw, WaveRows(11, LIST_ITEMS), Help, Money, Owned, {Op::QuantityBuy}}},   // buy quantity
    {22, {W, ScrollDraw, WaveRows(11, LIST_ITEMS), Help, Money, Owned, {Op::QuantitySell}}},  // sell quantity
    {23, {W, Wave, {Op::SettingsCells}}},                                 // settings screen
    {24, {W, Row, Help}},                                                 // item target choice
    {25, {W, Wave, PopupAt(212, 228, 216), Row, Help}},                   // white-map question
    {26, {W, Wave, PopupAt(232, 192, 176)}},                              // special-shop pop-up
    {27, {W, Scroll, WaveRows(11, LIST_ITEMS), Help, Money}},            // map-selling list
    {28, {W, ScrollDraw, WaveRows(11, LIST_ITEMS), Help, Money, {Op::QuantityMap}}},  // map-sale confirmation
    {29, {W, Row, Help, {Op::AreaMap}}},                                  // map view
    {30, {W, Scroll, WaveRows(11, LIST_NONE), Row, Help}},               // item list, map list
};

constexpr ComposeMode kBattleModes[] = {
    {1, {W2}},                                                            // battle windows
    {2, {W2, Scroll, WaveRows(10, LIST_SKILLS), Help}},                  // spell or technique list
    {3, {W2, Wave, PopupAt(64, 196, 200), {Op::FormationMarks}}},         // formation confirmation
    {4, {W2}},                                                            // battle windows
    {11, {W2, {Op::HighlightsUnlessOnTop}, {Op::FormationMarks}, {Op::HighlightsIfOnTop}}},  // formation screen
    {12, {W2, Scroll, WaveRows(10, LIST_ITEMS), Help}},                  // item list
};

// DrawMenuPopups: what a scene with its own message window adds.
constexpr ComposeMode kScenePopupModes[] = {
    {18, {W2, Wave, PopupAtPointer(8, 80)}},  // yes/no over the message window
};

constexpr ComposeMode kTitleModes[] = {
    {12, {W, {Op::SlotList}}},
    {13, {W}},
    {23, {W, Wave, {Op::SettingsCells}}},
};

// Panels A and B: party slot s's status panel.
constexpr MenuPoint kPanelsA[kPartySlots] = {{256, 100}, {480, 100}, {256, 220}, {480, 220}};
constexpr MenuPoint kPanelsB[kPartySlots] = {{256, 204}, {480, 204}, {256, 324}, {480, 324}};
constexpr MenuPoint kActingPanel = {256, 100};
constexpr MenuPoint kStatusSplitAt = {384, 142};
constexpr MenuPoint kHelpTextAt = {24, 422};
constexpr int32_t kMainMenuRowX = 16, kMainMenuRowY = 76, kMainMenuRowWidth = 160;
constexpr MenuPoint kElementSmallAt = {431, 280}, kElementLargeAt = {252, 100};
constexpr int32_t kElementSmallW = 160, kElementSmallH = 96, kElementLargeW = 364, kElementLargeH = 292;
// The shop windows' number images.
constexpr MenuPoint kMoneyImageAt = {408, 16}, kOwnedCountAt = {408, 352}, kQuantityAt = {408, 110};
constexpr int32_t kMoneyRight = 204, kMoneyTop = 14, kNumberRight = 192, kOwnedTop = 15, kCountTop = 1,
                  kPriceTop = 33;
constexpr int64_t kMoneyModulus = 100000000;
// The slot list: strips of "a_part3a.bmp" and the row images, 42 pixels apart.
constexpr int32_t kSlotX = 16, kSlotStripY = 72, kSlotImageY = 64, kSlotPitch = 42, kSlotWidth = 608;
constexpr int32_t kSlotStripHeight = 16, kStripCursorY = 24, kStripOtherY = 40;
// Formation cells in drawing order: the front row right to left, then the back row.
constexpr int kFormationOrder[kFormationCells] = {2, 1, 0, 5, 4, 3};
// The battle formation screen marks the empty cell under the place cursor.
constexpr int kFormationEmptyMark = 1437;
constexpr ClipRect kAreaMapRect = {189, 69, 515, 395};

struct Target {
    uint16_t* buf;
    int32_t pitch, height;
};

const CampMenuBlock& B() { return *CampMenuGet(); }
MenuImages& Images() { return *MenuImagesMutable(); }

bool Occupied(int slot) { return GetPartyMember(slot) != kEmptyPartySlot; }

// The id of the selected row of a list, or -1 when ListRow is outside it.
int32_t SelectedId(const MenuList& list) {
    const int32_t row = B().ListRow;
    if (row < 0 || row >= list.count || row >= kMenuListCapacity) return -1;
    return list.ids[row];
}

const ItemRow* SelectedItem() {
    const int32_t id = SelectedId(Images().MenuItemList);
    return id >= 0 && id < kItemCount ? &ItemTable[id] : nullptr;
}

int32_t MoneyValue(int64_t v) { return static_cast<int32_t>((v < 0 ? 0 : v) % kMoneyModulus); }

void PopupRow(const ComposeStep& s, const Target& t) {
    const int32_t c = B().MenuChoice;
    if (c < 0 || c >= kPopupRowCapacity) return;
    const int32_t x = s.a ? B().PopupPos.x + s.b : s.b;
    const int32_t y = (s.a ? B().PopupPos.y : 0) + s.c + kMenuRowHeight * c;
    MenuImageDraw(Images().PopupRows[c], t.buf, t.pitch, t.height, x, y, s.d, kMenuRowHeight);
}

void MainMenuRow(const Target& t) {
    const int32_t r = B().SlotCursor;
    if (r < 0 || r >= kMainMenuRowCount) return;
    MenuImageDraw(Images().MainMenuRows[r], t.buf, t.pitch, t.height, kMainMenuRowX, kMainMenuRowY + kMenuRowHeight * r,
                  kMainMenuRowWidth, kMenuRowHeight);
}

void Panels(const MenuPoint* at, const Target& t) {
    UpdateStatusPanels();
    for (int s = 0; s < kPartySlots; ++s) {
        if (Occupied(s)) DrawStatusPanel(s, t.buf, at[s].x, at[s].y, t.pitch, t.height);
    }
}

// The acting member's panel. The panel rebuilt is the one drawn, the acting
// member's own, so its gauges follow a cost paid in this screen.
void ActingPanel(const Target& t) {
    const int32_t s = B().ActingMember;
    if (s < 0 || s >= kPartySlots) return;
    const int32_t c = GetPartyMember(s);
    UpdateStatusPanel(s, c);
    if (c != kEmptyPartySlot) DrawStatusPanel(s, t.buf, kActingPanel.x, kActingPanel.y, t.pitch, t.height);
}

void ElementLayer(MenuPoint at, int32_t w, int32_t h, const Target& t) {
    CycleElementColours();
    const MenuLayer8& layer = Images().ElementGaugeLayer;
    // The layer as a picture whose colours are the working palette.
    const ImageRecord view{layer.width, layer.height, layer.pixels, Images().ElementPalette};
    int32_t sx = 0, sy = 0, x = at.x, y = at.y;
    if (!ClipToPicture(&view, sx, sy, w, h, x, y)) return;
    BltIndexed(PictureBlitArgs(t.buf, t.pitch, t.height, x, y, view, sx, sy, w, h, 0));
}

void ScrollWave(const ComposeStep& s, const Target& t) {
    const int32_t row = B().ListRow;
    if (row == -1 || ScrollPanelPending(0) != 0 || ScrollPanelDragging(0) != 0) return;
    const int32_t top = ScrollPanelTopRow(0);
    if (row < top || row > top + s.a) return;
    if (s.b == LIST_SKILLS && row >= Images().SkillMenuList.count) return;
    if (s.b == LIST_ITEMS && row >= Images().MenuItemList.count) return;
    ScrollPanelWaveDraw(t.buf, t.pitch, t.height, 0, row);
}

// What a shop number image was last built from: the image's buffer (and
// the menu images' allocation count, so a buffer freed and given again at
// the same address is built again), the load of the money digits and their
// colours, and the numbers drawn. Most frames change none of them.
struct NumberBuilt {
    bool valid;
    const uint16_t* pixels;
    int32_t width, height;
    uint32_t allocations, digitLoads;
    std::array<uint16_t, 256> colours;
    std::array<int64_t, 4> values;

    bool operator==(const NumberBuilt&) const = default;
};
NumberBuilt g_moneyBuilt{}, g_ownedBuilt{}, g_quantityBuilt{};
bool g_reuseNumbers = true;

// Builds a number image (when its screen allocated it) from the values,
// unless it holds them already, and draws it.
template <typename Fill>
void NumberImage(MenuImage& image, NumberBuilt& built, const std::array<int64_t, 4>& values, MenuPoint at,
                 const Target& t, Fill fill) {
    if (!image.pixels) return;
    NumberBuilt now{true, image.pixels, image.width, image.height, MenuImageAllocations(), MoneyDigitLoads(), {},
                    values};
    if (const uint16_t* colours = MoneyDigitPicture(0)->colours) std::copy(colours, colours + 256, now.colours.begin());
    if (!g_reuseNumbers || !(built == now)) {
        MenuImageClear(&image);
        fill(image);
        built = now;
    }
    MenuImageDraw(image, t.buf, t.pitch, t.height, at.x, at.y, image.width, image.height);
}

void Quantity(Op op, const Target& t) {
    if (op == Op::QuantityMap) {
        const int32_t area = SelectedId(Images().MenuItemList);
        const int64_t price = area >= 0 ? AreaMapPrice(area) : 0;
        NumberImage(Images().QuantityImage, g_quantityBuilt, {static_cast<int64_t>(op), area, price, 0}, kQuantityAt, t,
                    [&](MenuImage& im) {
                        if (area >= 0)
                            DrawMoneyNum(static_cast<int32_t>(price), im.pixels, kNumberRight, kPriceTop, im.width,
                                         im.height);
                    });
        return;
    }
    const int32_t q = B().Quantity;
    const ItemRow* item = SelectedItem();
    // The shops buy at half the price, the fraction dropped.
    const int64_t price = item ? (op == Op::QuantitySell ? item->price / 2 : item->price) : 0;
    const int32_t total = item ? MoneyValue(price * q) : -1;
    NumberImage(Images().QuantityImage, g_quantityBuilt, {static_cast<int64_t>(op), q, item != nullptr, total},
                kQuantityAt, t, [&](MenuImage& im) {
                    DrawCountNum(q, im.pixels, kNumberRight, kCountTop, im.width, im.height);
                    if (item) DrawMoneyNum(total, im.pixels, kNumberRight, kPriceTop, im.width, im.height);
                });
}

void SlotList(const Target& t) {
    const ImageRecord* strip = MenuRowStripPicture();
    for (int i = 0; i < kSaveSlotCount; ++i) {
        int32_t sx = 0, sy = i == B().SlotCursor ? kStripCursorY : kStripOtherY, w = kSlotWidth, h = kSlotStripHeight;
        int32_t dx = kSlotX, dy = kSlotStripY + kSlotPitch * i;
        if (ClipToPicture(strip, sx, sy, w, h, dx, dy))
            BltIndexed(PictureBlitArgs(t.buf, t.pitch, t.height, dx, dy, *strip, sx, sy, w, h, 0));
    }
    for (int i = 0; i < kSaveSlotCount; ++i)
        MenuImageDraw(Images().SlotRows[i], t.buf, t.pitch, t.height, kSlotX, kSlotImageY + kSlotPitch * i, kSlotWidth,
                      kMenuRowHeight);
}

void SettingsCell(const MenuImage& image, int32_t cell, const Target& t) {
    if (cell < 0 || cell >= kSettingsCellCount) return;
    const MenuBox& r = SettingsCellRects[cell];
    MenuImageDraw(image, t.buf, t.pitch, t.height, r.x, r.y, r.width, r.height);
}

void SettingsCells(const Target& t) {
    const int32_t c = B().MenuChoice;
    if (c >= 0 && c < kSettingsCellCount) SettingsCell(Images().SettingsHover[c], c, t);
    // The cell showing each option's current value (an option outside its
    // range shows none).
    struct Shown {
        int32_t first, value, values;
    };
    const Shown shown[kSettingsOptionCount] = {{0, SEVol, 8}, {8, MusicSw, 2}, {10, TalkSw, 2},
                                               {12, MesWait, 2}, {16, MapMove, 2}, {18, AnmSkip, 2}};
    for (const Shown& s : shown) {
        if (s.value < 0 || s.value >= s.values) continue;
        const int32_t cell = s.first + s.value;
        SettingsCell(Images().SettingsValue[cell], cell, t);
    }
}

void FormationMarks(const Target& t) {
    for (int cell : kFormationOrder) {
        const int32_t m = GetOrderSlot(cell);
        if (m >= 0 && m < kPartySlots) {
            SpriteRenderAnime(MenuMemberInstance(m), t.buf, t.pitch, t.height, 0, 0);
        } else if (B().FormPlaceCursor == cell) {
            // The empty cell under the place cursor shows its mark.
            SpriteRenderAnime(kFormationEmptyMark, t.buf, t.pitch, t.height, 0, 0);
        }
    }
}

// The steps whose drawers record what they write into a frame being
// recorded (engine/frame_record.h); any other step counts as writing the
// whole frame.
bool RecordsItself(Op op) {
    switch (op) {
        case Op::End:
        case Op::Windows:
        case Op::Windows2:
        case Op::MessageWindow:
        case Op::HighlightsUnlessOnTop:
        case Op::HighlightsIfOnTop:
        case Op::FormationMarks: return true;
        default: return false;
    }
}

void Run(const ComposeStep& s, const Target& t) {
    if (!RecordsItself(s.op))
        if (RowSpans* written = FrameRecording(t.buf)) written->AddAll();
    switch (s.op) {
        case Op::End: break;
        case Op::Windows: WinDraw(t.buf, t.pitch, t.height); break;
        case Op::Windows2: WinDraw2(t.buf, t.pitch, t.height); break;
        case Op::Wave: WaveDraw(t.buf, t.pitch, t.height); break;
        case Op::MessageWindow: MesWinDraw(t.buf, t.pitch, t.height); break;
        case Op::PopupRow: PopupRow(s, t); break;
        case Op::MainMenuRow: MainMenuRow(t); break;
        case Op::HelpLine:
            MenuImageDraw(Images().HelpText, t.buf, t.pitch, t.height, kHelpTextAt.x, kHelpTextAt.y, kHelpTextWidth,
                          kHelpTextHeight);
            break;
        case Op::PanelsA: Panels(kPanelsA, t); break;
        case Op::PanelsB: Panels(kPanelsB, t); break;
        case Op::ActingPanel: ActingPanel(t); break;
        case Op::StatusSplit:
            UpdateStatusPanels();
            if (B().ActingMember >= 0 && B().ActingMember < kPartySlots)
                DrawStatusPanelSplit(B().ActingMember, t.buf, kStatusSplitAt.x, kStatusSplitAt.y, t.pitch, t.height);
            break;
        case Op::ElementSmall: ElementLayer(kElementSmallAt, kElementSmallW, kElementSmallH, t); break;
        case Op::ElementLarge: ElementLayer(kElementLargeAt, kElementLargeW, kElementLargeH, t); break;
        case Op::ScrollPanel:
            ScrollPanelUpdate();
            ScrollPanelDraw(t.buf, t.pitch, t.height);
            break;
        case Op::ScrollDrawOnly: ScrollPanelDraw(t.buf, t.pitch, t.height); break;
        case Op::ScrollWave: ScrollWave(s, t); break;
        case Op::MoneyWindow:
            NumberImage(Images().MoneyImage, g_moneyBuilt, {GetMoney(), 0, 0, 0}, kMoneyImageAt, t, [](MenuImage& im) {
                DrawPartyMoney(im.pixels, kMoneyRight, kMoneyTop, im.width, im.height);
            });
            break;
        case Op::OwnedCount: {
            const int32_t id = SelectedId(Images().MenuItemList);
            const int32_t count = id >= 0 ? GetItemCount(id) : 0;
            NumberImage(Images().OwnedCountImage, g_ownedBuilt, {id, count, 0, 0}, kOwnedCountAt, t, [&](MenuImage& im) {
                if (id >= 0) DrawCountNum(count, im.pixels, kNumberRight, kOwnedTop, im.width, im.height);
            });
            break;
        }
        case Op::QuantityBuy:
        case Op::QuantitySell:
        case Op::QuantityMap: Quantity(s.op, t); break;
        case Op::SlotList: SlotList(t); break;
        case Op::SettingsCells: SettingsCells(t); break;
        case Op::HighlightsUnlessOnTop:
            if (!B().HighlightOnTop) CursorDrawAll(t.buf, t.pitch, t.height);
            break;
        case Op::HighlightsIfOnTop:
            if (B().HighlightOnTop) CursorDrawAll(t.buf, t.pitch, t.height);
            break;
        case Op::FormationMarks: FormationMarks(t); break;
        case Op::AreaMap: {
            const int32_t area = SelectedId(Images().MenuItemList);
            if (area >= 0) AutoMapDrawArea(t.buf, t.pitch, t.height, kAreaMapRect, area);
            break;
        }
    }
}

template <size_t N>
const ComposeMode* FindMode(const ComposeMode (&table)[N], int32_t mode) {
    for (const ComposeMode& m : table)
        if (m.mode == mode) return &m;
    return nullptr;
}

template <size_t N>
void Compose(const ComposeMode (&table)[N], uint16_t* buf, int32_t pitch, int32_t height) {
    const ComposeMode* m = FindMode(table, B().DrawMode);
    if (!m) return;
    const Target t{buf, pitch, height};
    for (const ComposeStep& s : m->steps) {
        if (s.op == Op::End) break;
        Run(s, t);
    }
}

// Rotates one strip: toward lower entries (k takes k + 1) or higher ones.
void Rotate(uint16_t* strip, bool down) {
    if (down) {
        const uint16_t first = strip[0];
        for (int k = 0; k < kElementStripLength - 1; ++k) strip[k] = strip[k + 1];
        strip[kElementStripLength - 1] = first;
    } else {
        const uint16_t last = strip[kElementStripLength - 1];
        for (int k = kElementStripLength - 1; k > 0; --k) strip[k] = strip[k - 1];
        strip[0] = last;
    }
}

}  // namespace

void DrawMenuWindows(uint16_t* buffer, int32_t pitch, int32_t height) {
    if (!buffer) return;
    // The backdrop is not copied under the open windows when drawing them is
    // the mode's first step: they overwrite it there whole.
    ClipRect covered[kWinSlotCount];
    int count = 0;
    if (const ComposeMode* m = FindMode(kFieldModes, B().DrawMode)) {
        const Op first = m->steps[0].op;
        if (first == Op::Windows || first == Op::Windows2)
            count = WinOpaqueAreas(first == Op::Windows ? 0 : kWinFirstScreenSlot, buffer, pitch, height, covered);
    }
    CopyBackdropAround(buffer, pitch, covered, count);
    Compose(kFieldModes, buffer, pitch, height);
}

void DrawBattleMenuWindows(uint16_t* buffer, int32_t pitch, int32_t height) {
    if (buffer) Compose(kBattleModes, buffer, pitch, height);
}

void DrawTitleMenuWindows(uint16_t* buffer, int32_t pitch, int32_t height) {
    if (buffer) Compose(kTitleModes, buffer, pitch, height);
}

void DrawMenuPopups(uint16_t* buffer, int32_t pitch, int32_t height) {
    if (buffer) Compose(kScenePopupModes, buffer, pitch, height);
}

void DrawMenuOverlay(uint16_t* buffer, int32_t pitch, int32_t height) {
    if (buffer && B().HighlightOnTop) CursorDrawAll(buffer, pitch, height);
}

void SetShopNumberReuse(bool on) { g_reuseNumbers = on; }

void CycleElementColours() {
    MenuImages& m = Images();
    for (int s = 0; s < kElementStripCount; ++s) {
        uint16_t* strip = m.ElementPalette + kElementStripFirst + kElementStripLength * s;
        const int32_t level = m.GaugeLevels[s];
        int32_t& counter = m.GaugeCounters[s];
        if (level == 0 || level == 10) {
            for (int k = 0; k < kElementStripLength; ++k)
                strip[k] = m.ElementPaletteUnchanged[kElementStripFirst + kElementStripLength * s + k];
        } else if ((level >= 1 && level <= 9) || (level >= 11 && level <= 15)) {
            if (++counter > 1) {
                counter = 0;
                Rotate(strip, level <= 9);
            }
        } else if (level >= 16 && level <= 20) {
            Rotate(strip, false);
        }
    }
}
