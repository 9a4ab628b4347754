// The replay: reads an input timeline and plays it through the layer's
// normal input path, one presented frame at a time, writing chosen frames as
// PNG files. PlatPresent calls PlatReplayAfterPresent after every frame it
// shows; nothing in the game knows a replay runs.
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/plat_internal.h"

namespace {

constexpr const char* kTimelineMagic = "sq2-timeline";
constexpr int kTimelineVersion = 1;
constexpr int kMaxTokens = 8;
// Mouse positions may leave the frame (a real pointer can), within reason.
constexpr int kMouseLimit = 10000;

enum class ReplayKind : uint8_t { KeyDown, KeyUp, Mouse, Shot, End, Seed, Clock };
enum class ReplayButton : uint8_t { None, Left, Right };

struct ReplayEvent {
    int32_t frame;
    ReplayKind kind;
    ReplayButton button;  // Mouse: the button that changes, if any
    uint8_t down;         // Mouse: its new state
    uint8_t vk;           // KeyDown / KeyUp
    int32_t x, y;         // Mouse
    uint32_t value;       // Seed: the seed; Clock: the time in milliseconds
};

struct PlatReplayRecord {
    std::vector<ReplayEvent> events;  // sorted by frame, file order kept within a frame
    size_t next;                      // first event not yet played
    int armed;                        // a timeline is loaded
    int frame;                        // frames presented since arming
    int frameLimit;                   // 0 = none
    int ended;                        // the close has been requested
    int shots;
    std::string folder;
    int hasTimelineSeed;
    uint32_t timelineSeed;
    int hasEnvSeed;
    uint32_t envSeed;
    int folderWarned;
    PlatReplayShotHook shotHook;  // called after every shot line
    PlatReplaySeedHook seedHook;  // called at every "seed" event
    int unpaced;                  // a window replay does not wait on the real clock
};
PlatReplayRecord replay;

// The frame times (SQ2_FRAME_TIMES): one line per presented frame with the
// CPU time the main thread spent since the replay's own work after the frame
// before (shots, state dumps and input playback are not counted).
struct FrameTimesRecord {
    std::FILE* file = nullptr;
    int frame = 0;             // frames presented since the file was opened
    int64_t lastExitNs = -1;   // thread CPU time when the last frame's replay work ended
    PlatReplayFrameLabelHook label = nullptr;
};
FrameTimesRecord frameTimes;

int64_t ThreadCpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void CloseFrameTimes() {
    if (frameTimes.file) std::fclose(frameTimes.file);
    frameTimes.file = nullptr;
}

// The line of the frame just presented; the time runs from the end of the
// replay's work after the frame before (the thread's start for the first).
void RecordFrameTime() {
    if (!frameTimes.file) return;
    const int64_t now = ThreadCpuNs();
    const int64_t since = frameTimes.lastExitNs < 0 ? 0 : frameTimes.lastExitNs;
    int mode = -1, step = -1;
    if (frameTimes.label) frameTimes.label(&mode, &step);
    ++frameTimes.frame;
    std::fprintf(frameTimes.file, "%d %lld %d %d\n", frameTimes.frame, static_cast<long long>((now - since) / 1000),
                 mode, step);
}

// --- Keys ------------------------------------------------------------------------

// Key names a timeline may use besides the virtual-key number.
struct ReplayKeyName {
    const char* name;
    uint8_t vk;
};
const ReplayKeyName kKeyNames[] = {
    {"backspace", 8}, {"tab", 9},     {"enter", 13},  {"shift", 16},  {"ctrl", 17},
    {"alt", 18},      {"escape", 27}, {"esc", 27},    {"space", 32},  {"pageup", 33},
    {"pagedown", 34}, {"end", 35},    {"home", 36},   {"left", 37},   {"up", 38},
    {"right", 39},    {"down", 40},   {"insert", 45}, {"delete", 46}, {"lshift", 160},
    {"rshift", 161},  {"lctrl", 162}, {"rctrl", 163}, {"lalt", 164},  {"ralt", 165},
};

// The PC set-1 scan code (0x80 bit for the extended keys) a keyboard gives
// with each virtual key, so that code reading scan codes sees the key too.
// 0 for a key without one.
uint8_t ScanCodeOf(int vk) {
    static const std::array<uint8_t, 256> table = [] {
        struct Row {
            uint8_t vk, scan;
        };
        static const Row rows[] = {
            {8, 0x0E},   {9, 0x0F},   {13, 0x1C},  {16, 0x2A},  {17, 0x1D},  {18, 0x38},  {27, 0x01},  {32, 0x39},
            {33, 0xC9},  {34, 0xD1},  {35, 0xCF},  {36, 0xC7},  {37, 0xCB},  {38, 0xC8},  {39, 0xCD},  {40, 0xD0},
            {45, 0xD2},  {46, 0xD3},  {96, 0x52},  {97, 0x4F},  {98, 0x50},  {99, 0x51},  {100, 0x4B}, {101, 0x4C},
            {102, 0x4D}, {103, 0x47}, {104, 0x48}, {105, 0x49}, {106, 0x37}, {107, 0x4E}, {109, 0x4A}, {110, 0x53},
            {111, 0xB5}, {160, 0x2A}, {161, 0x36}, {162, 0x1D}, {163, 0x9D}, {164, 0x38}, {165, 0xB8},
        };
        std::array<uint8_t, 256> t{};
        // Letters by their place on the keyboard rows, digits, function keys.
        const char* letterRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
        const uint8_t rowStart[] = {0x10, 0x1E, 0x2C};
        for (int r = 0; r < 3; ++r)
            for (int i = 0; letterRows[r][i]; ++i)
                t[static_cast<uint8_t>(letterRows[r][i])] = static_cast<uint8_t>(rowStart[r] + i);
        for (int d = 1; d <= 9; ++d) t['0' + d] = static_cast<uint8_t>(0x01 + d);
        t['0'] = 0x0B;
        for (int i = 0; i < 12; ++i) t[112 + i] = static_cast<uint8_t>(i < 10 ? 0x3B + i : 0x57 + (i - 10));
        for (const Row& row : rows) t[row.vk] = row.scan;
        return t;
    }();
    return vk >= 0 && vk < 256 ? table[vk] : 0;
}

void PressKey(int vk, bool down) {
    const bool wasDown = PlatGetKeyState(vk) != 0;
    const int scan = ScanCodeOf(vk);
    if (scan) PlatInputSetScanCode(scan, down);
    PlatInputSetKey(vk, down);
    // The side-neutral codes follow either side, as on a real keyboard.
    if (vk >= 160 && vk <= 165) {
        const int left = 160 + (vk - 160) / 2 * 2;
        PlatInputSetKey(16 + (vk - 160) / 2, PlatGetKeyState(left) || PlatGetKeyState(left + 1));
    }
    PlatWindow main = PlatMainWindow();
    if (!main) return;
    // The message as the window system packs it (see the SDL back end).
    intptr_t lParam = 1 | (scan & 0x7F) << 16 | (scan & 0x80 ? 1 << 24 : 0);
    if (down && wasDown) lParam |= 1 << 30;
    if (!down) lParam |= static_cast<intptr_t>(3) << 30;
    const int messageVk = vk >= 160 && vk <= 165 ? 16 + (vk - 160) / 2 : vk;
    PlatPostMessage(main, down ? WM_KEYDOWN : WM_KEYUP, static_cast<uintptr_t>(messageVk), lParam);
}

void MoveMouse(const ReplayEvent& e) {
    PlatMouse m;
    PlatGetMouse(&m);
    const bool moved = m.x != e.x || m.y != e.y;
    m.x = e.x;
    m.y = e.y;
    if (e.button == ReplayButton::Left) m.left = e.down;
    if (e.button == ReplayButton::Right) m.right = e.down;
    PlatInputSetMouse(m.x, m.y, m.left, m.right);
    PlatWindow main = PlatMainWindow();
    if (!main) return;
    intptr_t lParam = (m.x & 0xFFFF) | static_cast<intptr_t>(m.y & 0xFFFF) << 16;
    uintptr_t wParam = (m.left ? 1 : 0) | (m.right ? 2 : 0);
    uint32_t msg = WM_MOUSEMOVE;
    if (e.button == ReplayButton::Left) msg = e.down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    if (e.button == ReplayButton::Right) msg = e.down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    if (moved || msg != WM_MOUSEMOVE) PlatPostMessage(main, msg, wParam, lParam);
}

// --- Shots -----------------------------------------------------------------------

void WriteShot(const uint16_t* pixels, int pitchPixels, int layout) {
    if (replay.folder.empty()) {
        if (!replay.folderWarned)
            std::fprintf(stderr, "replay: shot at frame %d skipped: no frame folder (SQ2_FRAMES)\n", replay.frame);
        replay.folderWarned = 1;
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(replay.folder, ec);
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", replay.frame);
    const std::string path = replay.folder + "/" + name;
    if (!pixels || !PlatPngWrite16(path.c_str(), pixels, kPlatFrameWidth, kPlatFrameHeight, pitchPixels, layout)) {
        std::fprintf(stderr, "replay: cannot write %s\n", path.c_str());
        return;
    }
    ++replay.shots;
}

// The virtual clock only ever moves forward: timers, waits and sounds count
// on it. A time already passed (the road before the line ran longer than its
// author thought) is left alone with a diagnostic, so the run that follows
// plainly differs from the one intended.
void SetClock(uint32_t ms) {
    if (!PlatVirtualClock()) return;
    const uint32_t now = PlatGetTicks();
    if (ms < now) {
        std::fprintf(stderr, "replay: frame %d: clock %u ms already passed (now %u ms), not set\n", replay.frame, ms,
                     now);
        return;
    }
    PlatVirtualClockSet(ms);
}

void RequestEnd() {
    if (replay.ended) return;
    replay.ended = 1;
    PlatHeadless::RequestClose();  // seen by the next peek or get, on either back end
}

void Play(const ReplayEvent& e, const uint16_t* pixels, int pitchPixels, int layout) {
    switch (e.kind) {
        case ReplayKind::KeyDown: PressKey(e.vk, true); break;
        case ReplayKind::KeyUp: PressKey(e.vk, false); break;
        case ReplayKind::Mouse: MoveMouse(e); break;
        case ReplayKind::Shot:
            WriteShot(pixels, pitchPixels, layout);
            if (replay.shotHook) replay.shotHook(replay.frame, replay.folder.c_str());
            break;
        case ReplayKind::End: RequestEnd(); break;
        case ReplayKind::Seed:
            if (replay.seedHook) replay.seedHook(e.value);
            break;
        case ReplayKind::Clock: SetClock(e.value); break;
    }
}

// Plays every event due by the current frame. Nothing plays after the end.
void PlayDue(const uint16_t* pixels, int pitchPixels, int layout) {
    while (replay.armed && !replay.ended && replay.next < replay.events.size() &&
           replay.events[replay.next].frame <= replay.frame)
        Play(replay.events[replay.next++], pixels, pitchPixels, layout);
}

// --- Parsing -----------------------------------------------------------------------

struct ParseError {
    char* out;
    size_t size;
    bool Fail(int line, const char* fmt, ...) {
        if (!out || size == 0) return false;
        int n = line > 0 ? std::snprintf(out, size, "line %d: ", line) : 0;
        if (n < 0 || static_cast<size_t>(n) >= size) return false;
        va_list ap;
        va_start(ap, fmt);
        std::vsnprintf(out + n, size - n, fmt, ap);
        va_end(ap);
        return false;
    }
};

// A whole decimal number within [lo, hi].
bool ParseInt(std::string_view s, int64_t lo, int64_t hi, int64_t* value) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    if (i == s.size()) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        if (v > (int64_t{1} << 40)) return false;
    }
    if (negative) v = -v;
    if (v < lo || v > hi) return false;
    *value = v;
    return true;
}

