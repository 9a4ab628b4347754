// The steps of the menu screens that are not built yet, with the least
// behaviour that lets every flow run through them: an open, ready or close
// step is done at once and an input step answers at once with its first
// result (1, back). Each group goes when its screen is built.
#include "menu/camp_main.h"
#include "menu/camp_screens.h"
#include "menu/camp_skills.h"
#include "menu/element_input.h"
#include "menu/field_effects.h"
#include "menu/formation_screen.h"
#include "menu/item_lists.h"
#include "menu/list_input.h"
#include "menu/menu_block.h"
#include "menu/shop_deals.h"
#include "menu/shop_lists.h"
#include "menu/status_steps.h"

// The camp main menu and its member choices.
int32_t CampMenuReadyStep() { return 1; }
int32_t CampMenuInput() { return 1; }
int32_t CloseCampMenu() { return 1; }
int32_t ChooseStatusMember() { return 1; }
int32_t StatusMemberReadyStep() { return 1; }
int32_t ChooseCasterMember() { return 1; }
int32_t ChooseElementMember() { return 1; }

// The sub-screen transitions and target choices.
int32_t CampOpenStatusStep() { return 1; }
int32_t CampBackFromStatusStep() { return 1; }
int32_t CampOpenSpellsStep() { return 1; }
int32_t SkillListReadyStep() { return 1; }
int32_t CampBackFromSkillListStep() { return 1; }
int32_t CampOpenSpellTargetStep() { return 1; }
int32_t SkillTargetReadyStep() { return 1; }
int32_t TargetChoiceInput() { return 1; }
int32_t CampBackToSpellListStep() { return 1; }
int32_t SkillListReshowStep() { return 1; }
int32_t ComputeSpellEffect() { return 1; }
int32_t CampOpenTechniquesStep() { return 1; }
int32_t CampOpenTechniqueTargetStep() { return 1; }
int32_t CampBackToTechniqueListStep() { return 1; }
int32_t ComputeTechniqueEffect() { return 1; }
int32_t CampOpenElementStep() { return 1; }
int32_t CampBackFromElementStep() { return 1; }
int32_t CampOpenItemsStep() { return 1; }
int32_t ItemListReadyStep() { return 1; }
int32_t CampBackFromItemsStep() { return 1; }
int32_t CampOpenItemTargetStep() { return 1; }
int32_t ItemTargetReadyStep() { return 1; }
int32_t ComputeItemEffect() { return 1; }
int32_t EquipTargetInput() { return 1; }
// The wait after an item was used up, without the target panels to close.
int32_t CampAfterItemUseStep() {
    CampMenuBlock& b = *CampMenuMutable();
    if (b.ItemCloseWait > 0) {
        --b.ItemCloseWait;
        return 0;
    }
    return 1;
}
int32_t CampOpenFormationStep() { return 1; }
int32_t CampCloseForEscapeSpell() { return 1; }
int32_t CampCloseForEscapeItem() { return 1; }
int32_t CampOpenWhiteMapStep() { return 1; }
int32_t CampOpenMapsStep() { return 1; }
int32_t MapListReadyStep() { return 1; }
int32_t CampBackFromMapsStep() { return 1; }
int32_t CampOpenMapViewStep() { return 1; }
int32_t MapViewReadyStep() { return 1; }
int32_t CampBackFromMapViewStep() { return 1; }

// The spell and technique use lists.
int32_t CampSkillListInput() { return 1; }
int32_t MemberRechoiceReadyStep() { return 1; }

// The status screen.
int32_t StatusScreenReadyStep() { return 1; }
int32_t StatusScreenInput() { return 1; }
int32_t CampOpenStatusViewStep() { return 1; }
int32_t StatusViewReadyStep() { return 1; }
int32_t CampOpenSpellViewStep() { return 1; }
int32_t SpellViewReadyStep() { return 1; }
int32_t CampOpenTechniqueViewStep() { return 1; }
int32_t TechniqueViewReadyStep() { return 1; }

// The element screen.
int32_t ElementScreenReadyStep() { return 1; }
int32_t ElementAssignInput() { return 1; }

// The formation screen.
int32_t FormationReadyStep() { return 1; }
int32_t CampFormationPickStep() { return 1; }
int32_t CloseFormationStep() { return 1; }
int32_t CampFormationPlaceStep() { return 1; }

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
