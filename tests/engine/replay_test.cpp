// The replay: timelines, their delivery frame by frame through the input
// path, PNG shots, and a whole headless run of the game played twice.
#include <time.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/winmain.h"
#include "engine/platform/platform.h"
#include "engine/random.h"
#include "support/reset.h"
#include "tools/bmp_writer.h"
#include "tools/pac_writer.h"
#include "tools/png_writer.h"
#include "tools/timeline_writer.h"

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int LoadTimeline(const std::string& text, std::string* error = nullptr) {
    char buf[512];
    int ok = PlatReplayLoadText(text.data(), text.size(), buf, sizeof buf);
    if (error) *error = buf;
    return ok;
}

// The main window's messages, as a keyboard or mouse would post them.
std::vector<PlatMsg> g_messages;
intptr_t RecordingProc(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    g_messages.push_back(PlatMsg{window, message, wParam, lParam});
    return 0;
}

class ReplayTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        g_messages.clear();
    }
    // A main window with an open display, so that PlatPresent shows frames.
    PlatWindow OpenDisplay() {
        PlatWindow w = PlatCreateMainWindow("REPLAY TEST", "REPLAY TEST", RecordingProc);
        EXPECT_NE(w, 0u);
        EXPECT_EQ(PlatDisplayOpen(w, 1), 1);
        return w;
    }
    // Takes every queued message to the procedure; true when WM_CLOSE was among them.
    static bool DrainSawClose() {
        g_messages.clear();
        PlatMsg m;
        while (PlatPeekMessage(&m)) {
            PlatGetMessage(&m);
            PlatDispatchMessage(&m);
        }
        for (const PlatMsg& msg : g_messages)
            if (msg.message == WM_CLOSE) return true;
        return false;
    }
    static int CountMessages(uint32_t message, uintptr_t wParam) {
        int n = 0;
        for (const PlatMsg& m : g_messages) n += m.message == message && m.wParam == wParam;
        return n;
    }
};

bool Held(int vk) { return PlatGetKeyState(vk) != 0; }

bool ScanHeld(int code) {
    uint8_t state[256];
    PlatGetScanCodeState(state);
    return state[code] & 0x80;
}

TEST_F(ReplayTest, EachLinePlaysRightAfterItsFrameIsPresented) {
    PlatWindow w = OpenDisplay();
    TimelineWriter t;
    t.Seed(9)
        .Comment("a comment stays one line\nstep two")
        .KeyDown(0, 'A')  // frame 0: before anything is presented
        .Press(2, 13, 1)
        .MouseButton(2, 100, 50, TimelineButton::Left, true)
        .KeyDown(3, 161)  // right shift: the side-neutral 16 follows
        .MouseMove(4, 7, 8)
        .End(5)
        .KeyDown(6, 27);  // after the end: never plays
    ASSERT_EQ(LoadTimeline(t.Text()), 1);
    EXPECT_TRUE(Held('A'));
    EXPECT_TRUE(ScanHeld(0x1E));

    struct Step {
        bool enter, left, shift, closed;
        int mouseX;
    };
    // State after present n (index n-1).
    const Step kSteps[] = {
        {false, false, false, false, 0}, {true, true, false, false, 100}, {false, true, true, false, 100},
        {false, true, true, false, 7},   {false, true, true, true, 7},    {false, true, true, false, 7},
    };
    for (int n = 1; n <= 6; ++n) {
        ASSERT_EQ(PlatPresent(1), PLAT_OK);
        const Step& s = kSteps[n - 1];
        EXPECT_EQ(PlatReplayFrame(), n);
        EXPECT_EQ(Held(13), s.enter) << "frame " << n;
        EXPECT_EQ(ScanHeld(0x1C), s.enter) << "frame " << n;
        EXPECT_EQ(Held(16), s.shift) << "frame " << n;
        PlatMouse m;
        PlatGetMouse(&m);
        EXPECT_EQ(m.left, s.left ? 1 : 0) << "frame " << n;
        EXPECT_EQ(m.x, s.mouseX) << "frame " << n;
        if (n == 2) {
            DrainSawClose();
            EXPECT_EQ(CountMessages(WM_KEYDOWN, 13), 1);
            EXPECT_EQ(CountMessages(WM_LBUTTONDOWN, 1), 1);
            continue;
        }
        EXPECT_EQ(DrainSawClose(), s.closed) << "frame " << n;
    }
    EXPECT_FALSE(Held(27));
    uint32_t seed = 0;
    EXPECT_EQ(PlatReplaySeed(&seed), 1);
    EXPECT_EQ(seed, 9u);
    EXPECT_EQ(PlatIsWindow(w), 1);
}