bool ParseKey(std::string_view s, uint8_t* vk) {
    int64_t v;
    if (ParseInt(s, 1, 255, &v)) {
        *vk = static_cast<uint8_t>(v);
        return true;
    }
    std::string lower(s);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') {
        *vk = static_cast<uint8_t>(lower[0] - 32);
        return true;
    }
    if (lower.size() >= 2 && lower[0] == 'f' && ParseInt(std::string_view(lower).substr(1), 1, 12, &v)) {
        *vk = static_cast<uint8_t>(111 + v);
        return true;
    }
    for (const ReplayKeyName& k : kKeyNames)
        if (lower == k.name) {
            *vk = k.vk;
            return true;
        }
    return false;
}

// A clock line, kept with its line number until the order of the times is checked.
struct ClockLine {
    int32_t frame;
    uint32_t ms;
    int line;
};

struct ParsedTimeline {
    std::vector<ReplayEvent> events;
    std::vector<ClockLine> clocks;
    int hasSeed = 0;
    uint32_t seed = 0;
    int layout = 0;     // 0 = not given
    int windowed = -1;  // -1 = not given
};

// "frame N ..." after the frame number: the event, or false with the reason.
bool ParseEvent(const std::vector<std::string_view>& t, ReplayEvent* e, const char** why) {
    auto fail = [why](const char* reason) {
        *why = reason;
        return false;
    };
    const size_t n = t.size();
    const std::string_view what = t[2];
    if (what == "key") {
        if (n != 5 || (t[3] != "down" && t[3] != "up")) return fail("expected: key down|up <key>");
        if (!ParseKey(t[4], &e->vk)) return fail("unknown key (a number 1-255, a letter, f1-f12 or a key name)");
        e->kind = t[3] == "down" ? ReplayKind::KeyDown : ReplayKind::KeyUp;
        return true;
    }
    if (what == "mouse") {
        int64_t x, y;
        if (n != 5 && n != 7) return fail("expected: mouse <x> <y> [left|right down|up]");
        if (!ParseInt(t[3], -kMouseLimit, kMouseLimit, &x) || !ParseInt(t[4], -kMouseLimit, kMouseLimit, &y))
            return fail("mouse position out of range");
        e->kind = ReplayKind::Mouse;
        e->x = static_cast<int32_t>(x);
        e->y = static_cast<int32_t>(y);
        if (n == 7) {
            if ((t[5] != "left" && t[5] != "right") || (t[6] != "down" && t[6] != "up"))
                return fail("expected: mouse <x> <y> [left|right down|up]");
            e->button = t[5] == "left" ? ReplayButton::Left : ReplayButton::Right;
            e->down = t[6] == "down" ? 1 : 0;
        }
        return true;
    }
    if (what == "shot" || what == "end") {
        if (n != 3) return fail("unexpected words after the command");
        // Frame 0 is before the first present: there is nothing to write yet.
        if (what == "shot" && e->frame == 0) return fail("a shot needs a frame number of 1 or more");
        e->kind = what == "shot" ? ReplayKind::Shot : ReplayKind::End;
        return true;
    }
    if (what == "seed" || what == "clock") {
        const bool seed = what == "seed";
        int64_t v;
        if (n != 4 || !ParseInt(t[3], 0, UINT32_MAX, &v))
            return fail(seed ? "expected: seed <0-4294967295>" : "expected: clock <0-4294967295 ms>");
        e->kind = seed ? ReplayKind::Seed : ReplayKind::Clock;
        e->value = static_cast<uint32_t>(v);
        return true;
    }
    return fail("unknown command (key, mouse, shot, end, seed, clock)");
}

