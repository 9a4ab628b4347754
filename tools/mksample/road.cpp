// The sample road's timeline (tools/mksample/sample_road.h).
#include "tools/mksample/sample_road.h"

#include <initializer_list>

#include "tools/timeline_writer.h"

std::string SampleRoadTimeline() {
    using namespace SampleRoad;
    TimelineWriter t;
    t.Seed(kRoadSeed);
    t.Comment("The sample road: the title's menu and a new game, talk and question, chest, ring menu, event, cave and");
    t.Comment("battle, a second battle (last round's commands taken back and marked, a target outlined, the automatic");
    t.Comment("battle), world map, a place and back, the place again: its save prompt saves into slot 0, and the ring");
    t.Comment("menu loads that slot; the camp menu: status screen and spell view, formation, spell list; then an item");
    t.Comment("used on a member and a point moved on the element screen; the sample shop (two herbs bought, one");
    t.Comment("sold) and the camp menu's maps screen; place 20's clearing, a small dungeon: a monster, and the party");
    t.Comment("walks off out of the battle; back in place 9's clearing, the item shop's stock and its map sale.");
    t.Comment("It saves into the first slot: play it in a copy of the sample data folder, with SQ2_TIMELINE=road.txt");
    t.Comment("(SQ2_HEADLESS=1 for no window).");
    for (int f : kCheckpoints) t.Shot(f);
    SampleRoadNewGame(t);
    // The opening draws its sparkles from the shared generator: the road on
    // draws what it drew before the opening was there.
    t.Reseed(kTitleFrames, kVillageSeed);
    // From here on the frames are those of a new game started at frame 10,
    // moved by the title's and the opening's frames.
    const int s = kTitleFrames;
    t.Press(s + 40, kPad8, 12);    // north until the chief blocks the way, still facing him
    t.Press(s + 50, kEnter);       // the decide key: he talks
    t.Press(s + 100, kEnter);      // next page: the question, and the yes/no pop-up opens on 是
    t.Press(s + 122, kPad2);       // down to 否
    t.Press(s + 128, kEnter);      // answered
    t.Press(s + 150, kEnter);      // the last page read
    t.Press(s + 170, kPad2, 8);    // back south onto the road
    t.Press(s + 180, kPad6, 10);   // east, beside the chest
    t.Press(s + 195, kEnter);      // open it: the treasure window
    t.Press(s + 226, kEnter);      // the window closed
    t.Click(s + 250, kRingX, kRingY, TimelineButton::Right);  // the ring menu at the pointer
    t.Press(s + 262, kEsc);        // closed again
    t.Press(s + 270, kPad6, 18);   // east into the glowing strip: the guard's event
    t.Press(s + 340, kEnter);      // his page read
    t.Press(s + 380, kPad6, 12);   // through the east end into the cave
    t.Clock(kInCave, kCaveClock);  // the cave's encounter seeds from the clock
    t.Press(s + 420, kPad8, 30);   // the cave: north, south and north again until a monster appears
    t.Press(s + 452, kPad2, 30);
    t.Press(s + 484, kPad8, 6);
    // The command menu: 個別戰鬥 under the pointer the ring put on it; the
    // first member (party slot 0 at formation position 1) by keys: keypad 6
    // from position 0, Enter, then Enter on its ring's 攻擊; one enemy, so
    // the attack is entered at once.
    t.Press(s + 547, kEnter);
    t.Press(s + 552, kPad6);
    t.Press(s + 555, kEnter);
    t.Press(s + 560, kEnter);
    // The second member by the pointer, its 攻擊, and the ready button.
    t.Click(s + 566, kSecondMemberX, kSecondMemberY);
    t.Click(s + 571, kSecondAttackX, kSecondAttackY);
    t.Click(s + 576, kReadyX, kReadyY);
    // After the battle's round the frames move by the command menu's and the
    // round's lengths as well.
    const int a = kAfterRound;
    t.Press(a + 570, kEnter);      // the battle won: the result window closed
    // The walk's encounter and the second battle seed from here on, whatever
    // the first battle drew.
    t.Reseed(a + 620, kCaveRoadSeed);
    t.Clock(a + 620, kCaveRoadClock);
    t.Press(a + 620, kPad8, 10);   // back on the cave's road
    // South to the wall and back, again and again, until the second monster
    // appears (on the fifth way south, off the road).
    for (int i = 0; i < 9; ++i) t.Press(a + 634 + 15 * i, i % 2 ? kPad8 : kPad2, 13);
    // Keys 8 frames apart, the menu's rings opening in between.
    auto keys = [&t](int frame, std::initializer_list<int> vks) {
        for (int vk : vks) {
            t.Press(frame, vk);
            frame += 8;
        }
    };
    // Its first round: 個別戰鬥, both members guard (their keys 2 and 3,
    // 防禦 on each ring), ready.
    keys(a + 818, {kF1, kKey2, kF5, kKey3, kF5, kKeyA});
    // The next round's 個別戰鬥 takes both guards back; the first member is
    // given 攻擊 instead and the pointer rests on it; Esc to the main ring,
    // whose 自動 enters every member's attack and plays the round.
    const int g = a + kGuardRoundFrames;  // after the round of guards, with the rat's blows
    keys(g + 871, {kF1, kKey2, kF1});
    t.MouseMove(g + 895, kFirstMemberX, kFirstMemberY);
    t.MouseMove(g + 904, kCornerX, kCornerY);
    t.Press(g + 906, kEsc);
    t.Press(g + 916, kF5);
    t.Press(g + 994, kEnter);      // the result window closed
    t.Press(g + 1024, kPad8, 1);   // the step back onto the road
    // After the second battle the frames move by its length too; along the
    // road out of the cave's east end.
    const int w = kAfterCaveBattle;
    t.Press(w + 632, kPad6, 70);
    t.Press(w + 720, kPad4);       // the world map: the cursor west, to place 9
    t.Press(w + 725, kEnter);      // travel there
    t.Press(w + 765, kEnter);      // enter the place
    t.Press(w + 805, kPad2, 12);   // south onto the clearing's arrows
    t.Press(w + 865, kEnter);      // the place again
    t.Press(w + 905, kPad8, 12);   // north into the clearing's zone: the save prompt opens on 否
    t.Press(w + 935, kPad8);       // up to 是
    t.Press(w + 939, kEnter);      // 是: the slot list to save in
    t.MouseMove(w + 942, kOffListX, kOffListY);
    t.Press(w + 960, kEnter);      // the first slot: saved, the list and the prompt close
    t.Click(w + 980, kRingX, kRingY, TimelineButton::Right);  // the ring menu
    t.MouseMove(w + 990, kLoadIconX, kRingY);
    t.Click(w + 992, kLoadIconX, kRingY);  // its save/load icon: in the field, the load list
    t.Press(w + 1012, kEnter);     // the saved slot: loaded, the place entered at its entry point
    // The camp menu: the ring, its camp icon, the status screen of member 0
    // and its spell view, back, the formation (a member moved into the empty
    // cell 0), the camp spell list of member 0, and out again.
    const int c = kCampWalk;
    t.Click(c, kRingX, kRingY, TimelineButton::Right);  // the ring
    t.Click(c + 12, kRingX, kRingY);       // its camp icon: the camp main menu
    t.MouseMove(c + 30, kOffListX, kOffListY);
    t.Press(c + 32, kEnter);               // 狀態: the member choice on slot 0
    t.Press(c + 40, kEnter);               // the status screen of member 0
    t.Press(c + 64, kPad6);                // its spell view
    t.Press(c + 88, kPad2);                // the second row, described
    t.Press(c + 98, kPad4);                // back to the status view
    t.MouseMove(c + 118, kOffListX, kOffListY);
    t.Press(c + 120, kEsc);                // back to the member choice
    t.Press(c + 140, kEsc);                // the main menu
    for (int k : {154, 158, 162, 166}) t.Press(c + k, kPad2);  // down to 陣形
    t.Press(c + 172, kEnter);              // the formation screen
    t.Press(c + 190, kKey2);               // the member in cell 1
    t.Press(c + 194, kPad4);               // onto the empty cell 0
    t.Press(c + 200, kEnter);              // placed
    t.Press(c + 204, kEsc);                // back to the main menu
    t.Press(c + 226, kPad8);
    t.Press(c + 230, kPad8);               // up to 咒術
    t.Press(c + 236, kEnter);              // the caster choice
    t.Press(c + 242, kEnter);              // the camp spell list of member 0
    t.Press(c + 266, kPad2);               // its only row, described
    t.Press(c + 276, kEsc);                // back to the caster choice
    t.Press(c + 296, kEsc);                // the main menu
    t.Press(c + 306, kEsc);                // the main menu closes: the ring at the centre
    t.Press(c + 324, kEsc);                // the ring closes
    // The camp menu again: 道具, the chest's stone used on member 0 (its stat
    // panels, the effect, the stone used up and the list again), then 元素:
    // one point of member 0 moved from fire to ice.
    t.Click(c + 360, kRingX, kRingY, TimelineButton::Right);  // the ring
    t.Click(c + 372, kRingX, kRingY);      // its camp icon: the camp main menu
    t.MouseMove(c + 390, kOffListX, kOffListY);
    t.Press(c + 392, kPad2);               // down to 道具
    t.Press(c + 398, kEnter);              // the item list
    t.Press(c + 422, kPad2);               // its second row: the rat's drop
    t.Press(c + 425, kPad2);               // its third row: the stone
    t.Press(c + 428, kEnter);              // chosen: the stat panels, member 0 under the cursor
    t.Press(c + 452, kEnter);              // used on member 0: the effect
    t.Press(c + kCampItemsBack - kCampWalk, kEsc);  // back to the main menu
    for (int k = 0; k < 4; ++k) t.Press(c + kCampItemsBack - kCampWalk + 20 + 4 * k, kPad2);  // down to 元素
    const int e = kCampElementChoice - kCampWalk;
    t.Press(c + e, kEnter);                // the element member choice on member 0
    t.Press(c + e + 8, kEnter);            // the element screen of member 0
    t.Press(c + e + 30, kPad2);            // down to fire's minus button
    t.Press(c + e + 34, kPad4);            // pressed: fire gives a point back
    t.Press(c + e + 38, kPad2);            // down to ice's minus button
    t.Press(c + e + 42, kPad6);            // across to its plus button, pressed: ice takes the point
    t.Press(c + e + 56, kEsc);             // back to the member choice
    t.Press(c + e + 76, kEsc);             // the main menu
    t.Press(c + e + 86, kEsc);             // the main menu closes: the ring at the centre
    t.Press(c + e + 104, kEsc);            // the ring closes
    // The sample shop in the clearing's west part: the herb bought twice
    // (+1 in the quantity window), then one sold; the shop left. Then the
    // camp menu's maps screen, and back out.
    const int h = kShopWalk;
    t.MouseMove(h, kOffListX, kOffListY);
    t.Press(h + 2, kPad4, 14);             // west into the shop's zone: the pop-up on 買
    t.Press(h + 40, kEnter);               // 買: the buy list, its first row held
    t.Press(h + 70, kEnter);               // the herb: the quantity window, the pointer on OK
    t.Press(h + 80, kPad4);                // over to +1
    t.Press(h + 84, kEnter);               // two
    t.Press(h + 92, kPad6);                // back to OK
    t.Press(h + 96, kEnter);               // bought: the buy list again
    t.Press(h + 114, kEsc);                // the pop-up again
    t.Press(h + 134, kPad2);               // down to 賣
    t.Press(h + 138, kEnter);              // the sell list, its first row (the herb)
    t.Press(h + 164, kEnter);              // the quantity window on one
    t.Press(h + 184, kEnter);              // sold: the sell list again
    t.Press(h + 200, kEsc);                // the pop-up again
    t.Press(h + 220, kEsc);                // the shop left
    const int m = kMapsWalk;
    t.Click(m, kRingX, kRingY, TimelineButton::Right);  // the ring
    t.Click(m + 12, kRingX, kRingY);       // its camp icon: the camp main menu
    t.MouseMove(m + 30, kOffListX, kOffListY);
    for (int k = 0; k < 6; ++k) t.Press(m + 32 + 4 * k, kPad2);  // down to 地圖
    t.Press(m + 58, kEnter);               // the maps screen
    t.Press(m + 100, kEsc);                // back to the main menu
    t.Press(m + 116, kEsc);                // the main menu closes: the ring at the centre
    t.Press(m + 134, kEsc);                // the ring closes
    // Back to the world map, east to place 20 and into its clearing, a small
    // dungeon: walking there meets a monster; in the battle 逃跑 (the escape
    // ring's walk-off) takes the party out of it.
    const int d = kDungeonRoad;
    t.Press(d + 2, kPad2, 12);     // south onto the clearing's arrows: the world map
    t.Press(d + 62, kPad6);        // the cursor east, to place 20
    t.Press(d + 67, kEnter);       // travel there
    t.Press(d + 107, kEnter);      // enter its clearing
    for (int k = 0; k < 4; ++k) {  // north and south in the clearing until a monster appears
        t.Press(d + 150 + 20 * k, kPad8, 8);
        t.Press(d + 160 + 20 * k, kPad2, 8);
    }
    t.Press(d + 300, kF3);         // the main ring's 逃跑: the escape ring
    t.Press(d + 315, kF1);         // its walk-off
    // Back to place 9's clearing and east into its item shop: 購買道具
    // shows its stock, Esc, and 賣地圖 with no complete map ends the visit.
    const int i = kItemShopRoad;
    t.Press(i, kPad2, 16);         // south onto the clearing's arrows: the world map
    t.Press(i + 60, kPad4);        // the cursor west, to place 9
    t.Press(i + 65, kEnter);       // travel there
    t.Press(i + 105, kEnter);      // enter its clearing
    t.Press(i + 145, kPad6, 12);   // east into the item shop's zone: the pop-up on 購買道具
    t.Press(i + 180, kEnter);      // the stock list
    t.Press(i + 210, kEsc);        // the pop-up again
    t.Press(i + 232, kPad2);
    t.Press(i + 238, kPad2);       // down to 賣地圖
    t.Press(i + 250, kEnter);      // no complete map: the visit ends
    t.End(kEndFrame);
    return t.Text();
}

void SampleRoadNewGame(TimelineWriter& t) {
    using namespace SampleRoad;
    t.MouseMove(kTitlePress, kMenuRestX, kMenuRestY);
    t.Press(kTitlePress, kEnter);    // the press screen: the menu
    t.Press(kTitleNewGame, kEnter);  // its first row: a new game
}
