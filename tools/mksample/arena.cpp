// The sample arena (tools/mksample/sample_arena.h): the files its bouts need
// beyond the rest of the set (the monsters of scripted battle 21 that the
// cave lacks and the field figures of character 1, in grpdata.pac, and the
// battle's background "se03t.bmp", in mapdata.pac) and its timeline.
#include <cmath>

#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"
#include "tools/mksample/sample_arena.h"
#include "tools/timeline_writer.h"

namespace {

// The arena's floor of sand under a ring of stone, 1280x960 as the battle
// draws its backgrounds from (-320, -240).
BmpPicture ArenaBack() {
    constexpr int kW = 1280, kH = 960, kFloor = 400;
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    for (int i = 0; i < 64; ++i) pal[1 + i] = DrawMix({40, 32, 48}, {160, 144, 136}, i / 63.0);
    for (int i = 0; i < 32; ++i) pal[80 + i] = DrawMix({136, 104, 64}, {240, 208, 152}, i / 31.0);
    BmpPicture p = BmpMakePicture(kW, kH, pal);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (y >= kFloor) {
                const int v = 6 + (y - kFloor) / 24 + DrawNoise(x / 3, y / 3, 61, 6);
                DrawPut(p, x, y, static_cast<uint8_t>(80 + std::min(31, v)));
                continue;
            }
            // The stands: rows of stone blocks, lighter toward the floor.
            const int row = y / 20, seam = (y % 20 == 0) || ((x + row * 17) % 48 == 0);
            const int v = seam ? 4 : 10 + row * 2 + DrawNoise(x / 8, row, 67, 8);
            DrawPut(p, x, y, static_cast<uint8_t>(1 + std::min(63, v)));
        }
    return p;
}

}  // namespace

std::vector<PacWriterEntry> SampleArenaBattleEntries() {
    std::vector<PacWriterEntry> out;
    SampleCreature(out, 1, 200, 96, 64, true);   // monster 1
    SampleCreature(out, 2, 96, 176, 224, true);  // monster 2
    SampleCreature(out, 3, 176, 64, 48, false);  // monster 4
    SampleBattleFigure(out, 13, 0.8);            // monster 3, a figure of graphics kind 5
    SampleCreature(out, 12, 168, 72, 200, true);  // monster 13, the purple fluffball
    // Character 1, whom the bouts bring into the party (character 5's
    // field figure is the village chief's): its field and small figures, in
    // the hue of its battle figure.
    SampleFieldFigures(out, 1, 0.78);
    return out;
}

std::vector<PacWriterEntry> SampleArenaMapEntries() { return {{"se03t.bmp", BmpBuild(ArenaBack()), true}}; }

// The walk from the village's entry into card c's gate, its ask read and
// the bout started there (SampleArena::GateWalk). Before the first bout, a
// card with chests walks on south along the path to them, opens them one
// after another and walks back north to its band's row.
void SampleArenaWalkToGate(TimelineWriter& t, int c, int f, bool first) {
    using namespace SampleArena;
    const Walk walk = GateWalk(c);
    const int chestWalk = first ? ChestWalk(c) : 0;
    for (int k = 0; k < walk.count; ++k) {
        const Leg& leg = walk.legs[k];
        const bool last = k + 1 == walk.count;
        if (last && chestWalk > 0) {
            // The chests lie on the first path (its gates only have them).
            for (int n = 0; n < kCards[c].chestCount; ++n) {
                t.Press(f + n * kChestFrames, SampleRoad::kEnter);
                t.Press(f + n * kChestFrames + kChestClose, SampleRoad::kEnter);
            }
            f += kCards[c].chestCount * kChestFrames;
            t.Press(f, SampleRoad::kPad8, chestWalk);
            f += chestWalk + kLegPause;
        }
        const int frames = leg.frames + (k == 0 ? chestWalk : 0);
        SampleArenaPressLeg(t, f, {leg.key, frames, leg.run});
        f += frames + (last ? 0 : k == 0 && chestWalk > 0 ? kChestPause : kLegPause);
    }
    // In the band: its question shown, then the decide key answers it.
    t.Press(f + kAskFight, SampleRoad::kEnter);
}