bool ParseTimeline(const char* text, size_t size, ParsedTimeline* out, ParseError err) {
    if (!text && size) return err.Fail(0, "no text");
    if (size > kPlatReplayMaxFileBytes) return err.Fail(0, "timeline larger than %zu bytes", kPlatReplayMaxFileBytes);
    bool versionSeen = false;
    int lineNo = 0;
    size_t pos = 0;
    while (pos < size) {
        size_t end = pos;
        while (end < size && text[end] != '\n') ++end;
        std::string_view line(text + pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > static_cast<size_t>(kPlatReplayMaxLine))
            return err.Fail(lineNo, "line longer than %d characters", kPlatReplayMaxLine);
        if (line.find('\0') != std::string_view::npos) return err.Fail(lineNo, "NUL byte in the text");
        // Words split on blanks; '#' starts a comment.
        std::vector<std::string_view> t;
        size_t i = 0;
        while (i < line.size() && line[i] != '#') {
            if (line[i] == ' ' || line[i] == '\t') {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '#') ++j;
            if (t.size() == kMaxTokens) return err.Fail(lineNo, "too many words");
            t.push_back(line.substr(i, j - i));
            i = j;
        }
        if (t.empty()) continue;
        int64_t v;
        if (!versionSeen) {
            if (t[0] != kTimelineMagic || t.size() != 2)
                return err.Fail(lineNo, "a timeline starts with \"%s %d\"", kTimelineMagic, kTimelineVersion);
            if (!ParseInt(t[1], kTimelineVersion, kTimelineVersion, &v))
                return err.Fail(lineNo, "unsupported timeline version (this build reads %d)", kTimelineVersion);
            versionSeen = true;
            continue;
        }
        if (t[0] == "frame") {
            if (t.size() < 3) return err.Fail(lineNo, "expected: frame <n> <command> ...");
            if (!ParseInt(t[1], 0, INT32_MAX, &v)) return err.Fail(lineNo, "frame number must be 0-%d", INT32_MAX);
            if (out->events.size() == static_cast<size_t>(kPlatReplayMaxEvents))
                return err.Fail(lineNo, "more than %d events", kPlatReplayMaxEvents);
            ReplayEvent e{};
            e.frame = static_cast<int32_t>(v);
            const char* why = "";
            if (!ParseEvent(t, &e, &why)) return err.Fail(lineNo, "%s", why);
            out->events.push_back(e);
            if (e.kind == ReplayKind::Clock) out->clocks.push_back(ClockLine{e.frame, e.value, lineNo});
            continue;
        }
        if (t.size() != 2)
            return err.Fail(lineNo, "expected: %.*s <value>", static_cast<int>(t[0].size()), t[0].data());
        if (t[0] == "seed") {
            if (out->hasSeed) return err.Fail(lineNo, "seed given twice");
            if (!ParseInt(t[1], 0, UINT32_MAX, &v)) return err.Fail(lineNo, "seed must be 0-%u", UINT32_MAX);
            out->hasSeed = 1;
            out->seed = static_cast<uint32_t>(v);
        } else if (t[0] == "layout") {
            if (!ParseInt(t[1], 555, 565, &v) || (v != 555 && v != 565))
                return err.Fail(lineNo, "layout must be 565 or 555");
            out->layout = static_cast<int>(v);
        } else if (t[0] == "windowed") {
            if (!ParseInt(t[1], 0, 1, &v)) return err.Fail(lineNo, "windowed must be 0 or 1");
            out->windowed = static_cast<int>(v);
        } else {
            return err.Fail(lineNo, "unknown line \"%.*s\"", static_cast<int>(t[0].size()), t[0].data());
        }
    }
    if (!versionSeen) return err.Fail(0, "empty timeline (no \"%s %d\" line)", kTimelineMagic, kTimelineVersion);
    // Lines may come in any order; within a frame the file's order stands.
    std::stable_sort(out->events.begin(), out->events.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
    // The clock never goes back: each clock line, in the order they play,
    // names a later time than the one before it.
    std::stable_sort(out->clocks.begin(), out->clocks.end(),
                     [](const ClockLine& a, const ClockLine& b) { return a.frame < b.frame; });
    for (size_t i = 1; i < out->clocks.size(); ++i)
        if (out->clocks[i].ms <= out->clocks[i - 1].ms)
            return err.Fail(out->clocks[i].line, "clock %u ms is not later than the %u ms of line %d",
                            out->clocks[i].ms, out->clocks[i - 1].ms, out->clocks[i - 1].line);
    return true;
}

bool ReadWholeFile(const char* path, std::string* text, ParseError err) {
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f) return err.Fail(0, "cannot open %s: %s", path ? path : "(null)", std::strerror(errno));
    text->clear();
    char buf[65536];
    size_t n;
    bool ok = true;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        if (text->size() + n > kPlatReplayMaxFileBytes) {
            ok = err.Fail(0, "%s is larger than %zu bytes", path, kPlatReplayMaxFileBytes);
            break;
        }
        text->append(buf, n);
    }
    if (ok && std::ferror(f)) ok = err.Fail(0, "cannot read %s", path);
    std::fclose(f);
    return ok;
}

}  // namespace

