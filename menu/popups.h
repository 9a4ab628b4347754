// The pop-up windows the ring menu and the modal flows open.
#pragma once

// The save/load pop-up at the pointer (world map: ＳＡＶＥ, ＬＯＡＤ).
void OpenSaveLoadPopup();
// The quit pop-up at the pointer.
void OpenQuitPopup();
