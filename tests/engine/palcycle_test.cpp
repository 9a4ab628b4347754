// Palette colour cycling on a picture's 256-entry colour table, in both
// screen layouts.
#include "engine/palcycle.h"

#include <vector>

#include "engine/pixel_format.h"
#include "support/reset.h"

namespace {

// Sentinel that fills the whole table before each test, so any entry still equal to it was never
// written by a step.
constexpr uint16_t kUntouched = 0x1234;

// Four source colours as a bitmap stores them (blue, green, red, reserved):
// s0 red, s1 green, s2 blue, s3 white.
const uint8_t kQuads[] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};

// Pairs a pixel layout with the 16-bit values that the four colours of kQuads take in it, so one
// test body can check both layouts.
struct Layout {
    int layout;
    uint16_t s[4];  // the four colours in that layout
};

class PalCycleTest : public GameTest, public testing::WithParamInterface<Layout> {
protected:
    // The layout is set before anything is converted, so PalCycleSetRunQuads packs the quads for
    // this test's layout; the table is refilled for every test.
    void SetUp() override {
        GameTest::SetUp();
        SetPixelFormatLayout(GetParam().layout);
        table.assign(kPalCycleTableEntries, kUntouched);
    }
    // Entries 16..19 of the table.
    std::vector<uint16_t> Run() const { return {table.begin() + 16, table.begin() + 20}; }
    // Maps source indices to their packed values in order; for example Colors(3, 2, 1, 0) expects
    // entry 16 to hold white and entry 19 red.
    std::vector<uint16_t> Colors(int a, int b, int c, int d) const {
        const uint16_t* s = GetParam().s;
        return {s[a], s[b], s[c], s[d]};
    }
    // One call stands for one frame; a slot's delay counts these calls.
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) PalCycleStep();
    }
    std::vector<uint16_t> table;
};

// With delay 3, frames 1 and 2 leave the run alone, frame 3 writes it and sets phase 1, frames 4
// and 5 hold it, and frame 6 moves every colour one entry up, so the colour at 16 goes to 17.
TEST_P(PalCycleTest, ForwardStepsEveryDelayFramesAndRotatesUp) {
    ASSERT_EQ(PalCycleSetRunQuads(0, 16, 4, kQuads), 1);
    PalCycleSet(0, 3, kPalCycleForward, table.data());

    StepFrames(2);
    EXPECT_EQ(Run(), std::vector<uint16_t>(4, kUntouched));
    StepFrames(1);
    EXPECT_EQ(Run(), Colors(3, 2, 1, 0));
    EXPECT_EQ(PalCycleGetSlot(0)->phase, 1);
    StepFrames(2);
    EXPECT_EQ(Run(), Colors(3, 2, 1, 0));
    StepFrames(1);
    EXPECT_EQ(Run(), Colors(0, 3, 2, 1));
    // Nothing outside the run is written.
    EXPECT_EQ(table[15], kUntouched);
    EXPECT_EQ(table[20], kUntouched);
}

// With delay 1 every frame steps; the first write matches the forward one, but the phase goes from
// 0 to count minus 1, here 3, and then to 2, moving each colour one entry down.
TEST_P(PalCycleTest, BackwardWritesTheSameFirstStepThenRotatesDown) {
    ASSERT_EQ(PalCycleSetRunQuads(5, 16, 4, kQuads), 1);
    PalCycleSet(5, 1, kPalCycleBackward, table.data());

    StepFrames(1);
    EXPECT_EQ(Run(), Colors(3, 2, 1, 0));
    EXPECT_EQ(PalCycleGetSlot(5)->phase, 3);
    StepFrames(1);
    EXPECT_EQ(Run(), Colors(2, 1, 0, 3));
    EXPECT_EQ(PalCycleGetSlot(5)->phase, 2);
}

// Each case gives the packed red, green, blue and white in that layout, and the name function
// turns the layout into test names such as Rgb565.
INSTANTIATE_TEST_SUITE_P(Layouts, PalCycleTest,
                         testing::Values(Layout{565, {0xF800, 0x07E0, 0x001F, 0xFFFF}},
                                         Layout{555, {0x7C00, 0x03E0, 0x001F, 0x7FFF}}),
                         [](const testing::TestParamInfo<Layout>& info) {
                             return "Rgb" + std::to_string(info.param.layout);
                         });

// The source here is three raw values used as given, with no layout conversion.
class PalCycleSlotTest : public GameTest {
protected:
    std::vector<uint16_t> table = std::vector<uint16_t>(kPalCycleTableEntries, kUntouched);
    const uint16_t source[3] = {1, 2, 3};
};

