// The mid-battle event scenes: the enlargements and reductions pixel by
// pixel, the zoom event's twelve frames and its centre, the wide-view event's
// two holds, and the event picture rising out of its cone.
#include <vector>

#include "battle/battle_draw.h"
#include "battle/battle_events.h"
#include "battle/battle_flow.h"
#include "battle/battle_fixture.h"
#include "engine/graphic.h"

namespace {

using battlefix::BattleTest;

constexpr int kW = 640, kH = 480, kWideW = 1280, kWideH = 960;

// A source whose every pixel holds its column (or its row).
std::vector<uint16_t> Ramp(int w, int h, bool columns) {
    std::vector<uint16_t> b(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b[static_cast<size_t>(y) * w + x] = static_cast<uint16_t>(columns ? x : y);
    return b;
}

// Each test starts with the base fixture's setup, then clears the battle state, the round and the
// aura objects before allocating the work buffer that the event scenes draw through.
class EventsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        BtlResetState();
        BtlResetRound();
        BtlResetAuraObjects();
        BtlAllocWorkBuffer();
    }
    static BtlBattleRecord& R() { return BtlRecord(); }
    // Row reads row y at the listed columns, and Column reads column x at the listed rows. Both
    // assume a pitch of kW, so they only suit 640-wide buffers.
    static std::vector<uint16_t> Row(const std::vector<uint16_t>& b, int y, std::initializer_list<int> xs) {
        std::vector<uint16_t> out;
        for (int x : xs) out.push_back(b[static_cast<size_t>(y) * kW + x]);
        return out;
    }
    static std::vector<uint16_t> Column(const std::vector<uint16_t>& b, int x, std::initializer_list<int> ys) {
        std::vector<uint16_t> out;
        for (int y : ys) out.push_back(b[static_cast<size_t>(y) * kW + x]);
        return out;
    }
};

// On the column ramp each output value is the source column it shows. For 5/4, 512 of the 640
// columns are centred at offset 64, and each group of four gives five pixels by repeating its
// fourth (64-67, 67, 68...), ending at 64 + 511 = 575. At 2x, 320 columns from offset 160 each
// appear twice. Rows work alike: 384 from 48, or 240 from 120.
TEST_F(EventsTest, TheEnlargementsRepeatTheLastPixelsOfEachGroup) {
    using Zoom = void (*)(const uint16_t*, uint16_t*, int32_t);
    struct Case {
        const char* name;
        Zoom zoom;
        std::vector<uint16_t> firstColumns, lastColumns;  // destination 0-7 and 632-639
        std::vector<uint16_t> firstRows, lastRows;        // destination 0-7 and 472-479
    } cases[] = {
        {"5/4", BtlZoom125, {64, 65, 66, 67, 67, 68, 69, 70}, {570, 571, 571, 572, 573, 574, 575, 575},
         {48, 49, 50, 51, 51, 52, 53, 54}, {426, 427, 427, 428, 429, 430, 431, 431}},
        {"3/2", BtlZoom150, {107, 108, 108, 109, 110, 110, 111, 112}, {528, 529, 530, 530, 531, 532, 532, 532},
         {80, 81, 81, 82, 83, 83, 84, 85}, {395, 395, 396, 397, 397, 398, 399, 399}},
        {"7/4", BtlZoom175, {138, 139, 139, 140, 140, 141, 141, 142}, {499, 500, 500, 501, 501, 501, 501, 501},
         {103, 104, 104, 105, 105, 106, 106, 107}, {373, 373, 374, 374, 375, 376, 376, 376}},
        {"2", BtlZoom200, {160, 160, 161, 161, 162, 162, 163, 163}, {476, 476, 477, 477, 478, 478, 479, 479},
         {120, 120, 121, 121, 122, 122, 123, 123}, {356, 356, 357, 357, 358, 358, 359, 359}},
    };
    const std::vector<uint16_t> cols = Ramp(kW, kH, true), rows = Ramp(kW, kH, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 0xFFFF is not a value the ramp holds, so a pixel the zoom left unwritten would fail the
        // comparison.
        std::vector<uint16_t> out(kW * kH, 0xFFFF);
        c.zoom(cols.data(), out.data(), kW);
        EXPECT_EQ(Row(out, 100, {0, 1, 2, 3, 4, 5, 6, 7}), c.firstColumns);
        EXPECT_EQ(Row(out, 479, {632, 633, 634, 635, 636, 637, 638, 639}), c.lastColumns);
        // The same buffer is reused, so the row checks rely on this call overwriting every pixel
        // it reads.
        c.zoom(rows.data(), out.data(), kW);
        EXPECT_EQ(Column(out, 300, {0, 1, 2, 3, 4, 5, 6, 7}), c.firstRows);
        EXPECT_EQ(Column(out, 639, {472, 473, 474, 475, 476, 477, 478, 479}), c.lastRows);
    }
    // The destination's own pitch.
    std::vector<uint16_t> wide(700 * kH, 7);
    // With a pitch of 700, row 5 column 2 is source column 160 + 2 / 2 = 161. Column 650 keeps its
    // 7, because only 640 columns per row are written.
    BtlZoom200(cols.data(), wide.data(), 700);
    EXPECT_EQ(wide[700 * 5 + 2], 161);
    EXPECT_EQ(wide[700 * 5 + 650], 7);
}

