// The pop-up windows: the small choice windows (quit, save/load, yes/no, inn,
// shop, special shop, save prompt, the battle's formation confirmation, the
// white-map question), the treasure message and the inn's money window.
//
// Every choice pop-up follows one pattern: an opener draws the window
// picture over the menu backdrop (the confirmation over the battle
// background) and one row picture per row (the row's text, brighter, for the
// composition to draw over the chosen row), opens its window and sets
// DrawMode; a ready step waits until the window is fully open, then defines
// the rows' hot spots and sets the choice; the input step moves the choice
// with the keys or the pointer, keeps the wave highlight on the chosen row
// and returns 0 while nothing happened, 1 back, 2 and above a choice (and on
// a result starts closing its window); a close step waits until the window
// has vanished and frees the pictures.
#pragma once

#include <cstdint>

#include "menu/menu_images.h"

// Hot-spot ids of the rows start at 1 (row 0 is hot spot 1).

// ---- Openers ------------------------------------------------------------------------------

// At the anchor (the screen centre when Enter was pressed in this frame, else
// the pointer) minus (88, 46) / (48, 22), pushed inside ClampRect; the place
// goes to PopupPos.
void OpenQuitPopup();
void OpenSaveLoadPopup();
// Window 5 at (280, 208) (PopupPos), over the message window.
void OpenYesNoPopup();
void OpenInnPopup();
void OpenShopPopup();
void OpenSpecialShopPopup();
void OpenSavePromptPopup();
// Window 4 at (64, 160) over the battle background.
void OpenConfirmPopup();
// Window 8 over the camp item screen.
void OpenWhiteMapPopup();
// Reads the chest just opened (FieldTreasureIndex): adds its item (unless 999
// are held) or its money (a negative amount counts as 0) and opens window 0
// with "發現了", the item's name or the amount in full-width digits with
// "Ｇ", and "！". Returns 1, or 0 (nothing added, no window, a line on the
// debug trace) when no chest is placed there or its item id is neither -1
// nor 0-59.
int32_t OpenTreasurePopup();
// Window 4 at (408, 16) with the party's money, and its mark (instance 1404).
void OpenInnMoneyWindow();

// ---- Ready steps: 1 once the window is open and the hot spots are set -------------------

int32_t QuitPopupReadyStep();
int32_t SaveLoadPopupReadyStep();
int32_t YesNoReadyStep();
int32_t InnPopupReadyStep();
int32_t ShopPopupReadyStep();
int32_t SpecialShopPopupReadyStep();
int32_t SavePromptReadyStep();
int32_t ConfirmReadyStep();
int32_t WhiteMapPopupReadyStep();
// Plays "WAV\091.wav" once on sound channel 8.
int32_t TreasurePopupReadyStep();

// ---- Input steps --------------------------------------------------------------------------

int32_t QuitPopupInput();         // 1 continue (or cancel), 2 quit (the music stops)
int32_t SaveLoadPopupInput();     // 1 cancel, 2 save or load (LoadMode 0 / 1)
int32_t YesNoInput();             // 1 no or cancel (YesNoAnswer 1), 2 yes (YesNoAnswer 0)
// 1 leave or cancel, 2 ＳＡＶＥ or ＬＯＡＤ (LoadMode 0 / 1), 3 stay with the
// money for the price (InnPrice), 4 stay without.
int32_t InnInput();
int32_t ShopPopupInput();         // 1 leave, 2 buy, 3 sell, 4 sell with nothing the shop buys
// 1 leave, 2 buy, 3 sell, 4 sell with nothing to sell, 5 buy with the stock
// empty, 6 sell maps, 7 sell maps with no complete map.
int32_t SpecialShopPopupInput();
int32_t SavePromptInput();        // 1 否 or cancel, 2 是 (LoadMode 0)
// 1 否 or cancel, 2 是: the arranged formation goes to ConfirmedFormation and
// to the battle (BtlSetFormationChange); either way the formation shown is
// restored from FormationBackup.
int32_t ConfirmInput();
int32_t WhiteMapPopupInput();     // 1 no, 2 yes
// 1 on any click, Enter, Space or Esc.
int32_t TreasureInput();

// ---- Close steps: 0 while the window is active, then its pictures freed, 1 ---------------

int32_t ClosePopup();          // quit and save/load pop-ups
int32_t CloseInnPopup();
int32_t CloseShopPopup();      // both shops
int32_t CloseSavePrompt();
int32_t CloseYesNoPopup();
int32_t CloseInnMoneyWindow();  // also stops instance 1404
// Also slides the party panels in, closes the formation screen's windows
// (CloseSubWindows), hides the highlight outlines; DrawMode 4.
int32_t CloseConfirmPopup();
// Reopens the camp item list (LoadItemParts, OpenItemList).
int32_t CloseWhiteMapPopup();
// Uses up one white map (item 59), marks the current map's area owned and
// switches the automap on (AutoMapOn), then as CloseWhiteMapPopup.
int32_t UseWhiteMap();
// 0 while sound channel 7 (the chest) or 8 plays; then frees both, starts
// closing window 0 and returns 1.
int32_t TreasureCloseStep();
int32_t CloseTreasurePopup();

// Starts closing window 0 and stops the main list mark (instance 1401).
void StartPopupClose();
// Starts closing windows 3 and 8-13 and stops the member sprites 1436, 1452,
// 1468 and 1484.
void CloseSubWindows();

// The pictures the pop-ups hold (empty when none), for tests.
struct PopupImages {
    MenuImage window;    // the open pop-up's window
    MenuImage innMoney;  // the inn's money window
};
const PopupImages* PopupImagesGet();
// Frees every picture (module reset).
void PopupsReset();
