// One headless play of a timeline the sample data set ships, shared by the
// checks of a suite: its frames ("frame_NNNNNN.png") and state dumps
// ("state_NNNNNN.txt", app/state_dump.h) in a scratch folder.
//
// Run directly, the first check plays it once in a folder of its own, which
// goes when the program ends (kept when a check failed). Under ctest, where
// each check runs in a process of its own, the environment variable the
// suite names (e.g. SQ2_ARENA_PLAY) names the folder: the fixture entry
// (tests/CMakeLists.txt) runs first with "<name>_MAKE" set, plays into it and
// writes the exit status into its file "status"; the checks then read that
// play side by side, and a clean-up entry removes the folder unless a check
// left the file "failed" in it.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/game_binary.h"
#include "tools/mksample/sample.h"

namespace timelineplay {

namespace fs = std::filesystem;

// A state dump by key; "unit <id>" lines by "unit <id>".
using State = std::map<std::string, std::string>;

inline State ReadState(const fs::path& path) {
    State s;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t space = line.find(' ');
        std::string key = line.substr(0, space);
        std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (key == "unit") {
            key += " " + value.substr(0, value.find(' '));
            value = value.substr(value.find(' ') + 1);
        }
        s[key] = value;
    }
    return s;
}

// Whether the state dump's "vars" line ("10:1 254:1") sets variable `var`.
inline bool SetsVar(const State& s, int var) {
    return (" " + s.at("vars")).find(" " + std::to_string(var) + ":") != std::string::npos;
}

inline std::vector<uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A text as the state dump's "message" line shows it: its bytes in hex.
inline std::string Hex(const char* bytes) {
    std::string out;
    char two[3];
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes); *p; ++p) {
        std::snprintf(two, sizeof two, "%02x", *p);
        out += two;
    }
    return out;
}

inline std::string ShotName(int frame, const char* prefix, const char* ext) {
    char name[40];
    std::snprintf(name, sizeof name, "%s_%06d.%s", prefix, frame, ext);
    return name;
}

// The lines of a play's log that hold `text`.
inline std::string LogLines(const fs::path& log, const char* text) {
    std::ifstream in(log);
    std::string line, out;
    while (std::getline(in, line))
        if (line.find(text) != std::string::npos) out += line + "\n";
    return out;
}

// The lines of a play's log that say a "clock" line of its timeline named a
// time the play had already passed (so that the clock was left alone and
// the play went otherwise than its timeline meant).
inline std::string PassedClocks(const fs::path& log) { return LogLines(log, "already passed"); }

// The lines of a play's log that name a file or archive entry the play asked
// for and the data folder lacks.
inline std::string MissingFiles(const fs::path& log) { return LogLines(log, "missing "); }

// The play a fixture entry made for the checks into the folder the
// environment variable env names: its folder and exit status; false when
// there is none (run without ctest, or the entry left out).
inline bool MadePlay(const char* env, fs::path* root, int* status) {
    const char* shared = std::getenv(env);
    if (!shared || !*shared) return false;
    int made = -1;
    if (!(std::ifstream(fs::path(shared) / "status") >> made)) return false;
    *root = shared;
    *status = made;
    return true;
}

// The shared play of one timeline ("arena.txt" ...) of a fresh sample set.
class SharedPlay {
public:
    SharedPlay(const char* env, const char* timeline) : env_(env), timeline_(timeline) {}

    // Plays once per process (or finds the fixture entry's play); false when
    // the binary is missing.
    bool Ensure() {
#ifndef SQ2_GAME_BINARY
        return false;
#else
        if (!root_.empty()) return true;
        const bool make = std::getenv((env_ + "_MAKE").c_str()) != nullptr;
        if (!make && MadePlay(env_.c_str(), &root_, &status_)) {
            shared_ = true;
            return true;
        }
        // The fixture entry plays into the folder; a process that finds no
        // play there (its entry left out, or run without ctest) plays its own.
        const char* shared = std::getenv(env_.c_str());
        if (make && shared && *shared) {
            root_ = shared;
            shared_ = true;
            std::error_code ec;
            fs::remove_all(root_, ec);
            fs::create_directories(root_);
        } else {
            char pattern[] = "/tmp/sq2-play-XXXXXX";
            if (!mkdtemp(pattern)) return true;
            root_ = pattern;
        }
        std::string log;
        const int written = WriteSampleData((root_ / "data").string(), &log);
        EXPECT_EQ(written, 0) << log;
        if (written != 0) return true;
        status_ = Play(0, "data");
        if (shared_) std::ofstream(root_ / "status") << status_ << "\n";
        return true;
#endif
    }
    // Plays the timeline of a data folder under root into "frames<n>", its
    // frame times into "frames<n>.times"; the exit status.
    int Play(int n, const std::string& data) const {
        const std::string name = std::to_string(n);
        return PlayGameTimeline(root_ / data, root_ / data / timeline_, root_ / ("frames" + name),
                                root_ / ("play" + name + ".log"), 0, root_ / ("frames" + name + ".times"));
    }
    // A copy of the first play's data folder (with what the play wrote).
    void CopyData(const std::string& data) const {
        std::error_code ec;
        fs::remove_all(root_ / data, ec);
        fs::copy(root_ / "data", root_ / data, fs::copy_options::recursive);
    }
    // At the program's end: the folder goes unless a check failed.
    void Cleanup(bool failed) {
        if (root_.empty()) return;
        if (failed) {
            std::printf("%s: frames and state dumps kept in %s\n", timeline_.c_str(), root_.c_str());
            if (shared_) std::ofstream(root_ / "failed") << "a check failed\n";
        } else if (!shared_) {
            std::error_code ec;
            fs::remove_all(root_, ec);
        }
    }
    State At(int frame) const { return ReadState(root_ / "frames0" / ShotName(frame, "state", "txt")); }
    fs::path ShotPath(int n, int frame) const {
        return root_ / ("frames" + std::to_string(n)) / ShotName(frame, "frame", "png");
    }
    const fs::path& Root() const { return root_; }
    int Status() const { return status_; }

private:
    std::string env_, timeline_;
    fs::path root_;
    int status_ = -1;
    bool shared_ = false;
};

}  // namespace timelineplay