// "frame N seed S" hands S to the program's seed hook right after frame N,
// in the file's order within the frame; without a hook it does nothing.
std::vector<uint32_t> g_seeds;
void TakeSeed(uint32_t seed) { g_seeds.push_back(seed); }

TEST_F(ReplayTest, SeedLinesGoToTheSeedHookAfterTheirFrame) {
    OpenDisplay();
    g_seeds.clear();
    TimelineWriter t;
    t.Seed(9).Reseed(2, 77).Reseed(2, 78).Reseed(3, 4294967295u).End(5);
    ASSERT_EQ(LoadTimeline(t.Text()), 1);
    PlatReplaySetSeedHook(TakeSeed);
    const std::vector<std::vector<uint32_t>> after = {{}, {77, 78}, {77, 78, 4294967295u}};
    for (int n = 1; n <= 3; ++n) {
        ASSERT_EQ(PlatPresent(1), PLAT_OK);
        EXPECT_EQ(g_seeds, after[n - 1]) << "frame " << n;
    }
    uint32_t seed = 0;
    EXPECT_EQ(PlatReplaySeed(&seed), 1);
    EXPECT_EQ(seed, 9u);  // the start's seed stays the header's
    // No hook: the lines pass without effect.
    g_seeds.clear();
    ASSERT_EQ(LoadTimeline(t.Text()), 1);
    PlatReplaySetSeedHook(nullptr);
    for (int n = 1; n <= 3; ++n) ASSERT_EQ(PlatPresent(1), PLAT_OK);
    EXPECT_TRUE(g_seeds.empty());
}

// "frame N clock T" sets the headless clock right after frame N (frame 0:
// at the load), so that what seeds from the clock later on does not depend
// on how long the frames before it took. A time the run has already passed
// is left alone with a diagnostic: the clock never goes back.
TEST_F(ReplayTest, ClockLinesMoveTheHeadlessClockForward) {
    OpenDisplay();
    PlatHeadless::SetTime(500);
    TimelineWriter t;
    t.Clock(0, 1000).Clock(2, 5000).Clock(2, 6000).Clock(4, 9000).Clock(5, 4294967295u).End(6);
    ASSERT_EQ(LoadTimeline(t.Text()), 1);
    EXPECT_EQ(PlatGetTicks(), 1000u);
    const uint32_t after[] = {1000, 6000, 6000};
    for (int n = 1; n <= 3; ++n) {
        ASSERT_EQ(PlatPresent(1), PLAT_OK);
        EXPECT_EQ(PlatGetTicks(), after[n - 1]) << "frame " << n;
    }
    // The run went past the next line's time: that line changes nothing.
    PlatHeadless::SetTime(20000);
    testing::internal::CaptureStderr();
    ASSERT_EQ(PlatPresent(1), PLAT_OK);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(PlatGetTicks(), 20000u);
    EXPECT_NE(errors.find("frame 4: clock 9000 ms already passed (now 20000 ms)"), std::string::npos) << errors;
    ASSERT_EQ(PlatPresent(1), PLAT_OK);
    EXPECT_EQ(PlatGetTicks(), 4294967295u);
    // Within a frame the file's order stands, also across other lines.
    ResetAllModules();
    OpenDisplay();
    ASSERT_EQ(LoadTimeline("sq2-timeline 1\nframe 3 clock 700\nframe 1 clock 300\nframe 1 key down enter\n"), 1);
    EXPECT_EQ(PlatGetTicks(), 0u);
    ASSERT_EQ(PlatPresent(1), PLAT_OK);
    EXPECT_EQ(PlatGetTicks(), 300u);
    EXPECT_TRUE(Held(13));
}

