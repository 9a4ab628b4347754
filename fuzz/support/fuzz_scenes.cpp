/*
 * Lists, per scene, the sample archive entries the scene target may replace. Sources pairs each
 * scene's name with archive names and the sample functions that list their entries;
 * FuzzSceneEntries flattens these once into archive-and-entry pairs. A scene number out of range
 * gets an empty name or an empty list.
 */
#include "fuzz/support/fuzz_scenes.h"

#include <array>

#include "tools/mksample/sample.h"

namespace {

// One archive may appear in several sources of a scene, each with its own entry list.
struct EntrySource {
    const char* archive;
    std::vector<PacWriterEntry> (*entries)();
};

struct SceneSources {
    const char* name;
    std::vector<EntrySource> sources;
};

const SceneSources& Sources(int scene) {
    // Indexed by scene number, in the same order as the scene target's run table.
    static const SceneSources kScenes[kFuzzSceneCount] = {
        {"battle", {{"grpdata.pac", SampleBattleEntries}, {"grpdata.pac", SampleSpriteEntries}}},
        {"opening", {{"visual0.pac", SampleOpeningVisualEntries}}},
        {"title",
         {{"grpdata.pac", SampleTitleScreenEntries},
          {"visual0.pac", SampleTitleVisualEntries},
          {"visual0.pac", SampleTitleScreenVisualEntries}}},
        {"camp_menu",
         {{"grpdata.pac", SampleCampEntries},
          {"grpdata.pac", SampleMenuEntries},
          {"grpdata.pac", SampleCampEffectEntries}}},
        {"field", {{"grpdata.pac", SampleSpriteEntries}, {"grpdata.pac", SampleUiEntries}}},
        {"world_map", {{"grpdata.pac", SampleWorldMapEntries}}},
        {"narration", {{"grpdata.pac", SampleOpeningNarrationEntries}}},
        {"shop", {{"grpdata.pac", SampleShopEntries}, {"grpdata.pac", SampleMenuEntries}}},
    };
    return kScenes[scene];
}

}  // namespace

const char* FuzzSceneName(int scene) {
    return scene >= 0 && scene < kFuzzSceneCount ? Sources(scene).name : "";
}

const std::vector<FuzzSceneEntry>& FuzzSceneEntries(int scene) {
    static const std::array<std::vector<FuzzSceneEntry>, kFuzzSceneCount> kEntries = [] {
        std::array<std::vector<FuzzSceneEntry>, kFuzzSceneCount> all;
        for (int s = 0; s < kFuzzSceneCount; ++s)
            for (const EntrySource& source : Sources(s).sources)
                for (const PacWriterEntry& e : source.entries()) all[s].push_back({source.archive, e.name});
        return all;
    }();
    static const std::vector<FuzzSceneEntry> kNone;
    return scene >= 0 && scene < kFuzzSceneCount ? kEntries[scene] : kNone;
}
