// The scene steps of the two opening runs. Both runs share one step per
// state: the in-game run's state is its attract twin's plus 53. Each step
// polls the skip, does its state's work and carries out a skip last, so that
// a skip takes effect at the end of the frame in which it was asked for.
//
// Most states are one of three kinds: a fade-in draws, then leaves when the
// tick has brought Brightness to 128; a hold leaves when the scene time
// (measured from the music's start) reaches its mark, then draws; a
// fade-out draws, then leaves at Brightness 0, freeing its cut's pictures
// and setting the next cut up. Drawing waits for the pacing gate; the tests
// and state changes run in every frame. The table below gives every state
// its kind, its mark and its exit; the few steps of their own (the logo
// hold, the title picture, the loading hold, the cross-fade, the black gap,
// the fly-ins) have a kind each.
#include "engine/anime.h"
#include "engine/bitmap.h"
#include "engine/debug.h"
#include "engine/display.h"
#include "engine/graphic.h"
#include "field/field.h"
#include "title/opening.h"

namespace {

constexpr int32_t kOpeningEndEvent = 101;
constexpr int32_t kOpeningSkippedEvent = 201;
constexpr const char* kVisualArchive = "visual0.pac";

enum class RunKind : uint8_t {
    LogoHold,      // draws the logo, then leaves at HoldMs; goes on by 2
    FadeIn,        // draws, leaves at Brightness 128
    Hold,          // leaves at the mark (HoldMs when none), then draws
    FadeOut,       // draws, leaves at Brightness 0
    TitlePicture,  // draws, leaves once Phase is 32 or more
    LoadHold,      // loads one picture a frame, leaves at the mark with all three loaded, draws
    CrossFade,     // draws, leaves once Mix is 64 or more
    Gap,           // clears and presents without the gate, leaves at the mark
    FlyIn,         // draws, then leaves at the mark
};

// Fields an exit sets to 0.
enum : uint8_t {
    kZeroMix = 1,
    kZeroPhase = 2,
    kZeroClosing = 4,
    kZeroLoadStep = 8,
    kZeroBrightness = 16,
};

// An exit's animations to stop: none, one instance, every instance.
constexpr int8_t kStopNone = -1, kStopAll = -2;
constexpr int16_t kHoldKeep = -1;

// The picture slots an exit frees, as a set of bits.
constexpr uint64_t Slots(std::initializer_list<int> slots) {
    uint64_t set = 0;
    for (int s : slots) set |= uint64_t{1} << s;
    return set;
}
constexpr uint64_t SlotRange(int first, int last) {
    uint64_t set = 0;
    for (int s = first; s <= last; ++s) set |= uint64_t{1} << s;
    return set;
}

struct RunExit {
    uint64_t free = 0;         // pictures freed, their flags cleared
    int8_t stop = kStopNone;   // animations stopped first
    CutSetUp setUp = nullptr;  // the next cut's scene words
    uint8_t zero = 0;          // fields set to 0 afterwards
    int16_t holdMs = kHoldKeep;
};

constexpr int32_t kAtHoldMs = -1;  // a hold whose mark is HoldMs

struct RunRow {
    int16_t state;         // the attract run's state
    RunKind kind;
    bool closing;          // a fade-out that sets Closing every frame, before drawing
    int32_t phaseAtMs;     // a hold that sets Phase 1 (when 0) from this scene time; 0 none
    int32_t leaveAtMs;     // the mark of a hold, the gap or a fly-in
    CutDraw draw;
    RunExit exit;
};

using K = RunKind;

// The attract run's states 82 and 84-130; 131 is EndAttractRun's.
constexpr RunRow kRunTable[] = {
    {82, K::LogoHold, false, 0, kAtHoldMs, DrawMakerLogo, {0, kStopNone, SetUpCut1}},
    {84, K::FadeIn, false, 0, 0, DrawCut1Rising, {0, kStopNone, nullptr, 0, 7000}},
    {85, K::Hold, false, 0, kAtHoldMs, DrawCut1Rising, {0, kStopNone, nullptr, kZeroMix | kZeroPhase}},
    {86, K::TitlePicture, false, 0, 0, DrawCut1Title,
     {0, kStopNone, SetUpCut1Hold, kZeroPhase | kZeroClosing | kZeroLoadStep}},
    {87, K::Hold, false, 0, 13500, DrawCut1Hold, {}},
    {88, K::FadeOut, false, 0, 0, DrawCut1Closing,
     {Slots({kTitlePicture, kLogoSlot, kTitleBlank, kC1Bg0}), kCut1Water, SetUpCut2, 0, 30}},
    {89, K::FadeIn, false, 0, 0, DrawCut2, {}},
    {90, K::Hold, false, 0, 26000, DrawCut2, {}},
    {91, K::FadeOut, false, 0, 0, DrawCut2,
     {Slots({kC2Bg0, kC2Bg1, kC2Bg2}), kCut2Water, SetUpCut3, kZeroPhase, 30}},
    {92, K::FadeIn, false, 0, 0, DrawCut3, {0, kStopNone, nullptr, kZeroMix}},
    {93, K::Hold, false, 36000, 38000, DrawCut3, {}},
    {94, K::FadeOut, false, 0, 0, DrawCut3,
     {Slots({kC3Bg1, kC3Chr0, kC3Chr1}), kStopNone, SetUpCut4, kZeroPhase | kZeroClosing | kZeroMix, 30}},
    {95, K::FadeIn, false, 0, 0, DrawCut4, {}},
    {96, K::Hold, false, 0, 44500, DrawCut4, {}},
    {97, K::FadeOut, true, 0, 0, DrawCut4,
     {SlotRange(kC4Bg0, kC4FirstFigure + kC4Figures - 1), kStopAll, SetUpCut5, kZeroMix | kZeroLoadStep}},
    {98, K::FadeIn, false, 0, 0, DrawCut5, {}},
    {99, K::Hold, false, 0, 51000, DrawCut5, {}},
    {100, K::FadeOut, true, 0, 0, DrawCut5,
     {Slots({kC5Bg0}) | SlotRange(kC5FirstFigure, kC5FirstFigure + kC5Figures - 1), kStopAll, nullptr,
      kZeroMix | kZeroLoadStep | kZeroPhase}},
    {101, K::FadeIn, false, 0, 0, DrawCut6, {}},
    {102, K::LoadHold, false, 0, 57500, DrawCut6, {}},
    {103, K::CrossFade, false, 0, 0, DrawCut7First, {Slots({kC6Bg0}), kStopNone, nullptr, kZeroMix | kZeroLoadStep}},
    {104, K::Hold, false, 0, 66500, DrawCut7Second, {}},
    {105, K::FadeOut, false, 0, 0, DrawCut7Closing,
     {Slots({kC7Bg0, kC7Bg1}), kStopNone, SetUpCut8, kZeroMix | kZeroClosing, 30}},
    {106, K::FadeIn, false, 0, 0, DrawCut8, {}},
    {107, K::Hold, false, 0, 72500, DrawCut8, {}},
    {108, K::FadeOut, true, 0, 0, DrawCut8,
     {Slots({kC8Bg0, kC8Chr0, kC8Chr1}), kStopNone, SetUpCut9, kZeroMix | kZeroClosing, 30}},
    {109, K::FadeIn, false, 0, 0, DrawCut9, {}},
    {110, K::Hold, false, 0, 79500, DrawCut9, {}},
    {111, K::FadeOut, true, 0, 0, DrawCut9,
     {Slots({kC9Bg0, kC9Chr0, kC9Chr1}), kStopNone, SetUpCut10, kZeroMix | kZeroClosing, 30}},
    {112, K::FadeIn, false, 0, 0, DrawCut10, {}},
    {113, K::Hold, false, 0, 85000, DrawCut10, {}},
    {114, K::FadeOut, true, 0, 0, DrawCut10,
     {Slots({kC10Bg0, kC10Chr0, kC10Chr1}), kStopNone, SetUpCut11, kZeroMix | kZeroClosing, 30}},
    {115, K::Gap, false, 0, 85500, nullptr, {}},
    {116, K::FlyIn, false, 0, 86200, DrawCut11First, {0, kStopNone, nullptr, kZeroBrightness | kZeroMix}},
    {117, K::FlyIn, false, 0, 86900, DrawCut11Second,
     {0, kStopNone, SetUpCut11Third, kZeroBrightness | kZeroMix}},
    {118, K::FlyIn, false, 0, 88250, DrawCut11Third, {}},
    {119, K::FadeOut, false, 0, 0, DrawCut11Closing,
     {Slots({kC11Chr0, kC11Chr1, kC11Chr2}), kStopNone, SetUpCut12, kZeroMix | kZeroClosing, 30}},
    {120, K::FadeIn, false, 0, 0, DrawCut12, {}},
    {121, K::Hold, false, 0, 94500, DrawCut12, {}},
    {122, K::FadeOut, true, 0, 0, DrawCut12,
     {Slots({kC12Bg0, kC12Chr0, kC12Chr1}), kStopNone, SetUpCut13, kZeroMix | kZeroClosing, 30}},
    {123, K::FadeIn, false, 0, 0, DrawCut13, {}},
    {124, K::Hold, false, 0, 100250, DrawCut13, {}},
    {125, K::FadeOut, true, 0, 0, DrawCut13,
     {SlotRange(kC13Bg0, kC13Chr2), kStopNone, nullptr, kZeroPhase | kZeroClosing, 30}},
    {126, K::FadeIn, false, 0, 0, DrawCut14, {0, kStopNone, nullptr, kZeroMix}},
    {127, K::Hold, false, 104500, 113500, DrawCut14, {}},
    {128, K::FadeOut, false, 0, 0, DrawCut14,
     {Slots({kC14Bg0, kC14Bg1}), kStopNone, SetUpCut15, kZeroMix | kZeroLoadStep | kZeroPhase}},
    {129, K::FadeIn, false, 0, 0, DrawCut15Rising, {}},
    {130, K::Hold, false, 117000, 125000, DrawCut15Hold, {}},
};

// One row per state, in order: 82, then 84 to 130.
constexpr bool RunTableInOrder() {
    int32_t expected = VISUAL_LOGO_HOLD;
    for (const RunRow& r : kRunTable) {
        if (r.state != expected) return false;
        expected += r.kind == RunKind::LogoHold ? 2 : 1;
    }
    return expected == VISUAL_ATTRACT_END;
}
static_assert(RunTableInOrder(), "one run row per state 82, 84-130, in order");

// What is left when either run ends: the closing picture and its sparkles.
constexpr uint64_t kEndSlots = Slots({kC15Bg0}) | SlotRange(kC15FirstSparkle, kC15FirstSparkle + kC15Sparkles - 1);

// The loading hold brings in cut 9's pictures, one a frame, in this order.
struct LoadedPicture {
    int slot;
    const char* file;
};
constexpr LoadedPicture kCut9Pictures[] = {{kC9Bg0, "c9_bg0.bmp"}, {kC9Chr0, "c9_chr0.bmp"}, {kC9Chr1, "c9_chr1.bmp"}};
constexpr int32_t kCut9PictureCount = 3;

TitleWork& W() { return TitleWorkMutable(); }

// The attract state whose step a state runs (an in-game state runs its twin's).
int32_t AttractState(int32_t state) { return state > VISUAL_ATTRACT_END ? state - kInGameStateOffset : state; }

const RunRow* RunRowOf(int32_t attractState) {
    if (attractState == VISUAL_LOGO_HOLD) return &kRunTable[0];
    if (attractState < VISUAL_LOGO_HOLD + 2 || attractState >= VISUAL_ATTRACT_END) return nullptr;
    return &kRunTable[attractState - VISUAL_LOGO_HOLD - 1];
}

// Now minus the music's start, as a signed difference, so that a clock that
// wraps keeps the holds.
int32_t SceneTime() {
    return static_cast<int32_t>(static_cast<uint32_t>(TitleNow()) - static_cast<uint32_t>(W().StartTime));
}

void FreeSlots(uint64_t slots) {
    TitleWork& w = W();
    for (int s = 0; s < kTitleImageSlots; ++s) {
        if (!(slots & (uint64_t{1} << s))) continue;
        FreeImage(&w.Images[s]);
        w.ImageLoaded[s] = 0;
    }
}

void DrawWhenDue(CutDraw draw) {
    if (VisualFrameDue()) draw(W());
}

void Leave(const RunRow& row) {
    TitleWork& w = W();
    const RunExit& e = row.exit;
    if (e.stop == kStopAll) {
        AnimeStopAll();
    } else if (e.stop >= 0) {
        AnimeStop(e.stop);
    }
    FreeSlots(e.free);
    if (e.setUp) e.setUp(w);
    if (e.zero & kZeroMix) w.Mix = 0;
    if (e.zero & kZeroPhase) w.Phase = 0;
    if (e.zero & kZeroClosing) w.Closing = 0;
    if (e.zero & kZeroLoadStep) w.LoadStep = 0;
    if (e.zero & kZeroBrightness) w.Brightness = 0;
    if (e.holdMs != kHoldKeep) w.HoldMs = e.holdMs;
    // The state after the logo hold (83 and 136) is never run.
    w.State += row.kind == K::LogoHold ? 2 : 1;
}

void LeaveAt(const RunRow& row, int32_t markMs) {
    if (SceneTime() >= markMs) Leave(row);
}

// Loads the next of cut 9's pictures. A picture that cannot be loaded
// leaves its slot empty (the cut then skips it) and still counts.
void LoadNextPicture() {
    TitleWork& w = W();
    if (w.LoadStep < 0 || w.LoadStep >= kCut9PictureCount) return;
    const LoadedPicture& p = kCut9Pictures[w.LoadStep];
    PacLoadBmp(kVisualArchive, p.file, &w.Images[p.slot]);
    w.ImageLoaded[p.slot] = 1;
    ++w.LoadStep;
}

void RunRowStep(const RunRow& row) {
    TitleWork& w = W();
    const int32_t mark = row.leaveAtMs == kAtHoldMs ? w.HoldMs : row.leaveAtMs;
    switch (row.kind) {
        case K::LogoHold:
        case K::FlyIn:
            DrawWhenDue(row.draw);
            LeaveAt(row, mark);
            break;
        case K::FadeIn:
            DrawWhenDue(row.draw);
            if (w.Brightness == 128) Leave(row);
            break;
        case K::Hold:
            if (row.phaseAtMs != 0 && w.Phase == 0 && SceneTime() >= row.phaseAtMs) w.Phase = 1;
            LeaveAt(row, mark);
            DrawWhenDue(row.draw);
            break;
        case K::FadeOut:
            if (row.closing) w.Closing = 1;
            DrawWhenDue(row.draw);
            if (w.Brightness == 0) Leave(row);
            break;
        case K::TitlePicture:
            DrawWhenDue(row.draw);
            if (w.Phase >= 32) Leave(row);
            break;
        case K::LoadHold:
            if (w.LoadStep < kCut9PictureCount) LoadNextPicture();
            if (w.LoadStep >= kCut9PictureCount) LeaveAt(row, mark);
            DrawWhenDue(row.draw);
            break;
        case K::CrossFade:
            DrawWhenDue(row.draw);
            if (w.Mix >= 64) Leave(row);
            break;
        case K::Gap:
            // Black, without the gate, in every frame.
            ClearSurface(BackSurface);
            PresentFrame(MainWindow, BackSurface);
            LeaveAt(row, mark);
            break;
    }
}

// The last fade-out of either run; true in the frame it reaches 0, after
// freeing what is left of the run's pictures and the work buffer.
bool CloseRun() {
    DrawWhenDue(DrawCut15Closing);
    if (W().Brightness != 0) return false;
    FreeSlots(kEndSlots);
    FreeColorBuffer(&TitleWorkBufferMutable());
    return true;
}

// The in-game run hands over to the field: every animation and the window
// go, and the field starts event n.
void HandOverToField(int32_t event, int32_t* result) {
    GrpResetAll();
    DestroyTitleWindow();
    FieldStartEvent(event);
    *result = 3;
}

}  // namespace

void OpeningSceneStep(int32_t*) {
    const RunRow* row = RunRowOf(AttractState(W().State));
    if (!row) {
        // The state table sends only the runs' scene states here.
        DebugDiagnose("OpeningSceneStep: state %d is not a scene of the runs\n", static_cast<int>(W().State));
        return;
    }
    VisualSkipPoll();
    RunRowStep(*row);
    VisualApplySkip();
}

// The music, the animations and the window stay: the title screen's own
// set-up takes over.
void EndAttractRun(int32_t*) {
    VisualSkipPoll();
    if (CloseRun()) W().State = TITLE_LOAD;
    VisualApplySkip();
}

// A skip asked for during this last fade-out is not carried out.
void EndInGameRun(int32_t* result) {
    VisualSkipPoll();
    if (CloseRun()) HandOverToField(kOpeningEndEvent, result);
}

void SkipInGameRun(int32_t* result) {
    // The skip has already stopped the music and freed the pictures and the buffer.
    FreeTitleAnimations();
    HandOverToField(kOpeningSkippedEvent, result);
}
