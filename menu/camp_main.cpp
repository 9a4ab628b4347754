#include "menu/camp_main.h"

// The camp main menu is not built yet: it opens nothing.
void OpenCampMenu() {}
