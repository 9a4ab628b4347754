// The sample road's timeline (tools/mksample/sample_road.h).
#include "tools/mksample/sample_road.h"

#include "tools/timeline_writer.h"

std::string SampleRoadTimeline() {
    using namespace SampleRoad;
    TimelineWriter t;
    t.Seed(20261214);
    t.Comment("The sample road: new game, talk and question, chest, ring menu, event, cave and battle, world map, a place and back,");
    t.Comment("the place again: its save prompt saves into slot 0, and the ring menu loads that slot.");
    t.Comment("Play it in the sample data folder: SQ2_TIMELINE=road.txt (SQ2_HEADLESS=1 for no window).");
    for (int f : kCheckpoints) t.Shot(f);
    t.Press(10, kEnter);       // the title: a new game
    t.Press(40, kPad8, 12);    // north until the chief blocks the way, still facing him
    t.Press(50, kEnter);       // the decide key: he talks
    t.Press(100, kEnter);      // next page: the question, and the yes/no pop-up opens on 是
    t.Press(122, kPad2);       // down to 否
    t.Press(128, kEnter);      // answered
    t.Press(150, kEnter);      // the last page read
    t.Press(170, kPad2, 8);    // back south onto the road
    t.Press(180, kPad6, 10);   // east, beside the chest
    t.Press(195, kEnter);      // open it: the treasure window
    t.Press(226, kEnter);      // the window closed
    t.Click(250, kRingX, kRingY, TimelineButton::Right);  // the ring menu at the pointer
    t.Press(262, kEsc);        // closed again
    t.Press(270, kPad6, 18);   // east into the glowing strip: the guard's event
    t.Press(340, kEnter);      // his page read
    t.Press(380, kPad6, 12);   // through the east end into the cave
    t.Press(420, kPad8, 30);   // the cave: north, south and north again until a monster appears
    t.Press(452, kPad2, 30);
    t.Press(484, kPad8, 6);
    // The command menu: 個別戰鬥 under the pointer the ring put on it; the
    // first member (party slot 0 at formation position 1) by keys: keypad 6
    // from position 0, Enter, then Enter on its ring's 攻擊; one enemy, so
    // the attack is entered at once.
    t.Press(547, kEnter);
    t.Press(552, kPad6);
    t.Press(555, kEnter);
    t.Press(560, kEnter);
    // The second member by the pointer, its 攻擊, and the ready button.
    t.Click(566, kSecondMemberX, kSecondMemberY);
    t.Click(571, kSecondAttackX, kSecondAttackY);
    t.Click(576, kReadyX, kReadyY);
    // From here on the frames are those of the attacks entered at once,
    // moved by the command menu's frames.
    const int c = kCommandMenuFrames;
    t.Press(c + 570, kEnter);      // the battle won: the result window closed
    t.Press(c + 620, kPad8, 10);   // back on the cave's road, and along it out of its east end
    t.Press(c + 632, kPad6, 70);
    t.Press(c + 720, kPad4);       // the world map: the cursor west, to place 9
    t.Press(c + 725, kEnter);      // travel there
    t.Press(c + 765, kEnter);      // enter the place
    t.Press(c + 805, kPad2, 12);   // south onto the clearing's arrows
    t.Press(c + 865, kEnter);      // the place again
    t.Press(c + 905, kPad8, 12);   // north into the clearing's zone: the save prompt opens on 否
    t.Press(c + 935, kPad8);       // up to 是
    t.Press(c + 939, kEnter);      // 是: the slot list to save in
    t.MouseMove(c + 942, kOffListX, kOffListY);
    t.Press(c + 960, kEnter);      // the first slot: saved, the list and the prompt close
    t.Click(c + 980, kRingX, kRingY, TimelineButton::Right);  // the ring menu
    t.MouseMove(c + 990, kLoadIconX, kRingY);
    t.Click(c + 992, kLoadIconX, kRingY);  // its save/load icon: in the field, the load list
    t.Press(c + 1012, kEnter);     // the saved slot: loaded, the place entered at its entry point
    t.End(kEndFrame);
    return t.Text();
}