// The two integers are the source origin. Shrink88 keeps 7 of every 8 columns: 281 and 289 are
// skipped, so 731 source columns (274 to 274 + 730) fill 640. Shrink75 keeps 3 of every 4: 216 is
// skipped, and 853 columns span 213 to 213 + 852. Rows follow the same drops.
TEST_F(EventsTest, TheReductionsDropEveryEighthOrFourthColumnAndRow) {
    const std::vector<uint16_t> cols = Ramp(kWideW, kWideH, true), rows = Ramp(kWideW, kWideH, false);
    std::vector<uint16_t> out(kW * kH);
    BtlShrink88(cols.data(), out.data(), 274, 152);
    EXPECT_EQ(Row(out, 10, {0, 6, 7, 8, 13, 14, 638, 639}),
              (std::vector<uint16_t>{274, 280, 282, 283, 288, 290, 274 + 729, 274 + 730}));
    BtlShrink88(rows.data(), out.data(), 274, 132);
    EXPECT_EQ(Column(out, 10, {0, 6, 7, 478, 479}), (std::vector<uint16_t>{132, 138, 140, 132 + 546, 132 + 547}));
    BtlShrink75(cols.data(), out.data(), 213, 0);
    EXPECT_EQ(Row(out, 10, {0, 2, 3, 4, 639}), (std::vector<uint16_t>{213, 215, 217, 218, 213 + 852}));
    BtlShrink75(rows.data(), out.data(), 213, 20);
    EXPECT_EQ(Column(out, 10, {0, 2, 3, 479}), (std::vector<uint16_t>{20, 22, 24, 20 + 638}));
    // A region reaching past the source is moved inside it.
    BtlShrink75(cols.data(), out.data(), 1000, 900);
    EXPECT_EQ(out[0], kWideW - 853);
}

// BattleStep 21 runs the zoom event through BtlMain. The event focuses on two enemy sprites,
// counts frames with a one-shot effect, and should present twelve frames before returning the
// battle to step 2.
TEST_F(EventsTest, TheZoomEventPresentsTwelveFramesWhileTheRoundGoesOnAtDoubleSize) {
    LoadAnim();
    SPR_SetSpriteAnime(kBtlEnemyInstanceBase + 1, 301, 251, battlefix::kAnimSlot, 0);
    SPR_SetSpriteAnime(kBtlEnemyInstanceBase + 0, 100, 100, battlefix::kAnimSlot, 0);
    BtlGlobals().EventFocus[0] = kBtlEnemyInstanceBase + 1;
    BtlGlobals().EventFocus[1] = kBtlEnemyInstanceBase + 0;
    BtlGlobals().EventFocusCount = 2;
    // A one-shot effect that counts the frames the scripts run.
    const BtlObjectRef counter = BtlEffectObject(2);
    Write(counter, {{4, {100}}, {61, {1}}, {2, {}}, {5, {}}});
    R().BattleStep = 21;
    const int presented = PlatHeadless::PresentCount();
    int frames = 0;
    // A failed lock in the 4th frame: that frame is played again.
    while (R().BattleStep == 21 && frames < 40) {
        // This makes the next lock fail. The call after BtlMain below re-arms it with PLAT_OK, so
        // the replay of the fourth frame succeeds. That gives 13 BtlMain calls but only 12
        // presents.
        if (frames == 3) PlatHeadless::FailNext(PlatHeadless::Op::Lock, 1000, PLAT_ERR_GENERIC);
        BtlMain();
        if (frames == 3) {
            EXPECT_EQ(BtlGlobals().EventState, 3);
            PlatHeadless::FailNext(PlatHeadless::Op::Lock, 0, PLAT_OK);
        }
        ++frames;
        if (frames == 1) {
            // The centre is the mean of the focus positions, with 32 taken off each Y. For
            // example, X is (301 + 100) / 2 = 200 and Y is (219 + 68) / 2 = 143. The focus count
            // is used up in the first frame.
            EXPECT_EQ(BtlGlobals().EventCentreX, (301 + 100) / 2);
            EXPECT_EQ(BtlGlobals().EventCentreY, (251 - 32 + 100 - 32) / 2);
            EXPECT_EQ(BtlGlobals().EventFocusCount, 0);
        }
    }
    EXPECT_EQ(frames, 13);
    EXPECT_EQ(PlatHeadless::PresentCount() - presented, 12);
    EXPECT_EQ(R().BattleStep, 2);
    EXPECT_EQ(BtlGlobals().EventState, 0);
    EXPECT_EQ(Rec(counter).Brightness, 128 + 5) << "the scripts run in states 4-8";
    // Without a focus the view centres on the screen.
    R().BattleStep = 21;
    BtlMain();
    EXPECT_EQ(BtlGlobals().EventCentreX, 320);
    EXPECT_EQ(BtlGlobals().EventCentreY, 240);
}