// The frame times: a line per presented frame with the CPU time since the
// replay's work after the frame before, labelled by the hook; what a shot
// line costs (the shot and the state dump the hook writes) is not counted.
int64_t ThreadCpuUs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}
void SpinCpu(int64_t us) {
    const int64_t until = ThreadCpuUs() + us;
    while (ThreadCpuUs() < until) {
    }
}
int g_labelMode = 0;

TEST_F(ReplayTest, FrameTimesTakeEachFramesWorkWithoutItsShot) {
    OpenDisplay();
    ASSERT_EQ(PlatReplaySetFrameTimesFile("times.txt"), 1);
    PlatReplaySetFrameLabelHook([](int* mode, int* step) {
        *mode = g_labelMode;
        *step = 10 * g_labelMode;
    });
    // The state dump of the shot at frame 2 takes 300 ms.
    PlatReplaySetShotHook([](int, const char*) { SpinCpu(300000); });
    ASSERT_EQ(LoadTimeline(TimelineWriter().Shot(2).Text()), 1);
    testing::internal::CaptureStderr();  // the shot has no folder
    for (int n = 1; n <= 4; ++n) {
        g_labelMode = n;
        if (n == 3) SpinCpu(40000);  // frame 3's own work: 40 ms
        ASSERT_EQ(PlatPresent(1), PLAT_OK);
    }
    testing::internal::GetCapturedStderr();
    PlatReplaySetFrameTimesFile(nullptr);  // closes the file; frame 5 is not recorded
    ASSERT_EQ(PlatPresent(1), PLAT_OK);

    std::ifstream in("times.txt");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "sq2-frame-times 1");
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line[0], '#');
    int frame = 0, mode = 0, step = 0;
    long long us = 0;
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(in >> frame >> us >> mode >> step) << "frame " << n;
        EXPECT_EQ(frame, n);
        EXPECT_EQ(mode, n);
        EXPECT_EQ(step, 10 * n);
        if (n == 3) {
            EXPECT_GE(us, 40000);
            EXPECT_LT(us, 300000);
        } else if (n == 4) {
            EXPECT_LT(us, 40000);
        }
    }
    EXPECT_FALSE(in >> frame);
    // Without a label hook: -1 -1. A file that cannot be made is refused.
    PlatReplaySetFrameLabelHook(nullptr);
    ASSERT_EQ(PlatReplaySetFrameTimesFile("unlabelled.txt"), 1);
    ASSERT_EQ(PlatPresent(1), PLAT_OK);
    PlatReplaySetFrameTimesFile("");
    std::ifstream unlabelled("unlabelled.txt");
    std::getline(unlabelled, line);
    std::getline(unlabelled, line);
    ASSERT_TRUE(unlabelled >> frame >> us >> mode >> step);
    EXPECT_EQ(frame, 1);
    EXPECT_EQ(mode, -1);
    EXPECT_EQ(step, -1);
    EXPECT_EQ(PlatReplaySetFrameTimesFile("no-such-folder/times.txt"), 0);
}

TEST_F(ReplayTest, FrameLimitClosesWithoutATimeline) {
    OpenDisplay();
    PlatReplaySetFrameLimit(3);
    EXPECT_EQ(PlatReplayActive(), 1);
    for (int n = 1; n <= 3; ++n) {
        ASSERT_EQ(PlatPresent(0), PLAT_OK);
        EXPECT_EQ(DrainSawClose(), n == 3) << n;
    }
    // A failed present is no frame.
    PlatHeadless::FailNext(PlatHeadless::Op::Present, 1, PLAT_ERR_SURFACELOST);
    EXPECT_NE(PlatPresent(0), PLAT_OK);
    EXPECT_EQ(PlatReplayFrame(), 3);
}

TEST_F(ReplayTest, KeysByNameAndTheTextsLayout) {
    const struct {
        const char* key;
        int vk;
    } kKeys[] = {{"13", 13}, {"enter", 13}, {"Esc", 27},  {"space", 32},
                 {"up", 38}, {"q", 'Q'},    {"F12", 123}, {"rctrl", 163}};
    for (const auto& k : kKeys) {
        ResetAllModules();
        // Comments, blank lines, tabs, CRLF and a missing final line end are all fine.
        std::string text = "# a road\r\n\r\nsq2-timeline 1  # version\r\n\tframe 0 key down " + std::string(k.key);
        std::string error;
        ASSERT_EQ(LoadTimeline(text, &error), 1) << k.key << ": " << error;
        EXPECT_TRUE(Held(k.vk)) << k.key;
    }
}

