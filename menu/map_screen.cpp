/*
 * Builds and draws the camp menu's map screens from the automap: the list of areas with a map, the
 * overall completion window, and one area's view with its title. OpenMapScreen and OpenMapView
 * each load the status pictures, then allocate, draw and open two sub-window pictures through
 * Open, and free the pictures afterwards. DrawMapList refills the shared MenuItemList with area
 * ids and renders every row into ListBuffer, which scroll panel 0 then shows. DrawMapViewTitle and
 * the area view read that list back through ListRow, so the list must be built before the view
 * opens.
 */
#include "menu/map_screen.h"

#include "engine/big5.h"
#include "engine/text.h"
#include "field/automap.h"
#include "game/scroll_panel.h"
#include "menu/item_lists.h"
#include "menu/menu_images.h"
#include "menu/menu_numbers.h"
#include "menu/status_screen.h"
#include "menu/window_pictures.h"

namespace {

constexpr MenuBox kListWindow = {184, 64, 392, 336};
constexpr MenuBox kCompletionWindow = {368, 16, 208, 40};
constexpr MenuBox kViewWindow = {184, 64, 336, 336};
constexpr MenuBox kTitleWindow = {232, 16, 288, 40};
constexpr MenuBox kScrollView = {192, 88, 352, 288};
constexpr int32_t kListBufferHeight = 1464;  // 61 rows of 24
constexpr int kFont = 2;
constexpr int32_t kNameX = 16, kTextY = 4, kShareRight = 282, kSoldX = 296;
constexpr MenuPoint kNoMapAt = {16, 4}, kCompletionTextAt = {8, 12}, kTitleNameAt = {8, 12};
constexpr int32_t kCompletionRight = 200, kTitleShareRight = 280, kLineTop = 12;
constexpr MenuTextStyle kSoldStyle = {16, {31, 255, 31}, {24, 0, 0}, {2, 0, 0}};
constexpr int32_t kMapSold = 2, kMapOwned = 1;
constexpr int kPanelEased = 1, kPanelStep = 6, kPanelFade = 2;

MenuImages& Images() { return *MenuImagesMutable(); }

// An area's explored share in tenths of a per cent, for the list rows and the view title.
int32_t Permille(int32_t area) { return MapExploredPermille(AutoMapAreaCount(area), AreaCellTotal(area)); }

// Window `slot`'s picture allocated at the box's size, drawn, opened.
void Open(int slot, const MenuBox& box, void (*draw)()) {
    MenuImageAlloc(MenuWindowImage(slot), box.width, box.height);
    draw();
    MenuWindowOpen(slot, box);
}

// The window's picture with its frame again; null when none is allocated.
MenuImage* Framed(int slot, const MenuBox& box) {
    MenuImage* pic = MenuWindowImage(slot);
    // Returns null without framing when the slot has no picture or no pixels, so callers check
    // before drawing.
    if (!pic || !pic->pixels) return nullptr;
    MenuReframeImage(pic, box, MenuBackground::Backdrop);
    return pic;
}

int32_t SelectedArea() {
    const MenuList& list = Images().MenuItemList;
    const int32_t row = CampMenuGet()->ListRow;
    // ListRow is checked against both the list's count and its capacity; -1 means no area is
    // selected.
    return row >= 0 && row < list.count && row < kMenuListCapacity ? list.ids[row] : -1;
}

}  // namespace

int32_t MapExploredPermille(int32_t explored, int32_t total) {
    // An area's walkable-cell total is never 0 once it has been visited;
    // one without cells shows nothing explored.
    if (total <= 0) return 0;
    // The 64-bit product keeps explored x 1000 from overflowing, and the division truncates: 37 of
    // 120 cells gives 37000 / 120 = 308.
    return static_cast<int32_t>(static_cast<int64_t>(explored) * 1000 / total);
}

int32_t MapCompletionTerm(int32_t state, int32_t explored, int32_t total) {
    // A sold map counts as complete whatever was explored; an owned map with 50 of 200 cells gives
    // 500000 / 200 = 2500.
    if (state == kMapSold) return 10000;
    if (state != kMapOwned || total <= 0) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(explored) * 10000 / total);
}

int32_t MapCompletion() {
    // The sum is kept in 64 bits, then averaged over every area, with areas without a map counting
    // 0. With 40 areas and one sold map, the result is 10000 / 40 = 250.
    int64_t sum = 0;
    for (int32_t a = 0; a < kAutoMapAreaCount; ++a)
        sum += MapCompletionTerm(AreaHasMap(a), AutoMapAreaCount(a), AreaCellTotal(a));
    return static_cast<int32_t>(sum / kAutoMapAreaCount);
}