// A sprite at (200, 232) gives the centre (200, 200) once 32 is taken off Y.
TEST_F(EventsTest, AtDoubleSizeTheCentreComesToTheMiddleOfTheScreen) {
    battlefix::LoadPicture(battlefix::Pattern(1280, 960), &R().Background);
    BtlUpdateTint();
    BtlGlobals().EventFocus[0] = kBtlEnemyInstanceBase + 3;
    LoadAnim();
    SPR_SetSpriteAnime(kBtlEnemyInstanceBase + 3, 200, 232, battlefix::kAnimSlot, 0);
    BtlGlobals().EventFocusCount = 1;
    for (int i = 0; i < 4; ++i) BtlZoomEventFrame();  // states 0-3
    // State 3 doubles the 320 x 240 region around the centre (200, 200):
    // screen pixel (320, 240) shows background pixel (200 + 320, 200 + 240).
    const uint16_t* shown = PlatHeadless::LastFrame();
    const uint16_t* tinted = BtlTintedBackgroundColours();
    // Rebuilds a Pattern pixel through the tinted palette at index (x + 3y) % 200 + 20, so the
    // expected values follow the tint set up above.
    auto bg = [tinted](int x, int y) { return tinted[(x + 3 * y) % 200 + 20]; };
    EXPECT_EQ(shown[240 * kW + 320], bg(520, 440));
    EXPECT_EQ(shown[240 * kW + 321], bg(520, 440));
    // Screen columns 320 and 321 share source column 520 and 322 moves on to 521, which shows the
    // doubling. Pixel 0 lies 160 x 120 source pixels back from the middle, half of the 320 x 240
    // region.
    EXPECT_EQ(shown[240 * kW + 322], bg(521, 440));
    EXPECT_EQ(shown[0], bg(520 - 160, 440 - 120));
}

// BattleStep 22 runs the wide view. Writing EventRequest 2 releases each hold. After the last
// state the step returns to 2 and the request is cleared.
TEST_F(EventsTest, TheWideViewHoldsInItsWidestAndItsNormalViewUntilTheScriptLetsItGoOn) {
    LoadAnim();
    SPR_SetSpriteAnime(kBtlEffectInstanceBase + 5, 320, 240, battlefix::kAnimSlot, 0);
    BtlGlobals().EventFocus[0] = kBtlEffectInstanceBase + 5;
    R().BattleStep = 22;
    std::vector<int32_t> states;
    for (int f = 0; f < 12; ++f) {
        // At frame 6 the view has held in state 3 since frame 2, and at frame 11 it has held in
        // state 7 since frame 9. Each request moves it on by one state.
        if (f == 6 || f == 11) BtlGlobals().EventRequest = 2;
        BtlMain();
        states.push_back(BtlGlobals().EventState);
        // The clip rectangle stays at the 640 x 480 screen in every state.
        EXPECT_EQ(GrpClipRect().right, 640);
        EXPECT_EQ(GrpClipRect().bottom, 480);
    }
    // 0-2 reduce, 3 holds until the request, 4-6 come back, 7 holds again.
    EXPECT_EQ(states, (std::vector<int32_t>{1, 2, 3, 3, 3, 3, 4, 5, 6, 7, 7, 0}));
    EXPECT_EQ(R().BattleStep, 2);
    EXPECT_EQ(BtlGlobals().EventRequest, 0);
}

