// The hidden TITLE window and the scene ticks. Every frame of game mode 1
// sends the window one WM_USER message before the frame's step; its procedure
// runs the tick of the current state once, and once more for every further
// 33 ms by which the ticks lag, so that fades, scrolls and counters keep
// their speed when frames run late. A tick only changes what the steps test
// and draw; it never changes the state.
#include "engine/anime.h"
#include "engine/random.h"
#include "title/title.h"
#include "title/title_internal.h"

namespace {

struct TitleWindowRecord {
    PlatWindow handle;  // 0 while no window exists
};

TitleWindowRecord g_window{};

// The operations a tick is built from, applied in the order of its row.
enum class TickOp : uint8_t {
    End = 0,
    Up,          // Brightness + arg unless it is 128
    Down,        // Brightness - arg unless it is 0
    InstBright,  // instance arg's brightness = Brightness
    InstPhase,   // instance arg's brightness = Phase (low 8 bits)
    AllHalf,     // every instance's brightness = Brightness / 2
    AllSet,      // every instance's brightness = arg
    Anim,        // every animation advances one frame
    MotionA,
    MotionB,
    Swap,
    Sparkles,
    Glow,
    Drift,
    Cycle60,
    MotionH,
    MotionI,
    MotionJ,
    Pulse,
    MotionK,
    MotionL,
    Rise,
    MotionM,
    MotionN,
    MotionO,
    Count,
    Flight,
    Spawn,
    MixUntil,  // Mix + 1 unless it is arg
    TitleMix,  // Mix + 1 up to 96, then Phase + 1
    PhaseUp2,  // Phase + 2 unless it is 128
    WhileDim,  // the next arg operations run only while Brightness is not 128
};

struct TickStep {
    TickOp op;
    int16_t arg;
};

constexpr int kTickStepsMax = 5;
struct TickRow {
    int16_t state;
    TickStep steps[kTickStepsMax];
};

using O = TickOp;
constexpr int32_t kFirstTickState = 84;
constexpr int32_t kLastTickState = 131;

// The ticks of the attract run's states; an in-game state runs the row of
// its attract twin. States without a row (the title, 79-83, 115) have none.
constexpr TickRow kTickTable[] = {
    {84, {{O::Up, 2}, {O::InstBright, 2}, {O::Anim, 0}}},
    {85, {{O::Anim, 0}}},
    {86, {{O::TitleMix, 0}, {O::InstBright, 2}, {O::Anim, 0}}},
    {87, {{O::PhaseUp2, 0}, {O::InstPhase, 0}, {O::Anim, 0}}},
    {88, {{O::Down, 8}, {O::InstBright, 0}, {O::InstBright, 2}, {O::Anim, 0}}},
    {89, {{O::MotionA, 0}, {O::Up, 8}, {O::InstBright, 0}, {O::Anim, 0}}},
    {90, {{O::MotionA, 0}, {O::Anim, 0}}},
    {91, {{O::MotionA, 0}, {O::Down, 8}, {O::InstBright, 0}, {O::Anim, 0}}},
    {92, {{O::Up, 8}, {O::MotionB, 0}, {O::Swap, 0}}},
    {93, {{O::MotionB, 0}, {O::Swap, 0}}},
    {94, {{O::Down, 8}, {O::MotionB, 0}, {O::Swap, 0}}},
    {95, {{O::Sparkles, 0}, {O::Up, 8}, {O::AllHalf, 0}, {O::Anim, 0}, {O::Glow, 0}}},
    {96, {{O::Sparkles, 0}, {O::AllSet, 64}, {O::Anim, 0}, {O::Glow, 0}}},
    {97, {{O::Down, 8}, {O::Sparkles, 0}, {O::AllHalf, 0}, {O::Anim, 0}, {O::Glow, 0}}},
    {98, {{O::Drift, 0}, {O::Up, 8}, {O::Cycle60, 0}}},
    {99, {{O::Drift, 0}, {O::Cycle60, 0}}},
    {100, {{O::Down, 8}, {O::Drift, 0}, {O::Cycle60, 0}}},
    {101, {{O::Up, 4}}},
    {102, {{O::Spawn, 0}}},
    {103, {{O::MixUntil, 64}}},
    {104, {{O::MixUntil, 160}}},
    {105, {{O::Down, 8}}},
    {106, {{O::Up, 8}, {O::MotionH, 0}}},
    {107, {{O::MotionH, 0}}},
    {108, {{O::Down, 8}, {O::MotionH, 0}}},
    {109, {{O::Up, 8}, {O::MotionI, 0}}},
    {110, {{O::MotionI, 0}}},
    {111, {{O::Down, 8}, {O::MotionI, 0}}},
    {112, {{O::Up, 8}, {O::MotionJ, 0}, {O::Pulse, 0}}},
    {113, {{O::MotionJ, 0}, {O::Pulse, 0}}},
    {114, {{O::Down, 16}, {O::MotionJ, 0}, {O::Pulse, 0}}},
    {115, {}},
    {116, {{O::WhileDim, 2}, {O::Up, 8}, {O::MotionK, 0}}},
    {117, {{O::WhileDim, 2}, {O::Up, 8}, {O::MotionL, 0}, {O::Rise, 0}}},
    {118, {{O::WhileDim, 2}, {O::Up, 4}, {O::MotionM, 0}, {O::Rise, 0}}},
    {119, {{O::Down, 8}}},
    {120, {{O::Up, 8}, {O::MotionN, 0}}},
    {121, {{O::MotionN, 0}}},
    {122, {{O::Down, 8}, {O::MotionN, 0}}},
    {123, {{O::Up, 8}, {O::MotionO, 0}}},
    {124, {{O::MotionO, 0}}},
    {125, {{O::Down, 8}, {O::MotionO, 0}}},
    {126, {{O::Up, 8}, {O::Count, 0}}},
    {127, {{O::Count, 0}}},
    {128, {{O::Down, 8}, {O::Count, 0}}},
    {129, {{O::Up, 8}}},
    {130, {{O::Flight, 0}}},
    {131, {{O::Down, 4}}},
};

constexpr bool TickTableInOrder() {
    int32_t s = kFirstTickState;
    for (const TickRow& r : kTickTable)
        if (r.state != s++) return false;
    return s == kLastTickState + 1;
}
static_assert(TickTableInOrder(), "one tick row per state 84-131, in order");

// Scene words wrap in 32 bits instead of overflowing.
void Add(int32_t& v, int32_t d) { v = static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(d)); }