void OpenMapScreen() {
    // The pictures stay loaded only while both windows are drawn.
    LoadStatusPictures();
    Open(CAMP_WIN_SUB_A, kListWindow, DrawMapList);
    Open(CAMP_WIN_SUB_B, kCompletionWindow, DrawMapCompletion);
    FreeStatusPictures();
}

void DrawMapList() {
    // Only the frame goes into the window picture; the rows go to ListBuffer.
    Framed(CAMP_WIN_SUB_A, kListWindow);
    MenuList& list = Images().MenuItemList;
    // The list is rebuilt in area order, taking owned and sold maps alike, and stops at
    // kMenuListCapacity.
    list.count = 0;
    for (int32_t a = 0; a < kAutoMapAreaCount && list.count < kMenuListCapacity; ++a) {
        if (AreaHasMap(a) == 0) continue;
        list.ids[list.count] = a;
        list.enabled[list.count] = 1;
        ++list.count;
    }
    MenuImage& buffer = Images().ListBuffer;
    MenuImageAlloc(&buffer, kScrollView.width, kListBufferHeight);
    LoadShopDigits();
    // The content is one row high when the list is empty, so the panel still shows the no-map
    // line.
    int32_t content = kMenuRowHeight;
    if (list.count > 0) {
        content = kMenuRowHeight * list.count;
        for (int r = 0; r < list.count; ++r)
            DrawMapRow(list.ids[r], buffer.pixels, 0, kMenuRowHeight * r, buffer.width, buffer.height);
    } else if (buffer.pixels) {
        MenuApplyTextStyle(kFont, ListTextStyle);
        FontDrawString(buffer.pixels, kNoMapAt.x, kNoMapAt.y, buffer.width, buffer.height, kFont, Big5("沒有地圖"));
    }
    FreeShopDigits();
    ScrollPanelSetup(0, buffer.pixels, kScrollView.x, kScrollView.y, kScrollView.width, kScrollView.height,
                     buffer.width, content, kMenuRowHeight, kPanelEased, kPanelStep, kPanelFade, buffer.pixels, 1);
}

void DrawMapRow(int32_t area, uint16_t* pic, int32_t x, int32_t y, int32_t bw, int32_t bh) {
    const char* name = AreaName(area);
    if (!pic || !name) return;
    MenuApplyTextStyle(kFont, ListTextStyle);
    FontDrawString(pic, x + kNameX, y + kTextY, bw, bh, kFont, Big5(name));
    DrawPermille(Permille(area), pic, x + kShareRight, y + kTextY, bw, bh);
    // The style is restored after the sold mark so later rows draw in the list style.
    if (AreaHasMap(area) == kMapSold) {
        MenuApplyTextStyle(kFont, kSoldStyle);
        FontDrawString(pic, x + kSoldX, y + kTextY, bw, bh, kFont, Big5("已變賣"));
        MenuApplyTextStyle(kFont, ListTextStyle);
    }
}

void DrawMapCompletion() {
    MenuImage* pic = Framed(CAMP_WIN_SUB_B, kCompletionWindow);
    if (!pic) return;
    MenuApplyTextStyle(kFont, ListTextStyle);
    FontDrawString(pic->pixels, kCompletionTextAt.x, kCompletionTextAt.y, pic->width, pic->height, kFont,
                   Big5("全地圖完成率"));
    // MapCompletion is in hundredths of a per cent, so a value such as 2500 is passed here.
    DrawPercent2(MapCompletion(), pic->pixels, kCompletionRight, kLineTop, pic->width, pic->height);
}

void OpenMapView() {
    LoadStatusPictures();
    Open(CAMP_WIN_SUB_A, kViewWindow, DrawMapViewFrame);
    Open(CAMP_WIN_SUB_B, kTitleWindow, DrawMapViewTitle);
    FreeStatusPictures();
}

void DrawMapViewFrame() { Framed(CAMP_WIN_SUB_A, kViewWindow); }

void DrawMapViewTitle() {
    // The frame is redrawn before the lookup, so a missing name leaves only the frame.
    MenuImage* pic = Framed(CAMP_WIN_SUB_B, kTitleWindow);
    const int32_t area = SelectedArea();
    const char* name = AreaName(area);
    if (!pic || !name) return;
    MenuApplyTextStyle(kFont, ListTextStyle);
    FontDrawString(pic->pixels, kTitleNameAt.x, kTitleNameAt.y, pic->width, pic->height, kFont, Big5(name));
    DrawPermille(Permille(area), pic->pixels, kTitleShareRight, kLineTop, pic->width, pic->height);
}
