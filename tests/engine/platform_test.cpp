// The platform layer on the headless back end: queue, timers, clock, paths,
// settings store, display capture, failure injection, sound and CD state.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/fileutil.h"
#include "engine/platform/platform.h"
#include "support/reset.h"
#include "support/text_files.h"
#include "tools/wave_writer.h"

namespace {

// A window procedure that records what it receives.
struct Received {
    PlatWindow window;
    uint32_t message;
    uintptr_t wParam;
};
// Global because the procedures are plain functions with no context pointer; SetUp clears it so
// each test sees only its own calls.
std::vector<Received> received;

// Returns the message plus 1000 so a test can tell that a dispatch or send result came from this
// procedure; for WM_USER + 5 that is WM_USER + 1005.
intptr_t RecordingProc(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t) {
    received.push_back({window, message, wParam});
    return static_cast<intptr_t>(message) + 1000;
}

// Records the message and then hands it to the default handling, which is what turns WM_CLOSE into
// a destroy.
intptr_t DefaultProc(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    received.push_back({window, message, wParam});
    return PlatDefWindowProc(window, message, wParam, lParam);
}

// Reads the whole file as text; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before the next line reads it.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

class PlatformTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        received.clear();
    }
};

// --- Queue -----------------------------------------------------------------

TEST_F(PlatformTest, PeekLeavesTheMessageAndGetTakesThemInOrder) {
    // Posting queues without calling the procedure; only dispatch runs it.
    PlatWindow w = PlatCreateHiddenWindow("MUSIC", "MUSIC", RecordingProc);
    ASSERT_NE(w, 0u);
    ASSERT_EQ(PlatPostMessage(w, WM_USER, 1, 2), 1);
    ASSERT_EQ(PlatPostMessage(w, WM_USER + 1, 3, 4), 1);
    PlatMsg m{};
    // Peek copies the front message and leaves it, so two peeks see the same one and Get then
    // removes it.
    ASSERT_EQ(PlatPeekMessage(&m), 1);
    EXPECT_EQ(m.message, WM_USER);
    ASSERT_EQ(PlatPeekMessage(&m), 1);
    EXPECT_EQ(m.message, WM_USER) << "peek must not remove";
    ASSERT_EQ(PlatGetMessage(&m), 1);
    EXPECT_EQ(m.window, w);
    EXPECT_EQ(m.message, WM_USER);
    EXPECT_EQ(m.wParam, 1u);
    EXPECT_EQ(m.lParam, 2);
    EXPECT_EQ(PlatDispatchMessage(&m), WM_USER + 1000);
    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(PlatGetMessage(&m), 1);
    EXPECT_EQ(m.message, WM_USER + 1);
    EXPECT_EQ(PlatPeekMessage(&m), 0);
}

// Quit is posted between two messages but comes out only after both, as a message that makes Get
// return 0 with the exit code 7 in wParam.
TEST_F(PlatformTest, QuitArrivesAfterEarlierMessagesAndGetReturnsZero) {
    PlatWindow w = PlatCreateMainWindow("SOLVANE QUINTET 2", "SOLVANE QUINTET 2", RecordingProc);
    ASSERT_NE(w, 0u);
    PlatPostMessage(w, WM_PAINT, 0, 0);
    PlatPostQuitMessage(7);
    PlatPostMessage(w, WM_USER, 0, 0);
    PlatMsg m{};
    EXPECT_EQ(PlatGetMessage(&m), 1);
    EXPECT_EQ(m.message, WM_PAINT);
    EXPECT_EQ(PlatGetMessage(&m), 1);
    EXPECT_EQ(m.message, WM_USER);
    ASSERT_EQ(PlatPeekMessage(&m), 1);
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(PlatGetMessage(&m), 0);
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_EQ(PlatPeekMessage(&m), 0) << "the quit message arrives once";
}

// Send calls the procedure before returning and gives back its result without queueing anything; a
// handle that names no window gives 0.
TEST_F(PlatformTest, SendRunsTheProcedureAtOnce) {
    PlatWindow w = PlatCreateHiddenWindow("TITLE", "TITLE", RecordingProc);
    EXPECT_EQ(PlatSendMessage(w, WM_USER + 5, 9, 0), WM_USER + 5 + 1000);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].wParam, 9u);
    PlatMsg m;
    EXPECT_EQ(PlatPeekMessage(&m), 0);
    EXPECT_EQ(PlatSendMessage(w + 100, WM_USER, 0, 0), 0);
}

// Destroying a sends WM_DESTROY at once, then drops a's two queued messages and its timer, so
// after 100 ms with a 10 ms period the only message left is b's.
TEST_F(PlatformTest, DestroySendsDestroyAndForgetsTheWindowItsTimersAndMessages) {
    PlatWindow a = PlatCreateHiddenWindow("A", "a", RecordingProc);
    PlatWindow b = PlatCreateHiddenWindow("B", "b", RecordingProc);
    PlatPostMessage(a, WM_USER, 1, 0);
    PlatPostMessage(b, WM_USER, 2, 0);
    PlatPostMessage(a, WM_USER, 3, 0);
    PlatSetTimer(a, 1, 10);
    EXPECT_EQ(PlatFindWindow("A", "a"), a);
    ASSERT_EQ(PlatDestroyWindow(a), 1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, WM_DESTROY);
    EXPECT_EQ(PlatIsWindow(a), 0);
    EXPECT_EQ(PlatFindWindow("A", "a"), 0u);
    // Calls on the dead handle then fail with 0.
    EXPECT_EQ(PlatDestroyWindow(a), 0);
    EXPECT_EQ(PlatPostMessage(a, WM_USER, 0, 0), 0);
    EXPECT_EQ(PlatKillTimer(a, 1), 0);
    PlatHeadless::AdvanceTime(100);
    PlatMsg m;
    ASSERT_EQ(PlatGetMessage(&m), 1);
    EXPECT_EQ(m.window, b);
    EXPECT_EQ(m.wParam, 2u);
    EXPECT_EQ(PlatPeekMessage(&m), 0);
    // A new window never gets the old handle.
    EXPECT_NE(PlatCreateHiddenWindow("A", "a", RecordingProc), a);
}

