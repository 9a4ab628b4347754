// Names, faces, icons, the gauge panels with their stepping and blink, and
// the percentage in the gauge glyphs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/big5.h"
#include "engine/pixel_format.h"
#include "game/party.h"
#include "game/ui_parts.h"
#include "support/reset.h"
#include "tools/bmp_writer.h"
#include "tools/pac_writer.h"

namespace {

// Index i -> a colour unique in RGB565 and RGB555 (never black).
std::vector<BmpRgb> DistinctPalette() {
    std::vector<BmpRgb> p;
    for (int i = 0; i < 256; ++i)
        p.push_back({static_cast<uint8_t>((i & 31) << 3), static_cast<uint8_t>(((i >> 5) & 7) << 5), 0x80});
    return p;
}

void Fill(BmpPicture& p, int x, int y, int w, int h, uint8_t index) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) p.pixels[static_cast<size_t>(j) * p.width + i] = index;
}

// Glyph and piece indices of the fixture "gage.bmp".
constexpr uint8_t kDigit0 = 100;  // digit d = 100 + d
constexpr uint8_t kSlash = 110, kPoint = 111, kPercent = 112, kHpLabel = 113;
constexpr uint8_t kMpFrame = 116, kHpFrame0 = 118;

// "gage.bmp" in the documented layout. Each piece is a solid block of its own
// index, except the bar frames, which hold only their right-end column (x 82),
// so the bars themselves can be measured.
BmpPicture GaugePicture() {
    BmpPicture p = BmpMakePicture(128, 80, DistinctPalette());
    for (int d = 0; d < 10; ++d) Fill(p, 8 * d, 0, 6, 10, static_cast<uint8_t>(kDigit0 + d));
    Fill(p, 80, 0, 6, 10, kSlash);
    Fill(p, 96, 0, 6, 10, kPoint);
    Fill(p, 104, 0, 12, 10, kPercent);
    for (int g = 0; g < 3; ++g) Fill(p, 24 * g, 16, 21, 12, static_cast<uint8_t>(kHpLabel + g));
    Fill(p, 82, 32, 1, 7, kMpFrame);
    Fill(p, 82, 40, 1, 7, kMpFrame + 1);
    for (int n = 0; n < 4; ++n) Fill(p, 82, 48 + 8 * n, 1, 7, static_cast<uint8_t>(kHpFrame0 + n));
    return p;
}

BmpPicture Solid(int w, int h, uint8_t index) {
    BmpPicture p = BmpMakePicture(w, h, DistinctPalette());
    Fill(p, 0, 0, w, h, index);
    return p;
}

class UiPartsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetPartyRoster(0, 1, kEmptyPartySlot, 3);
        screen_.assign(640 * 480, 0);
    }
    static void WriteArchive(const std::vector<std::pair<std::string, BmpPicture>>& pictures) {
        std::vector<PacWriterEntry> entries;
        for (const auto& [name, picture] : pictures) entries.push_back({name, BmpBuild(picture), false});
        ASSERT_TRUE(PacWriteFile("grpdata.pac", entries));
    }
    // Loads the gauge picture and keeps its colour table as loaded (entries
    // 12-15 are rewritten by every rebuild).
    void LoadGauge() {
        WriteArchive({{"gage.bmp", GaugePicture()}});
        LoadGaugeDigits();
        ASSERT_NE(GaugeImage()->colours, nullptr);
        colours_.assign(GaugeImage()->colours, GaugeImage()->colours + 256);
    }
    static void SetGauge(int c, int gauge, int32_t value, int32_t shown, int32_t max) {
        SetCharRecordValue(c, 1 + 3 * gauge, value);
        SetCharRecordValue(c, 2 + 3 * gauge, shown);
        SetCharRecordValue(c, 3 + 3 * gauge, max);
    }
    static uint8_t Panel(int n, int x, int y) { return GaugePanelPixels(n)[y * kGaugePanelWidth + x]; }
    // The glyphs of a number line read right to left from x 74, returned in
    // reading order ("123/456").
    static std::string ReadNumbers(int n, int y) {
        std::string s;
        for (int x = 74; x >= 0; x -= 6) {
            uint8_t i = Panel(n, x, y);
            if (i >= kDigit0 && i < kDigit0 + 10) s.insert(s.begin(), static_cast<char>('0' + i - kDigit0));
            else if (i == kSlash) s.insert(s.begin(), '/');
            else break;
        }
        return s;
    }
    // Width of the bar whose top row is r (row r starts at x 2).
    static int BarWidth(int n, int r) {
        int w = 0;
        while (2 + w < kGaugePanelWidth && Panel(n, 2 + w, r) != 0 && 2 + w != 82) ++w;
        return w;
    }
    uint16_t Pixel(int x, int y) const { return screen_[y * 640 + x]; }

    std::vector<uint16_t> screen_;
    std::vector<uint16_t> colours_;
};

