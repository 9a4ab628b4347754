// Message window: the text buffer, the layout with tags and wrap rules, the
// wait mark, the label, the text-area clear, the portrait and its growth, and
// the window's draw states with the close hook.
#include "game/message.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/big5.h"
#include "engine/blit.h"
#include "engine/pixel_format.h"
#include "engine/settings.h"
#include "engine/text.h"
#include "game/party.h"
#include "game/ui.h"
#include "game/window.h"
#include "support/reset.h"
#include "tools/bmp_writer.h"
#include "tools/font_writer.h"
#include "tools/pac_writer.h"

namespace {

constexpr int kLayerW = 624, kLayerH = 104;
constexpr int kGlyphCount = 800;  // lead bytes A1-A5: punctuation, digits, the test's characters

// The message colours as the window's design gives them: text, gradient and
// shadow of colours 0-13.
constexpr MesColor kColours[14] = {
    {{248, 248, 248}, {128, 128, 128}, {16, 16, 16}}, {{168, 168, 168}, {80, 80, 80}, {16, 16, 16}},
    {{248, 248, 248}, {248, 0, 0}, {16, 0, 0}},       {{248, 248, 248}, {0, 248, 0}, {0, 16, 0}},
    {{248, 248, 248}, {0, 0, 248}, {0, 0, 16}},       {{248, 248, 248}, {248, 248, 0}, {16, 16, 0}},
    {{248, 248, 248}, {0, 248, 248}, {0, 16, 16}},    {{248, 248, 248}, {240, 0, 240}, {16, 0, 16}},
    {{248, 248, 248}, {248, 128, 0}, {16, 8, 0}},     {{248, 248, 248}, {0, 248, 128}, {0, 16, 8}},
    {{248, 248, 248}, {128, 0, 248}, {8, 0, 16}},     {{248, 248, 248}, {128, 248, 0}, {8, 16, 0}},
    {{248, 248, 248}, {0, 128, 248}, {0, 8, 16}},     {{248, 248, 248}, {248, 0, 128}, {16, 0, 8}},
};

// One expected character of a laid-out page.
struct Placed {
    int column, line;
    const char* utf8;
    int colour;
};

class MessageTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InstallFont(0, 20);
        InstallFont(2, 16);
        layer_.assign(kLayerW * kLayerH, 0);
        WinRestart(1, layer_.data(), 8, 368, kLayerW, kLayerH);
        MesWait = 0;
    }

    // Every glyph a different pseudo-random pattern, so a wrong character or
    // a wrong place shows; styled as at start (gradient and outline).
    static void InstallFont(int slot, int size) {
        std::vector<uint8_t> bits = FontWriterBlankGlyphs(size, kGlyphCount);
        uint32_t seed = 12345u + static_cast<uint32_t>(size);
        for (uint8_t& b : bits) {
            seed = seed * 214013u + 2531011u;
            b = static_cast<uint8_t>(seed >> 16);
        }
        uint8_t* owned = new uint8_t[bits.size()];
        std::memcpy(owned, bits.data(), bits.size());
        FontSlotAdopt(slot, size, kGlyphCount, owned, static_cast<uint32_t>(bits.size()), true);
        FontSlot style{};
        style.size = size;
        style.flags = kFontFlagGradient | kFontFlagOutline;
        FontSetStyle(slot, &style);
    }

    // The layer the page should give: each character drawn alone in its
    // colour at its column and line.
    static std::vector<uint16_t> Expected(const std::vector<Placed>& chars) {
        std::vector<uint16_t> out(kLayerW * kLayerH, 0);
        for (const Placed& p : chars) {
            const MesColor& c = kColours[p.colour];
            FontSetColorRGB(2, c.text[0], c.text[1], c.text[2]);
            FontSetGradColorRGB(2, c.gradient[0], c.gradient[1], c.gradient[2]);
            FontSetShadowColorRGB(2, c.shadow[0], c.shadow[1], c.shadow[2]);
            FontDrawString(out.data(), p.column * 16 + 12, p.line * 24 + 44, kLayerW, kLayerH, 2, Big5(p.utf8));
        }
        return out;
    }

    // Big5 text of n copies of a character.
    static std::string Repeat(const char* utf8, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += Big5(utf8);
        return s;
    }

    // MesPrint until it reports the page complete (bounded); the call count.
    static int PrintPage(int kind, int mark) {
        for (int calls = 1; calls <= 200; ++calls)
            if (MesPrint(kind, mark)) return calls;
        return -1;
    }

    std::vector<uint16_t> layer_;
};