constexpr int32_t Fixed(int32_t pixels) { return static_cast<int32_t>(static_cast<uint32_t>(pixels) << 16); }

// The flight of cut 15: start points, and decrements of -300, 300, -200, 200,
// -100 and 100 pixels (16.16) shared over 1 + 2 + ... + 32 = 528 ticks.
constexpr int32_t kFlightSteps = 32;
constexpr int32_t kFlightShare = kFlightSteps * (kFlightSteps + 1) / 2;
constexpr int32_t kFlightStart[6] = {400 * 65535, Fixed(-80), Fixed(390), Fixed(-70), Fixed(360), Fixed(-40)};
constexpr int32_t kFlightDecrement[6] = {Fixed(-300) / kFlightShare, Fixed(300) / kFlightShare,
                                         Fixed(-200) / kFlightShare, Fixed(200) / kFlightShare,
                                         Fixed(-100) / kFlightShare, Fixed(100) / kFlightShare};
constexpr int32_t kFlightEndPhase = 34;

constexpr int kSparkleInstances = 256;

// The bob offset at index V11, which then steps on (a stray index starts the
// curve again).
int32_t Bob(int32_t& index) {
    if (index < 0 || index >= kBobTableSize) index = 0;
    const int32_t v = BobTable[index];
    index = index + 1 >= kBobTableSize ? 0 : index + 1;
    return v;
}

// A sparkle of "suimen.msa" that removes itself at the end of its sequence.
void StartSparkle(int inst, int x, int y) {
    SPR_SetSpriteAnime(inst, x, y, kSparkleMsaSlot, kSparkleSeq);
    AnimeSetFlags(inst, ANIME_END_FREE);
}