// RequestClose posts WM_CLOSE to the main window; DefaultProc passes it to the default handling,
// which destroys the window, so the procedure sees WM_CLOSE and then WM_DESTROY.
TEST_F(PlatformTest, DefaultProcedureDestroysOnClose) {
    PlatWindow w = PlatCreateMainWindow("C", "c", DefaultProc);
    PlatHeadless::RequestClose();
    PlatMsg m;
    ASSERT_EQ(PlatGetMessage(&m), 1);
    EXPECT_EQ(m.message, WM_CLOSE);
    EXPECT_EQ(m.window, w);
    PlatDispatchMessage(&m);
    EXPECT_EQ(PlatIsWindow(w), 0);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].message, WM_DESTROY);
    // The main window's place is free again.
    EXPECT_NE(PlatCreateMainWindow("C", "c", DefaultProc), 0u);
}

// Only one main window may exist, and a window without a procedure is refused.
TEST_F(PlatformTest, OnlyOneMainWindowAndAFullQueueRefuses) {
    PlatWindow w = PlatCreateMainWindow("M", "m", RecordingProc);
    EXPECT_EQ(PlatCreateMainWindow("M", "m", RecordingProc), 0u);
    EXPECT_EQ(PlatCreateHiddenWindow("X", "x", nullptr), 0u);
    // The queue holds 256 messages; the post after that returns 0.
    int posted = 0;
    while (PlatPostMessage(w, WM_USER, 0, 0)) ++posted;
    EXPECT_EQ(posted, 256);
}

// With no message, timer or CD track pending there is nothing to wait for, so Get returns -1 at
// once and overwrites the prefilled message with WM_NULL.
TEST_F(PlatformTest, GetWithNothingToWaitForReturnsMinusOne) {
    PlatMsg m{1, 2, 3, 4};
    EXPECT_EQ(PlatGetMessage(&m), -1);
    EXPECT_EQ(m.message, WM_NULL);
}

// --- Timers and clock ----------------------------------------------------------

TEST_F(PlatformTest, TimersFireByTheVirtualClockWithoutPilingUp) {
    PlatWindow w = PlatCreateHiddenWindow("T", "t", RecordingProc);
    // Set at 1000 with period 50, the timer fires at 1050, not at 1049.
    PlatHeadless::SetTime(1000);
    ASSERT_EQ(PlatSetTimer(w, 4, 50), 1);
    PlatMsg m;
    PlatHeadless::AdvanceTime(49);
    EXPECT_EQ(PlatPeekMessage(&m), 0);
    PlatHeadless::AdvanceTime(1);
    ASSERT_EQ(PlatPeekMessage(&m), 1);
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(m.wParam, 4u);
    // Left in the queue across many periods: still one message.
    PlatHeadless::AdvanceTime(500);
    // The message seen at 1050 is still queued; one Get takes it and the queue is then empty, so
    // no second WM_TIMER was added for the periods that passed.
    PlatPeekMessage(&m);
    ASSERT_EQ(PlatGetMessage(&m), 1);
    EXPECT_EQ(PlatPeekMessage(&m), 0);
    // GetMessage on an empty queue runs the clock to the next tick.
    uint32_t before = PlatGetTicks();
    ASSERT_EQ(PlatGetMessage(&m), 1);
    EXPECT_EQ(m.message, WM_TIMER);
    // The clock moves by exactly one period, 50 ms, before the timer message comes.
    EXPECT_EQ(PlatGetTicks() - before, 50u);
    EXPECT_EQ(PlatKillTimer(w, 4), 1);
    PlatHeadless::AdvanceTime(1000);
    EXPECT_EQ(PlatPeekMessage(&m), 0);
}

// Period 0 does not fire at once, but within 10 ms it has fired; SetTimer on window 0 is refused.
TEST_F(PlatformTest, TimerPeriodZeroRunsAtTheMinimum) {
    PlatWindow w = PlatCreateHiddenWindow("T", "t", RecordingProc);
    PlatSetTimer(w, 0, 0);
    PlatMsg m;
    EXPECT_EQ(PlatPeekMessage(&m), 0);
    PlatHeadless::AdvanceTime(10);
    ASSERT_EQ(PlatPeekMessage(&m), 1);
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(PlatSetTimer(0, 1, 10), 0);
}

// The deadline is t0 + ms in 32-bit unsigned arithmetic, and the clock moves only if now - t0 is
// below ms; for now 0x5 and t0 0xFFFFFFF0 that difference is 0x15, under 0x20, so the clock goes
// to 0x10.
TEST_F(PlatformTest, WaitSinceMovesTheVirtualClockToTheDeadline) {
    struct Case {
        uint32_t now, t0, ms, expected;
    };
    const Case cases[] = {
        {100, 100, 33, 133},                      // the usual frame wait
        {150, 100, 33, 150},                      // already past: returns at once
        {133, 100, 33, 133},                      // exactly at the deadline
        {0xFFFFFFF0u, 0xFFFFFFF0u, 0x20, 0x10},   // the deadline past the wrap
        {0x00000005u, 0xFFFFFFF0u, 0x20, 0x10},   // now past the wrap, t0 before it
        {0x00000040u, 0xFFFFFFF0u, 0x20, 0x40},   // past, across the wrap
    };
    for (const Case& c : cases) {
        PlatHeadless::SetTime(c.now);
        PlatWaitSince(c.t0, c.ms);
        EXPECT_EQ(PlatGetTicks(), c.expected) << std::hex << "now " << c.now << " t0 " << c.t0 << " ms " << c.ms;
    }
    // Sleep adds to the clock with the same wrap: 0xFFFFFFFF plus 2 is 1.
    PlatHeadless::SetTime(0xFFFFFFFFu);
    PlatSleep(2);
    EXPECT_EQ(PlatGetTicks(), 1u);
}