// ---- Buffer -----------------------------------------------------------------

TEST_F(MessageTest, AppendDropsOnceHalfFullAndCapsWithoutSplittingAPair) {
    MesAppend(std::string(255, 'a').c_str());
    MesAppend("b");  // 255 bytes held: appended
    EXPECT_EQ(std::strlen(MesGetState()->text), 256u);
    MesAppend("c");  // 256 held: dropped
    EXPECT_EQ(std::strlen(MesGetState()->text), 256u);

    // 255 + 255 = 510 bytes, then a pair would end at 512: left out whole.
    MesClear();
    MesAppend(std::string(255, 'a').c_str());
    MesAppend((std::string(255, 'b') + "\xA4\x40" + "zz").c_str());
    const char* text = MesGetState()->text;
    ASSERT_EQ(std::strlen(text), 510u);
    EXPECT_EQ(text[509], 'b');

    // The same with an odd start: the pair fits exactly at 509-510, then "z".
    MesClear();
    MesAppend(std::string(254, 'a').c_str());
    MesAppend((std::string(255, 'b') + "\xA4\x40" + "zz").c_str());
    ASSERT_EQ(std::strlen(text), 511u);
    EXPECT_EQ(static_cast<uint8_t>(text[509]), 0xA4);
    EXPECT_EQ(static_cast<uint8_t>(text[510]), 0x40);

    MesAppend(nullptr);  // ignored
    EXPECT_EQ(std::strlen(text), 511u);
}

// ---- Layout -----------------------------------------------------------------

TEST_F(MessageTest, OneCharacterPerCallAndALineBreakNeverEndsACall) {
    MesAppend((std::string(Big5("一")) + "\n" + Big5("二")).c_str());
    EXPECT_EQ(MesPrint(0, 0), 0);
    EXPECT_EQ(layer_, Expected({{0, 0, "一", 0}}));
    EXPECT_EQ(MesPrint(0, 0), 0);
    EXPECT_EQ(layer_, Expected({{0, 0, "一", 0}, {0, 1, "二", 0}}));
    EXPECT_EQ(MesPrint(0, 0), 1);
    EXPECT_EQ(MesGetState()->line, 1);
    EXPECT_EQ(MesGetState()->column, 1);
}

TEST_F(MessageTest, WithMesWaitTheWholePageIsLaidOutInOneCall) {
    MesWait = 1;
    MesAppend((std::string(Big5("一")) + "\\n" + Big5("二") + Big5("三")).c_str());
    EXPECT_EQ(MesPrint(1, 0), 1);
    EXPECT_EQ(layer_, Expected({{0, 0, "一", 0}, {0, 1, "二", 0}, {1, 1, "三", 0}}));
    EXPECT_EQ(MesGetState()->layoutKind, 1);
}