// With count 3 the phase runs 1, 2, 0, 1 over four frames, which is frame % 3; setting the slot
// again for the second delay restarts the phase at 0.
TEST_F(PalCycleSlotTest, DelaysZeroAndOneStepEveryFrame) {
    for (int delay : {0, 1}) {
        ASSERT_EQ(PalCycleSetRun(1, 0, 3, source), 1);
        PalCycleSet(1, delay, kPalCycleForward, table.data());
        for (int frame = 1; frame <= 4; ++frame) {
            PalCycleStep();
            EXPECT_EQ(PalCycleGetSlot(1)->phase, frame % 3) << "delay " << delay;
        }
    }
}

TEST_F(PalCycleSlotTest, SlotsThatCannotStepChangeNothing) {
    // Mode 0 keeps its phase; an unknown mode, a slot without a run, and a
    // slot without a table are skipped.
    ASSERT_EQ(PalCycleSetRun(0, 0, 3, source), 1);
    // The single step below shows the slot works before it is switched off and the table refilled.
    PalCycleSet(0, 1, kPalCycleForward, table.data());
    PalCycleStep();
    ASSERT_EQ(PalCycleGetSlot(0)->phase, 1);
    table.assign(kPalCycleTableEntries, kUntouched);
    PalCycleSet(0, 1, kPalCycleOff, table.data());
    // Mode 3 is set before the run, so slot 2 ends with both a run and a table but a mode the step
    // does not handle.
    PalCycleSet(2, 1, 3, table.data());
    ASSERT_EQ(PalCycleSetRun(2, 0, 3, source), 1);
    PalCycleSet(3, 1, kPalCycleForward, table.data());  // count 0, no source
    ASSERT_EQ(PalCycleSetRun(4, 0, 3, source), 1);
    // Slot 4 has a run and a forward mode but no table to write into.
    PalCycleSet(4, 1, kPalCycleForward, nullptr);
    PalCycleStep();
    EXPECT_EQ(table, std::vector<uint16_t>(kPalCycleTableEntries, kUntouched));
    EXPECT_EQ(PalCycleGetSlot(2)->phase, 0);
    EXPECT_EQ(PalCycleGetSlot(3)->phase, 0);
    EXPECT_EQ(PalCycleGetSlot(4)->phase, 0);
}

// PalCycleSet replaces delay and mode and resets the phase but keeps the run given by
// PalCycleSetRun; PalCycleClear then switches the slot off and drops its source.
TEST_F(PalCycleSlotTest, SetRestartsPhaseAndClearSwitchesOffAndFreesSources) {
    ASSERT_EQ(PalCycleSetRun(7, 10, 3, source), 1);
    PalCycleSet(7, 1, kPalCycleForward, table.data());
    PalCycleStep();
    PalCycleSet(7, 2, kPalCycleBackward, table.data());
    // The pointer is read again after PalCycleClear, so the slot stays at the same address across
    // a clear.
    const PalCycleSlot* s = PalCycleGetSlot(7);
    EXPECT_EQ(s->phase, 0);
    EXPECT_EQ(s->delay, 2);
    EXPECT_EQ(s->first, 10);  // the run stays
    EXPECT_EQ(s->count, 3);

    PalCycleClear();
    EXPECT_EQ(s->mode, kPalCycleOff);
    EXPECT_EQ(s->source, nullptr);
    // Switched back on after a clear, the slot has no source and stays still.
    table.assign(kPalCycleTableEntries, kUntouched);
    PalCycleSet(7, 1, kPalCycleForward, table.data());
    PalCycleStep();
    EXPECT_EQ(table, std::vector<uint16_t>(kPalCycleTableEntries, kUntouched));
}

// A run must fit in entries 0 to 255: first 254 with count 3 would reach 256 and is refused, while
// first 253 ends exactly at 255 and is accepted.
TEST_F(PalCycleSlotTest, RunsThatLeaveTheTableOrSlotsOutOfRangeAreRefused) {
    EXPECT_EQ(PalCycleSetRun(0, 254, 3, source), 0);
    EXPECT_EQ(PalCycleSetRun(0, -1, 3, source), 0);
    EXPECT_EQ(PalCycleSetRun(0, 0, 0, source), 0);
    EXPECT_EQ(PalCycleSetRun(0, 0, 3, nullptr), 0);
    // Slot indices run from 0 to kPalCycleSlots minus 1; one past the end and -1 are refused.
    EXPECT_EQ(PalCycleSetRun(kPalCycleSlots, 0, 3, source), 0);
    EXPECT_EQ(PalCycleSetRun(0, 253, 3, source), 1);
    EXPECT_EQ(PalCycleGetSlot(kPalCycleSlots), nullptr);
    EXPECT_EQ(PalCycleGetSlot(-1), nullptr);
    PalCycleSet(-1, 1, kPalCycleForward, table.data());  // ignored
}

}  // namespace
