// The camp main menu: the list of seven entries with the member panels, the
// money window, the help bar and the formation preview.
#pragma once

// Builds and opens the camp main menu's windows.
void OpenCampMenu();

#include <cstdint>

// The steps of the camp main menu and its member choices (camp menu steps
// 8-12, 17, 24, 44 and 64): 0 while running; the inputs 1 back, 2 and above
// a choice; the others 1 when done.
int32_t CampMenuReadyStep();
int32_t CampMenuInput();  // 1 close, 2 status, 3 items, 4 spells, 5 techniques, 6 formation, 7 elements, 8 maps
int32_t CloseCampMenu();
int32_t ChooseStatusMember();   // 1 cancel, 2 chosen
int32_t StatusMemberReadyStep();
int32_t ChooseCasterMember();   // 1 cancel, 2 chosen
int32_t ChooseElementMember();  // 1 cancel, 2 chosen
