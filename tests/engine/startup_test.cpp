#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/display.h"
#include "app/game_mode.h"
#include "app/winmain.h"
#include "support/reset.h"
#include "support/trace.h"
#include "tools/pac_writer.h"

namespace {

class StartupTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        unsetenv("SQ2_WINDOWED");
        for (const char* name : kRequiredDataFiles) WriteArchive(name);
    }
    static void WriteArchive(const std::string& name) {
        ASSERT_TRUE(PacWriteFile(name, {{"readme.txt", {'o', 'k'}}}));
    }
    // WinMain with its diagnostics captured.
    static int RunWinMain(std::string* errors = nullptr) {
        testing::internal::CaptureStderr();
        int code = WinMain();
        std::string text = testing::internal::GetCapturedStderr();
        if (errors) *errors = text;
        return code;
    }
};

TEST_F(StartupTest, CloseRequestBeforeTheFirstFrame) {
    PlatHeadless::RequestClose();
    EXPECT_EQ(RunWinMain(), 0);
    EXPECT_EQ(GameModeState().initRuns, 0);
    EXPECT_EQ(GameModeState().exitRuns, 1);
    EXPECT_EQ(PlatIsWindow(MainWindow), 0);
    EXPECT_EQ(PlatHeadless::DisplayFullScreen(), -1);
    EXPECT_EQ(PlatHeadless::CursorVisible(), 0);
    EXPECT_EQ(PlatHeadless::ImeEnabled(), 0);
    EXPECT_EQ(FullScreenMode, 1);
    EXPECT_EQ(DevMode, 0);
}

// A hidden window whose timer ends the run from inside the loop, after a few
// title frames have passed on the virtual clock.
enum class Ending { CloseRequest, ModeFive };
Ending g_ending;
intptr_t EndingWindow(PlatWindow window, uint32_t message, uintptr_t, intptr_t) {
    if (message == WM_TIMER) {
        PlatKillTimer(window, 1);
        if (g_ending == Ending::CloseRequest)
            PlatHeadless::RequestClose();
        else
            GameSetMode(GAME_MODE_EXIT);
    }
    return 0;
}

TEST_F(StartupTest, RunningGameEndsOnceByCloseRequestOrModeFive) {
    for (Ending ending : {Ending::CloseRequest, Ending::ModeFive}) {
        ResetAllModules();
        g_ending = ending;
        PlatWindow timer = PlatCreateHiddenWindow("ENDING", "ENDING", EndingWindow);
        ASSERT_EQ(PlatSetTimer(timer, 1, 200), 1);
        const uint32_t t0 = PlatGetTicks();
        EXPECT_EQ(RunWinMain(), 0);
        EXPECT_EQ(GameModeState().initRuns, 1);
        EXPECT_EQ(GameModeState().exitRuns, 1);
        EXPECT_EQ(GameMode, ending == Ending::ModeFive ? GAME_MODE_EXIT : GAME_MODE_TITLE);
        EXPECT_GE(PlatGetTicks() - t0, 200u);
        // The clear at set-up plus one frame per title pass.
        EXPECT_GE(PlatHeadless::PresentCount(), 1 + 6);
        EXPECT_EQ(PlatGetProcessPriority(), PlatPriority::Normal);
        EXPECT_EQ(PlatIsWindow(MainWindow), 0);
        EXPECT_EQ(BackSurface, 0u);
    }
}

// A hidden window whose timer 1 removes the data folder under the running
// game and then reads from it, as the game's next load would; timer 2, much
// later, asks to close, so that a game that misses the folder's end stops.
std::string g_vanishing;
intptr_t VanishingWindow(PlatWindow window, uint32_t message, uintptr_t id, intptr_t) {
    if (message != WM_TIMER) return 0;
    PlatKillTimer(window, static_cast<uint32_t>(id));
    if (id == 2) {
        PlatHeadless::RequestClose();
        return 0;
    }
    std::filesystem::remove_all(g_vanishing);
    char path[4096];
    PlatResolvePath("WAV\\147.wav", path, sizeof path);
    return 0;
}

