// mksample <folder>: writes a small sample data set made with the project's
// own writers, enough for the game to start: the four archives "grpdata.pac",
// "mapdata.pac", "visual0.pac" and "voice0.pac".
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/pac_writer.h"
#include "tools/wave_writer.h"

namespace {

std::vector<uint8_t> TextBytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// A short note in every archive says where the data came from.
PacWriterEntry SampleNote(const char* archive, bool packed) {
    std::string text = std::string("Sample data written by mksample: ") + archive + ".\n";
    for (int i = 0; i < 8; ++i) text += "This entry exists so that the archive is not empty.\n";
    return PacWriterEntry{"sample.txt", TextBytes(text), packed};
}

std::vector<PacWriterEntry> GrpdataEntries() { return {SampleNote("grpdata.pac", true)}; }

std::vector<PacWriterEntry> MapdataEntries() { return {SampleNote("mapdata.pac", true)}; }

std::vector<PacWriterEntry> Visual0Entries() { return {SampleNote("visual0.pac", false)}; }

// Voice clips are "%04d.wav": clip 0 is a quarter second of 440 Hz.
std::vector<PacWriterEntry> Voice0Entries() {
    const std::vector<uint8_t> tone = WaveTone(WavePcmFormat(1, 22050, 8), 440, 250);
    return {SampleNote("voice0.pac", false), PacWriterEntry{"0000.wav", VoiceClipBuild(tone), true}};
}

struct SampleArchive {
    const char* name;
    std::vector<PacWriterEntry> (*entries)();
};

const SampleArchive kArchives[] = {
    {"grpdata.pac", GrpdataEntries},
    {"mapdata.pac", MapdataEntries},
    {"visual0.pac", Visual0Entries},
    {"voice0.pac", Voice0Entries},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mksample <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "mksample: cannot create %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const SampleArchive& a : kArchives) {
        const std::string path = (folder / a.name).string();
        const std::vector<PacWriterEntry> entries = a.entries();
        if (PacWriteFile(path, entries)) {
            std::printf("%s: %zu entries\n", path.c_str(), entries.size());
        } else {
            std::fprintf(stderr, "mksample: cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
