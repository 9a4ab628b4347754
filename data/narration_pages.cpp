#include "data/narration_pages.h"

#include <array>
#include <cstddef>

namespace {

// Lines 0-92: x, y in the picture, width, screen x, y, text.
constexpr NarrationLine kTextLines[kNarrationTextLineCount] = {
    {0, 0, 224, 208, 176, "德爾特利亞曆１６年"},  // line 0, page 0
    {0, 32, 544, 48, 240, "自從魔法王國赫因加魯越過大海大舉來犯之後"},  // line 1, page 0
    {0, 64, 448, 96, 272, "德爾特利亞大陸再度進入兵荒馬亂的時代"},  // line 2, page 0
    {0, 96, 480, 80, 176, "面對魔法力與軍事力量均處於絕對優勢的赫因加魯"},  // line 3, page 0
    {0, 128, 320, 160, 208, "帝國軍雖浴血奮勇抵擋"},  // line 4, page 0
    {0, 160, 320, 160, 240, "然而侷限於魔術協定的影響"},  // line 5, page 0
    {0, 192, 448, 96, 272, "在赫因加魯的戰略魔術下始終處於劣勢"},  // line 6, page 0
    {0, 224, 320, 160, 176, "結果，帝國軍在初次交兵之戰"},  // line 7, page 0
    {0, 256, 416, 112, 208, "旋即以位於大陸南方的梭賽利亞為中心"},  // line 8, page 0
    {0, 288, 448, 96, 240, "亦即大陸的１／５遭受電擊式的制壓"},  // line 9, page 0
    {0, 320, 352, 144, 272, "苦吞難堪的大敗仗……"},  // line 10, page 0
    {320, 0, 128, 256, 144, "開戰後半年"},  // line 11, page 0
    {0, 352, 512, 64, 208, "帝國軍好不容易將戰局帶至一進一退的膠著狀態"},  // line 12, page 0
    {0, 384, 256, 192, 240, "為了洗刷蒙受的奇恥大辱"},  // line 13, page 0
    {0, 416, 352, 144, 272, "決意實行奪回光復梭賽利亞的跳板"},  // line 14, page 0
    {0, 448, 352, 144, 304, "——夏魯肯碉堡的作戰"},  // line 15, page 0
    {304, 384, 256, 192, 176, "在派遣陽動部隊直攻碉堡正面"},  // line 16, page 0
    {0, 480, 384, 128, 208, "加上出其不意由背後突襲的此一作戰中"},  // line 17, page 0
    {0, 512, 416, 112, 240, "集結了由全大陸遴選出的精銳戰士"},  // line 18, page 0
    {0, 544, 384, 128, 272, "來到夏卡爾平原……"},  // line 19, page 0
    {432, 128, 128, 256, 192, "其中"},  // line 20, page 0
    {336, 160, 224, 208, 224, "有一位以傭兵為生業"},  // line 21, page 0
    {336, 224, 224, 208, 256, "名喚優妮的少女……"},  // line 22, page 0
    {0, 0, 192, 224, 208, "德爾特利亞曆１１年"},  // line 23, page 1
    {192, 0, 192, 224, 240, "拉爾甘大神官驟逝"},  // line 24, page 1
    {0, 0, 256, 192, 208, "“災禍自外地降臨”……"},  // line 25, page 2
    {0, 32, 320, 160, 240, "“封印的不死王伊佐魯德已甦醒”"},  // line 26, page 2
    {0, 64, 160, 240, 192, "羅特斯教團"},  // line 27, page 2
    {0, 96, 512, 64, 224, "為了解明拉爾甘臨終前所留下的預言之謎"},  // line 28, page 2
    {240, 64, 224, 208, 256, "派遣秘密偵察員前往各地"},  // line 29, page 2
    {0, 0, 352, 144, 160, "被認為是不死王伊佐魯德傳說的起源地"},  // line 30, page 3
    {0, 32, 224, 208, 192, "大陸西方之地威斯登"},  // line 31, page 3
    {0, 64, 288, 176, 256, "在四面皆被廣大沙漠包圍的此地"},  // line 32, page 3
    {0, 96, 544, 48, 288, "有一位受命於羅特斯教團的少女僧侶"},  // line 33, page 3
    {0, 0, 320, 160, 160, "與赫因加魯的和平關係成立後，已近半月…"},  // line 34, page 4
    {320, 0, 160, 240, 192, "為使彼此間之友好關係"},  // line 35, page 4
    {0, 32, 384, 128, 256, "具體實現化，雙方決定在德爾特利亞舉行和平會談"},  // line 36, page 4
    {0, 64, 576, 32, 288, "然而，面對在各地均不斷擴張勢力的"},  // line 37, page 4
    {0, 96, 320, 160, 160, "赫因加魯大使即將蒞臨帝都"},  // line 38, page 4
    {0, 128, 608, 16, 192, "卡隆皇帝考慮到不服和平的反抗勢力會採取武力妨害的手段"},  // line 39, page 4
    {320, 96, 320, 160, 224, "出人意料地張起了不只帝國軍"},  // line 40, page 4
    {0, 160, 192, 224, 256, "連傭兵團都投入的"},  // line 41, page 4
    {192, 160, 448, 96, 288, "嚴密警備網"},  // line 42, page 4
    {0, 0, 288, 176, 176, "大使襲擊未遂後三日……"},  // line 43, page 5
    {288, 0, 288, 176, 240, "其後警戒網更加嚴密"},  // line 44, page 5
    {0, 32, 448, 96, 272, "令優妮依然被困在德爾特利亞中……"},  // line 45, page 5
    {0, 64, 160, 240, 192, "優妮為求接受新的指令"},  // line 46, page 5
    {160, 64, 288, 176, 224, "以突破困境"},  // line 47, page 5
    {0, 96, 416, 112, 256, "正設法與同志接觸……"},  // line 48, page 5
    {0, 0, 384, 128, 192, "此時，在帝都與莉緹亞分開的和尚"},  // line 49, page 6
    {0, 32, 384, 128, 224, "對威爾柯司山中所發生的事感到疑惑不解"},  // line 50, page 6
    {0, 64, 320, 160, 256, "於是展開獨自的調查…………"},  // line 51, page 6
    {0, 0, 224, 208, 160, "連銀十字軍都背叛了她"},  // line 52, page 7
    {0, 32, 352, 144, 192, "優妮與巴茲共同"},  // line 53, page 7
    {224, 0, 192, 224, 256, "失去了唯一的容身之處……"},  // line 54, page 7
    {0, 64, 544, 48, 288, "只能與在碉堡救了她們一命的青年過著放浪的生活……"},  // line 55, page 7
    {0, 0, 448, 96, 208, "……數日後，波爾托伯爵率領的銀十字軍"},  // line 56, page 8
    {0, 32, 448, 96, 240, "決定對帝都德爾特利亞展開大規模攻勢……"},  // line 57, page 8
    {0, 64, 352, 144, 192, "隱蔽在黑暗夜色中的大部隊奇襲"},  // line 58, page 8
    {0, 96, 288, 176, 224, "帝國軍一下子慌了陣腳"},  // line 59, page 8
    {0, 128, 352, 144, 256, "被殺得措手不及，處於絕對劣勢……"},  // line 60, page 8
    {0, 0, 256, 192, 160, "這時在帝都德爾特利亞"},  // line 61, page 9
    {0, 32, 544, 48, 192, "由於洛金斯提督重掌指揮權"},  // line 62, page 9
    {256, 0, 256, 192, 224, "銀十字軍雖因發動奇襲而搶得上風"},  // line 63, page 9
    {0, 64, 448, 96, 256, "卻在擺脫混亂狀態的帝國軍整合全力準備反擊前"},  // line 64, page 9
    {0, 96, 320, 160, 288, "不得不倉皇撤退……"},  // line 65, page 9
    {0, 0, 512, 64, 208, "為了擒捕殺害雅克，逃之夭夭的席魯巴"},  // line 66, page 10
    {0, 32, 416, 112, 240, "帝國軍緊急組編了一支特別追捕隊……"},  // line 67, page 10
    {0, 64, 384, 128, 176, "由於剛剛受過銀十字軍襲擊不久"},  // line 68, page 10
    {0, 96, 352, 144, 208, "由正規軍調派而來的人員寥寥可數"},  // line 69, page 10
    {352, 96, 224, 208, 240, "部隊成員大多數"},  // line 70, page 10
    {0, 128, 512, 64, 272, "只能由傭兵與賞金獵人所構成……"},  // line 71, page 10
    {0, 160, 288, 176, 192, "從烏洛森林南下"},  // line 72, page 10
    {288, 160, 288, 176, 224, "德爾特利亞與梭賽利亞的國境"},  // line 73, page 10
    {416, 32, 192, 224, 256, "薩巴爾山麓……"},  // line 74, page 10
    {0, 192, 352, 144, 208, "深入山中捉拿席魯巴的追捕隊"},  // line 75, page 10
    {0, 224, 544, 48, 240, "包圍了山麓一帶，瀰漫起肅殺的氣氛……"},  // line 76, page 10
    {0, 0, 512, 64, 176, "為了徹底斬除在帝都攻略中吃下敗仗而潰逃的銀十字軍"},  // line 77, page 11
    {0, 32, 384, 128, 208, "卡隆皇帝決定趁此良機決一殊死"},  // line 78, page 11
    {0, 64, 352, 144, 240, "於是以迅雷不及掩耳的速度組織了大規模的討伐隊"},  // line 79, page 11
    {0, 96, 544, 48, 272, "向銀十字軍的勢力範圍威斯登發動攻勢"},  // line 80, page 11
    {0, 128, 352, 144, 176, "然而，帝國軍雖於兵力上"},  // line 81, page 11
    {0, 160, 288, 176, 208, "居於壓倒性優勢"},  // line 82, page 11
    {0, 192, 384, 128, 240, "卻因佔有地利之便的波爾托伯爵"},  // line 83, page 11
    {0, 224, 384, 128, 272, "頑強的抵禦，戰局始終僵持不下……"},  // line 84, page 11
    {0, 0, 224, 208, 192, "我仍在這裡……"},  // line 85, page 12
    {0, 32, 192, 224, 224, "勇敢的存活著……"},  // line 86, page 12
    {0, 64, 352, 144, 256, "從今之後，我也永遠、永遠……"},  // line 87, page 12
    {0, 64, 112, 144, 256, "　"},  // line 88, page 12
    {112, 64, 80, 256, 256, "　　"},  // line 89, page 12
    {192, 64, 160, 336, 256, "……直到與約定的人重逢之日……"},  // line 90, page 12
    {0, 96, 384, 128, 192, "我深信著……"},  // line 91, page 12
    {0, 128, 128, 256, 256, nullptr},  // line 92, page 12
};

// Page 13 is a roll of picture regions in 24 groups, each shown as one band.
// The page's picture holds them in two 320-wide columns of 63 rows of 32
// pixels (lines 93-155 left, 156-218 right); on screen a group's lines stand
// one under the other at x 160, the group centred on row 240.
struct LineRange {
    int32_t first, last;
};
constexpr LineRange kPage13Groups[] = {
    {93, 93},    {94, 98},    {99, 104},   {105, 111}, {112, 119}, {120, 129}, {130, 143}, {144, 155},
    {156, 162},  {163, 166},  {167, 167},  {168, 169}, {170, 171}, {172, 173}, {174, 176}, {177, 180},
    {181, 183},  {184, 185},  {186, 199},  {200, 204}, {205, 206}, {207, 208}, {209, 213}, {214, 218},
};
constexpr int kPage13GroupCount = static_cast<int>(sizeof kPage13Groups / sizeof kPage13Groups[0]);
constexpr int32_t kPage13ColumnRows = 63;
constexpr int32_t kPage13FieldWidth = 320;
constexpr int32_t kPage13ScreenX = 160;

constexpr std::array<NarrationLine, kNarrationLineCount> BuildLines() {
    std::array<NarrationLine, kNarrationLineCount> lines{};
    for (int i = 0; i < kNarrationTextLineCount; ++i) lines[i] = kTextLines[i];
    for (const LineRange& g : kPage13Groups) {
        const int32_t n = g.last - g.first + 1;
        for (int32_t k = g.first; k <= g.last; ++k) {
            const int32_t i = k - kNarrationTextLineCount;
            lines[k] = NarrationLine{kPage13FieldWidth * (i / kPage13ColumnRows),
                                     kNarrationFieldHeight * (i % kPage13ColumnRows), kPage13FieldWidth,
                                     kPage13ScreenX, 240 - 16 * n + kNarrationFieldHeight * (k - g.first), nullptr};
        }
    }
    return lines;
}
constexpr std::array<NarrationLine, kNarrationLineCount> kLines = BuildLines();

constexpr NarrationPageLines kPageLines[kNarrationPageCount] = {
    {0, 22},  {23, 24}, {25, 29}, {30, 33}, {34, 42}, {43, 48}, {49, 51},
    {52, 55}, {56, 60}, {61, 65}, {66, 76}, {77, 84}, {85, 92}, {93, 218},
};

constexpr int32_t kProgram0[] = {
    0, 0, 2, 2, 11, 3, 7, 8, 0, 9, 10, 3000, 8, 1, 9, 10, 8500, 8, 2, 9, 6, 7, 10, 1000, 11, 0, 2, 12, 5, 1,
    7, 10, 1000, 0, 3, 6, 2, 12, 3, 7, 8, 3, 9, 10, 4000, 8, 4, 9, 10, 7000, 8, 5, 9, 10, 10500, 8, 6, 9, 6,
    11, 3, 6, 12, 5, 1, 0, 7, 10, 2, 13, 3, 7, 8, 7, 9, 10, 3300, 8, 8, 9, 10, 7000, 8, 9, 9, 10, 11600,
    8, 10, 9, 6, 7, 10, 1000, 11, 7, 10, 12, 5, 1, 7, 10, 1000, 0, 11, 15, 2, 14, 3, 7, 8, 11, 9, 10, 1700,
    8, 12, 9, 10, 6400, 8, 13, 9, 10, 8500, 8, 14, 9, 10, 11500, 8, 15, 9, 6, 11, 11, 15, 12, 5, 1, 0, 16, 19,
    2, 15, 3, 7, 8, 16, 9, 10, 2500, 8, 17, 9, 10, 5700, 8, 18, 9, 10, 9700, 8, 19, 9, 6, 7, 10, 1000,
    11, 16, 19, 12, 5, 1, 0, 20, 22, 2, 16, 3, 7, 8, 20, 9, 10, 1200, 8, 21, 9, 10, 3500, 8, 22, 9, 6, 7,
    10, 2000, 11, 20, 22, 12, 5, 1, 13,
};
constexpr int32_t kProgram1[] = {
    0, 23, 24, 2, 110, 3, 7, 8, 23, 9, 10, 2500, 8, 24, 9, 6, 7, 10, 2000, 11, 23, 24, 12, 5, 1, 13,
};
constexpr int32_t kProgram2[] = {
    0, 25, 26, 2, 111, 3, 7, 8, 25, 9, 10, 3000, 8, 26, 9, 6, 7, 10, 2000, 11, 25, 26, 12, 5, 1, 7, 10, 1000,
    0, 27, 29, 2, 112, 3, 7, 8, 27, 9, 10, 1500, 8, 28, 9, 10, 5500, 8, 29, 9, 7, 10, 2000, 6, 11, 27, 29, 12,
    5, 1, 7, 10, 1000, 13,
};
constexpr int32_t kProgram3[] = {
    0, 30, 33, 2, 113, 3, 7, 8, 30, 9, 10, 3700, 8, 31, 9, 10, 7100, 8, 32, 9, 10, 9500, 8, 33, 9, 6, 7,
    10, 2000, 11, 30, 33, 12, 5, 1, 13,
};
constexpr int32_t kProgram4[] = {
    0, 34, 37, 2, 326, 3, 7, 8, 34, 9, 10, 2600, 8, 35, 9, 10, 5000, 8, 36, 9, 10, 8500, 8, 37, 9, 6, 7,
    10, 2000, 11, 34, 37, 12, 5, 1, 7, 10, 1000, 0, 38, 42, 2, 327, 3, 7, 8, 38, 9, 10, 3450, 8, 39, 9,
    10, 9500, 8, 40, 9, 10, 12200, 8, 41, 9, 10, 14300, 8, 42, 9, 6, 7, 10, 1000, 11, 38, 42, 12, 5, 1, 13,
};
constexpr int32_t kProgram5[] = {
    0, 43, 45, 2, 412, 3, 7, 8, 43, 9, 10, 3100, 8, 44, 9, 10, 5800, 8, 45, 9, 6, 7, 10, 2000, 11, 43, 45, 12,
    5, 1, 7, 10, 1000, 0, 46, 48, 2, 413, 3, 7, 8, 46, 9, 10, 1700, 8, 47, 9, 10, 4200, 8, 48, 9, 6, 7,
    10, 2000, 11, 46, 48, 12, 5, 1, 13,
};
constexpr int32_t kProgram6[] = {
    0, 49, 51, 2, 832, 3, 7, 8, 49, 9, 10, 4250, 8, 50, 9, 10, 7700, 8, 51, 9, 6, 7, 10, 2000, 11, 49, 51, 12,
    5, 1, 7, 10, 1000, 13,
};
constexpr int32_t kProgram7[] = {
    0, 52, 55, 2, 1025, 3, 7, 8, 52, 9, 10, 2200, 8, 53, 9, 10, 5400, 8, 54, 9, 10, 7200, 8, 55, 9, 6, 7,
    10, 2000, 11, 52, 55, 12, 5, 1, 7, 10, 1000, 13,
};
constexpr int32_t kProgram8[] = {
    0, 56, 57, 2, 1124, 3, 7, 8, 56, 9, 10, 5300, 8, 57, 9, 6, 7, 10, 2000, 11, 56, 57, 12, 5, 1, 7, 10, 1000,
    0, 58, 60, 2, 1125, 3, 7, 8, 58, 9, 10, 3300, 8, 59, 9, 10, 5500, 8, 60, 9, 6, 7, 10, 2000, 11, 58, 60,
    12, 5, 1, 13,
};
constexpr int32_t kProgram9[] = {
    0, 61, 65, 2, 1197, 3, 7, 8, 61, 9, 10, 3000, 8, 62, 9, 10, 8300, 8, 63, 9, 10, 10300, 8, 64, 9,
    10, 14600, 8, 65, 9, 6, 7, 10, 2000, 11, 61, 65, 12, 5, 1, 7, 10, 1000, 13,
};
constexpr int32_t kProgram10[] = {
    0, 66, 67, 2, 1313, 3, 7, 8, 66, 9, 10, 4200, 8, 67, 9, 6, 7, 10, 2000, 11, 66, 67, 12, 5, 1, 7, 10, 1000,
    0, 68, 71, 2, 1314, 3, 7, 8, 68, 9, 10, 3500, 8, 69, 9, 10, 6600, 8, 70, 9, 10, 8400, 8, 71, 9, 6, 7,
    10, 2000, 11, 68, 71, 12, 5, 1, 7, 10, 1000, 0, 72, 74, 2, 1315, 3, 7, 8, 72, 9, 10, 2200, 8, 73, 9,
    10, 4700, 8, 74, 9, 6, 7, 10, 2000, 11, 72, 74, 12, 5, 1, 7, 10, 1000, 0, 75, 76, 2, 1316, 3, 7, 8, 75, 9,
    10, 3000, 8, 76, 9, 6, 7, 10, 2000, 11, 75, 76, 12, 5, 1, 13,
};
constexpr int32_t kProgram11[] = {
    0, 77, 80, 2, 1586, 3, 7, 8, 77, 9, 10, 5750, 8, 78, 9, 10, 9500, 8, 79, 9, 10, 13500, 8, 80, 9, 6, 7,
    10, 1000, 11, 77, 80, 12, 5, 1, 7, 10, 1000, 0, 81, 84, 2, 1587, 3, 7, 8, 81, 9, 10, 3000, 8, 82, 9,
    10, 5800, 8, 83, 9, 10, 9400, 8, 84, 9, 6, 7, 10, 2000, 11, 81, 84, 12, 5, 1, 13,
};
constexpr int32_t kProgram12[] = {
    0, 85, 87, 8, 85, 9, 7, 10, 3000, 8, 86, 9, 7, 10, 3000, 8, 88, 9, 7, 10, 3000, 8, 89, 9, 7, 10, 2000,
    8, 90, 9, 7, 10, 4000, 11, 85, 87, 12, 1, 7, 10, 2000, 0, 91, 92, 8, 91, 9, 7, 10, 3000, 8, 92, 9, 7,
    10, 4000, 11, 91, 92, 12, 1, 13,
};

// Program 13: per group "0 a b, 7, (8 k, 9) for each line, 7, 10 3000,
// 11 a b, 12, 1, 7, 10 1000". Group 163-166 rests 3000 ms at its end; the last
// group shows for 6000 ms, rests 3000 ms and ends the page.
constexpr size_t Program13Length() {
    size_t n = 1;  // the final 13
    for (const LineRange& g : kPage13Groups) n += 15 + 3 * static_cast<size_t>(g.last - g.first + 1);
    return n;
}
constexpr std::array<int32_t, Program13Length()> BuildProgram13() {
    std::array<int32_t, Program13Length()> w{};
    size_t p = 0;
    auto put = [&](int32_t v) { w[p++] = v; };
    for (int gi = 0; gi < kPage13GroupCount; ++gi) {
        const LineRange& g = kPage13Groups[gi];
        const bool last = gi == kPage13GroupCount - 1;
        put(NARR_OP_BAND), put(g.first), put(g.last);
        put(NARR_OP_MARK_TIME);
        for (int32_t k = g.first; k <= g.last; ++k) put(NARR_OP_WIPE_IN_START), put(k), put(NARR_OP_WIPE_IN);
        put(NARR_OP_MARK_TIME), put(NARR_OP_WAIT_TIME), put(last ? 6000 : 3000);
        put(NARR_OP_WIPE_OUT_START), put(g.first), put(g.last);
        put(NARR_OP_WIPE_OUT);
        put(NARR_OP_FREE_BAND);
        put(NARR_OP_MARK_TIME), put(NARR_OP_WAIT_TIME), put(last || g.first == 163 ? 3000 : 1000);
    }
    put(NARR_OP_END);
    return w;
}
constexpr std::array<int32_t, Program13Length()> kProgram13 = BuildProgram13();

constexpr int32_t kProgram14[] = {4, 5, 1, 13};

template <size_t N>
constexpr NarrationProgram Prog(const int32_t (&w)[N]) {
    return {w, static_cast<int32_t>(N)};
}

const NarrationProgram kPrograms[kNarrationProgramCount] = {
    Prog(kProgram0),  Prog(kProgram1),  Prog(kProgram2),  Prog(kProgram3),
    Prog(kProgram4),  Prog(kProgram5),  Prog(kProgram6),  Prog(kProgram7),
    Prog(kProgram8),  Prog(kProgram9),  Prog(kProgram10), Prog(kProgram11),
    Prog(kProgram12), {kProgram13.data(), static_cast<int32_t>(kProgram13.size())},
    Prog(kProgram14),
};

}  // namespace

int NarrationOpOperands(int32_t op) {
    switch (op) {
        case NARR_OP_BAND:
        case NARR_OP_WIPE_OUT_START: return 2;
        case NARR_OP_LOAD_VOICE:
        case NARR_OP_WIPE_IN_START:
        case NARR_OP_WAIT_TIME: return 1;
        default: return 0;
    }
}

const NarrationLine* NarrationLineGet(int line) {
    if (line < 0 || line >= kNarrationLineCount) return nullptr;
    return &kLines[static_cast<size_t>(line)];
}

NarrationPageLines NarrationPageLinesGet(int page) {
    if (page < 0 || page >= kNarrationPageCount) return {-1, -1};
    return kPageLines[page];
}

NarrationProgram NarrationProgramGet(int program) {
    if (program < 0 || program >= kNarrationProgramCount) return {nullptr, 0};
    return kPrograms[program];
}
