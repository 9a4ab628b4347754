// The steps of the menu screens that are not built yet, with the least
// behaviour that lets every flow run through them: an open, ready or close
// step is done at once and an input step answers at once with its first
// result (1, back). Each group goes when its screen is built.
#include "menu/camp_main.h"
#include "menu/camp_screens.h"
#include "menu/formation_screen.h"
#include "menu/item_lists.h"
#include "menu/list_input.h"
#include "menu/menu_block.h"
#include "menu/shop_deals.h"
#include "menu/shop_lists.h"
#include "menu/map_screen.h"
#include "menu/list_cursor.h"
#include "menu/menu_images.h"
#include "menu/menu_input.h"
#include "menu/target_choice.h"
#include "battle/battle.h"
#include "game/magic.h"
#include "game/party_sprites.h"
#include "game/scroll_panel.h"
#include "game/wave_overlay.h"
#include "game/window.h"

// The map collection.
void OpenMapScreen() {}
void OpenMapView() {}

// The scrolling list inputs. The camp item list in its least form: the row
// cursor, a decide of an enabled row and the way back, without the help
// text; results as the list input's (the white map 4, an item acting at
// once 3 after its use, another item 2 with its target kind and flags).
int32_t CampItemListInput() {
    CampMenuBlock& b = *CampMenuMutable();
    const MenuList& list = MenuImagesGet()->MenuItemList;
    if (list.count <= 0) b.ListRow = -1;
    ClearMenuHighlightFlag();
    const MenuKeys keys = MenuReadKeys();
    const MenuListFrame f = MenuListCursor(keys, keys.hotSpot, false, !keys.clicked, list.count, {12, 1});
    int32_t result = 0;
    if (f.onRow) {
        b.PrevListRow = b.ListRow;
        if (keys.decide && list.enabled[b.ListRow]) {
            MenuSoundDecide();
            const int32_t id = list.ids[b.ListRow];
            if (id == kItemWhiteMap) {
                result = 4;
            } else {
                b.ChosenId = id;
                b.MenuTargetKind = CanUseItemOn(id, b.TargetFlags);
                result = 2;
                if (b.MenuTargetKind == 49) {
                    result = 3;
                    ComputeItemEffect();
                }
            }
        }
    }
    if (result == 0 && keys.cancel) {
        MenuSoundCancel();
        result = 1;
    }
    if (result == 3) {
        CloseMainMenuParts();
    }
    if (result != 0) {
        WinClose(CAMP_WIN_SUB_A);
        ScrollPanelOff(0);
        MenuImageFree(&MenuImagesMutable()->ListBuffer);
        FreeItemPartsImage();
        b.DrawMode = 4;
        ClearHelpText();
    }
    return result;
}
int32_t CampMapListInput() { return 1; }
int32_t CampMapViewInput() { return 1; }
int32_t ShopBuyListInput() { return 1; }
int32_t ShopSellListInput() { return 1; }
int32_t MapSellListInput() { return 1; }

// The shops' list windows.
void OpenShopBuyList() {}
void OpenShopSellList() {}
void OpenStockBuyList() {}
void OpenSpecialShopSellList() {}
void OpenMapSellList() {}
int32_t ShopListCloseStep() { return 1; }
int32_t MapListCloseStep() { return 1; }

// The quantity windows and deals.
int32_t BuyQuantityInput() { return 1; }
int32_t ShopBuyAfterDealStep() { return 1; }
int32_t SellQuantityInput() { return 1; }
int32_t ShopSellAfterDealStep() { return 1; }
int32_t StockBuyQuantityInput() { return 1; }
int32_t StockBuyAfterDealStep() { return 1; }
int32_t SpecialSellQuantityInput() { return 1; }
int32_t SpecialSellAfterDealStep() { return 1; }
int32_t MapSaleInput() { return 1; }
int32_t MapSellAfterDealStep() { return 1; }

// The battle's lists: the inputs answer "back" at once, and the close steps
// find the list gone; going back lays the member ring out again as the real
// close steps do, so the ring comes back.
int32_t BattleSpellListInput() { return 1; }
int32_t BattleTechniqueListInput() { return 1; }
int32_t BattleItemListInput() { return 1; }
int32_t BattleSkillListCloseStep() {
    CampMenuBlock& b = *CampMenuMutable();
    const int32_t actor = b.BattleActor;
    CursorSet(0, actor, kPartyMsaStride * actor + 1);
    LayoutBattleMemberRing(BtlGetSlotOfMember(actor));
    b.DrawMode = 0;
    if (BtlAllCommandsGiven()) ShowBattleReadyButton();
    return 1;
}
int32_t BattleItemListCloseStep() { return BattleSkillListCloseStep(); }
int32_t BattleListGoneStep() {
    CampMenuMutable()->DrawMode = 0;
    return 1;
}
int32_t BattleItemListGoneStep() { return BattleListGoneStep(); }