TEST_F(ReplayTest, BadTimelinesNameTheLineAndStayOff) {
    const std::string v = "sq2-timeline 1\n";
    const struct {
        std::string text;
        const char* message;
    } kCases[] = {
        {"", "empty timeline"},
        {"# only a comment\n", "empty timeline"},
        {"hello\n", "line 1: a timeline starts with"},
        {"sq2-timeline 2\n", "line 1: unsupported timeline version"},
        {v + "frame -1 end\n", "line 2: frame number"},
        {v + "frame 99999999999 end\n", "line 2: frame number"},
        {v + "frame 4\n", "line 2: expected: frame"},
        {v + "frame 5 key press 13\n", "line 2: expected: key"},
        {v + "frame 5 key down 300\n", "line 2: unknown key"},
        {v + "frame 5 key down f13\n", "line 2: unknown key"},
        {v + "frame 5 mouse 1\n", "line 2: expected: mouse"},
        {v + "frame 5 mouse 1 2 middle down\n", "line 2: expected: mouse"},
        {v + "frame 5 mouse 1 20000\n", "line 2: mouse position out of range"},
        {v + "frame 5 jump\n", "line 2: unknown command"},
        {v + "frame 5 shot now\n", "line 2: unexpected words"},
        {v + "frame 0 shot\n", "line 2: a shot needs"},
        {v + "frame 5 seed\n", "line 2: expected: seed"},
        {v + "frame 5 seed 4294967296\n", "line 2: expected: seed"},
        {v + "frame 5 seed 1 2\n", "line 2: expected: seed"},
        {v + "seed 1\nseed 2\n", "line 3: seed given twice"},
        {v + "frame 5 clock\n", "line 2: expected: clock"},
        {v + "frame 5 clock -1\n", "line 2: expected: clock"},
        {v + "frame 5 clock 4294967296\n", "line 2: expected: clock"},
        {v + "frame 5 clock 1 2\n", "line 2: expected: clock"},
        // A clock line plays after those of earlier frames, whatever the file's order.
        {v + "frame 9 clock 500\nframe 3 clock 700\n", "line 2: clock 500 ms is not later than the 700 ms of line 3"},
        {v + "frame 1 clock 5\nframe 2 clock 5\n", "line 3: clock 5 ms is not later"},
        {v + "frame 2 clock 8\nframe 2 clock 7\n", "line 3: clock 7 ms is not later"},
        {v + "seed 4294967296\n", "line 2: seed must be"},
        {v + "layout 556\n", "line 2: layout must be"},
        {v + "windowed 2\n", "line 2: windowed must be"},
        {v + "speed 2\n", "line 2: unknown line"},
        {v + "frame 1 end\n" + std::string(300, 'x') + "\n", "line 3: line longer than"},
        {v + std::string("frame 1 sh\0t\n", 13), "line 2: NUL byte"},
        {v + "frame 1 key down 1 2 3 4 5 6\n", "line 2: too many words"},
    };
    for (const auto& c : kCases) {
        ResetAllModules();
        std::string error;
        EXPECT_EQ(LoadTimeline(c.text, &error), 0) << c.message;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got \"" << error << "\" for " << c.message;
        EXPECT_EQ(PlatReplayActive(), 0) << c.message;
    }
    char error[128];
    EXPECT_EQ(PlatReplayLoadFile("no-such-timeline.txt", error, sizeof error), 0);
    EXPECT_NE(std::string(error).find("cannot open no-such-timeline.txt"), std::string::npos) << error;
}

// Sets environment variables for one scope and removes them after.
class ScopedEnv {
public:
    ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> vars) {
        for (const auto& [name, value] : vars) {
            names_.push_back(name);
            setenv(name, value, 1);
        }
    }
    ~ScopedEnv() {
        for (const char* name : names_) unsetenv(name);
    }

private:
    std::vector<const char*> names_;
};