TEST_F(MessageTest, WrapLetsTheListedCharactersStandPastTheLimit) {
    MesWait = 1;
    struct Case {
        int kind;
        std::string after;  // the pair after the limit-th character
        bool exceeds;
    };
    const Case cases[] = {
        {0, Big5("。"), true}, {0, Big5("，"), true}, {0, Big5("？"), true}, {0, Big5("！"), true},
        {0, "\x81\x40", true}, {0, Big5("﹚"), true}, {0, Big5("」"), true}, {0, Big5("二"), false},
        {0, Big5("、"), false}, {1, Big5("。"), true}, {1, Big5("二"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " pair " << std::hex
                                        << (static_cast<uint8_t>(c.after[0]) << 8 | static_cast<uint8_t>(c.after[1])));
        const int limit = c.kind ? kMesLimitKind1 : kMesLimitKind0;
        MesClear();
        MesAppend((Repeat("一", limit) + c.after + Big5("三")).c_str());
        EXPECT_EQ(MesPrint(c.kind, 0), 1);
        // The pair's place, then the character after it.
        if (c.exceeds) {
            EXPECT_EQ(MesGetState()->line, 1);
            EXPECT_EQ(MesGetState()->column, 1);  // "三" started line 1
        } else {
            EXPECT_EQ(MesGetState()->line, 1);
            EXPECT_EQ(MesGetState()->column, 2);  // the pair and "三" on line 1
        }
    }
}

// A line break that directly follows an automatic wrap adds no second break:
// the line after it is drawn as line 1 instead of being cut off by a full page.
// A break anywhere else, and a second break, still count.
TEST_F(MessageTest, ABreakRightAfterAWrapAddsNoEmptyLine) {
    struct Case {
        const char* what;
        int kind, wait;
        std::string text;
        int line, column;  // where the layout stands once the page is complete
    };
    const std::string full0 = Repeat("一", kMesLimitKind0), full1 = Repeat("一", kMesLimitKind1);
    const Case cases[] = {
        {"26 then a break", 0, 0, full0 + "\n" + Big5("二"), 1, 1},
        {"26 then a backslash-n", 0, 1, full0 + "\\n" + Big5("二") + Big5("三"), 1, 2},
        {"36 then a break, kind 1", 1, 1, full1 + "\n" + Big5("二"), 1, 1},
        {"past the limit with 。 then a break", 0, 0, full0 + Big5("。") + "\n" + Big5("二"), 1, 1},
        {"a colour tag closed between", 0, 1, "<C2" + full0 + ">\n" + Big5("二"), 1, 1},
        {"25 then a break: a break", 0, 1, Repeat("一", 25) + "\n" + Big5("二"), 1, 1},
        {"26, a break, another break", 0, 1, full0 + "\n\n" + Big5("二"), 2, 0},
        {"a break on line 0, 26 on line 1, a break", 0, 1, std::string(Big5("一")) + "\n" + full0 + "\n", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MesWait = c.wait;
        MesClear();
        std::fill(layer_.begin(), layer_.end(), 0);
        MesAppend(c.text.c_str());
        EXPECT_GT(PrintPage(c.kind, 0), 0);
        EXPECT_EQ(MesGetState()->line, c.line);
        EXPECT_EQ(MesGetState()->column, c.column);
    }
    // The page: line 0 full, "二" at the start of line 1.
    MesWait = 1;
    MesClear();
    std::fill(layer_.begin(), layer_.end(), 0);
    MesAppend((full0 + "\n" + Big5("二")).c_str());
    EXPECT_EQ(MesPrint(0, 0), 1);
    std::vector<Placed> page;
    for (int i = 0; i < kMesLimitKind0; ++i) page.push_back({i, 0, "一", 0});
    page.push_back({0, 1, "二", 0});
    EXPECT_EQ(layer_, Expected(page));
}

TEST_F(MessageTest, TheTwentySeventhCharacterRuleDrawsInPlace) {
    MesAppend((Repeat("一", 26) + Big5("。") + Big5("二")).c_str());
    EXPECT_EQ(PrintPage(0, 0), 29);  // 28 characters, one a call, then complete
    std::vector<Placed> page;
    for (int i = 0; i < 26; ++i) page.push_back({i, 0, "一", 0});
    page.push_back({26, 0, "。", 0});
    page.push_back({0, 1, "二", 0});
    EXPECT_EQ(layer_, Expected(page));
}

TEST_F(MessageTest, ColourTagsSetAndRestoreTheColour) {
    MesWait = 1;
    // "<C2" one digit, "<c12" two digits, ">" restores; a number past the
    // table keeps the colour; a tag without a digit keeps it too.
    MesAppend((std::string("<C2") + Big5("一") + "<c12" + Big5("二") + ">" + Big5("三") + ">" + Big5("四") +
               "<C99" + Big5("五") + "><C" + Big5("六") + ">")
                  .c_str());
    EXPECT_EQ(MesPrint(1, 0), 1);
    EXPECT_EQ(layer_, Expected({{0, 0, "一", 2},
                                {1, 0, "二", 12},
                                {2, 0, "三", 2},
                                {3, 0, "四", 0},
                                {4, 0, "五", 0},
                                {5, 0, "六", 0}}));
    EXPECT_EQ(MesGetState()->tagDepth, 0);
}

TEST_F(MessageTest, EveryColourTagDrawsInItsColours) {
    MesWait = 1;
    for (int colour = 0; colour < 14; ++colour) {
        SCOPED_TRACE(testing::Message() << "colour " << colour);
        MesClear();
        std::fill(layer_.begin(), layer_.end(), 0);
        MesAppend(("<C" + std::to_string(colour) + Big5("一") + ">").c_str());
        EXPECT_EQ(MesPrint(1, 0), 1);
        EXPECT_EQ(layer_, Expected({{0, 0, "一", colour}}));
    }
}

TEST_F(MessageTest, TagEdgeCasesNeverStall) {
    MesWait = 1;
    // ">" with nothing open, unknown bytes, "\" without n, an unknown tag
    // letter, and "<" at the very end (the terminator is not consumed).
    MesAppend((std::string(">a\\x<Q") + Big5("一") + "<").c_str());
    EXPECT_EQ(MesPrint(0, 0), 1);
    EXPECT_EQ(layer_, Expected({{0, 0, "一", 0}}));
    EXPECT_EQ(MesGetState()->tagDepth, 0);
    EXPECT_EQ(MesGetState()->readPos, static_cast<int>(std::strlen(MesGetState()->text)));

    // Fifteen tags open; a sixteenth is read over without effect.
    MesClear();
    std::string nested;
    for (int i = 0; i < 15; ++i) nested += "<C3";
    MesAppend((nested + "<C4" + Big5("一") + ">" + Big5("二")).c_str());
    EXPECT_EQ(MesPrint(0, 0), 1);
    EXPECT_EQ(MesGetState()->tagDepth, 14);
    EXPECT_EQ(MesGetState()->color, 3);
    EXPECT_EQ(layer_, Expected({{0, 0, "一", 3}, {1, 0, "二", 3}}));

    // A lead byte cut off by the terminator is skipped, not drawn.
    MesClear();
    std::fill(layer_.begin(), layer_.end(), 0);
    MesAppend("\xA4");
    EXPECT_EQ(MesPrint(0, 0), 1);
    EXPECT_EQ(layer_, Expected({}));
}

TEST_F(MessageTest, NumberTagDrawsTwoFullWidthDigits) {
    MesWait = 1;
    struct Case {
        int members;
        int mapId;
        const char* tens;
        const char* units;
    };
    static int32_t s_map = 0;
    MesSetCurrentMapIdSource([] { return s_map; });
    const Case cases[] = {{3, 0, "６", "０"}, {3, 75, "３", "０"}, {1, 0, "２", "０"}, {1, 75, "１", "０"},
                          {0, 0, "０", "０"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.members << " members on map " << c.mapId);
        const int32_t ids[4] = {c.members > 0 ? 0 : 28, c.members > 1 ? 1 : 28, c.members > 2 ? 2 : 28, 28};
        SetPartyRoster(ids[0], ids[1], ids[2], ids[3]);
        s_map = c.mapId;
        MesClear();
        std::fill(layer_.begin(), layer_.end(), 0);
        // No wrap test between the digits: they may pass the limit.
        MesAppend((Repeat("一", 25) + "<C5<Y>" + Big5("二") + ">").c_str());
        EXPECT_EQ(MesPrint(0, 0), 1);
        std::vector<Placed> page;
        for (int i = 0; i < 25; ++i) page.push_back({i, 0, "一", 0});
        page.push_back({25, 0, c.tens, 5});
        page.push_back({26, 0, c.units, 5});
        page.push_back({27, 0, "二", 5});  // the number tag restored nothing; wraps after
        EXPECT_EQ(layer_, Expected(page));
        EXPECT_EQ(MesGetState()->line, 1);
        EXPECT_EQ(MesGetState()->column, 0);
    }
    MesSetCurrentMapIdSource(nullptr);
}

// ---- Wait mark, label, clears -----------------------------------------------

class MessageMarkTest : public MessageTest {
protected:
    void SetUp() override {
        MessageTest::SetUp();
        // botan.bmp: the left 16x20 frame index 1 (red), the right one index 2 (green).
        BmpPicture mark = BmpMakePicture(32, 20, {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}});
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 32; ++x) mark.pixels[y * 32 + x] = x < 16 ? 1 : 2;
        ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"botan.bmp", BmpBuild(mark)}}));
        UiLoad();
        WinRestart(1, layer_.data(), 8, 368, kLayerW, kLayerH);
        red_ = MakeColor16(255, 0, 0);
        green_ = MakeColor16(0, 255, 0);
    }
    uint16_t At(int x, int y) const { return layer_[y * kLayerW + x]; }
    uint16_t red_ = 0, green_ = 0;
};