// Called by PlatPresent after each frame it has shown.
void PlatReplayAfterPresent(const uint16_t* pixels, int pitchPixels, int layout) {
    RecordFrameTime();
    if (replay.armed || replay.frameLimit != 0) {
        ++replay.frame;
        PlayDue(pixels, pitchPixels, layout);
        if (replay.frameLimit > 0 && replay.frame >= replay.frameLimit) RequestEnd();
    }
    if (frameTimes.file) frameTimes.lastExitNs = ThreadCpuNs();
}

int PlatReplayLoadText(const char* text, size_t size, char* error, size_t errorSize) {
    ParsedTimeline parsed;
    if (error && errorSize) error[0] = '\0';
    replay.armed = 0;
    replay.events.clear();
    if (!ParseTimeline(text, size, &parsed, ParseError{error, errorSize})) return 0;
    replay.events = std::move(parsed.events);
    replay.next = 0;
    replay.frame = 0;
    replay.ended = 0;
    replay.shots = 0;
    replay.hasTimelineSeed = parsed.hasSeed;
    replay.timelineSeed = parsed.seed;
    if (parsed.layout) PlatHeadless::SetPixelLayout(parsed.layout);
    if (parsed.windowed >= 0) PlatHeadless::SetShiftAtStart(parsed.windowed);
    replay.armed = 1;
    PlatVirtualClockMark();
    PlayDue(nullptr, 0, 565);  // frame 0: before anything is presented
    return 1;
}

