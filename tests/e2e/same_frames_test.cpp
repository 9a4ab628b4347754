// The frames the game draws stay byte for byte what they were when the
// tables below were taken: the benchmark scenes (the field's walking frame on
// a town and on a dungeon map, the 500-sprite frame) and every shot of the
// sample road's play, each in both pixel layouts (565 and 555). A faster
// drawing path that changes a single pixel fails here. Each scene's frames go
// into one FNV-1a hash; a failure prints the table line the frames give now.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bench/engine/sprite_scene.h"
#include "bench/field/field_scene.h"
#include "e2e/game_binary.h"
#include "e2e/timeline_play.h"
#include "engine/platform/platform.h"
#include "engine/sprite_render.h"
#include "field/field_record.h"
#include "field/map_draw.h"
#include "support/fnv_hash.h"
#include "tools/mksample/sample_road.h"
#include "tools/png_writer.h"

namespace {

namespace fs = std::filesystem;

// A line of the tables below.
std::string Line(int a, int layout, uint64_t hash) {
    // Sixty-four bytes hold the longest line, two ten-digit signed ints plus sixteen hex digits
    // and the fixed text.
    char line[64];
    // Formats a row exactly as the tables spell it, so a failure message can be pasted in place:
    // Line(20, 555, 0x1f) gives "{20, 555, 0x000000000000001full}," since %016llx zero-pads to
    // sixteen lowercase hex digits.
    std::snprintf(line, sizeof line, "{%d, %d, 0x%016llxull},", a, layout, static_cast<unsigned long long>(hash));
    return line;
}

// ---- The field scene ---------------------------------------------------------------

struct SceneHash {
    int variant;  // the field: 0 town, 1 dungeon; the sprites: unused
    // The pixel layout the scene is built with, 565 or 555, which also tells the two rows of one
    // variant apart.
    int layout;
    // FNV-1a over every frame of the run in order, so dropping, adding or reordering a frame
    // changes it as surely as a changed pixel.
    uint64_t hash;
};

// The scene as set up, then walking frames with the NPCs moving, the camera
// scrolled by steps small and large in every direction, and the map tinted
// and back.
constexpr SceneHash kFieldScenes[] = {
    {0, 565, 0x61e6e74189217604ull},
    {0, 555, 0xdb0ec3667f978755ull},
    {1, 565, 0x2c3c296a8c245eacull},
    {1, 555, 0xff45b270fec694fcull},
};

// Hashes 29 frames into one value: the scene as set up, 12 walking frames, 12 scrolled frames, 2
// tinted frames, 1 scrolled while tinted, and 1 after FieldTintSet(128). Each step's drawing is
// read only after FieldScene::Frame runs, so state changes such as scrolls and tints show up in
// the shot that follows them.
uint64_t FieldFrames(int dungeon, int layout) {
    using field_bench::FieldScene;
    FieldScene scene(dungeon, layout);
    EXPECT_TRUE(scene.ok);
    // The EXPECT above has already failed the test; returning 0 skips driving a scene that never
    // set up, and the caller then also reports a mismatch for 0.
    if (!scene.ok) return 0;
    Fnv h;
    // Reads the headless platform's last presented frame; the pixel count kFieldFrameW times
    // kFieldFrameH is computed in size_t by casting the first factor.
    const auto shot = [&] { h.Add16(PlatHeadless::LastFrame(), static_cast<size_t>(kFieldFrameW) * kFieldFrameH); };
    shot();
    for (int i = 0; i < 12; ++i) {
        FieldScene::Frame();
        shot();
    }
    // Twelve (dx, dy) steps, mixing one-pixel moves with jumps up to 50 and every sign
    // combination; the hash follows this exact order, so editing the list means taking new table
    // rows.
    const int scrolls[][2] = {{5, 0},   {0, 7},  {-16, 3}, {20, -20}, {-3, -1}, {1, 1},
                              {40, 0},  {0, -33}, {-48, 50}, {15, 15}, {-1, 0}, {0, -1}};
    for (const auto& d : scrolls) {
        // The scroll only moves the view; the Frame after it is what draws the moved map.
        MapScrollBy(d[0], d[1]);
        FieldScene::Frame();
        shot();
    }
    // The tint stays on for the next three shots, including the one after the scroll below, so
    // tinted scrolling is covered too.
    FieldTintSetRgb(160, 128, 90);
    for (int i = 0; i < 2; ++i) {
        FieldScene::Frame();
        shot();
    }
    MapScrollBy(9, -4);
    FieldScene::Frame();
    shot();
    // FieldTintSet(128) is the table comment's "and back"; the last shot checks the map drawn
    // after that change.
    FieldTintSet(128);
    FieldScene::Frame();
    shot();
    return h.h;
}

TEST(SameFrames, FieldScenes) {
    // Each row builds its own FieldScene, so the town and dungeon runs, and both layouts, start
    // from their own setup.
    for (const SceneHash& c : kFieldScenes) {
        const uint64_t got = FieldFrames(c.variant, c.layout);
        // On mismatch the message is the row as it would read with the hash the frames give now.
        EXPECT_EQ(got, c.hash) << Line(c.variant, c.layout, got);
    }
}

// ---- The sprite scene --------------------------------------------------------------

// Drawn at the neutral level, again after a few animation steps, then with
// the layer tinted (every sprite builds a tinted table).
constexpr SceneHash kSpriteScenes[] = {
    {0, 565, 0x11325bb2e67c129cull},
    {0, 555, 0x82507b38ac4669eaull},
};

// Hashes six draws: the first, one after each of four AnimeUpdate steps, and one at layer level
// 96. SetLayerBright takes no scene, so its level outlives this call; resetting it to 128 at the
// end keeps the next layout's run starting from the same level.
uint64_t SpriteFrames(int layout) {
    using namespace sprite_bench;
    Scene scene(layout);
    Fnv h;
    const auto draw = [&] {
        // Draws every sprite into the scene's own kW by kH buffer at offset (0, 0), and the whole
        // buffer is hashed.
        SpriteRenderAll(scene.frame.data(), kW, kH, 0, 0);
        h.Add16(scene.frame.data(), scene.frame.size());
    };
    draw();
    for (int i = 0; i < 4; ++i) {
        AnimeUpdate();
        draw();
    }
    SetLayerBright(96);
    draw();
    SetLayerBright(128);
    return h.h;
}

TEST(SameFrames, SpriteScene) {
    for (const SceneHash& c : kSpriteScenes) {
        const uint64_t got = SpriteFrames(c.layout);
        // The sprite rows' variant is unused and always 0, so the printed row keeps the table's
        // shape.
        EXPECT_EQ(got, c.hash) << Line(c.variant, c.layout, got);
    }
}

// ---- The sample road ---------------------------------------------------------------

struct RoadShot {
    // Which checkpoint of the road's play this shot is, used to name the PNG file.
    int frame;
    // 565 rows come first in the table, then 555, matching the order the test collects them.
    int layout;
    uint64_t hash;  // of the shot's pixels as read back from its PNG
};

// clang-format off
constexpr RoadShot kRoadShots[] = {
    {20, 565, 0x587088a636d9c066ull},
    {50, 565, 0xdfa34367434eae17ull},
    {162, 565, 0x103d645017703a42ull},
    {612, 565, 0xe8fa20520d195118ull},
    {1835, 565, 0x6d37c57189e66fa8ull},
    {3802, 565, 0x6faa8da7e3c8fdc8ull},
    {3897, 565, 0x55e7734c1d31ff32ull},
    {3957, 565, 0xfbf0ccc3bdf16303ull},
    {3988, 565, 0xacbe1c18e01d63a1ull},
    {4007, 565, 0x6cdf7b28443e1d2full},
    {4032, 565, 0x0bf2a4c7279b57bfull},
    {4061, 565, 0x32b208c1aff77a6eull},
    {4089, 565, 0x7114279bd622fbf8ull},
    {4112, 565, 0x6d4c94c5e38b2bb1ull},
    {4125, 565, 0x4553b1d4802662b9ull},
    {4139, 565, 0x6b4de1a027a97af1ull},
    {4165, 565, 0x6321582fe33d0231ull},
    {4197, 565, 0x15959627ac995f97ull},
    {4227, 565, 0x37c8f4e81be042b4ull},
    {4242, 565, 0xd46f65ae89b5ac3cull},
    {4287, 565, 0xafa48527cc9c5d45ull},
    {4369, 565, 0x5ce0c6e7aeddb5d2ull},
    {4399, 565, 0x61b0d0a46ab6cfe1ull},
    {4414, 565, 0xa6d6929bc4a9c341ull},
    {4422, 565, 0xb8f22642e65016e4ull},
    {4428, 565, 0x1a6a2d77641502d2ull},
    {4438, 565, 0xa7d7d6762661d804ull},
    {4443, 565, 0xd2e3c84ab7c0e82full},
    {4445, 565, 0x99024f4d8fc1d972ull},
    {4466, 565, 0xb8efc0e7b064e5c1ull},
    {4527, 565, 0x2104d1406b430b29ull},
    {4561, 565, 0xc904c5f1af00a81eull},
    {4816, 565, 0x53e9e6d3e5789accull},
    {4867, 565, 0x5f443c18cea67f79ull},
    {4873, 565, 0xa20cb92c06bd73f5ull},
    {4896, 565, 0x6067f719980e0da8ull},
    {4921, 565, 0xfc9788a3617067d4ull},
    {4987, 565, 0x437ecdb3c187defdull},
    {5030, 565, 0x9bafa4e5346c984cull},
    {5111, 565, 0x84765c97c22777e3ull},
    {5129, 565, 0xdc19f2abc8f98b9bull},
    {5159, 565, 0x7c8e75a430d8f2c1ull},
    {5199, 565, 0x393e510c645838c3ull},
    {5259, 565, 0x1c66a587867cf92aull},
    {5329, 565, 0x83884144f620a6e1ull},
    {5369, 565, 0xee300686e0aedeecull},
    {5389, 565, 0x1cbe2222214cdbbfull},
    {5449, 565, 0x97af435e752024daull},
    {5519, 565, 0x9ce1f01a347ad77aull},
    {5543, 565, 0xaf4a5e264b7f68d0ull},
    {5553, 565, 0x46f573d0e48c16a8ull},
    {5595, 565, 0x83d6785c0f04accbull},
    {5647, 565, 0xbf87df1f044cc623ull},
    {5661, 565, 0x7763359b87dba26cull},
    {5721, 565, 0xc33ee59bf6d1364cull},
    {5779, 565, 0x07981fa9d4673134ull},
    {5799, 565, 0x2272f7d9d01828e7ull},
    {5879, 565, 0x059166ca4841f30bull},
    {5907, 565, 0xe8def163c77de511ull},
    {5939, 565, 0xc1ebfaeba5fdb28dull},
    {6059, 565, 0xbcab5caba2368865ull},
    {6147, 565, 0xeb80e70c1e063dd5ull},
    {6169, 565, 0xc1676687d8908924ull},
    {6239, 565, 0xaac7579e5c961492ull},
    {6289, 565, 0x761fdec0c23090c4ull},
    {6315, 565, 0xbd57d8483b72102cull},
    {6349, 565, 0xc726962cbabb5496ull},
    {6369, 565, 0xf2450bfd60243b15ull},
    {6419, 565, 0x26a6583eabde3340ull},
    {6455, 565, 0xbd7f8e4002443baeull},
    {6509, 565, 0x709ab32ca6b896ffull},
    {6609, 565, 0xbaae6bad1ddcd872ull},
    {6669, 565, 0x3d25cbd3d7986e93ull},
    {6819, 565, 0x07deb845cd641414ull},
    {6974, 565, 0xb6d7fbb8208ecb95ull},
    {6992, 565, 0x0bf6d8f386e55668ull},
    {7024, 565, 0x1e9dd819d5d13a27ull},
    {7099, 565, 0xa09ad0e6abfec2e6ull},
    {7289, 565, 0xd7479d0f733fe047ull},
    {7324, 565, 0x889aede443dce817ull},
    {7364, 565, 0x3e8306cb75589c79ull},
    {7399, 565, 0xa9db3f629cb27114ull},
    {7639, 565, 0x2e68edc2bd11377full},
    {7676, 565, 0x5ae6140f99b159ebull},
    {7767, 565, 0x84fe2e5a97c229a8ull},
    {7794, 565, 0x5b601885fedacfbfull},
    {7824, 565, 0x211a49f7129f0909ull},
    {7889, 565, 0x14ada415ed59cbf5ull},
    {8053, 565, 0xae6c9fa09544e418ull},
    {8077, 565, 0xd795c9a1f78b3d9eull},
    {8109, 565, 0xe460a18a1fe0f535ull},
    {8163, 565, 0xfd3b31ed396c1663ull},
    {8211, 565, 0x8a74d2d990645601ull},
    {8269, 565, 0xeea1f4eb489257d2ull},
    {20, 555, 0xd23cbde8160a1c62ull},
    {50, 555, 0xb45a83ecc71d8eeaull},
    {162, 555, 0x51a0a22a4263366bull},
    {612, 555, 0x889a41b573e9c6c2ull},
    {1835, 555, 0x661727b61ad19090ull},
    {3802, 555, 0x2eff54e748a26982ull},
    {3897, 555, 0xf1aa43c80aa35045ull},
    {3957, 555, 0xfba0c3d6adaac908ull},
    {3988, 555, 0xdf97a9b1b30d999full},
    {4007, 555, 0xba71164b8fe8f9acull},
    {4032, 555, 0x130baa8a25cbd0c6ull},
    {4061, 555, 0xb48bb3a88b270664ull},
    {4089, 555, 0xcafd347d1f9e3db1ull},
    {4112, 555, 0xc6800a28a8f2d5ccull},
    {4125, 555, 0xcc318031791fed08ull},
    {4139, 555, 0x295bbed6023533c8ull},
    {4165, 555, 0x67fea76b936b170eull},
    {4197, 555, 0x172d89d011cdf607ull},
    {4227, 555, 0xb06aaaa25843fac9ull},
    {4242, 555, 0xed54c40bf65d7902ull},
    {4287, 555, 0xe8700afeebd93504ull},
    {4369, 555, 0xfc3165c29aafbe04ull},
    {4399, 555, 0x094451c43c1c3010ull},
    {4414, 555, 0xfaff6ab11ec808efull},
    {4422, 555, 0x416cead0b018864aull},
    {4428, 555, 0xff43cc1e3a409278ull},
    {4438, 555, 0x08298dd73ba4fb54ull},
    {4443, 555, 0xb34959910d29ad8aull},
    {4445, 555, 0xe694c7cd998dfb03ull},
    {4466, 555, 0x9ae041777e236824ull},
    {4527, 555, 0x60a302d5f20dc1baull},
    {4561, 555, 0x299007a8c1b57cf0ull},
    {4816, 555, 0xe22419d421fd2e83ull},
    {4867, 555, 0x89710d54445386ebull},
    {4873, 555, 0x888ffbdbcd10905eull},
    {4896, 555, 0xbef84c94fbbca3c2ull},
    {4921, 555, 0x3abbf1155a6d3cd6ull},
    {4987, 555, 0xe3af52af64181f91ull},
    {5030, 555, 0x3ca476cc60db441full},
    {5111, 555, 0x9ff5aac51c364471ull},
    {5129, 555, 0xd8903b1f1ca5c0d7ull},
    {5159, 555, 0xb181b000d2d782e9ull},
    {5199, 555, 0x97954fbc642e8540ull},
    {5259, 555, 0x2b389018f68683a9ull},
    {5329, 555, 0x509ad9017bbc4255ull},
    {5369, 555, 0x2fb233a47a29366cull},
    {5389, 555, 0x5b5dda4263a59c18ull},
    {5449, 555, 0xa39467026429e571ull},
    {5519, 555, 0xb2a6289912c899feull},
    {5543, 555, 0x8702c03118df0915ull},
    {5553, 555, 0xe89ba63b58bcfe13ull},
    {5595, 555, 0x66342d404f2a3c44ull},
    {5647, 555, 0x2b8de1b08f5f915bull},
    {5661, 555, 0x22478852d5341a0dull},
    {5721, 555, 0xc8e9416d1eaba009ull},
    {5779, 555, 0x6a8bc2588d8f4bbdull},
    {5799, 555, 0x9cf456c9d278c8a9ull},
    {5879, 555, 0x7a7bc7265709b20dull},
    {5907, 555, 0x6d174be3d50df8e3ull},
    {5939, 555, 0x9cfc290604a60136ull},
    {6059, 555, 0x269e50e3c3f4770bull},
    {6147, 555, 0x70e25e377f5f6f07ull},
    {6169, 555, 0x7188e6e5dd931fc1ull},
    {6239, 555, 0x46b952592dfe10f8ull},
    {6289, 555, 0xfc9c3835b12b160bull},
    {6315, 555, 0x2cdd08e02cc2291dull},
    {6349, 555, 0xc9b3b08af3edbf9bull},
    {6369, 555, 0x05785c21c1515f59ull},
    {6419, 555, 0x77b0b90c0be51bc7ull},
    {6455, 555, 0x9690d334f71401d4ull},
    {6509, 555, 0xfa3948a366721f0eull},
    {6609, 555, 0x6e2b054b2d1d902eull},
    {6669, 555, 0x9ed4bba3e43707faull},
    {6819, 555, 0xd88d3398cd74aacdull},
    {6974, 555, 0x1fec7dcff6edd432ull},
    {6992, 555, 0x01c75dbaf46817daull},
    {7024, 555, 0xd4e423fe3d07f74cull},
    {7099, 555, 0x047a16b1cc41f479ull},
    {7289, 555, 0xb7f49611506c618bull},
    {7324, 555, 0xa1662a7fe6e05b09ull},
    {7364, 555, 0x5615bc6349f71efcull},
    {7399, 555, 0xe975b1e250f8d9e9ull},
    {7639, 555, 0x57fd0d66c05cc263ull},
    {7676, 555, 0x9c3f901c8857d67cull},
    {7767, 555, 0x5999f883f24e8e0bull},
    {7794, 555, 0xe98dafccb9f2e800ull},
    {7824, 555, 0xb4f48a22265f9106ull},
    {7889, 555, 0x06defd6fdc077884ull},
    {8053, 555, 0xe39ccdd8f6630defull},
    {8077, 555, 0x7a2609b58d7ad0d2ull},
    {8109, 555, 0xe15f01bf78e349c2ull},
    {8163, 555, 0xe4bc04945a157ceaull},
    {8211, 555, 0x9cf8ab70e8aec4ffull},
    {8269, 555, 0xc4b1fc061c266a61ull},
};
// clang-format on

// The road's shots in 565 are those of the road's own play when ctest has
// made it (SQ2_ROAD_PLAY, see e2e/timeline_play.h); otherwise the test plays the
// road on a fresh sample data set itself. The 555 shots come from a play of a
// copy of that data set with "layout 555" added to its timeline (the game
// binary, headless).
class SameFramesRoad : public GameBinaryTest {};

TEST_F(SameFramesRoad, EveryShotOfTheRoadInBothLayouts) {
    // When Ready() is false the test returns at once and checks nothing.
    if (!Ready()) return;
    fs::path data = root_ / "data", frames565 = root_ / "frames565";
    fs::path shared;
    int status = -1;
    // With a play already made by ctest, its data and its frames0 directory stand in for the ones
    // under root_, and a nonzero exit status of that play fails here.
    if (timelineplay::MadePlay("SQ2_ROAD_PLAY", &shared, &status)) {
        ASSERT_EQ(status, 0) << "the road's play failed";
        data = shared / "data";
        frames565 = shared / "frames0";
    } else {
        // A fatal ASSERT inside WriteSample only leaves that helper, so HasFatalFailure is checked
        // before the test goes on with missing data.
        WriteSample();
        if (HasFatalFailure()) return;
        ASSERT_EQ(PlayTimeline(data / "road.txt", "frames565"), 0);
    }
    std::error_code ec;
    // Copying keeps the 565 data, which may be the shared play's, untouched by the timeline edit
    // below.
    fs::copy(data, root_ / "data555", fs::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << ec.message();
    // The temporary ofstream is flushed and closed at the end of this statement, so the line is on
    // disk before the play below reads the timeline.
    std::ofstream(root_ / "data555" / "road.txt", std::ios::app) << "layout 555\n";
    // Plays the edited copy headless, writing its PNG shots to frames555 and its output to
    // frames555.log.
    ASSERT_EQ(PlayGameTimeline(root_ / "data555", root_ / "data555" / "road.txt", root_ / "frames555",
                               root_ / "frames555.log", 120),
              0);
    // Collected with layout as the outer loop and checkpoints in order, so got lines up with the
    // table row for row.
    std::vector<RoadShot> got;
    for (int layout : {565, 555}) {
        for (int frame : SampleRoad::kCheckpoints) {
            char name[40];
            // Frame 20 gives "frame_000020.png"; the six-digit zero padding must match the names
            // the play writes.
            std::snprintf(name, sizeof name, "frame_%06d.png", frame);
            const fs::path path = (layout == 565 ? frames565 : root_ / "frames555") / name;
            PngImage image;
            // A missing or unreadable PNG stops the test and names the path.
            ASSERT_EQ(PngReadFile(path.string(), &image), PngReadError::None) << path;
            Fnv h;
            // The hash is over the decoded RGB bytes of the PNG, not the game's 16-bit frame, so
            // it depends on the layout only through the colors it yields.
            h.Add(image.rgb.data(), image.rgb.size());
            got.push_back({frame, layout, h.h});
        }
    }
    std::string table;
    // The whole table is built before any check, so a count mismatch can print every row the shots
    // give now, ready to paste.
    for (const RoadShot& s : got) table += "    " + Line(s.frame, s.layout, s.hash) + "\n";
    // The counts must match before the loop indexes kRoadShots by got's positions.
    ASSERT_EQ(got.size(), std::size(kRoadShots)) << "the shots give:\n" << table;
    for (size_t i = 0; i < got.size(); ++i) {
        // Frame and layout are compared too, so a changed checkpoint list shows as a row mismatch
        // rather than only a hash failure.
        EXPECT_EQ(got[i].frame, kRoadShots[i].frame);
        EXPECT_EQ(got[i].layout, kRoadShots[i].layout);
        EXPECT_EQ(got[i].hash, kRoadShots[i].hash) << Line(got[i].frame, got[i].layout, got[i].hash);
    }
}

}  // namespace