TEST_F(MessageMarkTest, WaitMarkFollowsTheTextAndBlinksEveryEightCalls) {
    MesAppend((std::string(Big5("一")) + Big5("二")).c_str());
    EXPECT_EQ(MesPrint(0, 1), 0);
    EXPECT_EQ(MesPrint(0, 1), 0);
    EXPECT_EQ(At(2 * 16 + 12, 40), 0);  // no mark before the page is complete
    for (int call = 1; call <= 16; ++call) {
        EXPECT_EQ(MesPrint(0, 1), 1);
        const uint16_t want = (call & 8) ? green_ : red_;
        EXPECT_EQ(At(2 * 16 + 12, 40), want) << "call " << call;
        EXPECT_EQ(At(2 * 16 + 12 + 15, 40 + 19), want) << "call " << call;
        EXPECT_EQ(MesGetState()->blink, call);
    }
    // Mark 0: nothing drawn, the counter stands.
    EXPECT_EQ(MesPrint(0, 0), 1);
    EXPECT_EQ(MesGetState()->blink, 16);
}

TEST_F(MessageMarkTest, AFullPageEndingAtTheLimitPutsTheMarkAtTheLineEnd) {
    MesWait = 1;
    MesAppend(Repeat("一", 52).c_str());
    EXPECT_EQ(MesPrint(0, 1), 1);
    EXPECT_EQ(MesGetState()->line, 2);
    EXPECT_EQ(At(26 * 16 + 12, 64), red_);
    EXPECT_EQ(At(26 * 16 + 12 + 15, 64 + 19), red_);
    EXPECT_NE(At(26 * 16 + 12 + 16, 64), red_);
}