// ---- Stepping ------------------------------------------------------------------

TEST_F(UiPartsTest, ShownValuesStepTowardTheTrueValues) {
    struct Case {
        const char* name;
        int gauge;  // 0 HP, 1 MP, 2 SP
        int32_t from, to;
        std::vector<int32_t> shown;  // after successive rebuilds
    };
    const Case cases[] = {
        {"hp heal by an eighth", 0, 10, 90, {20, 28, 35, 41, 47}},
        {"hp loss by a quarter", 0, 90, 10, {70, 55, 44, 36}},
        {"mp loss by an eighth", 1, 90, 10, {80, 72, 65}},
        {"sp loss by an eighth", 2, 90, 10, {80, 72, 65}},
        {"sp heal by an eighth", 2, 10, 90, {20, 28, 35}},
        {"small loss at least 1", 0, 12, 10, {11, 10, 10}},
        {"small heal at least 1", 1, 89, 90, {90, 90}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AllocStatusPanel(0);
        for (int g = 0; g < 3; ++g) SetGauge(0, g, 50, 50, 100);
        SetGauge(0, k.gauge, k.to, k.from, 100);
        for (int32_t expected : k.shown) {
            BuildGaugePanel(0, 0);
            const int32_t shown[3] = {GetCharHpShown(0), GetCharMpShown(0), GetCharSpShown(0)};
            EXPECT_EQ(shown[k.gauge], expected);
        }
        // The other gauges stood still; the stepped one arrives exactly.
        for (int g = 0; g < 3; ++g)
            if (g != k.gauge) {
                EXPECT_EQ(GetCharRecordValue(0, 2 + 3 * g), 50);
            }
        for (int i = 0; i < 40; ++i) BuildGaugePanel(0, 0);
        EXPECT_EQ(GetCharRecordValue(0, 2 + 3 * k.gauge), k.to);
    }
}

// A loaded game may hold any shown value: the gap to the true one can exceed
// 32 bits, and the steps still close it without overflow.
TEST_F(UiPartsTest, ShownValuesAtTheEndsOfTheRangeStepWithoutOverflow) {
    const struct {
        const char* name;
        int gauge;
        int32_t from, to, first;
    } cases[] = {
        {"hp from INT32_MIN", 0, INT32_MIN, 100, INT32_MIN + 268435468},
        {"hp from INT32_MAX", 0, INT32_MAX, 10, INT32_MAX - 536870909},
        {"mp from INT32_MAX", 1, INT32_MAX, 10, INT32_MAX - 268435454},
        {"sp from INT32_MIN to 0", 2, INT32_MIN, 0, INT32_MIN + 268435456},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        AllocStatusPanel(0);
        for (int g = 0; g < 3; ++g) SetGauge(0, g, 50, 50, 100);
        SetGauge(0, k.gauge, k.to, k.from, 100);
        BuildGaugePanel(0, 0);
        EXPECT_EQ(GetCharRecordValue(0, 2 + 3 * k.gauge), k.first);
        for (int i = 0; i < 400; ++i) BuildGaugePanel(0, 0);
        EXPECT_EQ(GetCharRecordValue(0, 2 + 3 * k.gauge), k.to);
    }
}

TEST_F(UiPartsTest, WithoutAPanelOrForAnEmptySlotNothingSteps) {
    SetGauge(0, 0, 90, 10, 100);
    BuildGaugePanel(0, 0);  // no panel allocated
    EXPECT_EQ(GetCharHpShown(0), 10);
    EXPECT_EQ(GaugePanelPixels(0), nullptr);
    AllocStatusPanels();
    EXPECT_NE(GaugePanelPixels(0), nullptr);
    EXPECT_NE(GaugePanelPixels(1), nullptr);
    EXPECT_EQ(GaugePanelPixels(2), nullptr);  // empty slot
    BuildGaugePanel(0, kEmptyPartySlot);
    EXPECT_EQ(GetCharHpShown(0), 10);
    FreeStatusPanels();
    EXPECT_EQ(GaugePanelPixels(0), nullptr);
}

// ---- Panel contents ------------------------------------------------------------

TEST_F(UiPartsTest, BarsFollowTheShownValuesAndShades) {
    LoadGauge();
    AllocStatusPanel(1);
    SetGauge(1, 0, 1, 1, 999);    // HP 1 of 999: a 1-pixel bar, darkest shade
    SetGauge(1, 1, 100, 100, 100);  // MP full: 80 pixels
    SetGauge(1, 2, 0, 0, 0);      // SP maximum 0: no bar
    BuildGaugePanel(1, 1);
    EXPECT_EQ(BarWidth(1, 9), 1);
    EXPECT_EQ(Panel(1, 2, 9), 176 + 15);
    EXPECT_EQ(Panel(1, 1, 11), 144 + 15);  // rows r+2, r+3 start at x 1
    EXPECT_EQ(Panel(1, 0, 14), 192 + 15);  // rows r+4, r+5 start at x 0
    EXPECT_EQ(Panel(1, 1, 14), 0);
    EXPECT_EQ(BarWidth(1, 25), 80);
    const uint8_t mpRows[6] = {56, 52, 48, 52, 56, 60};
    for (int row = 0; row < 6; ++row) EXPECT_EQ(Panel(1, 2 - row / 2, 25 + row), mpRows[row]) << row;
    EXPECT_EQ(Panel(1, 79, 29), 56);  // row r+4: x 0-79
    EXPECT_EQ(Panel(1, 80, 29), 0);
    // No SP bar (the label and the numbers overlap its first three rows).
    for (int y = 41; y < 47; ++y)
        for (int x = 0; x < 82; ++x) {
            if (y < 44 && !(x >= 25 && x < 62)) continue;
            ASSERT_EQ(Panel(1, x, y), 0) << x << "," << y;
        }
    // Frames, labels and numbers are in place: slot 1's own HP frame.
    EXPECT_EQ(Panel(1, 82, 9), kHpFrame0 + 1);
    EXPECT_EQ(Panel(1, 82, 25), kMpFrame);
    EXPECT_EQ(Panel(1, 4, 16), kHpLabel + 1);
    EXPECT_EQ(Panel(1, 24, 43), kHpLabel + 2);
    EXPECT_EQ(ReadNumbers(1, 2), "1/999");
    EXPECT_EQ(ReadNumbers(1, 18), "100/100");
    EXPECT_EQ(ReadNumbers(1, 34), "0/0");
}

TEST_F(UiPartsTest, NumbersShowAtMostThreeDigitsWithoutLeadingZeros) {
    LoadGauge();
    AllocStatusPanel(0);
    struct Case {
        int32_t shown, max;
        const char* text;
    } cases[] = {{123, 456, "123/456"}, {5, 100, "5/100"}, {0, 7, "0/7"}, {7, 1234, "7/234"}, {1005, 1005, "5/5"},
                 {90, 905, "90/905"}};
    for (const Case& k : cases) {
        SetGauge(0, 0, k.shown, k.shown, k.max);
        BuildGaugePanel(0, 0);
        EXPECT_EQ(ReadNumbers(0, 2), k.text) << k.shown << "/" << k.max;
    }
}

TEST_F(UiPartsTest, LowHpBlinksAtAQuarterOfTheMaximumOrLess) {
    LoadGauge();
    AllocStatusPanel(3);
    struct Case {
        int32_t hp, max;
        bool blinks;
        int shade;  // k when not blinking
    } cases[] = {{25, 100, true, 0}, {26, 100, false, 12}, {0, 100, false, 15}, {1, 4, true, 0},
                 {100, 100, false, 0}, {0, 0, false, 0}};
    for (const Case& k : cases) {
        SetGauge(3, 0, k.hp, k.hp, k.max);
        UpdateStatusPanel(3, 3);
        const int blink = GetGaugeBlink();
        const uint16_t expected = k.blinks ? colours_[80 + blink] : colours_[208 + k.shade];
        EXPECT_EQ(GaugeImage()->colours[12 + 3], expected) << k.hp << " of " << k.max;
    }
}

TEST_F(UiPartsTest, BlinkCounterAdvancesOnEveryUpdateAndWraps) {
    UpdateStatusPanel(0, kEmptyPartySlot);
    EXPECT_EQ(GetGaugeBlink(), 1);
    for (int i = 0; i < 14; ++i) UpdateStatusPanels();
    EXPECT_EQ(GetGaugeBlink(), 15);
    UpdateStatusPanels();
    EXPECT_EQ(GetGaugeBlink(), 0);
}

TEST_F(UiPartsTest, AGaugePictureSmallerThanItsLayoutOnlyLosesTheMissingPieces) {
    // 20x12: digits 0-1 and part of 2, no slash, labels, frames or percent sign.
    BmpPicture small = BmpMakePicture(20, 12, DistinctPalette());
    Fill(small, 0, 0, 20, 10, kDigit0);
    WriteArchive({{"gage.bmp", small}});
    LoadGaugeDigits();
    AllocStatusPanel(0);
    SetGauge(0, 0, 0, 0, 1);  // "0/1": the slash lies outside the picture
    BuildGaugePanel(0, 0);
    EXPECT_EQ(Panel(0, 74, 2), kDigit0);
    EXPECT_EQ(Panel(0, 68, 2), 0);
    EXPECT_EQ(Panel(0, 62, 2), kDigit0);
    EXPECT_EQ(Panel(0, 82, 9), 0);  // no frame
    SetGauge(0, 1, 999, 999, 999);  // digit 9 lies outside: nothing
    BuildGaugePanel(0, 0);
    EXPECT_EQ(Panel(0, 74, 18), 0);
    DrawStatusPanel(0, screen_.data(), 0, 0, 640, 480);
    DrawPercent(screen_.data(), 640, 480, 300, 100, 1, 3);
    EXPECT_EQ(Pixel(300 + 9, 74), 0);  // no percent sign
}

// A panel is built again, and converted to screen colours again, only when
// what it shows changes. A play of frames
// (values stepping after damage and healing, a member swapped in, a maximum
// raised, a panel given anew, another gauge picture loaded, the panels freed
// and given again) leaves every panel, its colour entry and the frame it is
// drawn into as a build and a draw through the colour table every frame do.
TEST_F(UiPartsTest, KeptPanelsMatchPanelsBuiltEveryFrame) {
    // The HP frames show their slot's colour entry, which blinks.
    BmpPicture base = GaugePicture();
    for (int n = 0; n < 4; ++n) Fill(base, 0, 48 + 8 * n, 10, 7, static_cast<uint8_t>(12 + n));
    BmpPicture other = base;
    Fill(other, 0, 0, 6, 10, kDigit0 + 7);  // digit 0 drawn as 7
    auto play = [&](bool reuse) {
        UiPartsReset();
        SetGaugePanelReuse(reuse);
        SetPartyRoster(0, 1, kEmptyPartySlot, 3);
        for (int c : {0, 1, 2, 3})
            for (int g = 0; g < 3; ++g) SetGauge(c, g, 60 + 10 * c, 60 + 10 * c, 100);
        WriteArchive({{"gage.bmp", base}});
        LoadGaugeDigits();
        AllocStatusPanels();
        std::vector<uint8_t> frames;
        for (int f = 0; f < 60; ++f) {
            if (f == 3) SetCharRecordValue(0, 1, 10);     // damage: HP steps down, then blinks
            if (f == 12) SetCharRecordValue(1, 4, 100);   // MP healed
            if (f == 20) SetPartyRoster(0, 2, kEmptyPartySlot, 3);  // another member in slot 1
            if (f == 22) SetPartyRoster(0, 1, 2, 3);      // a slot filled
            if (f == 24) AllocStatusPanel(2);
            if (f == 30) SetCharRecordValue(3, 9, 250);   // SP maximum raised
            if (f == 36) AllocStatusPanel(0);             // a panel given anew, values unchanged
            if (f == 40) {
                WriteArchive({{"gage.bmp", other}});
                LoadGaugeDigits();  // another picture, the values unchanged
            }
            if (f == 44) FreeStatusPanels();
            if (f == 45) {
                WriteArchive({{"gage.bmp", base}});
                LoadGaugeDigits();
                AllocStatusPanels();
            }
            UpdateStatusPanels();
            // Drawn whole and split, one of them past the screen's corner.
            std::vector<uint16_t> screen(640 * 480);
            for (size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint16_t>(i * 40503u >> 3);
            for (int n = 0; n < 4; ++n) {
                DrawStatusPanel(n, screen.data(), 100 * n, 10, 640, 480);
                DrawStatusPanelSplit(n, screen.data(), 100 * n, 100, 640, 480);
            }
            DrawStatusPanel(0, screen.data(), 600, 450, 640, 480);
            frames.insert(frames.end(), reinterpret_cast<const uint8_t*>(screen.data()),
                          reinterpret_cast<const uint8_t*>(screen.data() + screen.size()));
            for (int n = 0; n < 4; ++n) {
                const uint8_t* panel = GaugePanelPixels(n);
                frames.push_back(panel != nullptr);
                if (panel) frames.insert(frames.end(), panel, panel + kGaugePanelBytes);
                const uint16_t* colours = GaugeImage()->colours;
                const uint16_t entry = colours ? colours[12 + n] : 0;
                frames.push_back(static_cast<uint8_t>(entry));
                frames.push_back(static_cast<uint8_t>(entry >> 8));
            }
        }
        return frames;
    };
    const std::vector<uint8_t> kept = play(true);
    const std::vector<uint8_t> built = play(false);
    ASSERT_EQ(kept.size(), built.size());
    EXPECT_TRUE(kept == built);
}

// ---- Drawing ---------------------------------------------------------------

TEST_F(UiPartsTest, SplitPanelDrawsThreeStripsTwentyFourRowsApart) {
    LoadGauge();
    AllocStatusPanel(0);
    SetGauge(0, 0, 40, 40, 100);
    SetGauge(0, 1, 30, 30, 60);
    SetGauge(0, 2, 20, 20, 90);
    BuildGaugePanel(0, 0);
    std::vector<uint16_t> whole(640 * 480, 0);
    DrawStatusPanel(0, whole.data(), 0, 0, 640, 480);
    DrawStatusPanelSplit(0, screen_.data(), 0, 0, 640, 480);
    for (int r = 0; r < kGaugePanelHeight; ++r)
        for (int x = 0; x < kGaugePanelWidth; ++x) {
            const uint8_t index = Panel(0, x, r);
            ASSERT_EQ(whole[r * 640 + x], index ? GaugeImage()->colours[index] : 0) << x << "," << r;
            ASSERT_EQ(screen_[(r + 8 * (r / 16)) * 640 + x], whole[r * 640 + x]) << x << "," << r;
        }
}

TEST_F(UiPartsTest, PanelIsNotDrawnWithoutTheGaugePicture) {
    AllocStatusPanel(0);
    SetGauge(0, 0, 40, 40, 100);
    BuildGaugePanel(0, 0);  // bars are drawn even without the picture
    EXPECT_EQ(Panel(0, 2, 9), 176 + 9);
    DrawStatusPanel(0, screen_.data(), 0, 0, 640, 480);
    DrawStatusPanel(2, screen_.data(), 0, 0, 640, 480);  // no panel
    for (uint16_t p : screen_) ASSERT_EQ(p, 0);
}

TEST_F(UiPartsTest, DrawPercentWritesOneDecimal) {
    LoadGauge();
    // Glyph at each position x-18, x-12, x-6, x, x+3, x+9 (0 = nothing).
    struct Case {
        int part, whole;
        uint8_t glyphs[6];
    };
    const uint8_t d0 = kDigit0;
    const Case cases[] = {
        {1, 3, {0, d0 + 3, d0 + 3, kPoint, d0 + 3, kPercent}},
        {0, 3, {0, 0, d0, kPoint, d0, kPercent}},
        {5, 0, {0, 0, d0, kPoint, d0, kPercent}},
        {5, -4, {0, 0, d0, kPoint, d0, kPercent}},
        {1000, 1000, {d0 + 1, d0, d0, kPoint, d0, kPercent}},
        {5, 1000, {0, 0, d0, kPoint, d0 + 5, kPercent}},
    };
    const int offsets[6] = {-18, -12, -6, 0, 3, 9};
    for (const Case& k : cases) {
        std::fill(screen_.begin(), screen_.end(), 0);
        DrawPercent(screen_.data(), 640, 480, 300, 100, k.part, k.whole);
        for (int i = 0; i < 6; ++i) {
            const uint16_t expected = k.glyphs[i] ? colours_[k.glyphs[i]] : 0;
            EXPECT_EQ(Pixel(300 + offsets[i], 74), expected) << k.part << "/" << k.whole << " glyph " << i;
        }
        EXPECT_EQ(Pixel(300, 73), 0);
        EXPECT_EQ(Pixel(300, 84), 0);
    }
}

TEST_F(UiPartsTest, DrawPercentClipsAtFourPixelsFromTheLeft) {
    LoadGauge();
    DrawPercent(screen_.data(), 640, 480, 16, 26, 1000, 1000);  // hundreds digit at x -2
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(x, 0), 0) << x;
    EXPECT_EQ(Pixel(4, 0), colours_[kDigit0]);
}

// ---- Names, faces and icons ------------------------------------------------

TEST_F(UiPartsTest, NameTablesAndPortraitNames) {
    EXPECT_STREQ(GetCharName(3), Big5("莉緹亞"));
    EXPECT_STREQ(GetWeaponName(4), Big5("淨魔雙叉杖"));
    EXPECT_STREQ(GetArmourName(12), Big5("慣穿的白衣"));
    EXPECT_STREQ(GetCharName(13), "");
    EXPECT_STREQ(GetCharName(-1), "");
    struct Case {
        int c, e;
        const char* name;
    } cases[] = {{3, 0, "fa_c030.bmp"}, {3, 9, "fa_c039.bmp"}, {3, 10, "fa_c03a.bmp"}, {12, 11, "fa_c12b.bmp"}};
    for (const Case& k : cases) {
        char name[16];
        FaceImageName(name, k.c, k.e);
        EXPECT_STREQ(name, k.name);
    }
}

TEST_F(UiPartsTest, FacesAreDrawnBottomAlignedAndAMissingOneIsNot) {
    WriteArchive({{"fa_c021.bmp", Solid(4, 6, 7)}, {"fa_c02a.bmp", Solid(2, 2, 9)}, {"fa_d011.bmp", Solid(3, 5, 8)}});
    DrawFace(2, screen_.data(), 10, 20, 640, 480, 1);
    const uint16_t face = MakeColor16(7 << 3, 0, 0x80);
    EXPECT_EQ(Pixel(10, 14), face);
    EXPECT_EQ(Pixel(13, 19), face);
    EXPECT_EQ(Pixel(10, 13), 0);
    EXPECT_EQ(Pixel(10, 20), 0);
    EXPECT_EQ(Pixel(14, 19), 0);
    DrawFace(2, screen_.data(), 100, 100, 640, 480, 5);  // missing: nothing
    EXPECT_EQ(Pixel(100, 99), 0);

    ImageRecord portrait{};
    EXPECT_EQ(LoadFaceImage(2, 10, &portrait), 1);
    EXPECT_EQ(portrait.width, 2);
    EXPECT_EQ(LoadFaceImage(2, 11, &portrait), 0);
    EXPECT_EQ(portrait.pixels, nullptr);

    // Small faces: slot 1 holds character 1; slot 2 is empty.
    LoadMemberFace(1, 1);
    LoadMemberFace(2, 1);
    DrawMemberFace(1, screen_.data(), 50, 60, 640, 480);
    DrawMemberFace(2, screen_.data(), 80, 60, 640, 480);
    FreeMemberFace(1);
    EXPECT_EQ(Pixel(50, 55), MakeColor16(8 << 3, 0, 0x80));
    EXPECT_EQ(Pixel(50, 54), 0);
    EXPECT_EQ(Pixel(80, 59), 0);
    std::fill(screen_.begin(), screen_.end(), 0);
    DrawMemberFace(1, screen_.data(), 50, 60, 640, 480);  // freed: nothing
    EXPECT_EQ(Pixel(50, 55), 0);
}

TEST_F(UiPartsTest, IconsComeFromTheCharactersCells) {
    // Cell (x / 40, row) of the icon sheet holds index 1 + x / 40 + 20 row.
    BmpPicture sheet = BmpMakePicture(440, 80, DistinctPalette());
    for (int row = 0; row < 2; ++row)
        for (int cell = 0; cell < 11; ++cell) Fill(sheet, 40 * cell, 40 * row, 40, 40, static_cast<uint8_t>(1 + cell + 20 * row));
    WriteArchive({{"buki00.bmp", sheet}});
    DrawWeaponIcon(2, screen_.data(), 0, 0, 640, 480);  // x 200: cell 5
    DrawWeaponIcon(2, screen_.data(), 0, 100, 640, 480);  // icons not loaded yet
    LoadWeaponIcons();
    DrawWeaponIcon(2, screen_.data(), 0, 0, 640, 480);
    DrawArmourIcon(3, screen_.data(), 40, 0, 640, 480);  // x 80: cell 2, armour row
    DrawWeaponIcon(13, screen_.data(), 80, 0, 640, 480);  // out of range
    FreeWeaponIcons();
    EXPECT_EQ(Pixel(0, 0), MakeColor16((6 & 31) << 3, 0, 0x80));
    EXPECT_EQ(Pixel(39, 39), MakeColor16((6 & 31) << 3, 0, 0x80));
    EXPECT_EQ(Pixel(40, 0), MakeColor16((23 & 31) << 3, 0, 0x80));
    EXPECT_EQ(Pixel(80, 0), 0);
    EXPECT_EQ(Pixel(0, 100), 0);
}

}  // namespace
