// The scene steps of the two opening runs. The cuts themselves are not built
// yet: a run that reaches its logo hold or any cut ends as its last step
// does, so that both runs still lead where they should (the attract run back
// to the title screen, the in-game run into the field with event 101). The
// skip of the in-game run is complete.
#include "engine/graphic.h"
#include "field/field.h"
#include "title/title_internal.h"

namespace {

constexpr int32_t kOpeningEndEvent = 101;
constexpr int32_t kOpeningSkippedEvent = 201;

bool InGameRun() { return TitleWorkGet().State > VISUAL_ATTRACT_END; }

// What is left of the attract run goes; the title screen takes over (its own
// set-up replaces the music, the animations and the sprite layer).
void FinishAttractRun() {
    FreeFlaggedImages();
    FreeColorBuffer(&TitleWorkBufferMutable());
    TitleWorkMutable().State = TITLE_LOAD;
}

// The in-game run hands over to the field: every animation and the window
// go, and the field starts event n.
void HandOverToField(int32_t event, int32_t* result) {
    GrpResetAll();
    DestroyTitleWindow();
    FieldStartEvent(event);
    *result = 3;
}

void FinishInGameRun(int32_t* result) {
    FreeFlaggedImages();
    FreeColorBuffer(&TitleWorkBufferMutable());
    HandOverToField(kOpeningEndEvent, result);
}

void FinishRun(int32_t* result) {
    if (InGameRun()) {
        FinishInGameRun(result);
    } else {
        FinishAttractRun();
    }
}

}  // namespace

void LogoHoldStep(int32_t* result) { FinishRun(result); }
void OpeningCutStep(int32_t* result) { FinishRun(result); }
void EndAttractRun(int32_t*) { FinishAttractRun(); }
void EndInGameRun(int32_t* result) { FinishInGameRun(result); }

void SkipInGameRun(int32_t* result) {
    // The skip has already stopped the music and freed the pictures and the buffer.
    FreeTitleAnimations();
    HandOverToField(kOpeningSkippedEvent, result);
}
