// The sample road's timeline (tools/mksample/sample_road.h).
#include "tools/mksample/sample_road.h"

#include "tools/timeline_writer.h"

std::string SampleRoadTimeline() {
    using namespace SampleRoad;
    TimelineWriter t;
    t.Seed(kRoadSeed);
    t.Comment("The sample road: the title's menu and a new game, talk and question, chest, ring menu, event, cave and");
    t.Comment("battle, world map, a place and back, the place again: its save prompt saves into slot 0, and the ring");
    t.Comment("menu loads that slot; the camp menu: status screen and spell view, formation, spell list; then an item");
    t.Comment("used on a member and a point moved on the element screen.");
    t.Comment("Play it in the sample data folder: SQ2_TIMELINE=road.txt (SQ2_HEADLESS=1 for no window).");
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
    t.Press(a + 620, kPad8, 10);   // back on the cave's road, and along it out of its east end
    t.Press(a + 632, kPad6, 70);
    t.Press(a + 720, kPad4);       // the world map: the cursor west, to place 9
    t.Press(a + 725, kEnter);      // travel there
    t.Press(a + 765, kEnter);      // enter the place
    t.Press(a + 805, kPad2, 12);   // south onto the clearing's arrows
    t.Press(a + 865, kEnter);      // the place again
    t.Press(a + 905, kPad8, 12);   // north into the clearing's zone: the save prompt opens on 否
    t.Press(a + 935, kPad8);       // up to 是
    t.Press(a + 939, kEnter);      // 是: the slot list to save in
    t.MouseMove(a + 942, kOffListX, kOffListY);
    t.Press(a + 960, kEnter);      // the first slot: saved, the list and the prompt close
    t.Click(a + 980, kRingX, kRingY, TimelineButton::Right);  // the ring menu
    t.MouseMove(a + 990, kLoadIconX, kRingY);
    t.Click(a + 992, kLoadIconX, kRingY);  // its save/load icon: in the field, the load list
    t.Press(a + 1012, kEnter);     // the saved slot: loaded, the place entered at its entry point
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
    t.End(kEndFrame);
    return t.Text();
}

void SampleRoadNewGame(TimelineWriter& t) {
    using namespace SampleRoad;
    t.MouseMove(kTitlePress, kMenuRestX, kMenuRestY);
    t.Press(kTitlePress, kEnter);    // the press screen: the menu
    t.Press(kTitleNewGame, kEnter);  // its first row: a new game
}