int PlatReplayLoadFile(const char* path, char* error, size_t errorSize) {
    std::string text;
    if (error && errorSize) error[0] = '\0';
    if (!ReadWholeFile(path, &text, ParseError{error, errorSize})) {
        replay.armed = 0;
        replay.events.clear();
        return 0;
    }
    return PlatReplayLoadText(text.data(), text.size(), error, errorSize);
}

void PlatReplaySetFrameFolder(const char* folder) {
    replay.folder = folder ? folder : "";
    replay.folderWarned = 0;
    if (replay.folder.empty()) return;
    // Absolute now: the run may change its working directory later.
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(replay.folder, ec);
    if (!ec) replay.folder = abs.string();
}

void PlatReplaySetFrameLimit(int frames) { replay.frameLimit = frames > 0 ? frames : 0; }

int PlatReplayStartFromEnvironment() {
    auto env = [](const char* name) -> const char* {
        const char* v = std::getenv(name);
        return v && *v ? v : nullptr;
    };
    int64_t v;
    if (const char* seed = env("SQ2_SEED")) {
        if (!ParseInt(seed, 0, UINT32_MAX, &v)) {
            std::fprintf(stderr, "replay: SQ2_SEED must be a number 0-%u, not \"%s\"\n", UINT32_MAX, seed);
            return 0;
        }
        replay.hasEnvSeed = 1;
        replay.envSeed = static_cast<uint32_t>(v);
    }
    if (const char* limit = env("SQ2_FRAME_LIMIT")) {
        if (!ParseInt(limit, 1, INT32_MAX, &v)) {
            std::fprintf(stderr, "replay: SQ2_FRAME_LIMIT must be a number of frames 1-%d, not \"%s\"\n", INT32_MAX,
                         limit);
            return 0;
        }
        PlatReplaySetFrameLimit(static_cast<int>(v));
    }
    if (const char* folder = env("SQ2_FRAMES")) PlatReplaySetFrameFolder(folder);
    if (const char* times = env("SQ2_FRAME_TIMES")) {
        if (!PlatReplaySetFrameTimesFile(times)) {
            std::fprintf(stderr, "replay: SQ2_FRAME_TIMES: cannot create %s: %s\n", times, std::strerror(errno));
            return 0;
        }
    }
    if (const char* path = env("SQ2_TIMELINE")) {
        char error[512];
        if (!PlatReplayLoadFile(path, error, sizeof error)) {
            std::fprintf(stderr, "replay: timeline %s: %s\n", path, error);
            return 0;
        }
    }
    return 1;
}