namespace {


// From the village's entry into the cave (SampleArena::kCaveKeys): south
// onto the road, east along it into the guard's strip, whose event stops the
// walk (its page read), on east through the village's end into the cave;
// there the generator and the clock are set (so the walk's encounter rolls
// and the monster met are the same whatever came before), and the party
// walks north and south until the monster is met.
void WalkIntoTheCave(TimelineWriter& t, int f) {
    using namespace SampleRoad;
    constexpr uint32_t kSeed = 3, kClock = 660000;
    t.Press(f, kPad2, 2);
    t.Press(f + 4, kPad6, 28);
    t.Press(f + 84, kEnter);
    t.Press(f + 124, kPad6, 12);
    t.Reseed(f + 160, kSeed);
    t.Clock(f + 160, kClock);
    t.Press(f + 160, kPad8, 30);
    t.Press(f + 192, kPad2, 30);
    t.Press(f + 224, kPad8, 30);
}

// In the village, the battle animations switched (0 off, 1 on) on the
// settings screen of the ring menu: the ring at the pointer, its settings
// icon (the first, 64 pixels left of where the ring was opened), the
// 戰鬥動畫 cell, 決定 (kept, the ring again), the ring closed; within
// kSettingsFrames.
void SwitchAnimations(TimelineWriter& t, int f, int animations) {
    using namespace SampleRoad;
    constexpr int kSettingsIconX = kRingX - 64;
    constexpr int kOffX = 292, kOnX = 340, kAnimationsY = 288;  // the 戰鬥動畫 row's OFF and ON cells
    constexpr int kStoreX = 284, kStoreY = 312;                 // 決定
    t.Click(f, kRingX, kRingY, TimelineButton::Right);
    t.MouseMove(f + 10, kSettingsIconX, kRingY);
    t.Click(f + 12, kSettingsIconX, kRingY);
    t.MouseMove(f + 40, animations ? kOnX : kOffX, kAnimationsY);
    t.Click(f + 42, animations ? kOnX : kOffX, kAnimationsY);
    t.MouseMove(f + 52, kStoreX, kStoreY);
    t.Click(f + 54, kStoreX, kStoreY);
    t.MouseMove(f + 80, kOffListX, kOffListY);
    t.Press(f + 96, kEsc);
}

}  // namespace

void SampleArenaPressLeg(TimelineWriter& t, int frame, const SampleArena::Leg& leg) {
    if (leg.run > 0) t.Press(frame, SampleArena::kCtrl, leg.run);
    t.Press(frame, leg.key, leg.frames);
}

// Keys 8 frames apart, the menu's rings and lists opening in between:
// 個別戰鬥, the member, its list; the row clicked, the pointer put to rest,
// the target's key; the other members guard; ready.
void SampleArenaEffectKeys(TimelineWriter& t, int c, int k, int f) {
    using namespace SampleArena;
    constexpr int kF1 = 112, kF5 = 116, kKeyA = 65;
    const Effect& e = kCards[c].effects[k];
    const Bout& b = kCards[c].bouts[BoutOf(c, k)];
    auto key = [&t, &f](int vk) {
        t.Press(f, vk);
        f += 8;
    };
    key(kF1);
    if (e.menu != Menu::Guard) {
        key(e.memberKey);
        key(kF1 + 1 + static_cast<int>(e.menu));
        f += 16;  // the list's window opens
        if (e.row < kListRows) {
            t.MouseMove(f, kRowX, kRowY + kRowHeight * e.row);
            t.Click(f + 4, kRowX, kRowY + kRowHeight * e.row);
        } else {
            // The pointer chooses the last shown row; keypad 2 scrolls.
            t.MouseMove(f, kRowX, kRowY + kRowHeight * (kListRows - 1));
            f += 4;
            for (int r = kListRows - 1; r < e.row; ++r) {
                t.Press(f, SampleRoad::kPad2);
                f += kScrollFrames;
            }
            t.Press(f, SampleRoad::kEnter);
        }
        t.MouseMove(f + 8, kRestX, kRestY);
        f += 16;
        if (e.targetKey) key(e.targetKey);
    }
    // The members of formation positions 1 and 2 (keys '2' and '3') other
    // than the one who acts guard.
    const int members = (b.roster[0] != 28) + (b.roster[1] != 28);
    for (int m = 0; m < members; ++m) {
        const int memberKey = kKey2 + m;
        if (e.menu != Menu::Guard && memberKey == e.memberKey) continue;
        key(memberKey);
        key(kF5);
    }
    key(kKeyA);
}

std::string SampleArenaTimeline(int c) {
    using namespace SampleArena;
    const Card& card = kCards[c];
    TimelineWriter t;
    t.Seed(SampleRoad::kRoadSeed);
    t.Comment("The sample arena: a new game, from the start into one of the arena's gates, and in its battles one");
    t.Comment("effect after another chosen from the battle's menus. Play it in a copy of the sample data folder, with");
    t.Comment(std::string("SQ2_TIMELINE=") + card.timeline + " (SQ2_HEADLESS=1 for no window).");
    SampleRoadNewGame(t);
    t.Reseed(SampleRoad::kTitleFrames, SampleRoad::kVillageSeed);
    t.Shot(kBeforeGate);
    SampleArenaWalkToGate(t, c, kWalk, true);  // the card's first bout
    t.Shot(AskAt(c));
    t.Shot(InArena(c));
    int bout = 0;
    for (int k = 0; k < card.effectCount; ++k) {
        const Effect& e = card.effects[k];
        int f = SlotStart(c, k);
        if (k > 0 && card.effects[k - 1].wins) {
            ++bout;
            if (card.bouts[bout].animations >= 0) SwitchAnimations(t, f, card.bouts[bout].animations);
            f += BoutSetup(c, k);
            if (InCave(c, k)) {
                WalkIntoTheCave(t, f);
            } else {
                SampleArenaWalkToGate(t, c, f, false);  // the next bout
            }
            t.Shot(BoutStart(c, k));
        }
        SampleArenaEffectKeys(t, c, k, KeysAt(c, k));
        if (e.wins) t.Press(SlotStart(c, k) + e.resultAt, SampleRoad::kEnter);  // the result window closed
        t.Shot(ShotAt(c, k));
        t.Shot(AfterAt(c, k));
    }
    t.End(EndFrame(c));
    return t.Text();
}
