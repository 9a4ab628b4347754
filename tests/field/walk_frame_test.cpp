// The walking frame puts back only what its drawers wrote over the map view
// the frame before. A new game on the sample data set is played in the
// village: walking, standing, the chief's talk with its message window and
// its yes/no pop-up, a chest's treasure window, the ring menu opened and
// closed, the pointer moved, the guard's event scene, the way out into the
// cave (another map) and, with the cave's map owned there, its automap shown
// and hidden again (Tab) while walking. Every presented frame must be the
// same, byte for byte, as when the whole map view is copied every frame; and
// whatever changed in the field's frame since the frame before must lie in
// the spans it reports.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_mode.h"
#include "app/winmain.h"
#include "engine/platform/platform.h"
#include "engine/random.h"
#include "engine/row_spans.h"
#include "engine/settings.h"
#include "field/automap.h"
#include "field/field_mode.h"
#include "field/field_record.h"
#include "field/map.h"
#include "game/window.h"
#include "menu/menu_block.h"
#include "support/fnv_hash.h"
#include "support/reset.h"
#include "support/sample_suite.h"
#include "tools/mksample/sample_road.h"
#include "tools/timeline_writer.h"

namespace {

constexpr int kFramePixels = kFieldFrameW * kFieldFrameH;
// Enter skips the narration and the opening (the settings say the story has
// passed it); the village stands from about frame 330, and the walk below
// follows the sample road's through the village from kVillage.
constexpr int kVillage = 300;
constexpr int kEnd = kVillage + 520;
constexpr int kTab = 9;
constexpr int kPopupMode = 18;  // the yes/no question's pop-up over the message window

std::string VillageTimeline() {
    using namespace SampleRoad;
    TimelineWriter t;
    t.Seed(kRoadSeed);
    for (int f = 1; f <= kEnd; ++f) t.Shot(f);
    t.MouseMove(20, kMenuRestX, kMenuRestY);
    t.Press(kTitlePress, kEnter).Press(kTitleNewGame, kEnter);
    for (int f = 240; f <= 300; f += 20) t.Press(f, kEnter);
    t.Reseed(kVillage, kVillageSeed);
    const int s = kVillage;
    t.Press(s + 40, kPad8, 12);  // north to the chief
    t.Press(s + 50, kEnter);     // he talks
    t.Press(s + 100, kEnter);    // the question and its pop-up
    t.Press(s + 122, kPad2);
    t.Press(s + 128, kEnter);    // answered
    t.Press(s + 150, kEnter);    // the last page read
    t.Press(s + 170, kPad2, 8);
    t.Press(s + 180, kPad6, 10);
    t.Press(s + 195, kEnter);    // the chest: its treasure window
    t.Press(s + 226, kEnter);
    for (int k = 0; k < 8; ++k) t.MouseMove(s + 230 + 2 * k, 100 + 60 * k, 80 + 40 * k);  // the pointer wanders
    t.Click(s + 250, kRingX, kRingY, TimelineButton::Right);  // the ring menu
    t.Press(s + 262, kEsc);
    t.Press(s + 270, kPad6, 18);  // into the guard's strip: his event
    t.Press(s + 340, kEnter);
    t.Press(s + 380, kPad6, 12);  // out east into the cave
    t.Press(s + 420, kPad8, 30);
    t.Press(s + 455, kTab);      // the automap (the cave's map owned from its first frame)
    t.Press(s + 460, kPad2, 20);
    t.Press(s + 485, kTab);      // hidden
    t.Press(s + 490, kPad8, 20);
    t.End(kEnd);
    return t.Text();
}

// What one play showed, frame by frame.
struct Play {
    std::vector<uint64_t> frames;  // each presented frame's hash
    std::vector<uint16_t> field;   // the field's frame at the last present
    bool fieldKept = false;
    int spanFrames = 0;    // walking frames that put back only their spans
    int outsideSpans = 0;  // frames that changed a pixel outside what they reported
    bool talked = false, asked = false, ring = false;
    int automap = 0, automapHidden = 0;  // walking frames with the automap shown, and after it was
    std::set<int32_t> maps;
};
Play* g_play = nullptr;

void OnFrame(int, const char*) {
    Play& p = *g_play;
    Fnv h;
    h.Add16(PlatHeadless::LastFrame(), kFramePixels);
    p.frames.push_back(h.h);
    const uint16_t* frame = FieldModeStateGet()->frame;
    if (GameMode != GAME_MODE_FIELD || !frame) {
        p.fieldKept = false;
        return;
    }
    const int32_t step = FieldRecordGet()->step;
    const UiWindowSlot* message = WinGetSlot(0);
    p.talked |= step == FIELD_WALK && message && message->active;
    p.asked |= step == FIELD_WALK && CampMenuGet()->DrawMode == kPopupMode;
    p.ring |= step == FIELD_CAMP_MENU;
    p.maps.insert(GetCurrentMapId());
    if (FieldIsDungeon() && step == FIELD_WALK) {
        AreaSetMapHere(1);
        FieldSetEncounterCounter(0);  // no battle meanwhile
        if (AutoMapShownInField())
            ++p.automap;
        else if (p.automap > 0)
            ++p.automapHidden;
    }
    if (const RowSpans* since = FieldFrameWrittenSince()) {
        ++p.spanFrames;
        EXPECT_TRUE(p.fieldKept) << "spans reported after a frame that was not kept";
        std::vector<uint16_t> now(frame, frame + kFramePixels);
        // Blank out what the spans cover; the rest must be as it was.
        for (int32_t y = 0; y < kFieldFrameH && p.fieldKept; ++y)
            since->ForEachRun(y, [&](int32_t from, int32_t to) {
                for (int32_t x = from; x < to; ++x) now[y * kFieldFrameW + x] = p.field[y * kFieldFrameW + x];
            });
        if (p.fieldKept && now != p.field) ++p.outsideSpans;
    }
    p.field.assign(frame, frame + kFramePixels);
    p.fieldKept = true;
}

class WalkFrame : public battlefix::SampleDataTest<GameTest> {
protected:
    Play Run(bool restoreWhole) {
        Play play;
        ResetAllModules();
        const std::string timeline = VillageTimeline();
        char error[256];
        EXPECT_EQ(PlatReplayLoadText(timeline.data(), timeline.size(), error, sizeof error), 1) << error;
        uint32_t seed;
        if (PlatReplaySeed(&seed)) GameSrand(seed);
        PlatSettingsWrite(kOptionKeyName, "Skip0", 99);
        PlatSettingsWrite(kOptionKeyName, "Skip1", 99);
        g_play = &play;
        PlatReplaySetShotHook(OnFrame);
        FieldWalkRestoreWhole(restoreWhole);
        testing::internal::CaptureStderr();  // the start-up's trace
        EXPECT_EQ(WinMain(), 0);
        testing::internal::GetCapturedStderr();
        PlatReplaySetShotHook(nullptr);
        g_play = nullptr;
        return play;
    }
};

TEST_F(WalkFrame, PuttingBackOnlyWhatWasDrawnGivesTheSameFramesAsTheWholeView) {
    const Play kept = Run(false);
    const Play whole = Run(true);
    ASSERT_EQ(kept.frames.size(), static_cast<size_t>(kEnd));
    ASSERT_EQ(whole.frames.size(), kept.frames.size());
    for (size_t f = 0; f < kept.frames.size(); ++f)
        ASSERT_EQ(kept.frames[f], whole.frames[f]) << "frame " << f + 1 << " differs";
    // The play went where it was meant to, and the record was in use.
    EXPECT_TRUE(kept.talked);
    EXPECT_TRUE(kept.asked);
    EXPECT_TRUE(kept.ring);
    EXPECT_GE(kept.maps.size(), 2u);
    EXPECT_GT(kept.automap, 10);
    EXPECT_GT(kept.automapHidden, 10);
    EXPECT_GT(kept.spanFrames, 200);
    EXPECT_EQ(whole.spanFrames, 0);
    EXPECT_EQ(kept.outsideSpans, 0);
}

}  // namespace
