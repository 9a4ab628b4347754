// The whole sample data set: the four archives, the map table text, the
// scripts, the sounds and the road's and the arena's timelines, written into one data folder.
#include <cstdio>
#include <filesystem>

#include "tools/file_out.h"
#include "tools/mksample/sample.h"
#include "tools/mksample/sample_arena.h"
#include "tools/mksample/sample_road.h"

namespace {

// Copies the string's characters byte for byte with no terminating null, so an empty string gives
// an empty vector.
std::vector<uint8_t> TextBytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// A short note in every archive says where the data came from.
PacWriterEntry SampleNote(const char* archive, bool packed) {
    // The note names its archive, so each archive's sample.txt differs from the others.
    std::string text = std::string("Sample data written by mksample: ") + archive + ".\n";
    // Eight identical lines follow, which makes the note a few hundred bytes long rather than a
    // single line.
    for (int i = 0; i < 8; ++i) text += "This entry exists so that the archive is not empty.\n";
    // The packed flag is passed straight through: grpdata and mapdata ask for true, visual0 and
    // voice0 for false.
    return PacWriterEntry{"sample.txt", TextBytes(text), packed};
}

// Takes the source by value and moves each entry to the end, so the returned vectors are not
// copied again and their order is kept.
void Append(std::vector<PacWriterEntry>& to, std::vector<PacWriterEntry> from) {
    for (PacWriterEntry& e : from) to.push_back(std::move(e));
}

std::vector<PacWriterEntry> GrpdataEntries() {
    // The note always comes first; the groups follow in the order of the calls below, which is the
    // order the entries reach the archive.
    std::vector<PacWriterEntry> entries = {SampleNote("grpdata.pac", true)};
    Append(entries, SampleUiEntries());
    Append(entries, SampleSpriteEntries());
    Append(entries, SampleWorldMapEntries());
    Append(entries, SampleTitleLogoEntries());
    Append(entries, SampleTitleScreenEntries());
    Append(entries, SampleOpeningNarrationEntries());
    Append(entries, SampleMenuEntries());
    Append(entries, SampleCampEntries());
    Append(entries, SampleCampEffectEntries());
    Append(entries, SampleShopEntries());
    Append(entries, SampleBattleEntries());
    Append(entries, SampleSpellEffectEntries());
    Append(entries, SampleTechniqueEffectEntries());
    Append(entries, SampleTechnique5EffectEntries());
    Append(entries, SampleTechnique67EffectEntries());
    Append(entries, SampleTechnique8EffectEntries());
    Append(entries, SampleItemEffectEntries());
    Append(entries, SampleTechnique9_11EffectEntries());
    Append(entries, SampleArenaBattleEntries());
    Append(entries, SampleArenaFinalBattleEntries());
    Append(entries, SampleArenaLateTechniqueEntries());
    Append(entries, SampleArenaEnemySpellEntries());
    Append(entries, SampleArenaEnemySkillEntries());
    Append(entries, SampleArenaItemEntries());
    Append(entries, SampleArenaSpellEntries());
    return entries;
}

std::vector<PacWriterEntry> MapdataEntries() {
    std::vector<PacWriterEntry> entries = {SampleNote("mapdata.pac", true)};
    Append(entries, SampleMapEntries());
    Append(entries, SampleArenaMapEntries());
    return entries;
}

std::vector<PacWriterEntry> Visual0Entries() {
    std::vector<PacWriterEntry> entries = {SampleNote("visual0.pac", false)};
    Append(entries, SampleTitleVisualEntries());
    Append(entries, SampleTitleScreenVisualEntries());
    Append(entries, SampleOpeningVisualEntries());
    return entries;
}

std::vector<PacWriterEntry> Voice0Entries() {
    std::vector<PacWriterEntry> entries = {SampleNote("voice0.pac", false)};
    Append(entries, SampleVoiceEntries());
    return entries;
}

// Pairs an archive's file name with the function that builds its entries. The entries are built
// anew on each call, not stored.
struct SampleArchive {
    const char* name;
    std::vector<PacWriterEntry> (*entries)();
};

// Both SampleArchiveEntries and WriteSampleData walk this one table, so an archive added here is
// both written to disk and found by name.
const SampleArchive kArchives[] = {
    {"grpdata.pac", GrpdataEntries},
    {"mapdata.pac", MapdataEntries},
    {"visual0.pac", Visual0Entries},
    {"voice0.pac", Voice0Entries},
};

// A null log makes this do nothing, so callers may pass nullptr to write quietly.
void Log(std::string* log, const std::string& line) {
    if (log) *log += line + "\n";
}

}  // namespace

