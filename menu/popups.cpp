#include "menu/popups.h"

// The pop-ups are not built yet: they open nothing.
void OpenSaveLoadPopup() {}
void OpenQuitPopup() {}