void Sparkles(TitleWork& w) {
    int32_t* v = w.SceneVar;
    Add(v[0], -0x2000);
    v[3] = Bob(v[11]) + kTitleFrameHeight - w.Images[10].height;
    if (v[23] != 0) {
        Add(v[23], -1);
        return;
    }
    const int r1 = GameRand();
    const int r2 = GameRand();
    const int inst = v[22] >= 0 && v[22] < kSparkleInstances ? v[22] : 0;
    StartSparkle(inst, (r2 % 18) * 32 + 32, (r1 % 10) * 32 + 32);
    v[22] = inst + 1 >= kSparkleInstances ? 0 : inst + 1;
    v[23] = GameRand() % 16;
}

void Flight(TitleWork& w) {
    int32_t* v = w.SceneVar;
    if (w.Phase == 1) {
        Add(v[1], 4);
        if (v[1] > -64) {
            w.Phase = 2;
            for (int i = 0; i < 6; ++i) {
                v[2 + i] = kFlightStart[i];
                v[16 + i] = kFlightDecrement[i];
                v[10 + i] = kFlightSteps * kFlightDecrement[i];
            }
        }
        return;
    }
    if (w.Phase < 2 || w.Phase > kFlightEndPhase) return;
    v[1] = v[1] > -4 ? 0 : v[1] + 4;
    if (w.Phase == kFlightEndPhase) return;
    for (int i = 0; i < 6; ++i) {
        Add(v[10 + i], -v[16 + i]);
        Add(v[2 + i], v[10 + i]);
    }
    ++w.Phase;
}

void Spawn(TitleWork& w) {
    Add(w.Phase, 1);
    const struct {
        int32_t phase;
        int inst, x, y;
    } kSpawns[] = {{32, 0, 88, 72}, {64, 1, 232, 48}};
    for (const auto& s : kSpawns) {
        if (w.Phase != s.phase) continue;
        StartSparkle(s.inst, s.x, s.y);
        SPR_SetSpriteAnimeBright(s.inst, 64);
    }
    AnimeUpdate();
}

// Runs one operation; returns how many of the following operations to skip.
int Apply(TitleWork& w, const TickStep& s) {
    int32_t* v = w.SceneVar;
    switch (s.op) {
        case O::End:
            break;
        case O::Up:
            if (w.Brightness != 128) w.Brightness = static_cast<uint8_t>(w.Brightness + s.arg);
            break;
        case O::Down:
            if (w.Brightness != 0) w.Brightness = static_cast<uint8_t>(w.Brightness - s.arg);
            break;
        case O::InstBright:
            SPR_SetSpriteAnimeBright(s.arg, w.Brightness);
            break;
        case O::InstPhase:
            SPR_SetSpriteAnimeBright(s.arg, w.Phase & 0xFF);
            break;
        case O::AllHalf:
            AnimeSetBrightAll(w.Brightness / 2);
            break;
        case O::AllSet:
            AnimeSetBrightAll(s.arg);
            break;
        case O::Anim:
            AnimeUpdate();
            break;
        case O::MotionA:
            Add(v[0], -0x2000);
            Add(v[2], -0x4000);
            Add(v[4], -0x8000);
            break;
        case O::MotionB:
            Add(v[0], -0x4000);
            Add(v[2], 0x2000);
            Add(v[4], 0x2000);
            break;
        case O::Swap:
            if (w.Phase == 1) {
                Add(w.Mix, 1);
                if (w.Mix >= 31) {
                    w.Mix = 32;
                    w.Phase = 2;
                }
            } else if (w.Phase == 2) {
                Add(w.Mix, -1);
                if (w.Mix == 0) w.Phase = 3;
            }
            break;
        case O::Sparkles:
            Sparkles(w);
            break;
        case O::Glow:
            if (w.Closing == 0) {
                if (w.Mix < 32) ++w.Mix;
            } else if (w.Mix != 0) {
                Add(w.Mix, -2);
            }
            w.Phase = w.Phase == 35 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(w.Phase) + 1);
            break;
        case O::Drift:
            Add(v[0], -0x8000);
            v[3] = Bob(v[11]) + kTitleFrameHeight - w.Images[40].height;
            break;
        case O::Cycle60:
            w.Phase = w.Phase < 59 ? w.Phase + 1 : 0;
            break;
        case O::MotionH:
            Add(v[1], 0x2000);
            Add(v[3], -0x6800);
            break;
        case O::MotionI:
            Add(v[1], 0x2400);
            Add(v[3], -0x4000);
            break;
        case O::MotionJ:
            Add(v[0], -0x4000);
            Add(v[2], 0x4000);
            break;
        case O::Pulse:
            if (w.Closing == 0) {
                if (w.Mix < 32) w.Mix += 2;
            } else if (w.Mix != 0) {
                Add(w.Mix, -4);
            }
            break;
        case O::MotionK:
            Add(v[0], v[8]);
            Add(v[1], v[9]);
            Add(v[8], 0x8000);
            Add(v[9], -0x4000);
            break;
        case O::MotionL:
            Add(v[2], v[10]);
            Add(v[3], v[11]);
            Add(v[10], -0x8000);
            Add(v[11], -0x4000);
            break;
        case O::Rise:
            if (w.Mix < 32) w.Mix += 2;
            break;
        case O::MotionM:
            Add(v[1], v[9]);
            if (v[9] != 0) Add(v[9], -0x1000);
            Add(v[3], v[11]);
            if (v[11] != 0) Add(v[11], -0x1000);
            Add(v[5], v[13]);
            Add(v[13], 0x4000);
            break;
        case O::MotionN:
            Add(v[0], -0x5000);
            Add(v[2], 0x5000);
            break;
        case O::MotionO:
            Add(v[1], 0x2800);
            Add(v[2], 0x5000);
            Add(v[3], -0x2800);
            Add(v[4], -0x5000);
            Add(v[5], -0x2800);
            break;
        case O::Count:
            if (w.Phase == 1) {
                Add(w.Closing, 1);
                if (w.Closing >= 128) ++w.Phase;
            }
            break;
        case O::Flight:
            Flight(w);
            break;
        case O::Spawn:
            Spawn(w);
            break;
        case O::MixUntil:
            if (w.Mix != s.arg) Add(w.Mix, 1);
            break;
        case O::TitleMix:
            if (w.Mix == 96) {
                Add(w.Phase, 1);
            } else {
                Add(w.Mix, 1);
            }
            break;
        case O::PhaseUp2:
            if (w.Phase != 128) Add(w.Phase, 2);
            break;
        case O::WhileDim:
            return w.Brightness == 128 ? s.arg : 0;
    }
    return 0;
}