// --- Paths -------------------------------------------------------------------

TEST_F(PlatformTest, ResolvePathMatchesEachComponentCaseInsensitively) {
    // Both separators are accepted, "." and empty components are dropped, and each existing
    // component is matched against its folder's names without regard to case.
    mkdir("Wav", 0755);
    WriteText("Wav/090.WAV", "x");
    mkdir("dat", 0755);
    WriteText("dat/Font00.dat", "x");
    // Font00.dat sorts before font00.DAT because 'F' comes before 'f' in byte order; an exact
    // match, as with exact.dat and EXACT.dat, is taken over that order.
    WriteText("dat/font00.DAT", "x");  // two candidates: the first in name order
    WriteText("dat/exact.dat", "x");
    WriteText("dat/EXACT.dat", "x");
    struct Case {
        const char* game;
        const char* expected;  // nullptr = refused
    };
    // Parent steps, absolute paths, drive letters, an empty path and a lone separator are refused;
    // components not on disk keep the case given, as New and Game01.sav show.
    const Case cases[] = {
        {"WAV\\090.wav", "Wav/090.WAV"},
        {"wav/090.wav", "Wav/090.WAV"},
        {".\\WAV\\\\090.wav", "Wav/090.WAV"},
        {"dat\\FONT00.dat", "dat/Font00.dat"},
        {"dat\\EXACT.dat", "dat/EXACT.dat"},
        {"dat\\exact.dat", "dat/exact.dat"},
        {"Save\\Game01.sav", "Save/Game01.sav"},  // missing: the case is kept
        {"WAV\\New\\a.WAV", "Wav/New/a.WAV"},
        {"..\\secret", nullptr},
        {"WAV\\..\\..\\etc", nullptr},
        {"\\etc\\passwd", nullptr},
        {"/etc/passwd", nullptr},
        {"C:\\game\\x", nullptr},
        {"", nullptr},
        {"\\", nullptr},
    };
    for (const Case& c : cases) {
        char out[256];
        int ok = PlatResolvePath(c.game, out, sizeof out);
        if (c.expected) {
            ASSERT_EQ(ok, 1) << c.game;
            EXPECT_STREQ(out, c.expected) << c.game;
        } else {
            EXPECT_EQ(ok, 0) << c.game;
        }
    }
    // Wav/090.WAV needs 12 bytes with its terminator, more than the 8 here, so the call refuses
    // instead of cutting the path.
    char small[8];
    EXPECT_EQ(PlatResolvePath("WAV\\090.wav", small, sizeof small), 0);
}

// Listings are kept between lookups: files made later are still found, and
// a change the kept listing cannot tell (a name replaced by another case of
// it) shows after PlatDataFolderChanged or in another working directory.
TEST_F(PlatformTest, ResolvePathSeesFilesMadeAfterTheFolderWasRead) {
    // Gives the resolved path or the word refused, so each check is one comparison.
    auto resolve = [](const char* game) {
        char out[256];
        return PlatResolvePath(game, out, sizeof out) == 1 ? std::string(out) : std::string("refused");
    };
    mkdir("Wav", 0755);
    WriteText("Wav/090.WAV", "x");
    EXPECT_EQ(resolve("WAV\\090.wav"), "Wav/090.WAV");
    // A missing file keeps the asked case in its last component while the folder name comes from
    // disk.
    EXPECT_EQ(resolve("WAV\\091.wav"), "Wav/091.wav");  // not there yet
    WriteText("Wav/091.Wav", "x");
    mkdir("dat", 0755);
    WriteText("dat/Font20.dat", "x");
    // Names created after the first lookup are found, both in a folder read before and in one that
    // did not exist then.
    EXPECT_EQ(resolve("WAV\\091.wav"), "Wav/091.Wav");
    EXPECT_EQ(resolve("DAT\\font20.DAT"), "dat/Font20.dat");

    // A rename that only changes case looks the same to a case-blind comparison, so the kept
    // listing still holds 090.WAV until PlatDataFolderChanged drops it.
    ASSERT_EQ(std::rename("Wav/090.WAV", "Wav/090.wav"), 0);
    PlatDataFolderChanged();
    EXPECT_EQ(resolve("WAV\\090.WAV"), "Wav/090.wav");

    // Another data folder with the same names in other cases.
    const std::string other = DataDir() + "/other";
    mkdir(other.c_str(), 0755);
    mkdir((other + "/WAV").c_str(), 0755);
    WriteText(other + "/WAV/090.wav", "x");
    // Listings are kept per working directory: the other folder gives WAV, and going back gives
    // Wav again.
    ASSERT_EQ(chdir(other.c_str()), 0);
    EXPECT_EQ(resolve("wav\\090.wav"), "WAV/090.wav");
    ASSERT_EQ(chdir(DataDir().c_str()), 0);
    EXPECT_EQ(resolve("wav\\090.wav"), "Wav/090.wav");
}

