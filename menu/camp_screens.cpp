/*
 * Moves the camp menu between its screens, each public step function applying one row of
 * kTransitions through Run. A row waits until one window is no longer active, then frees the
 * pictures its mask names. It then calls the next screen's opener and may set DrawMode, in that
 * order, returning 0 while it waits and 1 once done. The openers read ActingMember or ChosenId
 * from the camp menu block when they run, so earlier steps must have set them.
 */
#include "menu/camp_screens.h"

#include "game/window.h"
#include "menu/camp_main.h"
#include "menu/formation_screen.h"
#include "menu/item_lists.h"
#include "menu/item_targets.h"
#include "menu/map_screen.h"
#include "menu/menu_images.h"
#include "menu/menu_mark.h"
#include "menu/popups.h"
#include "menu/skill_lists.h"
#include "menu/status_screen.h"
#include "menu/target_choice.h"
#include "menu/target_panels.h"
#include "menu/window_pictures.h"

namespace {

// The pictures a transition frees (their windows have closed or close with
// the one it waits for).
enum Frees : uint16_t {
    FREE_MONEY = 1 << 0,
    FREE_PANEL0 = 1 << 1,
    FREE_PANELS123 = 1 << 2,
    FREE_SUB_A = 1 << 3,    // window 8
    FREE_SUB_B = 1 << 4,    // window 9
    FREE_STATUS = 1 << 5,   // the status screen: windows 3-6, 8 and 9, the element gauges
    FREE_MAIN = 1 << 6,     // the main list, the help bar with its text, the preview
    // FREE_PANELS covers all four member panels and FREE_SUBS covers windows 8 and 9.
    // FREE_PANELS123 alone leaves the first panel's picture in place.
    FREE_PANELS = FREE_PANEL0 | FREE_PANELS123,
    FREE_SUBS = FREE_SUB_A | FREE_SUB_B,
};

// A drawMode of -1 leaves DrawMode as it is. The rows otherwise set 0 or 4.
constexpr int32_t kUnchanged = -1;

struct Transition {
    int32_t waitWindow;  // 0 is returned while this window is active
    uint16_t frees;
    void (*open)();      // null: nothing opens
    int32_t drawMode;    // kUnchanged leaves DrawMode
};

// Read at each call rather than stored, so every opener uses the member that the choice step
// before it set.
int32_t Acting() { return CampMenuGet()->ActingMember; }

void OpenStatus() { OpenStatusScreen(Acting()); }
// The item, element and formation openers load their parts first, before opening their screen. The
// element and formation openers also load the menu mark.
void OpenItems() {
    LoadItemParts();
    OpenItemList();
}
void OpenSpells() { OpenSpellUseList(Acting()); }
void OpenTechniques() { OpenTechniqueUseList(Acting()); }
void OpenElements() {
    LoadElementParts();
    LoadStatusDigits();
    LoadMenuMark();
    OpenElementScreen(Acting());
}
void OpenFormation() {
    LoadFormationParts();
    LoadMenuMark();
    OpenFormationScreen();
}
void OpenSpellTargets() { OpenSpellTargetPanels(Acting()); }
void OpenTechniqueTargets() { OpenTechniqueTargetPanels(Acting()); }
// Picks the target panels from the chosen item. The element points item is tested first, then the
// grade range, then the stat range, both ranges inclusive. For example, an item equal to
// kItemStatLast gets stat panels, and one outside all three gets gauge panels.
void OpenItemTargets() {
    const int32_t item = CampMenuGet()->ChosenId;
    if (item == kItemElementPoints) {
        OpenElementTargetPanels();
    } else if (item >= kItemGradeFirst && item <= kItemGradeLast) {
        OpenGradeTargetPanels();
    } else if (item >= kItemStatFirst && item <= kItemStatLast) {
        OpenStatTargetPanels();
    } else {
        OpenGaugeTargetPanels();
    }
}
void ReopenSpells() { ReopenSpellUseList(Acting()); }
void ReopenTechniques() { ReopenTechniqueUseList(Acting()); }

// Indexes kTransitions by position, so the rows must stay in this order. A row left out would be
// zero-initialised: wait on window 0, free nothing, open nothing and set DrawMode 0.
enum TransitionId : int {
    T_OPEN_STATUS,
    T_OPEN_ITEMS,
    T_OPEN_MAPS,
    T_OPEN_SPELLS,
    T_OPEN_TECHNIQUES,
    T_OPEN_ELEMENT,
    T_OPEN_FORMATION,
    T_BACK_FROM_STATUS,
    T_BACK_FROM_SKILL_LIST,
    T_BACK_FROM_ELEMENT,
    T_BACK_FROM_ITEMS,
    T_BACK_FROM_MAPS,
    T_OPEN_MAP_VIEW,
    T_BACK_FROM_MAP_VIEW,
    T_OPEN_SPELL_TARGET,
    T_OPEN_TECHNIQUE_TARGET,
    T_OPEN_ITEM_TARGET,
    T_OPEN_WHITE_MAP,
    T_BACK_TO_SPELL_LIST,
    T_BACK_TO_TECHNIQUE_LIST,
    T_ESCAPE_SPELL,
    T_ESCAPE_ITEM,
    T_COUNT,
};

// Spells and techniques wait on the money window and free only panels 1-3, keeping the first
// panel's picture. The skill-list back and target rows free that picture later.
constexpr int kPanel0 = CAMP_WIN_MEMBER_FIRST, kMoney = CAMP_WIN_MONEY, kSub = CAMP_WIN_SUB_A;

// waits while, frees, opens, DrawMode
constexpr Transition kTransitions[T_COUNT] = {
    {kPanel0, FREE_MONEY | FREE_PANELS, OpenStatus, 4},                        // T_OPEN_STATUS
    {kPanel0, FREE_MONEY | FREE_PANELS, OpenItems, 4},                         // T_OPEN_ITEMS
    {kPanel0, FREE_MONEY | FREE_PANELS, OpenMapScreen, 4},                     // T_OPEN_MAPS
    {kMoney, FREE_MONEY | FREE_PANELS123, OpenSpells, kUnchanged},             // T_OPEN_SPELLS
    {kMoney, FREE_MONEY | FREE_PANELS123, OpenTechniques, kUnchanged},         // T_OPEN_TECHNIQUES
    {kPanel0, FREE_MONEY | FREE_PANELS, OpenElements, kUnchanged},             // T_OPEN_ELEMENT
    {kPanel0, FREE_MONEY | FREE_PANELS, OpenFormation, 4},                     // T_OPEN_FORMATION
    {kPanel0, FREE_STATUS, ReopenCampMainPanels, kUnchanged},                  // T_BACK_FROM_STATUS
    {kPanel0, FREE_PANEL0 | FREE_SUBS, ReopenCampMainPanels, kUnchanged},      // T_BACK_FROM_SKILL_LIST
    {kSub, FREE_SUBS, ReopenCampMainPanels, kUnchanged},                       // T_BACK_FROM_ELEMENT
    {kSub, FREE_SUB_A, ReopenCampMainPanels, 4},                               // T_BACK_FROM_ITEMS
    {kSub, FREE_SUBS, ReopenCampMainPanels, 4},                                // T_BACK_FROM_MAPS
    {kSub, FREE_SUBS, OpenMapView, 4},                                         // T_OPEN_MAP_VIEW
    {kSub, FREE_SUBS, OpenMapScreen, 4},                                       // T_BACK_FROM_MAP_VIEW
    {kPanel0, FREE_PANEL0 | FREE_SUBS, OpenSpellTargets, kUnchanged},          // T_OPEN_SPELL_TARGET
    {kPanel0, FREE_PANEL0 | FREE_SUBS, OpenTechniqueTargets, kUnchanged},      // T_OPEN_TECHNIQUE_TARGET
    {kSub, FREE_SUB_A, OpenItemTargets, kUnchanged},                           // T_OPEN_ITEM_TARGET
    {kSub, FREE_SUB_A, OpenWhiteMapPopup, kUnchanged},                         // T_OPEN_WHITE_MAP
    {kPanel0, FREE_PANELS | FREE_SUB_A, ReopenSpells, kUnchanged},             // T_BACK_TO_SPELL_LIST
    {kPanel0, FREE_PANELS | FREE_SUB_A, ReopenTechniques, kUnchanged},         // T_BACK_TO_TECHNIQUE_LIST
    {kPanel0, FREE_PANEL0 | FREE_SUBS | FREE_MAIN, nullptr, 0},                // T_ESCAPE_SPELL
    {kSub, FREE_SUB_A | FREE_MAIN, nullptr, 0},                                // T_ESCAPE_ITEM
};

// Each set bit frees its pictures on its own. FREE_STATUS alone covers all four panels, windows 8
// and 9 and the element gauge layer. For example, FREE_PANEL0 | FREE_SUBS frees the first panel
// and windows 8 and 9, but leaves the money window and panels 1-3.
void FreePictures(uint16_t frees) {
    if (frees & FREE_MONEY) MenuWindowFree(CAMP_WIN_MONEY);
    if (frees & FREE_PANEL0) MenuWindowFree(CAMP_WIN_MEMBER_FIRST);
    if (frees & FREE_PANELS123)
        for (int s = 1; s < kPartySlots; ++s) MenuWindowFree(CAMP_WIN_MEMBER_FIRST + s);
    if (frees & FREE_STATUS) {
        for (int s = 0; s < kPartySlots; ++s) MenuWindowFree(CAMP_WIN_MEMBER_FIRST + s);
        MenuWindowFree(CAMP_WIN_SUB_A);
        MenuWindowFree(CAMP_WIN_SUB_B);
        MenuLayerFree(&MenuImagesMutable()->ElementGaugeLayer);
    }
    if (frees & FREE_SUB_A) MenuWindowFree(CAMP_WIN_SUB_A);
    if (frees & FREE_SUB_B) MenuWindowFree(CAMP_WIN_SUB_B);
    if (frees & FREE_MAIN) FreeCampMainList();
}

// While the wait window is active, nothing is freed or opened and 0 is returned, so the flow stays
// on this step. For example, T_BACK_FROM_ITEMS waits on window 8, frees its picture, reopens the
// money window and member panels, then sets DrawMode 4.
int32_t Run(TransitionId id) {
    const Transition& t = kTransitions[id];
    if (WinIsActive(t.waitWindow)) return 0;
    FreePictures(t.frees);
    if (t.open) t.open();
    if (t.drawMode != kUnchanged) CampMenuMutable()->DrawMode = t.drawMode;
    return 1;
}

}  // namespace

