// Start-up, the main window and the message loop.
//
// WinMain makes sure only one copy runs, checks the data folder, creates the
// single window every module draws into, chooses full screen or windowed (SHIFT
// held at start, which also sets DevMode, or the environment's window option
// alone), brings up the display and the input devices and runs the
// message loop. When the queue is empty the loop calls GameFrame, which runs
// one frame of the current game mode and paces itself; the loop never sleeps.
// The start-up globals (MainWindow, ScreenWidth, FullScreenMode, DevMode,
// CpuType, ...) are declared in engine/display.h.
#pragma once

#include <cstdint>

#include "engine/display.h"
#include "engine/platform/platform.h"

// Class name and title of the main window.
inline constexpr const char* kMainWindowClass = "SOLVANE QUINTET 2";

// Exit codes of WinMain besides 0 (normal end, second instance, the "警告"
// box of a windowed start on a desktop of another depth).
enum : int {
    EXIT_MISSING_DATA = 1,  // an archive is missing from the data folder
    EXIT_NO_DISPLAY = 2,    // the display cannot be set up
    // (3: main's, for a replay's bad variable or timeline)
    EXIT_DATA_FOLDER_GONE = 4,  // the data folder vanished while the game ran
    // (5: the frame check's, kFrameCheckExitCode)
};

// The archives the game reads, which must be in the data folder.
constexpr int kRequiredDataFileCount = 4;
extern const char* const kRequiredDataFiles[kRequiredDataFileCount];

// Runs the program and returns its exit code: the quit message's code (0)
// after a normal end, 0 for a second instance (after one line on standard
// error that says the game is already running), EXIT_* otherwise. When the
// data folder is found gone (PlatDataFolderGone, said once by the layer) the
// loop shuts the game down as a close request does and returns
// EXIT_DATA_FOLDER_GONE.
int WinMain();

// The main window's procedure: WM_DESTROY posts the quit message, WM_PAINT
// draws nothing, WM_CLOSE shuts the game down (GameExit) and destroys the
// window, WM_KEYDOWN is swallowed (keys are polled); the rest goes to the
// default procedure.
intptr_t MainWndProc(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Records the main window's class (name and procedure). The layer has no
// class registry of its own: the class takes effect when the window is made.
// Returns 1.
int RegisterMainWindowClass(uint32_t instance);

// Processor class 0-4, stored in CpuType and written to the debug trace as
// "CPU Type: %s\n": family 5 gives 1 ("Pentium Plane") or 2 with MMX ("MMX
// Pentium"), family 6 gives 3 ("Pentium Pro") or 4 with MMX ("Pentium II"),
// anything else 0 ("Unknown"). The system's processor report gates the
// identification on Windows; here any x86 processor that answers the
// identification leaf 1 qualifies and its base family is used as is; other
// processors give 0.
int DetectCpuType();
// The class for a family and MMX bit (the table of DetectCpuType).
int CpuClassFromFamily(int family, int mmx);
// The label of class 0-4 ("Unknown" out of range).
const char* CpuTypeLabel(int cpuClass);

// Switches the input method editor on (1) or off (0) for the whole program.
void EnableIme(int flag);

// Checks that every archive of kRequiredDataFiles is in the data folder (the
// working directory). When one is missing it writes one line naming the file
// and the folder to standard error and returns 0 (without the line when the
// folder itself is gone: the layer has said that); else 1.
int CheckDataFiles();

// Forgets the registered class (tests).
void WinMainReset();
