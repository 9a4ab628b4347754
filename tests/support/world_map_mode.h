// What the world map's tests set up before game mode 2 runs: the camp menu's
// record reset, the main window and the display opened as the game opens
// them (headless back end), pointer input with the keys cleared.
#pragma once

#include <gtest/gtest.h>

#include "app/winmain.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/platform/platform.h"
#include "menu/menu.h"

// Call with ASSERT_NO_FATAL_FAILURE from a fixture's SetUp.
inline void WorldMapModeSetUp() {
    MenuServicesReset();
    MainWindow = PlatCreateMainWindow(kMainWindowClass, kMainWindowClass, MainWndProc);
    ASSERT_NE(MainWindow, 0u);
    ASSERT_EQ(InitDisplay(MainWindow), 1);
    InputMode = INPUT_MODE_POINTER;
    KeyClear();
}