// Each test writes a 32 x 40 picture into grpdata.pac under the file name that BtlDrawEventPicture
// loads. It also gives party slot 1 position 4, which X() and Y() read, and clears the frame.
class EventPictureTest : public EventsTest {
protected:
    static constexpr int kPicW = 32, kPicH = 40;
    void SetUp() override {
        EventsTest::SetUp();
        // Column 0 is transparent: the warp table's zero entries read it.
        BmpPicture pic = battlefix::Pattern(kPicW, kPicH);
        for (int y = 0; y < kPicH; ++y) pic.pixels[static_cast<size_t>(y) * kPicW] = 0;
        ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"mef11013.bmp", BmpBuild(pic), false}}));
        SetParty(0, 11, 2, kEmptyPartySlot);
        R().MemberPosition[1] = 4;
        frame_.assign(kW * kH, 0);
    }
    // The tip of the cone: character 11's place + (8, -20).
    static int X() { return BtlPositionTable.Party[4].X + 8; }
    static int Y() { return BtlPositionTable.Party[4].Y - 20; }
    // Rows of the frame that hold anything.
    int LitRows(int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = X() - kPicW / 2; x < X() + kPicW / 2; ++x)
                if (frame_[y * kW + x] != 0) {
                    ++n;
                    break;
                }
        return n;
    }
    // Each Draw starts from a black frame and sets the effect frame to t before drawing.
    void Draw(int t) {
        std::fill(frame_.begin(), frame_.end(), 0);
        BtlGlobals().EventEffectFrame = t;
        BtlDrawEventPicture(frame_.data(), kW, kH);
    }
    std::vector<uint16_t> frame_;
};

TEST_F(EventPictureTest, TheConeGrowsBeforeThePictureRisesOutOfIt) {
    Draw(1);
    ASSERT_NE(BtlEventWarpTable(), nullptr);
    ASSERT_EQ(BtlEventWarpWidth(), kPicW);
    // Row i squeezes a row into the centred span of 32 - 2i.
    const int32_t* warp = BtlEventWarpTable();
    EXPECT_EQ((std::vector<int32_t>(warp, warp + 4)), (std::vector<int32_t>{0, 1, 2, 3}));
    // Row 10 spans 32 - 20 = 12 columns, 10 through 21. Its step is 32/12 = 16/6 in 16.16 fixed
    // point, so entry 11 reads column (1 x 174762) >> 16 = 2 and entry 21 reads column 29. The
    // entries outside the span are 0, which reads the transparent column.
    const int32_t* row10 = warp + 10 * kPicW;
    EXPECT_EQ((std::vector<int32_t>{row10[9], row10[10], row10[11], row10[21], row10[22]}),
              (std::vector<int32_t>{0, 0, (1 * ((16 << 16) / 6)) >> 16, (11 * ((16 << 16) / 6)) >> 16, 0}));
    // t = 1: only the cone, 16 rows above the tip; nothing plain.
    const ImageRecord& img = R().EventEffectImage;
    EXPECT_EQ(LitRows(0, Y() - 16), 0);
    EXPECT_EQ(LitRows(Y() - 16, Y()), 16);
    // t = 2: 16 rows plain above the cone.
    Draw(2);
    const int left = X() - kPicW / 2, top = Y() - 32;
    for (int y = 0; y < 16; ++y)
        for (int x = 1; x < kPicW; ++x) ASSERT_EQ(frame_[(top + y) * kW + left + x], img.colours[(x + 3 * y) % 200 + 20]);
    EXPECT_EQ(LitRows(Y() - 16, Y()), 16);
    // t = 3: 32 rows plain, the cone cut to the picture's last 8 rows.
    Draw(3);
    // At t = 3 the 32 plain rows sit above the cone, from Y - 48 to Y - 16, and the cone keeps 8
    // of its 16 rows.
    EXPECT_EQ(LitRows(Y() - 48, Y() - 16), 32);
    EXPECT_EQ(LitRows(Y() - 16, Y() - 8), 8);
    EXPECT_EQ(LitRows(Y() - 8, Y()), 0);
    // t = 4 on: the whole picture plain, no cone.
    Draw(4);
    // At t = 4 the whole 40-row picture spans Y - 64 to Y - 24, leaving the 24 rows above the tip
    // empty.
    EXPECT_EQ(LitRows(Y() - 64, Y() - 24), 40);
    EXPECT_EQ(LitRows(Y() - 24, Y()), 0);
    // The effect ends at 48.
    Draw(47);
    EXPECT_NE(img.pixels, nullptr);
    // Reaching 48 resets the frame counter, frees the picture and frees the warp table.
    Draw(48);
    EXPECT_EQ(BtlGlobals().EventEffectFrame, 0);
    EXPECT_EQ(img.pixels, nullptr);
    EXPECT_EQ(BtlEventWarpTable(), nullptr);
}

TEST_F(EventPictureTest, WithoutCharacterElevenNothingIsDrawnButTheEffectStillEnds) {
    // Character 11 no longer appears in the party, so no position is found to draw at.
    SetParty(0, kEmptyPartySlot, 2, kEmptyPartySlot);
    for (int t : {1, 2, 10, 47}) {
        Draw(t);
        EXPECT_TRUE(std::all_of(frame_.begin(), frame_.end(), [](uint16_t p) { return p == 0; })) << t;
    }
    Draw(48);
    EXPECT_EQ(BtlGlobals().EventEffectFrame, 0);
    // Not running: nothing.
    Draw(0);
    EXPECT_EQ(R().EventEffectImage.pixels, nullptr);
}

}  // namespace