// The data folder removed under the running game: from the first lookup
// after it went every path is refused, which is said once, naming the
// folder (and nothing else is said then), and a save there fails. A folder moved (renamed) is not gone, and
// another working directory is served again.
TEST_F(PlatformTest, ADataFolderRemovedUnderTheGameRefusesEveryPathAndSaysSoOnce) {
    // The process works inside play; renaming the folder keeps the working directory, so the file
    // is still read and the folder is not reported gone.
    const std::string play = DataDir() + "/play";
    ASSERT_EQ(mkdir(play.c_str(), 0755), 0);
    ASSERT_EQ(chdir(play.c_str()), 0);
    mkdir("WAV", 0755);
    WriteText("WAV/090.wav", "abc");
    char out[256];
    char bytes[16];
    ASSERT_EQ(PlatResolvePath("wav\\090.wav", out, sizeof out), 1);
    ASSERT_EQ(std::rename(play.c_str(), (DataDir() + "/moved").c_str()), 0);
    EXPECT_EQ(ReadWholeFile("wav\\090.wav", bytes, 0, sizeof bytes), 3u);
    EXPECT_EQ(PlatDataFolderGone(), 0);

    // Stderr is captured before the removal so the single report, made at the first lookup that
    // fails, is caught.
    testing::internal::CaptureStderr();
    std::filesystem::remove_all(DataDir() + "/moved");
    // Three rounds of lookups, reads and saves all fail, yet the captured text holds one line
    // naming the folder by the path it had when entered, play, not moved.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PlatResolvePath("wav\\090.wav", out, sizeof out), 0);
        EXPECT_EQ(PlatResolvePath("sq2sv_00.sqs", out, sizeof out), 0);
        EXPECT_EQ(ReadWholeFile("wav\\090.wav", bytes, 0, sizeof bytes), 0u);
        EXPECT_EQ(WriteWholeFile("sq2sv_00.sqs", "save", 4), 0u);
    }
    EXPECT_EQ(PlatDataFolderGone(), 1);
    // What fails then is not said besides.
    EXPECT_EQ(PlatDiagnoseOnce("missing file WAV\\090.wav"), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountOf(said, "the data folder " + play + " is gone"), 1) << said;
    EXPECT_EQ(CountOf(said, "\n"), 1) << said;

    // Moving to a working directory that exists clears the gone state.
    ASSERT_EQ(chdir(DataDir().c_str()), 0);
    WriteText("x.dat", "x");
    EXPECT_EQ(PlatResolvePath("X.DAT", out, sizeof out), 1);
    EXPECT_EQ(PlatDataFolderGone(), 0);
}

// --- Settings ------------------------------------------------------------------

TEST_F(PlatformTest, SettingsFileRoundTrip) {
    // The settings file lives in a folder that does not exist yet, and the first write creates it.
    std::string path = DataDir() + "/cfg/settings.ini";
    PlatHeadless::UseSettingsFile(path.c_str());
    uint32_t v = 99;
    // With no file yet, a read returns 0.
    EXPECT_EQ(PlatSettingsRead("SoftWare\\KDW\\SQ2", "SEVol", &v), 0);
    ASSERT_EQ(PlatSettingsWrite("SoftWare\\KDW\\SQ2", "SEVol", 7), 1);
    ASSERT_EQ(PlatSettingsWrite("SoftWare\\KDW\\SQ2", "MusicSw", 0xFFFFFFFFu), 1);
    ASSERT_EQ(PlatSettingsWrite("Other", "A", 1), 1);
    // Writing a name that is already there changes its value in place, so SEVol keeps its first
    // position; values are written in decimal, 0x105 as 261.
    ASSERT_EQ(PlatSettingsWrite("SoftWare\\KDW\\SQ2", "SEVol", 0x105), 1);
    EXPECT_EQ(ReadFile(path), "[SoftWare\\KDW\\SQ2]\nSEVol=261\nMusicSw=4294967295\n[Other]\nA=1\n");
    // No file named with a .tmp suffix is left beside the settings file.
    EXPECT_NE(access((path + ".tmp").c_str(), F_OK), 0);

    // A fresh start reads what the file holds.
    PlatReset();
    PlatHeadless::UseSettingsFile(path.c_str());
    ASSERT_EQ(PlatSettingsRead("SoftWare\\KDW\\SQ2", "SEVol", &v), 1);
    EXPECT_EQ(v, 0x105u);
    ASSERT_EQ(PlatSettingsRead("software\\kdw\\sq2", "musicsw", &v), 1) << "keys match as the registry does";
    EXPECT_EQ(v, 0xFFFFFFFFu);
    // A name is looked up only within the given section.
    EXPECT_EQ(PlatSettingsRead("SoftWare\\KDW\\SQ2", "A", &v), 0);
}

TEST_F(PlatformTest, SettingsFileSkipsDamagedLinesAndReportsFailedWrites) {
    std::string path = DataDir() + "/settings.ini";
    // Read line by line: junk has no equals sign, SEVol sits before any section, B is not a
    // number, C is empty, =5 has no name and D does not fit 32 bits, so all are skipped; E=0x10
    // with a CR-LF ending is read as hex 16.
    WriteText(path, "junk\nSEVol=3\n[K]\nA=12\nB=x\nC=\n=5\nD=99999999999\nE=0x10\r\n[K\nF=1\n");
    PlatHeadless::UseSettingsFile(path.c_str());
    uint32_t v = 0;
    EXPECT_EQ(PlatSettingsRead("K", "A", &v), 1);
    EXPECT_EQ(v, 12u);
    EXPECT_EQ(PlatSettingsRead("K", "E", &v), 1);
    EXPECT_EQ(v, 16u);
    EXPECT_EQ(PlatSettingsRead("K", "F", &v), 1) << "a broken section line keeps the section before it";
    for (const char* name : {"B", "C", "D", "SEVol"}) EXPECT_EQ(PlatSettingsRead("K", name, &v), 0) << name;
    // A name containing an equals sign and a section containing a newline and brackets are refused
    // with 0.
    EXPECT_EQ(PlatSettingsWrite("K", "bad=name", 1), 0);
    EXPECT_EQ(PlatSettingsWrite("K\n[x]", "A", 1), 0);
    // A folder where the file should be: the write fails and says so.
    WriteText(DataDir() + "/plain", "x");
    PlatHeadless::UseSettingsFile((DataDir() + "/plain/settings.ini").c_str());
    EXPECT_EQ(PlatSettingsWrite("K", "A", 1), 0);
}

