/*
 * Holds the state every fuzz target shares in one record: the set-up flag, the data folder and a
 * drawing frame sized on first use. The file helpers write relative to the working directory
 * FuzzInit sets, so it runs first; FuzzOpenDisplay calls it itself. FuzzArchive writes an archive
 * once with a one-byte last entry, and each Put cuts the file back to that byte and writes the
 * input in its place.
 */
#include "fuzz/support/fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/reset_all.h"
#include "app/winmain.h"
#include "engine/display.h"
#include "engine/platform/platform.h"
#include "tools/file_out.h"

namespace {

struct FuzzSupportRecord {
    bool ready = false;
    std::string dataDir;
    std::vector<uint16_t> frame;
};

FuzzSupportRecord g_fuzz;
// Volatile, so each store is kept by the compiler.
volatile int64_t g_fuzzSink;

void RemoveDataDir() {
    std::error_code ec;
    if (!g_fuzz.dataDir.empty()) std::filesystem::remove_all(g_fuzz.dataDir, ec);
}

}  // namespace

void FuzzInit() {
    if (g_fuzz.ready) return;
    g_fuzz.ready = true;
    PlatSelectBackend(PlatBackend::Headless);
    ResetAllModules();
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/sq2fuzz.XXXXXX";
    // mkdtemp replaces XXXXXX in place, so it needs a writable, zero-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()) || chdir(buf.data()) != 0) {
        std::fprintf(stderr, "fuzz: cannot make a data folder from %s\n", pattern.c_str());
        std::abort();
    }
    g_fuzz.dataDir = buf.data();
    std::atexit(RemoveDataDir);
}

const std::string& FuzzDataDir() { return g_fuzz.dataDir; }

bool FuzzWriteFile(const std::string& path, const uint8_t* data, size_t size) {
    return WriteBytesFile(path, std::vector<uint8_t>(data, data + size));
}

bool FuzzWriteFile(const std::string& path, const std::vector<uint8_t>& bytes) { return WriteBytesFile(path, bytes); }

void FuzzRemoveFile(const std::string& path) { std::remove(path.c_str()); }

void FuzzOpenDisplay() {
    FuzzInit();
    // A reset of every module closes both: open them again.
    if (MainWindow && BackSurface) return;
    MainWindow = PlatCreateMainWindow(kMainWindowClass, kMainWindowClass, MainWndProc);
    if (!MainWindow || !InitDisplay(MainWindow)) {
        std::fprintf(stderr, "fuzz: the headless display does not open\n");
        std::abort();
    }
}

uint16_t* FuzzFrame() {
    if (g_fuzz.frame.empty()) g_fuzz.frame.resize(size_t(kFuzzFrameWidth) * kFuzzFrameHeight);
    return g_fuzz.frame.data();
}

void FuzzUse(int64_t value) { g_fuzzSink = value; }

bool FuzzArchive::Prepare(const std::string& path, std::vector<PacWriterEntry> fixed, const std::string& lastName) {
    path_ = path;
    // A one-byte placeholder: everything before it stays as written.
    fixed.push_back({lastName, {0}, false});
    const std::vector<uint8_t> bytes = PacBuild(fixed);
    if (bytes.empty()) return false;
    // The placeholder is the last byte, so an input of n bytes makes the file prefix_ + n bytes
    // long.
    prefix_ = bytes.size() - 1;
    return WriteBytesFile(path, bytes);
}

bool FuzzArchive::Put(const uint8_t* data, size_t size) const {
    const int fd = open(path_.c_str(), O_WRONLY);
    if (fd < 0) return false;
    // Truncating drops the tail of a longer earlier input; an empty input leaves only the prefix.
    bool ok = ftruncate(fd, off_t(prefix_)) == 0;
    // pwrite may write less than asked, so the loop resumes until done, an error or a zero-byte
    // write.
    for (size_t done = 0; ok && done < size;) {
        const ssize_t n = pwrite(fd, data + done, size - done, off_t(prefix_ + done));
        ok = n > 0;
        if (ok) done += size_t(n);
    }
    return close(fd) == 0 && ok;
}
