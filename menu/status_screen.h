// The status screen of the camp menu: the chosen member's status windows
// (3-6, 8 and 9), and "status.bmp", the label picture that the camp screens
// load and free around their drawing.
#pragma once

#include <cstdint>

// Builds and opens the status windows of the member in the party slot.
void OpenStatusScreen(int32_t slot);
// Load / free "status.bmp".
void LoadStatusDigits();
void FreeStatusDigits();
