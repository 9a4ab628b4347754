// The records the menu screens share and the window composition reads: the
// current list and skill list, the list picture, the help text, the small
// 16-bit images of pop-up rows, main-menu rows, slot-list rows and settings
// cells, the number images of the shop windows, and the element gauge layer
// with its palette and levels.
//
// Each image is owned by the screen that builds it (allocated by its open
// step, freed by its close step). An empty image (null pixels) draws nothing,
// so the composition can name every image whether its screen runs or not.
#pragma once

#include <cstdint>

#include "engine/bitmap.h"
#include "menu/menu_block.h"

constexpr int kMenuListCapacity = 60;
constexpr int kPopupRowCapacity = 8;
constexpr int kMainMenuRowCount = 7;
constexpr int kSettingsCellCount = 20;
constexpr int kElementStripCount = 6;
constexpr int kElementStripLength = 16;
constexpr int kElementStripFirst = 128;  // strip s = entries 128 + 16 s .. 143 + 16 s
constexpr int kElementPaletteSize = 256;

// Sizes of the images the composition refreshes or places.
constexpr int32_t kHelpTextWidth = 592, kHelpTextHeight = 40;
constexpr int32_t kMoneyImageWidth = 216, kMoneyImageHeight = 40;
constexpr int32_t kOwnedCountImageWidth = 216, kOwnedCountImageHeight = 48;
constexpr int32_t kQuantityImageWidth = 216, kQuantityImageHeight = 64;
constexpr int32_t kMenuRowHeight = 24;
// Brightness level at which a picture draws unchanged.
constexpr int32_t kMenuNeutralLevel = 128;

// A list shown in a list window: row count, the id of each row (item, area,
// spell or technique index) and whether it can be chosen.
struct MenuList {
    int32_t count;
    int32_t ids[kMenuListCapacity];
    int32_t enabled[kMenuListCapacity];
};

// A 16-bit picture and its size; null pixels = empty.
struct MenuImage {
    uint16_t* pixels;
    int32_t width, height;
};

// An 8-bit picture drawn through a colour table of its own.
struct MenuLayer8 {
    uint8_t* pixels;
    int32_t width, height;
};

// Text colours on the menus' mixed scales: red and blue 0-31, green 0-255.
struct MenuRgb {
    int32_t r, g, b;
};
struct MenuTextStyle {
    int32_t size;
    MenuRgb colour, gradient, shadow;
};
// The list rows' style (font slot 2), and the help text's two styles.
extern const MenuTextStyle ListTextStyle;
extern const MenuTextStyle kHelpLineStyle;    // help lines and description lines
extern const MenuTextStyle kHelpPromptStyle;  // prompts of member and target choices

// The screen colour of a mixed-scale colour in the live pixel layout.
uint16_t MenuColour(MenuRgb c);
// Puts the style on a font slot (size, colour, gradient, shadow).
void MenuApplyTextStyle(int slot, const MenuTextStyle& style);

// The screen rectangles of the settings screen's 20 cells.
extern const MenuBox SettingsCellRects[kSettingsCellCount];

struct MenuImages {
    MenuList MenuItemList;   // item, shop and map lists
    MenuList SkillMenuList;  // spell and technique lists
    MenuImage ListBuffer;    // the list picture of 24-pixel rows
    MenuImage HelpText;      // 592x40, drawn at (24, 422)
    MenuImage PopupRows[kPopupRowCapacity];   // one per row of the open pop-up
    MenuImage MainMenuRows[kMainMenuRowCount];  // 160x24 each
    MenuImage MoneyImage;       // 216x40, the shops' money window
    MenuImage OwnedCountImage;  // 216x48, the shop bar's owned count
    MenuImage QuantityImage;    // 216x64, the quantity window
    MenuLayer8 ElementGaugeLayer;  // 160x96 (status) or 364x292 (element screen)
    uint16_t ElementPalette[kElementPaletteSize];           // the working copy, cycled
    uint16_t ElementPaletteUnchanged[kElementPaletteSize];  // as loaded
    int32_t GaugeLevels[kElementStripCount];   // element value 0-20 of each strip
    int32_t GaugeCounters[kElementStripCount];  // frame counter of each strip
    MenuImage SlotRows[kSaveSlotCount];        // 608x24 each
    MenuImage SettingsHover[kSettingsCellCount];
    MenuImage SettingsValue[kSettingsCellCount];
};

MenuImages* MenuImagesMutable();
const MenuImages* MenuImagesGet();

// Frees what the image held and allocates w x h pixels of 0; 0 (empty) when
// the size is not positive or the allocation fails, else 1.
int MenuImageAlloc(MenuImage* image, int32_t w, int32_t h);
void MenuImageFree(MenuImage* image);
// Changes with every MenuImageAlloc and MenuImageFree: a picture drawn into
// an image is known to be still there while it has not changed.
uint32_t MenuImageAllocations();
// The same for an 8-bit layer.
int MenuLayerAlloc(MenuLayer8* layer, int32_t w, int32_t h);
void MenuLayerFree(MenuLayer8* layer);
// Fills an allocated image with 0.
void MenuImageClear(MenuImage* image);
// Draws at most w x h of the image at (x, y) with key colour 0, clipped to
// the destination; an empty image draws nothing.
void MenuImageDraw(const MenuImage& image, uint16_t* dst, int32_t pitch, int32_t height, int32_t x, int32_t y,
                   int32_t w, int32_t h);

// How a whole picture is laid on a buffer.
enum class MenuBlend : uint8_t {
    Transparent,  // index 0 transparent
    Add,          // added channel by channel, with saturation
};
// Draws the whole picture with its top-left at (dx, dy), cut to the clip
// rectangle (right and bottom exclusive) and to the buffer.
void MenuDrawPictureClipped(const ImageRecord* picture, uint16_t* buf, int32_t bw, int32_t bh, int32_t dx,
                            int32_t dy, const MenuRect& clip, MenuBlend blend);

// The same with a picture of grpdata.pac loaded for the drawing and freed
// after it (one that cannot be read draws nothing).
void MenuDrawArchivePicture(const char* entry, uint16_t* buf, int32_t bw, int32_t bh, int32_t dx, int32_t dy,
                            const MenuRect& clip, MenuBlend blend);

// A picture of grpdata.pac that the screens load only while they draw with
// it (the menu marks, the status labels, the row parts).
struct MenuLoadedPicture {
    const char* entry;
    ImageRecord image;  // empty when not loaded or unreadable
};
// Loads the entry (what the record held is freed first) / frees it.
void MenuPictureLoad(MenuLoadedPicture* picture);
void MenuPictureFree(MenuLoadedPicture* picture);
// Draws the (sx, sy, w, h) cell at (dx, dy) of a bw x bh buffer, index 0
// transparent, at the brightness level (128 as the picture is).
void MenuPictureCell(const MenuLoadedPicture& picture, int32_t sx, int32_t sy, int32_t w, int32_t h, uint16_t* buf,
                     int32_t bw, int32_t bh, int32_t dx, int32_t dy, int32_t level = kMenuNeutralLevel);

// Frees every image and clears the records, the window pictures too
// (module reset).
void MenuImagesReset();