TEST_F(ReplayTest, EnvironmentArmsTheReplayAndRefusesBadValues) {
    ASSERT_TRUE(TimelineWriter().Seed(9).Shot(1).WriteFile("road.txt"));
    {
        ScopedEnv env{
            {"SQ2_TIMELINE", "road.txt"}, {"SQ2_FRAMES", "shots"}, {"SQ2_SEED", "5"}, {"SQ2_FRAME_LIMIT", "2"}};
        ASSERT_EQ(PlatReplayStartFromEnvironment(), 1);
        uint32_t seed = 0;
        EXPECT_EQ(PlatReplaySeed(&seed), 1);
        EXPECT_EQ(seed, 5u);  // SQ2_SEED wins over the timeline's seed
        OpenDisplay();
        ASSERT_EQ(PlatPresent(1), PLAT_OK);
        EXPECT_EQ(PlatReplayShotCount(), 1);
        EXPECT_TRUE(std::filesystem::exists(DataDir() + "/shots/frame_000001.png"));
        ASSERT_EQ(PlatPresent(1), PLAT_OK);
        EXPECT_TRUE(DrainSawClose());
    }
    const struct {
        const char* name;
        const char* value;
    } kBad[] = {
        {"SQ2_SEED", "-1"},
        {"SQ2_SEED", "0x10"},
        {"SQ2_FRAME_LIMIT", "0"},
        {"SQ2_FRAME_LIMIT", "ten"},
        {"SQ2_TIMELINE", "missing.txt"},
        {"SQ2_FRAME_TIMES", "no-such-folder/times.txt"},
    };
    for (const auto& bad : kBad) {
        ResetAllModules();
        ScopedEnv env{{bad.name, bad.value}};
        testing::internal::CaptureStderr();
        EXPECT_EQ(PlatReplayStartFromEnvironment(), 0) << bad.name << "=" << bad.value;
        std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(bad.name[4] == 'T' ? "missing.txt" : bad.name), std::string::npos) << errors;
    }
    // Nothing set: nothing armed, no seed.
    ResetAllModules();
    uint32_t seed = 0;
    EXPECT_EQ(PlatReplayStartFromEnvironment(), 1);
    EXPECT_EQ(PlatReplayActive(), 0);
    EXPECT_EQ(PlatReplaySeed(&seed), 0);
}

TEST_F(ReplayTest, ShotsThatCannotBeWrittenAreReportedAndNotCounted) {
    OpenDisplay();
    ASSERT_EQ(LoadTimeline(TimelineWriter().Shot(1).Shot(2).Text()), 1);
    testing::internal::CaptureStderr();
    ASSERT_EQ(PlatPresent(1), PLAT_OK);
    ASSERT_EQ(PlatPresent(1), PLAT_OK);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("no frame folder"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("no frame folder"), errors.rfind("no frame folder"));  // said once
    EXPECT_EQ(PlatReplayShotCount(), 0);

    ResetAllModules();
    OpenDisplay();
    std::ofstream("a-file") << "x";
    PlatReplaySetFrameFolder("a-file");  // a file where the folder should be
    ASSERT_EQ(LoadTimeline(TimelineWriter().Shot(1).Text()), 1);
    testing::internal::CaptureStderr();
    ASSERT_EQ(PlatPresent(1), PLAT_OK);
    errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("cannot write"), std::string::npos) << errors;
    EXPECT_EQ(PlatReplayShotCount(), 0);
}

// --- PNG ---------------------------------------------------------------------------

TEST(PngTest, RoundTripKeepsTheColoursOfBothLayouts) {
    const struct {
        int layout;
        uint16_t pixels[8];  // 3 x 2, pitch 4 (the fourth column is never read)
        uint32_t rgb[6];
    } kCases[] = {
        {565,
         {0xFFFF, 0x0000, 0xF800, 0x1234, 0x07E0, 0x001F, 0x0841, 0x1234},
         {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x080808}},
        {555,
         {0x7FFF, 0x0000, 0x7C00, 0x1234, 0x03E0, 0x001F, 0x0421, 0x1234},
         {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x080808}},
    };
    for (const auto& c : kCases) {
        const std::vector<uint8_t> png = PlatPngEncode16(c.pixels, 3, 2, 4, c.layout);
        ASSERT_FALSE(png.empty());
        PngImage image;
        ASSERT_EQ(PngRead(png, &image), PngReadError::None) << c.layout;
        ASSERT_EQ(image.width, 3);
        ASSERT_EQ(image.height, 2);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(PngPixel(image, i % 3, i / 3), c.rgb[i]) << c.layout << " pixel " << i;
    }
    const uint16_t one = 0;
    for (const auto& [w, h, pitch] : {std::array<int, 3>{0, 10, 10}, {4097, 10, 4097}, {10, 4097, 10}, {8, 2, 7}})
        EXPECT_TRUE(PlatPngEncode16(&one, w, h, pitch, 565).empty()) << w << "x" << h << " pitch " << pitch;
    EXPECT_TRUE(PlatPngEncode16(nullptr, 2, 2, 2, 565).empty());
}

