// What the benchmarks need around the code they time: a scratch folder under
// /tmp that goes, with everything in it, when its owner does; the working
// folder changed for a scope; and, for the benchmarks that start the game,
// which binary to start and where it keeps its settings and lock.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace benchfix {

class ScratchFolder {
public:
    // "/tmp/<prefix>.XXXXXX"; empty() when no folder could be made.
    explicit ScratchFolder(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + ".XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    // Children of the benchmark leave by _exit, so only the process that
    // made the folder removes it.
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    bool empty() const { return path_.empty(); }

private:
    std::filesystem::path path_;
};

// The process works in `dir` while this lives, then where it was before.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& dir) {
        std::error_code ec;
        old_ = std::filesystem::current_path(ec);
        if (!ec && !dir.empty()) std::filesystem::current_path(dir, ec);
        ok_ = !ec && !dir.empty();
    }
    ~WorkingFolder() {
        std::error_code ec;
        if (!old_.empty()) std::filesystem::current_path(old_, ec);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    bool ok() const { return ok_; }

private:
    std::filesystem::path old_;
    bool ok_ = false;
};

// In a child about to start the game: its settings store and its one-copy
// lock inside the scratch folder `data`, not the user's.
inline void KeepGameStateIn(const std::filesystem::path& data) {
    setenv("XDG_CONFIG_HOME", data.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", data.c_str(), 1);
}

#ifdef SQ2_GAME_BINARY
// The game binary to start: SQ2_BENCH_GAME names another build to compare
// with (taken from the folder the benchmark started in), else this build's.
inline std::string GameBinary() {
    const char* game = std::getenv("SQ2_BENCH_GAME");
    return game && *game ? std::filesystem::absolute(game).string() : std::string(SQ2_GAME_BINARY);
}
#endif

}  // namespace benchfix