TEST_F(MessageMarkTest, MarkClearClipsToTheLayer) {
    std::fill(layer_.begin(), layer_.end(), 7);
    MesMarkClear(kLayerW - 8, -10);
    EXPECT_EQ(At(kLayerW - 1, 9), 0);
    EXPECT_EQ(At(kLayerW - 9, 9), 7);
    EXPECT_EQ(At(kLayerW - 1, 10), 7);
}

TEST_F(MessageTest, ClearAreaKeepsTheLabelColourAndTheBorder) {
    MesLabelDraw(layer_.data(), kLayerW, kLayerH, Big5("二"), 5);
    EXPECT_EQ(MesGetState()->color, 5);
    std::vector<uint16_t> label = layer_;
    EXPECT_NE(label, std::vector<uint16_t>(kLayerW * kLayerH, 0));

    std::fill(layer_.begin(), layer_.end(), 9);
    MesAppend((std::string(Big5("一")) + "<C2").c_str());
    MesPrint(0, 0);
    MesPrint(0, 0);
    MesClearArea();
    const MessageState* s = MesGetState();
    EXPECT_EQ(s->text[0], 0);
    EXPECT_EQ(s->column + s->line + s->readPos + s->blink + s->tagDepth, 0);
    EXPECT_EQ(s->color, 2);  // the colour stays, even one set by a tag
    for (int y = 0; y < kLayerH; ++y)
        for (int x = 0; x < kLayerW; ++x) {
            const bool inside = y >= 38 && y <= kLayerH - 9 && x >= 8 && x <= kLayerW - 9;
            ASSERT_EQ(layer_[y * kLayerW + x], inside ? 0 : 9) << x << "," << y;
        }

    MesLabelDraw(layer_.data(), kLayerW, kLayerH, Big5("二"), 5);
    MesClearArea();
    EXPECT_EQ(MesGetState()->color, 5);
    MesClear();
    EXPECT_EQ(MesGetState()->color, 0);
    // A colour outside the table leaves the current one.
    MesLabelDraw(layer_.data(), kLayerW, kLayerH, Big5("二"), 14);
    EXPECT_EQ(MesGetState()->color, 0);
}

