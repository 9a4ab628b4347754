// The window composition of the menus: what every menu frame draws over its
// background, selected by CampMenuBlock's DrawMode. One routine per game mode:
// DrawMenuWindows (field and world map: the backdrop first, modes 0-30),
// DrawBattleMenuWindows and DrawTitleMenuWindows (no backdrop), and
// DrawMenuOverlay after the sprites. A mode the table does not list draws
// nothing more. The money, owned-count and quantity images of the shop modes
// are built again whenever the numbers they show (the party's money, the
// count owned of the row's item, Quantity and the price), the image or the
// money digits change, so their numbers follow Quantity and ListRow.
// Into a frame being recorded (engine/frame_record.h), the windows, the
// message window, the highlights and the formation's marks record what they
// write; any other part of a mode counts as writing the whole frame.
#pragma once

#include <cstdint>

void DrawMenuWindows(uint16_t* buffer, int32_t pitch, int32_t height);
void DrawBattleMenuWindows(uint16_t* buffer, int32_t pitch, int32_t height);
void DrawTitleMenuWindows(uint16_t* buffer, int32_t pitch, int32_t height);
// Over a scene the caller drew itself with its message window (the field's
// walking and event steps while a script asks a yes/no question, mode 18):
// the pop-up's window, its wave highlight and its chosen row. Nothing in the
// other modes.
void DrawMenuPopups(uint16_t* buffer, int32_t pitch, int32_t height);
// When HighlightOnTop is set: every active highlight outline.
void DrawMenuOverlay(uint16_t* buffer, int32_t pitch, int32_t height);
// One frame of the element gauges' colour cycling (modes 5 and 10): each of
// the six 16-colour strips of the working ElementPalette by its level in
// GaugeLevels: 0 and 10 restore the strip, 1-9 rotate it toward lower entries
// every second call, 11-15 toward higher entries every second call, 16-20
// toward higher entries every call; other levels do nothing.
void CycleElementColours();

// For tests: false builds the shop's number images again on every frame, to
// compare the frames with those drawn from kept images.
void SetShopNumberReuse(bool on);