int PlatReplaySeed(uint32_t* seed) {
    if (!seed) return 0;
    if (replay.hasEnvSeed) {
        *seed = replay.envSeed;
        return 1;
    }
    if (replay.armed && replay.hasTimelineSeed) {
        *seed = replay.timelineSeed;
        return 1;
    }
    return 0;
}

int PlatReplayFrame() { return replay.frame; }
int PlatReplayShotCount() { return replay.shots; }
int PlatReplayActive() { return replay.armed || replay.frameLimit > 0 ? 1 : 0; }
bool PlatReplayTimelineArmed() { return replay.armed != 0; }
bool PlatReplayPacing() { return replay.unpaced == 0; }
void PlatReplaySetPacing(int paced) { replay.unpaced = paced ? 0 : 1; }

void PlatReplayReset() {
    replay = PlatReplayRecord{};
    CloseFrameTimes();
    frameTimes = FrameTimesRecord{};
}

int PlatReplaySetFrameTimesFile(const char* path) {
    CloseFrameTimes();
    frameTimes.frame = 0;
    frameTimes.lastExitNs = -1;
    if (!path || !*path) return 1;
    frameTimes.file = std::fopen(path, "w");
    if (!frameTimes.file) return 0;
    std::fputs("sq2-frame-times 1\n# frame cpu_us mode step\n", frameTimes.file);
    return 1;
}

void PlatReplaySetFrameLabelHook(PlatReplayFrameLabelHook hook) { frameTimes.label = hook; }

void PlatReplaySetShotHook(PlatReplayShotHook hook) { replay.shotHook = hook; }
void PlatReplaySetSeedHook(PlatReplaySeedHook hook) { replay.seedHook = hook; }