// A whole frame through a file and back: every pixel kept, the file
// compressed, and the same frame written twice gives the same bytes.
TEST(PngTest, AFrameWrittenToAFileReadsBackAlikeAndCompressed) {
    std::vector<uint16_t> frame(640 * 480);
    // Bands of colour with a noisy stripe, as a game frame has both.
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = i % 640 < 64 ? static_cast<uint16_t>(i * 2654435761u >> 7) : static_cast<uint16_t>(i / 640 * 37);
    const std::string path = testing::TempDir() + "png_round_trip.png";
    ASSERT_TRUE(PngWriteFrame16(path, frame.data(), 640, 480, 640, 565));
    PngImage image;
    ASSERT_EQ(PngReadFile(path, &image), PngReadError::None);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    for (size_t i = 0; i < frame.size(); ++i) {
        const uint16_t c = frame[i];
        const uint32_t r = (c >> 11) << 3 | (c >> 13), g = (c >> 5 & 0x3F) << 2 | (c >> 9 & 3),
                       b = (c & 0x1F) << 3 | (c >> 2 & 7);
        ASSERT_EQ(PngPixel(image, static_cast<int>(i % 640), static_cast<int>(i / 640)), r << 16 | g << 8 | b) << i;
    }
    const std::vector<uint8_t> bytes = PlatPngEncode16(frame.data(), 640, 480, 640, 565);
    EXPECT_LT(bytes.size(), 640u * 480 * 3 / 4);
    EXPECT_TRUE(bytes == PlatPngEncode16(frame.data(), 640, 480, 640, 565));
    std::remove(path.c_str());
}