TEST_F(MessageTest, LabelDrawsTheNameInTheTwentyDotFont) {
    MesLabelDraw(layer_.data(), kLayerW, kLayerH, Big5("二"), 3);
    std::vector<uint16_t> expected(kLayerW * kLayerH, 0);
    const MesColor& c = kColours[3];
    FontSetColorRGB(0, c.text[0], c.text[1], c.text[2]);
    FontSetGradColorRGB(0, c.gradient[0], c.gradient[1], c.gradient[2]);
    FontSetShadowColorRGB(0, c.shadow[0], c.shadow[1], c.shadow[2]);
    FontDrawString(expected.data(), 12, 12, kLayerW, kLayerH, 0, Big5("二"));
    EXPECT_EQ(layer_, expected);
}

// ---- Portrait and the window's draw states ----------------------------------

class MessageFaceTest : public MessageTest {
protected:
    static constexpr int kPw = 16, kPh = 12;

    void SetUp() override {
        MessageTest::SetUp();
        // fa_c01a.bmp: character 1, expression 10; every pixel index 1
        // (red) but the top-left one, index 0.
        BmpPicture face = BmpMakePicture(kPw, kPh, {{0, 0, 0}, {255, 0, 0}});
        std::fill(face.pixels.begin(), face.pixels.end(), 1);
        face.pixels[0] = 0;
        // An 8x8 portrait of 64 distinct colours for the shrink routines.
        BmpPicture grid = BmpMakePicture(8, 8, {});
        for (int i = 0; i < 64; ++i) {
            grid.palette.push_back({static_cast<uint8_t>(i * 4), static_cast<uint8_t>(255 - i * 4), 200});
            grid.pixels[i] = static_cast<uint8_t>(i);
        }
        grid.palette[0] = {0, 0, 0};
        ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"fa_c01a.bmp", BmpBuild(face)}, {"fa_c02b.bmp", BmpBuild(grid)}}));
        red_ = MakeColor16(255, 0, 0);
        back_.assign(64 * 32, 0);
        frame_.assign(640 * 480, 0);
    }

    // Bounding box and count of the portrait's red pixels in the frame.
    struct Box {
        int left = 9999, top = 9999, right = -1, bottom = -1, count = 0;
    };
    Box RedBox() const {
        Box b;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (frame_[y * 640 + x] == red_) {
                    b.left = std::min(b.left, x);
                    b.top = std::min(b.top, y);
                    b.right = std::max(b.right, x);
                    b.bottom = std::max(b.bottom, y);
                    ++b.count;
                }
        return b;
    }
    // A small background window at (8, 8), away from the portrait's path.
    void OpenWindow() { WinOpen(0, back_.data(), 8, 8, 64, 32); }

    uint16_t red_ = 0;
    std::vector<uint16_t> back_, frame_;
};

