// The steps of the menu screens that are not built yet, with the least
// behaviour that lets every flow run through them: an open, ready or close
// step is done at once and an input step answers at once with its first
// result (1, back). Each group goes when its screen is built.
#include "menu/camp_main.h"
#include "menu/camp_screens.h"
#include "menu/element_input.h"
#include "menu/field_effects.h"
#include "menu/formation_screen.h"
#include "menu/item_lists.h"
#include "menu/list_input.h"
#include "menu/menu_block.h"
#include "menu/shop_deals.h"
#include "menu/shop_lists.h"
#include "menu/item_targets.h"
#include "menu/map_screen.h"
#include "menu/target_panels.h"
#include "battle/battle.h"
#include "game/party_sprites.h"
#include "game/window.h"

// The target panels and the element screen.
void OpenSpellTargetPanels(int32_t) {}
void OpenTechniqueTargetPanels(int32_t) {}
void LoadElementParts() {}
void OpenElementScreen(int32_t) {}

// The item target panels.
void OpenGaugeTargetPanels() {}
void OpenGradeTargetPanels() {}
void OpenElementTargetPanels() {}
void OpenStatTargetPanels() {}

// The map collection.
void OpenMapScreen() {}
void OpenMapView() {}

// The element screen's steps.
int32_t ElementScreenReadyStep() { return 1; }
int32_t ElementAssignInput() { return 1; }


// The field effects.
int32_t PlaySpellEffect() { return 1; }
int32_t PlayTechniqueEffect() { return 1; }
int32_t PlayItemEffect() { return 1; }

// The scrolling list inputs.
int32_t CampItemListInput() { return 1; }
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

// The item list.
void LoadItemParts() {}
void OpenItemList() {}

// The battle's lists: the item list's opener opens nothing, the inputs
// answer "back" at once, and the close steps find the list gone; going back
// lays the member ring out again as the real close steps do, so the ring
// comes back.
void OpenBattleItemList(int32_t) {}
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
