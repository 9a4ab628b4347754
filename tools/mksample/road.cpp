// The sample road's timeline (tools/mksample/sample_road.h).
#include "tools/mksample/sample_road.h"

#include "tools/timeline_writer.h"

std::string SampleRoadTimeline() {
    using namespace SampleRoad;
    TimelineWriter t;
    t.Seed(kRoadSeed);
    t.Comment("The sample road: the title's menu and a new game, talk and question, chest, ring menu, event, cave and");
    t.Comment("battle, world map, a place and back, the place again: its save prompt saves into slot 0, and the ring");
    t.Comment("menu loads that slot.");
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
    t.Press(s + 420, kPad8, 30);   // the cave: north, south and north again until a monster appears
    t.Press(s + 452, kPad2, 30);
    t.Press(s + 484, kPad8, 6);
    t.Press(s + 570, kEnter);      // the battle won: the result window closed
    t.Press(s + 620, kPad8, 10);   // back on the cave's road, and along it out of its east end
    t.Press(s + 632, kPad6, 70);
    t.Press(s + 720, kPad4);       // the world map: the cursor west, to place 9
    t.Press(s + 725, kEnter);      // travel there
    t.Press(s + 765, kEnter);      // enter the place
    t.Press(s + 805, kPad2, 12);   // south onto the clearing's arrows
    t.Press(s + 865, kEnter);      // the place again
    t.Press(s + 905, kPad8, 12);   // north into the clearing's zone: the save prompt opens on 否
    t.Press(s + 935, kPad8);       // up to 是
    t.Press(s + 939, kEnter);      // 是: the slot list to save in
    t.MouseMove(s + 942, kOffListX, kOffListY);
    t.Press(s + 960, kEnter);      // the first slot: saved, the list and the prompt close
    t.Click(s + 980, kRingX, kRingY, TimelineButton::Right);  // the ring menu
    t.MouseMove(s + 990, kLoadIconX, kRingY);
    t.Click(s + 992, kLoadIconX, kRingY);  // its save/load icon: in the field, the load list
    t.Press(s + 1012, kEnter);     // the saved slot: loaded, the place entered at its entry point
    t.End(kEndFrame);
    return t.Text();
}

void SampleRoadNewGame(TimelineWriter& t) {
    using namespace SampleRoad;
    t.MouseMove(kTitlePress, kMenuRestX, kMenuRestY);
    t.Press(kTitlePress, kEnter);    // the press screen: the menu
    t.Press(kTitleNewGame, kEnter);  // its first row: a new game
}
