// The status screen's steps (camp menu steps 14-23): one member at a time
// in one of three views (StatusView 0 status, 1 learned spells, 2 learned
// techniques). The arrows or A and D step to the previous or next member,
// the three tabs or Left and Right switch the view; the list views show the
// row under the pointer's two description lines in the help bar.
//
// Hot spots on page HitPage + 1: 1 previous member (390, 42) 28x24, 2 next
// member (418, 42), 3-5 the status, spells and techniques tabs (458, 46),
// (510, 46), (562, 46) 52x20, and in a list view with rows 6-16 the eleven
// visible rows (192, 114 + 24i) 400x24.
#pragma once

#include <cstdint>

// Ready steps: 0 until every window is open; then the sprites and hot spots
// of the view, PrevListRow -1, ListRow 0, DrawMode 5 (status) or 6 (lists).
int32_t StatusScreenReadyStep();
int32_t StatusViewReadyStep();
int32_t SpellViewReadyStep();
int32_t TechniqueViewReadyStep();
// One frame: 0 running, 1 close, 2 to the status view, 3 from the status
// view to the spell view, 4 from the status view to the technique view.
int32_t StatusScreenInput();
// Open steps of the views: 0 while window 6 is still active, then the
// closed windows freed and the view opened for ActingMember; 1.
int32_t CampOpenStatusViewStep();
int32_t CampOpenSpellViewStep();
int32_t CampOpenTechniqueViewStep();
// Windows 3, 4, 5, 6, 8 and 9 closing, the captions, member instances,
// arrows and tabs stopped, the panel off, ListBuffer freed.
void CloseStatusScreen();
