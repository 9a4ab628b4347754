// The scenes of the scene fuzz target and the archive entries each one
// loads, shared by the target and its seeds. An input is a scene byte, two
// bytes (little-endian) choosing one of the scene's entries, then the bytes
// that replace the entry.
#pragma once

#include <string>
#include <vector>

// Battle, opening, title, camp menu, field, world map, narration, shop.
constexpr int kFuzzSceneCount = 8;
constexpr size_t kFuzzSceneSelectorBytes = 3;

const char* FuzzSceneName(int scene);

struct FuzzSceneEntry {
    std::string archive;  // "grpdata.pac", "mapdata.pac" or "visual0.pac"
    std::string entry;
};
// The sample archives' entries that the scene loads (pictures and
// animations); built once.
const std::vector<FuzzSceneEntry>& FuzzSceneEntries(int scene);