// Runs the ticks due at now: at least one, then one more for each further
// 33 ms by which LastTickTime lags; the remainder is dropped.
void CatchUp(TitleWork& w) {
    const uint32_t now = PlatGetTicks();
    for (;;) {
        RunSceneTick(w);
        if (now - static_cast<uint32_t>(w.LastTickTime) <= kTickMs) {
            w.LastTickTime = static_cast<int32_t>(now);
            return;
        }
        w.LastTickTime = static_cast<int32_t>(static_cast<uint32_t>(w.LastTickTime) + kTickMs);
    }
}

}  // namespace

const int32_t BobTable[kBobTableSize] = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7,
    8, 8, 7, 7, 6, 6, 6, 5, 5, 5, 4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0,
};

void RunSceneTick(TitleWork& w) {
    int32_t state = w.State;
    if (state > kLastTickState) state -= kInGameStateOffset;
    if (state < kFirstTickState || state > kLastTickState) return;
    const TickRow& row = kTickTable[state - kFirstTickState];
    for (int i = 0; i < kTickStepsMax && row.steps[i].op != O::End; ++i) i += Apply(w, row.steps[i]);
}

int CreateTitleWindow(PlatWindow owner) {
    // The platform's hidden windows have no owner: the main window outlives
    // this one anyway, and the platform records the class with the window.
    (void)owner;
    if (g_window.handle) PlatDestroyWindow(g_window.handle);
    g_window.handle = PlatCreateHiddenWindow(kTitleWindowClass, kTitleWindowTitle, TitleWndProc);
    return g_window.handle != 0 ? 1 : 0;
}

void DestroyTitleWindow() {
    if (g_window.handle && PlatDestroyWindow(g_window.handle)) g_window.handle = 0;
}

intptr_t TitleWndProc(PlatWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message != WM_USER) return PlatDefWindowProc(window, message, wParam, lParam);
    // wParam, the frame's start, is not needed: the ticks read the clock themselves.
    if (lParam != 0) CatchUp(*reinterpret_cast<TitleWork*>(lParam));
    return 0;
}

PlatWindow TitleWindowHandle() { return g_window.handle; }

void TitleWindowReset() { g_window = TitleWindowRecord{}; }
