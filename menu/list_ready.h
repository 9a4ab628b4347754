// The ready steps of the menus' lists: each waits until the windows are open
// (the battle's lists: windows 2-15), then sets the list's hot spots on page
// HitPage + 1 and selects it, PrevListRow -1, ListRow 0 and its DrawMode,
// and returns 1 (0 while waiting). Row hot spots exist only while the list
// has rows.
#pragma once

#include <cstdint>

// The camp spell or technique list: the member arrows 1414 and 1415 (hot
// spots 1 and 2) and rows 6-11; DrawMode 8.
int32_t SkillListReadyStep();
// Its hot spots alone (page cleared, arrows, rows, page selected): the list
// redrawn for another member.
void SkillListHotSpots();
// Its member arrows at rest: 1414 at (336, 44) sequence 0, 1415 at (364, 44)
// sequence 1, set 84, order MenuPriority + 1.
void PlaceSkillListArrows();
// The same after a target choice, with the acting member's sprite and
// condition marks on the caster panel and the help text cleared.
int32_t SkillListReshowStep();
// The camp item list (rows 1-12, 256 wide) and the map list (352 wide);
// DrawMode 30.
int32_t ItemListReadyStep();
int32_t MapListReadyStep();
// The map view: the automap colours; no hot spots, the rows unchanged;
// DrawMode 29.
int32_t MapViewReadyStep();
// The battle's spell or technique list (rows 6-15; DrawMode 2) and item list
// (DrawMode 12).
int32_t BattleSkillListReadyStep();
int32_t BattleItemListReadyStep();