// The data folder vanishing, under the running game or before it starts:
// one line names it, the game ends as a close request ends it (when it ran)
// and the exit code is its own.
TEST_F(StartupTest, ADataFolderThatVanishesEndsTheGameWithItsCodeAndOneLine) {
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running ? "running" : "at start");
        ResetAllModules();
        ASSERT_EQ(chdir(DataDir().c_str()), 0);
        g_vanishing = DataDir() + (running ? "/running" : "/start");
        ASSERT_EQ(mkdir(g_vanishing.c_str(), 0755), 0);
        ASSERT_EQ(chdir(g_vanishing.c_str()), 0);
        for (const char* name : kRequiredDataFiles) WriteArchive(name);
        if (running) {
            PlatWindow timer = PlatCreateHiddenWindow("VANISH", "VANISH", VanishingWindow);
            ASSERT_EQ(PlatSetTimer(timer, 1, 200), 1);
            ASSERT_EQ(PlatSetTimer(timer, 2, 5000), 1);
        } else {
            std::filesystem::remove_all(g_vanishing);
        }
        std::string errors;
        EXPECT_EQ(RunWinMain(&errors), EXIT_DATA_FOLDER_GONE);
        // Gone before the game looked, the folder has no name left to give.
        const std::string folder = running ? g_vanishing : "(the working directory)";
        const size_t said = errors.find("the data folder " + folder + " is gone");
        ASSERT_NE(said, std::string::npos) << errors;
        // Nothing after it (the title's missing sounds were said before).
        EXPECT_EQ(std::count(errors.begin() + said, errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(GameModeState().initRuns, running ? 1 : 0);
        EXPECT_EQ(GameModeState().exitRuns, running ? 1 : 0);
        EXPECT_EQ(PlatIsWindow(MainWindow), 0);
    }
    ASSERT_EQ(chdir(DataDir().c_str()), 0);
}