uint32_t TestCrc(const uint8_t* p, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// Recomputes the CRC of the chunk starting at position at (its length field).
void FixCrc(std::vector<uint8_t>& png, size_t at) {
    const uint32_t len = png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    const uint32_t crc = TestCrc(&png[at + 4], len + 4);
    for (int i = 0; i < 4; ++i) png[at + 8 + len + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
}

TEST(PngTest, DamagedFilesGiveNamedErrors) {
    const uint16_t pixels[4] = {1, 2, 3, 4};
    const std::vector<uint8_t> good = PlatPngEncode16(pixels, 2, 2, 2, 565);
    // Layout: signature 8, IHDR chunk at 8 (data at 16), IDAT chunk at 33 (data at 41), IEND.
    constexpr size_t kIhdr = 8, kIdat = 33, kZlib = 41;
    const struct {
        const char* name;
        size_t offset;
        int value;  // -1: truncate at offset instead
        bool fixCrc;
        size_t chunk;
        PngReadError error;
    } kDamages[] = {
        {"empty", 0, -1, false, 0, PngReadError::Signature},
        {"half signature", 4, -1, false, 0, PngReadError::Signature},
        {"signature", 1, 'Q', false, 0, PngReadError::Signature},
        {"inside IHDR", kIhdr + 10, -1, false, 0, PngReadError::Damaged},
        {"inside IDAT", kZlib + 4, -1, false, 0, PngReadError::Damaged},
        {"image data, CRC kept", kZlib + 3, 0x55, false, 0, PngReadError::Damaged},
        {"IDAT length past the end", kIdat, 0x7F, false, 0, PngReadError::Damaged},
        {"width 0", kIhdr + 8 + 3, 0, true, kIhdr, PngReadError::Damaged},
        {"bit depth 3", kIhdr + 8 + 8, 3, true, kIhdr, PngReadError::Damaged},
        {"width 4098", kIhdr + 8 + 2, 0x10, true, kIhdr, PngReadError::Size},
        {"height 4098", kIhdr + 8 + 4 + 2, 0x10, true, kIhdr, PngReadError::Size},
        {"zlib header", kZlib, 0x79, true, kIdat, PngReadError::Damaged},
    };
    PngImage image;
    ASSERT_EQ(PngRead(good, &image), PngReadError::None);
    for (const auto& d : kDamages) {
        std::vector<uint8_t> bad = good;
        if (d.value < 0) {
            bad.resize(d.offset);
        } else {
            bad[d.offset] = static_cast<uint8_t>(d.value);
            if (d.fixCrc) FixCrc(bad, d.chunk);
        }
        EXPECT_EQ(PngRead(bad, &image), d.error) << d.name << ": got " << PngReadErrorName(PngRead(bad, &image));
        EXPECT_EQ(image.width, 0) << d.name;
        EXPECT_TRUE(image.rgb.empty()) << d.name;
    }
    EXPECT_EQ(PngReadFile("/no/such/file.png", &image), PngReadError::Open);
}

// --- A whole run ------------------------------------------------------------------

class ReplayRunTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The game needs its four archives to start; the title runs on any
        // content. A background gives its fades something to show.
        for (const char* name : kRequiredDataFiles) ASSERT_TRUE(PacWriteFile(name, {{"readme.txt", {'o', 'k'}}}));
        BmpPicture back = BmpMakePicture(640, 480, {{0, 0, 0}, {200, 160, 120}});
        for (size_t i = 0; i < back.pixels.size(); ++i) back.pixels[i] = static_cast<uint8_t>(i % 3 != 0);
        ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"back_00.bmp", BmpBuild(back), true}}));
    }
    // Runs the game as the binary does under a replay; returns WinMain's code.
    int Run(const std::string& timeline, const std::string& shots) {
        ResetAllModules();
        char error[256];
        EXPECT_EQ(PlatReplayLoadText(timeline.data(), timeline.size(), error, sizeof error), 1) << error;
        PlatReplaySetFrameFolder(shots.c_str());
        uint32_t seed;
        if (PlatReplaySeed(&seed)) GameSrand(seed);
        testing::internal::CaptureStderr();  // the start-up's trace
        int code = WinMain();
        testing::internal::GetCapturedStderr();
        return code;
    }
};

TEST_F(ReplayRunTest, SameTimelineTwiceGivesByteIdenticalFrames) {
    constexpr int kEnd = 60;
    TimelineWriter t;
    t.Seed(1234)
        .Shot(3)
        .Press(10, 40)
        .MouseMove(12, 320, 240)
        .Click(20, 100, 100)
        .Shot(25)
        .Press(30, 'X')
        .Shot(kEnd)
        .End(kEnd);
    const std::string text = t.Text();

    ASSERT_EQ(Run(text, "run1"), 0);
    EXPECT_EQ(PlatReplayFrame(), kEnd);
    EXPECT_EQ(PlatHeadless::PresentCount(), kEnd);  // the end closes before another frame
    EXPECT_GE(PlatGetTicks(), (kEnd - 2) * 33u);    // paced on the virtual clock
    EXPECT_EQ(PlatReplayShotCount(), 3);
    // The last shot is the frame the game presented last.
    std::vector<uint16_t> last(PlatHeadless::LastFrame(), PlatHeadless::LastFrame() + 640 * 480);

    ASSERT_EQ(Run(text, "run2"), 0);
    EXPECT_EQ(PlatReplayShotCount(), 3);
    for (const char* name : {"frame_000003.png", "frame_000025.png", "frame_000060.png"}) {
        const std::vector<uint8_t> a = ReadBytes("run1/" + std::string(name));
        ASSERT_FALSE(a.empty()) << name;
        EXPECT_TRUE(a == ReadBytes("run2/" + std::string(name))) << name << " differs between the runs";
    }
    // The title fades in and dims into its menu (the click at frame 20), so
    // shots of different frames differ: each shot is its own frame.
    EXPECT_FALSE(ReadBytes("run1/frame_000025.png") == ReadBytes("run1/frame_000060.png"));
    EXPECT_TRUE(ReadBytes("run1/frame_000060.png") == PlatPngEncode16(last.data(), 640, 480, 640, 565));
}

}  // namespace