int32_t CampOpenStatusStep() { return Run(T_OPEN_STATUS); }
int32_t CampOpenItemsStep() { return Run(T_OPEN_ITEMS); }
int32_t CampOpenMapsStep() { return Run(T_OPEN_MAPS); }
int32_t CampOpenSpellsStep() { return Run(T_OPEN_SPELLS); }
int32_t CampOpenTechniquesStep() { return Run(T_OPEN_TECHNIQUES); }
int32_t CampOpenElementStep() { return Run(T_OPEN_ELEMENT); }
int32_t CampOpenFormationStep() { return Run(T_OPEN_FORMATION); }
int32_t CampBackFromStatusStep() { return Run(T_BACK_FROM_STATUS); }
int32_t CampBackFromSkillListStep() { return Run(T_BACK_FROM_SKILL_LIST); }
int32_t CampBackFromElementStep() { return Run(T_BACK_FROM_ELEMENT); }
int32_t CampBackFromItemsStep() { return Run(T_BACK_FROM_ITEMS); }
int32_t CampBackFromMapsStep() { return Run(T_BACK_FROM_MAPS); }
int32_t CampOpenMapViewStep() { return Run(T_OPEN_MAP_VIEW); }
int32_t CampBackFromMapViewStep() { return Run(T_BACK_FROM_MAP_VIEW); }
int32_t CampOpenSpellTargetStep() { return Run(T_OPEN_SPELL_TARGET); }
int32_t CampOpenTechniqueTargetStep() { return Run(T_OPEN_TECHNIQUE_TARGET); }
int32_t CampOpenItemTargetStep() { return Run(T_OPEN_ITEM_TARGET); }
int32_t CampOpenWhiteMapStep() { return Run(T_OPEN_WHITE_MAP); }
int32_t CampBackToSpellListStep() { return Run(T_BACK_TO_SPELL_LIST); }
int32_t CampBackToTechniqueListStep() { return Run(T_BACK_TO_TECHNIQUE_LIST); }
// The escape transitions open nothing. They free the main list's pictures along with the others
// and set DrawMode 0.
int32_t CampCloseForEscapeSpell() { return Run(T_ESCAPE_SPELL); }
int32_t CampCloseForEscapeItem() { return Run(T_ESCAPE_ITEM); }