TEST_F(PlatformTest, SettingsDefaultFileAndMemoryStore) {
    // Memory: kept until the reset.
    ASSERT_EQ(PlatSettingsWrite("K", "A", 5), 1);
    uint32_t v = 0;
    EXPECT_EQ(PlatSettingsRead("K", "A", &v), 1);
    EXPECT_EQ(v, 5u);
    PlatReset();
    EXPECT_EQ(PlatSettingsRead("K", "A", &v), 0);

    // The old value is copied because setenv may invalidate the pointer getenv returned; it is put
    // back at the end since the environment is shared by every test in the process.
    const char* old = std::getenv("XDG_CONFIG_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", DataDir().c_str(), 1);
    // An empty path picks the default file under XDG_CONFIG_HOME, in the subfolder checked below.
    PlatHeadless::UseSettingsFile("");
    EXPECT_EQ(PlatSettingsWrite("K", "A", 6), 1);
    EXPECT_EQ(ReadFile(DataDir() + "/KDW/SQ2/settings.ini"), "[K]\nA=6\n");
    if (old) {
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

// --- Display -------------------------------------------------------------------

PlatWindow OpenDisplay(int layout) {
    // The layout is set before the display opens, since the back surface masks follow it; the
    // second argument 1 gives full screen, reported below as 1. EXPECT is used because ASSERT
    // cannot appear in a function that returns a value.
    PlatHeadless::SetPixelLayout(layout);
    PlatWindow w = PlatCreateMainWindow("M", "m", RecordingProc);
    EXPECT_EQ(PlatDisplayOpen(w, 1), 1);
    return w;
}

TEST_F(PlatformTest, PresentCapturesTheBackSurfaceInEitherLayout) {
    struct Case {
        int layout;
        uint32_t red, green;
    };
    // Each case resets the platform first, since a second main window would be refused.
    for (const Case& c : {Case{565, 0xF800, 0x07E0}, Case{555, 0x7C00, 0x03E0}}) {
        PlatReset();
        OpenDisplay(c.layout);
        PlatSurface back = PlatGetBackSurface();
        ASSERT_NE(back, 0u);
        PlatSurfaceDesc d{};
        ASSERT_EQ(PlatSurfaceLock(back, &d), PLAT_OK);
        EXPECT_EQ(d.redMask, c.red);
        EXPECT_EQ(d.greenMask, c.green);
        EXPECT_EQ(d.blueMask, 0x001Fu);
        EXPECT_EQ(d.width, 640);
        EXPECT_EQ(d.height, 480);
        ASSERT_GE(d.pitchBytes, 1280);
        auto* px = static_cast<uint16_t*>(d.pixels);
        // Rows may be padded, so pixels are addressed by pitch in 16-bit units, while the captured
        // frame is packed at 640 per row.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) px[y * (d.pitchBytes / 2) + x] = static_cast<uint16_t>(x ^ (y << 6));
        // The refused present is not counted; PresentCount is 1 after the one that succeeds.
        EXPECT_EQ(PlatPresent(1), PLAT_ERR_BUSY) << "presenting a locked back buffer";
        ASSERT_EQ(PlatSurfaceUnlock(back), PLAT_OK);
        ASSERT_EQ(PlatPresent(1), PLAT_OK);
        EXPECT_EQ(PlatHeadless::PresentCount(), 1);
        const uint16_t* frame = PlatHeadless::LastFrame();
        // The first, last and one inner pixel check that the copy keeps row order and width; x ^
        // (y << 6) makes each of these depend on both coordinates.
        EXPECT_EQ(frame[0], 0);
        EXPECT_EQ(frame[479 * 640 + 639], static_cast<uint16_t>(639 ^ (479 << 6)));
        EXPECT_EQ(frame[5 * 640 + 7], static_cast<uint16_t>(7 ^ (5 << 6)));
    }
}

TEST_F(PlatformTest, SurfacesLockOnceFillClippedAndCloseWithTheDisplay) {
    // Before any display opens presenting fails, and window 0 cannot get a display.
    EXPECT_EQ(PlatPresent(1), PLAT_ERR_GENERIC) << "no display yet";
    EXPECT_EQ(PlatDisplayOpen(0, 1), 0) << "only the main window has a display";
    PlatWindow w = OpenDisplay(565);
    EXPECT_EQ(PlatHeadless::DisplayFullScreen(), 1);
    PlatSurface s = PlatCreateSurface(4, 3);
    ASSERT_NE(s, 0u);
    EXPECT_EQ(PlatCreateSurface(0, 3), 0u);
    // The fill at x -2, y 1, 4 wide and 10 high is clipped to columns 0 and 1 of rows 1 and 2,
    // which are indices 4, 5, 8 and 9 on this 4-pixel-wide surface; the rest stays 0.
    ASSERT_EQ(PlatSurfaceFill(s, -2, 1, 4, 10, 0x1234), PLAT_OK);
    PlatSurfaceDesc d{};
    ASSERT_EQ(PlatSurfaceLock(s, &d), PLAT_OK);
    // A surface locks once: a second lock is busy, and a second unlock fails.
    EXPECT_EQ(PlatSurfaceLock(s, &d), PLAT_ERR_BUSY);
    auto* px = static_cast<uint16_t*>(d.pixels);
    const uint16_t expected[12] = {0, 0, 0, 0, 0x1234, 0x1234, 0, 0, 0x1234, 0x1234, 0, 0};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(px[i], expected[i]) << i;
    EXPECT_EQ(PlatSurfaceUnlock(s), PLAT_OK);
    EXPECT_EQ(PlatSurfaceUnlock(s), PLAT_ERR_GENERIC);
    // Closing the display removes the back surface and the full-screen state reads -1, but
    // surfaces made with PlatCreateSurface stay until released.
    PlatDisplayClose();
    EXPECT_EQ(PlatGetBackSurface(), 0u);
    EXPECT_EQ(PlatHeadless::DisplayFullScreen(), -1);
    EXPECT_EQ(PlatSurfaceGetDesc(s, &d), PLAT_OK) << "offscreen surfaces outlive the display";
    PlatReleaseSurface(s);
    EXPECT_EQ(PlatSurfaceGetDesc(s, &d), PLAT_ERR_GENERIC);
    // Reopening with 0 gives a display that is not full screen.
    EXPECT_EQ(PlatDisplayOpen(w, 0), 1);
    EXPECT_EQ(PlatHeadless::DisplayFullScreen(), 0);
}

// FailNext(op, n, code) makes the next n calls of op return code, after which calls behave
// normally again.
TEST_F(PlatformTest, InjectedFailuresHitTheNextCallsOnly) {
    PlatWindow w = OpenDisplay(565);
    PlatSurface back = PlatGetBackSurface();
    PlatSurfaceDesc d{};
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, 2, PLAT_ERR_SURFACELOST);
    EXPECT_EQ(PlatSurfaceLock(back, &d), PLAT_ERR_SURFACELOST);
    EXPECT_EQ(PlatSurfaceLock(back, &d), PLAT_ERR_SURFACELOST);
    // The failed locks did not lock, so this one succeeds; the failed unlock below leaves the
    // surface locked, so the second unlock succeeds.
    EXPECT_EQ(PlatSurfaceLock(back, &d), PLAT_OK);
    PlatHeadless::FailNext(PlatHeadless::Op::Unlock, 1, PLAT_ERR_GENERIC);
    EXPECT_EQ(PlatSurfaceUnlock(back), PLAT_ERR_GENERIC);
    EXPECT_EQ(PlatSurfaceUnlock(back), PLAT_OK);
    PlatHeadless::FailNext(PlatHeadless::Op::Restore, 1, PLAT_ERR_GENERIC);
    EXPECT_EQ(PlatSurfaceRestore(back), PLAT_ERR_GENERIC);
    EXPECT_EQ(PlatSurfaceRestore(back), PLAT_OK);
    PlatHeadless::FailNext(PlatHeadless::Op::Present, 1, PLAT_ERR_WASSTILLDRAWING);
    EXPECT_EQ(PlatPresent(1), PLAT_ERR_WASSTILLDRAWING);
    // A failed present does not count as a frame.
    EXPECT_EQ(PlatHeadless::PresentCount(), 0);
    EXPECT_EQ(PlatPresent(1), PLAT_OK);
    EXPECT_EQ(PlatHeadless::PresentCount(), 1);
    // A failed open while a display is open leaves no back surface, so the earlier display is gone
    // too; the next open succeeds.
    PlatHeadless::FailNext(PlatHeadless::Op::DisplayOpen, 1, PLAT_ERR_GENERIC);
    EXPECT_EQ(PlatDisplayOpen(w, 1), 0);
    EXPECT_EQ(PlatGetBackSurface(), 0u) << "a failed open leaves nothing open";
    EXPECT_EQ(PlatDisplayOpen(w, 1), 1);
}

// --- Input, message boxes, window-system state -----------------------------------

TEST_F(PlatformTest, ScriptedInputAndRecordedMessageBoxes) {
    PlatHeadless::SetKey(13, 1);
    PlatHeadless::SetScanCode(0xC8, 1);
    PlatHeadless::SetMouse(-5, 700, 1, 0);
    // A key that is down has bit 0x8000 set; keys outside 0 to 255 read as up.
    EXPECT_EQ(PlatGetKeyState(13) & 0x8000, 0x8000);
    EXPECT_EQ(PlatGetKeyState(14), 0);
    EXPECT_EQ(PlatGetKeyState(-1), 0);
    EXPECT_EQ(PlatGetKeyState(256), 0);
    uint8_t scan[256];
    PlatGetScanCodeState(scan);
    // The scan-code array marks a pressed key with 0x80.
    EXPECT_EQ(scan[0xC8], 0x80);
    EXPECT_EQ(scan[0x48], 0);
    PlatMouse m{};
    PlatGetMouse(&m);
    // Mouse positions come back as set, without clamping to the screen.
    EXPECT_EQ(m.x, -5);
    EXPECT_EQ(m.y, 700);
    EXPECT_EQ(m.left, 1);
    EXPECT_EQ(m.right, 0);
    EXPECT_EQ(PlatJoystickCount(), 0);
    PlatJoyInfo j;
    EXPECT_EQ(PlatJoystickRead(0, &j), 0);

    // Message boxes return at once; their text and caption are recorded, and an index past the
    // last gives null.
    PlatMessageBox("text", "caption", PLAT_MB_ICONINFORMATION);
    ASSERT_EQ(PlatHeadless::MessageBoxCount(), 1);
    EXPECT_STREQ(PlatHeadless::MessageBoxText(0), "text");
    EXPECT_STREQ(PlatHeadless::MessageBoxCaption(0), "caption");
    EXPECT_EQ(PlatHeadless::MessageBoxText(1), nullptr);

    PlatShowCursor(0);
    PlatEnableIme(0);
    EXPECT_EQ(PlatHeadless::CursorVisible(), 0);
    EXPECT_EQ(PlatHeadless::ImeEnabled(), 0);
    // PlatReset clears keys and recorded boxes and makes the cursor visible again.
    PlatReset();
    EXPECT_EQ(PlatGetKeyState(13), 0);
    EXPECT_EQ(PlatHeadless::MessageBoxCount(), 0);
    EXPECT_EQ(PlatHeadless::CursorVisible(), 1);
}

TEST_F(PlatformTest, InstanceLockIsHeldAgainstOthers) {
    char path[4096];
    // Spaces in the name become underscores, and the file sits in the current directory here.
    ASSERT_EQ(PlatInstanceLockPath("SOLVANE QUINTET 2", path, sizeof path), 1);
    EXPECT_STREQ(path, "./SOLVANE_QUINTET_2.lock");
    ASSERT_EQ(PlatAcquireInstanceLock("SOLVANE QUINTET 2"), 1);
    int fd = open(path, O_RDWR);
    ASSERT_GE(fd, 0);
    // flock locks belong to the open file, so a second open even in this process cannot take it
    // while it is held.
    EXPECT_NE(flock(fd, LOCK_EX | LOCK_NB), 0) << "another opener cannot take it";
    PlatReleaseInstanceLock();
    // After release the test holds the lock itself, so the platform's attempt returns 0 until the
    // descriptor is closed.
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(PlatAcquireInstanceLock("SOLVANE QUINTET 2"), 0) << "someone else holds it";
    close(fd);
    EXPECT_EQ(PlatAcquireInstanceLock("SOLVANE QUINTET 2"), 1);

    const char* old = std::getenv("XDG_RUNTIME_DIR");
    std::string saved = old ? old : "";
    setenv("XDG_RUNTIME_DIR", "/run/user/1234", 1);
    // With no folder set the lock goes in XDG_RUNTIME_DIR, or in /tmp when that is unset; a slash
    // in the name also becomes an underscore.
    PlatHeadless::SetInstanceLockFolder(nullptr);
    ASSERT_EQ(PlatInstanceLockPath("A/B", path, sizeof path), 1);
    EXPECT_STREQ(path, "/run/user/1234/A_B.lock");
    unsetenv("XDG_RUNTIME_DIR");
    ASSERT_EQ(PlatInstanceLockPath("A", path, sizeof path), 1);
    EXPECT_STREQ(path, "/tmp/A.lock");
    // Restores the variable only if it was set, so an unset variable stays unset.
    if (old) setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

TEST_F(PlatformTest, SdlWithoutItsLibraryFailsCleanly) {
    // In this build the SDL back end makes no window and opens no sound, returning 0; selecting
    // the headless back end again gives working windows.
    PlatSelectBackend(PlatBackend::Sdl);
    EXPECT_EQ(PlatGetBackend(), PlatBackend::Sdl);
    EXPECT_EQ(PlatCreateMainWindow("M", "m", RecordingProc), 0u);
    EXPECT_EQ(PlatSoundOpen(), 0);
    PlatSelectBackend(PlatBackend::Headless);
    EXPECT_NE(PlatCreateMainWindow("M", "m", RecordingProc), 0u);
}

// --- Sound ---------------------------------------------------------------------

TEST_F(PlatformTest, SoundBuffersKeepTheirStateAndEndByTheClock) {
    // Mono 8-bit at 22050 Hz uses 22050 bytes per second, so 2205 bytes last 100 ms.
    PlatWaveFormat f = WavePcmFormat(1, 22050, 8);
    std::vector<uint8_t> data(2205, 128);  // 100 ms
    // Buffers can be made only while the device is open.
    EXPECT_EQ(PlatSoundCreate(&f, data.data(), 2205), 0u) << "the device is not open";
    ASSERT_EQ(PlatSoundOpen(), 1);
    PlatWaveFormat bad = f;
    // A changed format tag, a block size that does not match one 8-bit channel, and an empty
    // buffer are each refused.
    bad.formatTag = 2;
    EXPECT_EQ(PlatSoundCreate(&bad, data.data(), 2205), 0u);
    bad = f;
    bad.blockAlign = 3;
    EXPECT_EQ(PlatSoundCreate(&bad, data.data(), 2205), 0u);
    EXPECT_EQ(PlatSoundCreate(&f, data.data(), 0), 0u);

    PlatSound s = PlatSoundCreate(&f, data.data(), 2205);
    ASSERT_NE(s, 0u);
    EXPECT_EQ(PlatHeadless::SoundCount(), 1);
    // Volume -1500 is accepted and 1 refused, pan 10000 accepted and 10001 refused, and a refused
    // value leaves the earlier one.
    EXPECT_EQ(PlatSoundSetVolume(s, -1500), 1);
    EXPECT_EQ(PlatSoundSetVolume(s, 1), 0);
    EXPECT_EQ(PlatSoundGetVolume(s), -1500);
    EXPECT_EQ(PlatSoundSetPan(s, 10000), 1);
    EXPECT_EQ(PlatSoundSetPan(s, 10001), 0);
    EXPECT_EQ(PlatSoundGetPan(s), 10000);
    // A position must lie inside the buffer: 2205, its length, is refused.
    EXPECT_EQ(PlatSoundSetPosition(s, 2205), 0);
    EXPECT_EQ(PlatSoundSetPosition(s, 1105), 1);
    EXPECT_EQ(PlatSoundGetPosition(s), 1105u);

    ASSERT_EQ(PlatSoundPlay(s, 0), 1);  // 1100 bytes left: 50 ms, rounded up
    EXPECT_EQ(PlatSoundIsPlaying(s), 1);
    EXPECT_EQ(PlatSoundIsLooping(s), 0);
    // 1100 bytes at 22.05 bytes per ms is about 49.9 ms, rounded up to 50, so the sound plays at
    // 49 ms and stops at 50 with the position back at 0.
    PlatHeadless::AdvanceTime(49);
    EXPECT_EQ(PlatSoundIsPlaying(s), 1);
    PlatHeadless::AdvanceTime(1);
    EXPECT_EQ(PlatSoundIsPlaying(s), 0);
    EXPECT_EQ(PlatSoundGetPosition(s), 0u);

    // A looping sound never ends by the clock; only Stop ends it.
    ASSERT_EQ(PlatSoundPlay(s, 1), 1);
    PlatHeadless::AdvanceTime(10000);
    EXPECT_EQ(PlatSoundIsPlaying(s), 1);
    EXPECT_EQ(PlatSoundIsLooping(s), 1);
    EXPECT_EQ(PlatSoundStop(s), 1);
    EXPECT_EQ(PlatSoundIsPlaying(s), 0);

    // Closing the device frees every buffer, and the old handle then reads as not playing.
    PlatSoundClose();
    EXPECT_EQ(PlatHeadless::SoundCount(), 0);
    EXPECT_EQ(PlatSoundIsPlaying(s), 0);
}

// --- CD tracks -----------------------------------------------------------------

void WriteTrack(const std::string& name, uint32_t ms) {
    // Mono 8-bit at 8000 Hz is 8 bytes per millisecond, so ms milliseconds need 8 * ms bytes.
    PlatWaveFormat f = WavePcmFormat(1, 8000, 8);
    ASSERT_TRUE(WaveWriteFile(name, WaveBuild(f, std::vector<uint8_t>(8 * ms, 128))));
}

TEST_F(PlatformTest, CdTracksComeFromTheFilesPresent) {
    // With no cd folder there are no tracks.
    EXPECT_EQ(PlatCdTrackCount(), 0);
    mkdir("cd", 0755);
    WriteTrack("cd/TRACK02.WAV", 300);
    WriteTrack("cd/track05.wav", 120);
    WriteText("cd/track07.mp3", "not a track");
    WriteText("cd/track09.ogg", "not an ogg file");
    // The count is 9, the highest number among the files present, though only tracks 2 and 5 are
    // readable wave files; names match whatever their case.
    EXPECT_EQ(PlatCdTrackCount(), 9);
    EXPECT_EQ(PlatCdTrackLengthMs(2), 300u);
    EXPECT_EQ(PlatCdTrackLengthMs(5), 120u);
    // Missing tracks, an unreadable header and numbers outside 1 to the count all give length 0.
    EXPECT_EQ(PlatCdTrackLengthMs(3), 0u);
    EXPECT_EQ(PlatCdTrackLengthMs(9), 0u) << "an unreadable header gives no length";
    EXPECT_EQ(PlatCdTrackLengthMs(0), 0u);
    EXPECT_EQ(PlatCdTrackLengthMs(100), 0u);
}

TEST_F(PlatformTest, CdPlaysARangeAndNotifiesAtItsEnd) {
    // The folder is named CD here and cd above; both are found.
    mkdir("CD", 0755);
    WriteTrack("CD/track02.wav", 300);
    WriteTrack("CD/track04.wav", 200);
    PlatWindow w = PlatCreateHiddenWindow("MUSIC", "MUSIC", RecordingProc);
    PlatHeadless::SetTime(5000);
    // Track 2 lasts 300 ms, track 3 none and track 4 200 ms, so the range ends 500 ms after 5000.
    ASSERT_EQ(PlatCdPlay(2, 4, w), 1);  // track 3 is missing: it plays as nothing
    EXPECT_EQ(PlatHeadless::CdTrack(), 2);
    PlatMsg m;
    PlatHeadless::AdvanceTime(299);
    EXPECT_EQ(PlatPeekMessage(&m), 0);
    EXPECT_EQ(PlatHeadless::CdTrack(), 2);
    PlatHeadless::AdvanceTime(1);
    // Moving from one track to the next posts nothing; only the end of the whole range does.
    EXPECT_EQ(PlatPeekMessage(&m), 0);
    EXPECT_EQ(PlatHeadless::CdTrack(), 4);
    PlatHeadless::AdvanceTime(199);
    EXPECT_EQ(PlatCdIsPlaying(), 1);
    PlatHeadless::AdvanceTime(1);
    EXPECT_EQ(PlatCdIsPlaying(), 0);
    // The end posts MM_MCINOTIFY with PLAT_MCI_NOTIFY_SUCCESSFUL to the window given to
    // PlatCdPlay.
    ASSERT_EQ(PlatGetMessage(&m), 1);
    EXPECT_EQ(m.window, w);
    EXPECT_EQ(m.message, MM_MCINOTIFY);
    EXPECT_EQ(m.wParam, PLAT_MCI_NOTIFY_SUCCESSFUL);

    // Stopped, or replaced, before the end: no notification.
    ASSERT_EQ(PlatCdPlay(2, 2, w), 1);
    // Starting another range replaces the one playing without a notification.
    ASSERT_EQ(PlatCdPlay(4, 4, w), 1);
    EXPECT_EQ(PlatHeadless::CdTrack(), 4);
    PlatCdStop();
    PlatHeadless::AdvanceTime(1000);
    EXPECT_EQ(PlatPeekMessage(&m), 0);
    // A range whose end is before its start, a track 0 and tracks beyond the count are refused.
    EXPECT_EQ(PlatCdPlay(3, 2, w), 0);
    EXPECT_EQ(PlatCdPlay(0, 2, w), 0);
    EXPECT_EQ(PlatCdPlay(99, 100, w), 0);
    // A track without a file is silence that ends at once, never an error.
    ASSERT_EQ(PlatCdPlay(3, 3, w), 1);
    ASSERT_EQ(PlatGetMessage(&m), 1);
    EXPECT_EQ(m.message, MM_MCINOTIFY);
    // GetMessage on an empty queue runs the virtual clock to the track's end.
    uint32_t before = PlatGetTicks();
    ASSERT_EQ(PlatCdPlay(4, 4, w), 1);
    ASSERT_EQ(PlatGetMessage(&m), 1);
    EXPECT_EQ(m.message, MM_MCINOTIFY);
    // GetMessage waits by moving the virtual clock the full 200 ms of track 4.
    EXPECT_EQ(PlatGetTicks() - before, 200u);
    // Without a window to tell, the end posts nothing.
    ASSERT_EQ(PlatCdPlay(4, 4, 0), 1);
    PlatHeadless::AdvanceTime(1000);
    EXPECT_EQ(PlatCdIsPlaying(), 0);
    EXPECT_EQ(PlatPeekMessage(&m), 0);

    // CD volume starts at 0xFFFF; a value above 16 bits is ignored and leaves it there, while
    // 0x8000 is taken.
    EXPECT_EQ(PlatCdGetVolume(), 0xFFFFu);
    PlatCdSetVolume(0x12345);
    EXPECT_EQ(PlatCdGetVolume(), 0xFFFFu);
    PlatCdSetVolume(0x8000);
    EXPECT_EQ(PlatCdGetVolume(), 0x8000u);
}

}  // namespace
