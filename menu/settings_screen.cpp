#include "menu/settings_screen.h"

// The screen itself is not built yet: it opens nothing.
void OpenSettingsScreen(int32_t) {}