TEST_F(MessageFaceTest, FaceShowConvertsThePortraitWithIndexZeroAsColourZero) {
    FaceShow(1, 10, 100, 100);
    const MessageState* s = MesGetState();
    EXPECT_EQ(s->faceFlag, 1);
    EXPECT_EQ(s->faceAnchorX, 100);
    ASSERT_NE(FaceBuffer(), nullptr);
    EXPECT_EQ(FaceWidth(), kPw);
    EXPECT_EQ(FaceHeight(), kPh);
    EXPECT_EQ(FaceBuffer()[0], 0);
    EXPECT_EQ(FaceBuffer()[1], red_);

    // A portrait that fails to load: the flag is set, nothing is drawn.
    FaceReload(3, 0);
    EXPECT_EQ(s->faceFlag, 1);
    EXPECT_EQ(s->faceAnchorX, 100);
    EXPECT_EQ(FaceBuffer(), nullptr);
    OpenWindow();
    for (int i = 0; i < 5; ++i) MesWinDraw(frame_.data(), 640, 480);
    EXPECT_EQ(RedBox().count, 0);

    FaceFree();
    EXPECT_EQ(s->faceFlag, 0);
}

TEST_F(MessageFaceTest, ShrinkRoutinesKeepCountsFromTheBottomRight) {
    FaceShow(2, 11, 0, 0);
    ASSERT_NE(FaceBuffer(), nullptr);
    const uint16_t* full = FaceBuffer();
    struct Case {
        void (*draw)(uint16_t*, int);
        std::vector<int> kept;  // source rows/columns kept (counts down from 8)
    };
    const Case cases[] = {{FaceDrawQuarter, {0, 4}}, {FaceDrawHalf, {0, 2, 4, 6}},
                          {FaceDrawThreeQuarter, {1, 2, 3, 5, 6, 7}}};
    for (const Case& c : cases) {
        std::vector<uint16_t> scratch(10 * 8, 0xFFFF);  // pitch 10 > width
        c.draw(scratch.data(), 10);
        const int n = static_cast<int>(c.kept.size());
        for (int oy = 0; oy < 8; ++oy)
            for (int ox = 0; ox < 10; ++ox) {
                uint16_t want = 0xFFFF;
                if (ox < n && oy < n) {
                    const uint16_t src = full[c.kept[oy] * 8 + c.kept[ox]];
                    if (src != 0) want = src;  // colour 0 is not written
                }
                ASSERT_EQ(scratch[oy * 10 + ox], want) << "kept " << n << " at " << ox << "," << oy;
            }
    }
}

TEST_F(MessageFaceTest, PortraitGrowsFromTheAnchorWhileTheWindowOpens) {
    FaceShow(1, 10, 100, 101);
    OpenWindow();
    // State 0: the outline only.
    EXPECT_EQ(MesWinDraw(frame_.data(), 640, 480), 1);
    EXPECT_EQ(RedBox().count, 0);
    struct Step {
        int left, top, w, h;
    };
    // Each division before its multiplication by 3:
    // (627 - 100) / 4 * 3 = 393, not 527 * 3 / 4 = 395.
    const Step steps[] = {
        {(627 - 100) / 4 + 100 - kPw / 4, (467 - 101) / 4 + 101 - kPh / 4, kPw / 4, kPh / 4},
        {(627 - 100) / 2 + 100 - kPw / 2, (467 - 101) / 2 + 101 - kPh / 2, kPw / 2, kPh / 2},
        {393 + 100 - 12, 273 + 101 - 9, 12, 9},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "state " << i + 1);
        std::fill(frame_.begin(), frame_.end(), 0);
        EXPECT_EQ(MesWinDraw(frame_.data(), 640, 480), 1);
        const Box b = RedBox();
        EXPECT_EQ(b.left, steps[i].left);
        EXPECT_EQ(b.top, steps[i].top);
        EXPECT_EQ(b.right, steps[i].left + steps[i].w - 1);
        EXPECT_EQ(b.bottom, steps[i].top + steps[i].h - 1);
    }
    EXPECT_EQ(WinIsOpen(0), 1);
    // State 4: full size, bottom-right corner at (627, 467); the top-left
    // pixel (index 0) stays transparent.
    std::fill(frame_.begin(), frame_.end(), 0);
    EXPECT_EQ(MesWinDraw(frame_.data(), 640, 480), 1);
    const Box b = RedBox();
    EXPECT_EQ(b.left, 627 - kPw);
    EXPECT_EQ(b.top, 467 - kPh);
    EXPECT_EQ(b.right, 626);
    EXPECT_EQ(b.bottom, 466);
    EXPECT_EQ(b.count, kPw * kPh - 1);
}