TEST_F(StartupTest, SecondInstanceEndsAtOnceWithZero) {
    // Another process holds the lock (a separate open file takes it here).
    char path[4096];
    ASSERT_EQ(PlatInstanceLockPath(kMainWindowClass, path, sizeof path), 1);
    int fd = open(path, O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    std::remove(kRequiredDataFiles[0]);  // the instance check comes first
    std::string errors;
    EXPECT_EQ(RunWinMain(&errors), 0);
    EXPECT_EQ(MainWindow, 0u);
    EXPECT_EQ(PlatFindWindow(kMainWindowClass, kMainWindowClass), 0u);
    close(fd);
    // One line says why.
    EXPECT_NE(errors.find("already running"), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;

    // A window of the class in this process counts the same.
    ASSERT_NE(PlatCreateMainWindow(kMainWindowClass, kMainWindowClass, MainWndProc), 0u);
    std::string again;
    EXPECT_EQ(RunWinMain(&again), 0);
    EXPECT_EQ(MainWindow, 0u);
    EXPECT_EQ(again, errors);
}

TEST_F(StartupTest, MissingArchiveNamesFileAndFolderAndExitsNonZero) {
    for (const char* missing : kRequiredDataFiles) {
        for (const char* name : kRequiredDataFiles) WriteArchive(name);
        std::remove(missing);
        std::string errors;
        EXPECT_EQ(RunWinMain(&errors), EXIT_MISSING_DATA) << missing;
        EXPECT_NE(errors.find(std::string("\"") + missing + "\""), std::string::npos) << errors;
        EXPECT_NE(errors.find(DataDir()), std::string::npos) << errors;
        EXPECT_EQ(MainWindow, 0u);
    }
}

TEST_F(StartupTest, ArchivesAreFoundInAnyCase) {
    std::remove("grpdata.pac");
    WriteArchive("GrpData.PAC");
    PlatHeadless::RequestClose();
    EXPECT_EQ(RunWinMain(), 0);
    EXPECT_EQ(GameModeState().exitRuns, 1);
}

TEST_F(StartupTest, ShiftOnA16BitDesktopStartsWindowedInDevMode) {
    PlatHeadless::SetShiftAtStart(1);
    PlatHeadless::RequestClose();
    EXPECT_EQ(RunWinMain(), 0);
    EXPECT_EQ(FullScreenMode, 0);
    EXPECT_EQ(DevMode, 1);
    EXPECT_EQ(PlatHeadless::WindowedStyle(), 1);
    EXPECT_EQ(PlatHeadless::MessageBoxCount(), 0);
}

// The environment's window option gives a window and nothing else; SHIFT at
// start gives a window and the development raise, with the option or without.
// A replayed timeline plays the display of its own start, which its
// "windowed" line gives as SHIFT: the option does not change it (a full-screen
// start presents one frame more, and the replay counts frames).
TEST_F(StartupTest, TheWindowOptionGivesAWindowAndOnlyShiftGivesDevMode) {
    const struct {
        int replay, shift, option;
        int32_t fullScreen, devMode;
    } cases[] = {{0, 0, 0, 1, 0}, {0, 0, 1, 0, 0}, {0, 1, 0, 0, 1}, {0, 1, 1, 0, 1},
                 {1, 0, 1, 1, 0}, {1, 1, 1, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "replay " << c.replay << ", shift " << c.shift << ", option " << c.option);
        ResetAllModules();
        if (c.replay) {
            const std::string timeline = "sq2-timeline 1\nwindowed " + std::to_string(c.shift) + "\n";
            ASSERT_EQ(PlatReplayLoadText(timeline.data(), timeline.size(), nullptr, 0), 1);
        } else {
            PlatHeadless::SetShiftAtStart(c.shift);
        }
        if (c.option) setenv("SQ2_WINDOWED", "1", 1);
        PlatHeadless::RequestClose();
        const int code = RunWinMain();
        unsetenv("SQ2_WINDOWED");
        EXPECT_EQ(code, 0);
        EXPECT_EQ(FullScreenMode, c.fullScreen);
        EXPECT_EQ(DevMode, c.devMode);
        EXPECT_EQ(PlatHeadless::WindowedStyle(), 1 - c.fullScreen);
        // The close came before the first frame: only the full-screen start's clear was presented.
        EXPECT_EQ(PlatReplayFrame(), c.replay ? c.fullScreen : 0);
    }
}

TEST_F(StartupTest, ShiftOnAnotherDepthWarnsAndEndsWithZero) {
    PlatHeadless::SetShiftAtStart(1);
    PlatHeadless::SetDesktopDepth(32);
    EXPECT_EQ(RunWinMain(), 0);
    ASSERT_EQ(PlatHeadless::MessageBoxCount(), 1);
    EXPECT_STREQ(PlatHeadless::MessageBoxText(0), "這不是16BitsColor模式\n請以16BitsColor再次啟動遊戲");
    EXPECT_STREQ(PlatHeadless::MessageBoxCaption(0), "警告");
    EXPECT_EQ(PlatHeadless::DisplayFullScreen(), -1);
    EXPECT_EQ(GameModeState().initRuns, 0);
}

TEST_F(StartupTest, WithoutShiftTheDesktopDepthIsNotTested) {
    PlatHeadless::SetDesktopDepth(32);
    PlatHeadless::RequestClose();
    EXPECT_EQ(RunWinMain(), 0);
    EXPECT_EQ(PlatHeadless::MessageBoxCount(), 0);
    EXPECT_EQ(DevMode, 0);
    EXPECT_EQ(GameModeState().exitRuns, 1);
}

TEST_F(StartupTest, DisplayFailureSaysSoAndExitsNonZero) {
    PlatHeadless::FailNext(PlatHeadless::Op::DisplayOpen, 1, PLAT_ERR_GENERIC);
    std::string errors;
    EXPECT_EQ(RunWinMain(&errors), EXIT_NO_DISPLAY);
    EXPECT_NE(errors.find("display"), std::string::npos);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1);  // the message alone: the trace is off
    EXPECT_EQ(GameModeState().initRuns + GameModeState().exitRuns, 0);
    EXPECT_EQ(PlatHeadless::ImeEnabled(), 1);  // nothing after the display was touched
}

TEST_F(StartupTest, KeyAndPaintMessagesAreSwallowed) {
    MainWindow = PlatCreateMainWindow(kMainWindowClass, kMainWindowClass, MainWndProc);
    EXPECT_EQ(MainWndProc(MainWindow, WM_KEYDOWN, 27, 0), 0);
    EXPECT_EQ(MainWndProc(MainWindow, WM_PAINT, 0, 0), 0);
    EXPECT_EQ(PlatIsWindow(MainWindow), 1);
    EXPECT_EQ(GameModeState().exitRuns, 0);
}

TEST(CpuType, ClassesAndLabels) {
    struct {
        int family, mmx, cls;
        const char* label;
    } cases[] = {
        {5, 0, 1, "Pentium Plane"}, {5, 1, 2, "MMX Pentium"}, {6, 0, 3, "Pentium Pro"},
        {6, 1, 4, "Pentium II"},    {15, 1, 0, "Unknown"},    {4, 0, 0, "Unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CpuClassFromFamily(c.family, c.mmx), c.cls);
        EXPECT_STREQ(CpuTypeLabel(c.cls), c.label);
    }
    int cls = 0;
    const std::string trace = CaptureTrace([&] { cls = DetectCpuType(); });
    EXPECT_EQ(cls, CpuType);
    EXPECT_EQ(trace, std::string("CPU Type: ") + CpuTypeLabel(cls) + "\n");
}

}  // namespace
