// The camp main menu: the list of seven entries with the member panels, the
// money window, the help bar and the formation preview.
#pragma once

// Builds and opens the camp main menu's windows.
void OpenCampMenu();