TEST_F(MessageFaceTest, SecondDrawerShowsThePortraitOnlyOnceOpen) {
    FaceShow(1, 10, 100, 100);
    OpenWindow();
    for (int state = 0; state < 4; ++state) {
        MesWinDraw2(frame_.data(), 640, 480);
        EXPECT_EQ(RedBox().count, 0) << "state " << state;
    }
    MesWinDraw2(frame_.data(), 640, 480);
    EXPECT_EQ(RedBox().count, kPw * kPh - 1);
}

TEST_F(MessageFaceTest, OpenWindowShowsTheLayersAndTheCloseFreesEverything) {
    // Even channel values: the add onto the halved frame loses each channel's low bit.
    const uint16_t blue = MakeColor16(0, 0, 128);
    std::fill(back_.begin(), back_.end(), blue);
    layer_[0] = MakeColor16(0, 255, 0);  // text layer at (8, 368): one green pixel
    FaceShow(1, 10, 100, 100);
    OpenWindow();
    for (int i = 0; i < 4; ++i) MesWinDraw(frame_.data(), 640, 480);
    std::fill(frame_.begin(), frame_.end(), 0);
    EXPECT_EQ(MesWinDraw(frame_.data(), 640, 480), 1);
    EXPECT_EQ(frame_[8 * 640 + 8], blue);  // added onto the halved frame (0 here)
    EXPECT_EQ(frame_[368 * 640 + 8], MakeColor16(0, 255, 0));
    EXPECT_EQ(frame_[368 * 640 + 9], 0);  // the layer's 0 is the key

    static int s_freed = 0;
    s_freed = 0;
    MesSetTalkWinFreeHook([] { ++s_freed; });
    WinCloseNow(0);
    std::fill(frame_.begin(), frame_.end(), 0);
    EXPECT_EQ(MesWinDraw(frame_.data(), 640, 480), 0);
    EXPECT_EQ(s_freed, 1);
    EXPECT_EQ(WinIsActive(0), 0);
    EXPECT_EQ(MesGetState()->faceFlag, 0);
    EXPECT_EQ(FaceBuffer(), nullptr);
    EXPECT_EQ(WinGetSlot(0)->picture, nullptr);  // freed by the hook: forgotten
    EXPECT_EQ(WinGetSlot(1)->picture, nullptr);
    // The closing frame blends each picture 50 % with the frame.
    const uint16_t halfRed = static_cast<uint16_t>((red_ & HalfMask16()) >> 1);
    EXPECT_EQ(frame_[(467 - 1) * 640 + 626], halfRed);
    EXPECT_EQ(frame_[8 * 640 + 8], static_cast<uint16_t>((blue & HalfMask16()) >> 1));
    // Closed: nothing more is drawn and the hook is not called again.
    EXPECT_EQ(MesWinDraw(frame_.data(), 640, 480), 0);
    EXPECT_EQ(s_freed, 1);
    MesSetTalkWinFreeHook(nullptr);
}

TEST_F(MessageFaceTest, MesClearStopsThePortraitAndTheNextFaceShowReplacesIt) {
    FaceShow(1, 10, 100, 100);
    MesClear();
    EXPECT_EQ(MesGetState()->faceFlag, 0);
    OpenWindow();
    for (int i = 0; i < 5; ++i) MesWinDraw(frame_.data(), 640, 480);
    EXPECT_EQ(RedBox().count, 0);
    FaceShow(1, 10, 100, 100);
    MesWinDraw(frame_.data(), 640, 480);
    EXPECT_EQ(RedBox().count, kPw * kPh - 1);
}

}  // namespace