// Matches the name exactly, so a differently cased name such as "GRPDATA.PAC" finds nothing and
// gets the empty vector.
std::vector<PacWriterEntry> SampleArchiveEntries(const std::string& archive) {
    for (const SampleArchive& a : kArchives)
        if (archive == a.name) return a.entries();
    return {};
}

// Returns the number of failures. It is 0 when everything was written, and 1 when the folder
// cannot be made, in which case nothing is written. Otherwise it is one per archive or file that
// fails, plus one when the scripts fail.
int WriteSampleData(const std::string& folder, std::string* log) {
    const std::filesystem::path root = folder;
    std::error_code ec;
    // The error_code overload reports a failure in ec instead of throwing. A folder that already
    // exists is not an error.
    std::filesystem::create_directories(root, ec);
    if (ec) {
        Log(log, "cannot create " + folder + ": " + ec.message());
        return 1;
    }
    int failures = 0;
    for (const SampleArchive& a : kArchives) {
        const std::string path = (root / a.name).string();
        // The entries are kept in a local so that the count logged is the count written.
        const std::vector<PacWriterEntry> entries = a.entries();
        if (PacWriteFile(path, entries)) {
            Log(log, path + ": " + std::to_string(entries.size()) + " entries");
        } else {
            Log(log, "cannot write " + path);
            ++failures;
        }
    }
    std::string error;
    std::vector<SampleFile> files = SampleScriptFiles(&error);
    // An empty script list is logged with its error text and counted as one failure. Writing still
    // goes on with the sounds, the tables and the timelines.
    if (files.empty()) {
        Log(log, error);
        ++failures;
    }
    for (SampleFile& f : SampleSoundFiles()) files.push_back(std::move(f));
    for (SampleFile& f : SampleSpellSoundFiles()) files.push_back(std::move(f));
    for (SampleFile& f : SampleTechniqueSoundFiles()) files.push_back(std::move(f));
    for (SampleFile& f : SampleTechnique5SoundFiles()) files.push_back(std::move(f));
    for (SampleFile& f : SampleTechnique67SoundFiles()) files.push_back(std::move(f));
    for (SampleFile& f : SampleTechnique8SoundFiles()) files.push_back(std::move(f));
    for (SampleFile& f : SampleItemSoundFiles()) files.push_back(std::move(f));
    for (SampleFile& f : SampleSkillSoundFiles()) files.push_back(std::move(f));
    for (SampleFile& f : SampleArenaEnemySkillSoundFiles()) files.push_back(std::move(f));
    for (SampleFile& f : SampleTechnique9_11SoundFiles()) files.push_back(std::move(f));
    for (SampleFile& f : SampleArenaEnemySpellSoundFiles()) files.push_back(std::move(f));
    files.push_back({"maptable.dat", TextBytes(SampleMapTableText())});
    files.push_back({"road.txt", TextBytes(SampleRoadTimeline())});
    // Writes one timeline file per arena card, at that card's timeline path, with the text
    // SampleArenaTimeline builds for card c.
    for (int c = 0; c < SampleArena::kCardCount; ++c)
        files.push_back({SampleArena::kCards[c].timeline, TextBytes(SampleArenaTimeline(c))});
    for (const SampleFile& f : files) {
        // Each file's path is joined under the data folder, so names such as "road.txt" land
        // beside the archives.
        const std::string path = (root / f.path).string();
        if (WriteBytesFile(path, f.bytes)) {
            Log(log, path + ": " + std::to_string(f.bytes.size()) + " bytes");
        } else {
            Log(log, "cannot write " + path);
            ++failures;
        }
    }
    // For example, one unwritable archive plus an empty script list returns 2.
    return failures;
}
