// Game paths in the data folder, and the settings store.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/plat_internal.h"

// --- Paths -------------------------------------------------------------------
//
// Each folder's listing is read once and kept: a name is looked up in it by
// its ASCII-folded form. A name it lacks reads the folder again (a file the
// game or anyone else made since), and PlatDataFolderChanged drops every
// listing. The listings belong to the working directory they were read in;
// another one (a test's own data folder) starts afresh.
//
// The working directory can vanish under the running game (removed, or on a
// disk that was pulled or a share that went away). Once it is gone nothing
// resolves: the first lookup that finds it gone says so once and
// PlatDataFolderGone reports it from then on, for the game to end.

namespace {

std::string Fold(const std::string& name) {
    std::string folded = name;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// The names of one folder by their folded form; entries that fold alike
// (rare) share a bucket.
using FolderListing = std::unordered_map<std::string, std::vector<std::string>>;

struct PlatPathRecord {
    std::mutex lock;
    bool haveCwd = false;
    dev_t cwdDevice = 0;
    ino_t cwdInode = 0;
    std::string cwdName;  // its absolute path when it was first seen ("" when unknown)
    // The working directory no longer exists; read without the lock (the
    // diagnostics ask while a lookup holds it).
    std::atomic<bool> gone{false};
    std::unordered_map<std::string, FolderListing> folders;  // by folder path ("" = the data folder)
};
PlatPathRecord paths;

bool ReadListing(const std::string& dir, FolderListing* listing) {
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    listing->clear();
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") (*listing)[Fold(name)].push_back(name);
    }
    closedir(d);
    return true;
}

// The entry of a listing named like name: the exact name if present, else
// the first case-insensitive match in name order (so the choice does not
// depend on the order the file system lists them).
bool FindInListing(const FolderListing& listing, const std::string& name, std::string* found) {
    const auto bucket = listing.find(Fold(name));
    if (bucket == listing.end()) return false;
    const std::string* best = nullptr;
    for (const std::string& entry : bucket->second) {
        if (entry == name) {
            best = &entry;
            break;
        }
        if (!best || entry < *best) best = &entry;
    }
    *found = *best;
    return true;
}

// Whether the working directory is gone rather than just unreadable: a
// removed folder keeps its inode while it is the working directory, but with
// no links and no path (getcwd fails with ENOENT); a share or disk that went
// away fails the stat itself.
bool WorkingDirectoryGone(int statError, const struct stat& st) {
    if (statError == ESTALE || statError == ENOENT || statError == ENOTDIR || statError == EIO ||
        statError == ENOTCONN || statError == ENODEV)
        return true;
    if (statError != 0 || st.st_nlink != 0) return false;
    char name[4096];
    return !getcwd(name, sizeof name) && errno == ENOENT;
}

// Forgets the listings when the working directory is another one than
// theirs, and notes when it is gone (said once). Returns false when it is
// gone. Called with the lock held.
bool CheckWorkingDirectory() {
    struct stat st {};
    const int statError = stat(".", &st) == 0 ? 0 : errno;
    if (WorkingDirectoryGone(statError, st)) {
        paths.folders.clear();
        if (!paths.gone) {
            // Said before it is noted: from then on the diagnostics are quiet.
            const std::string folder = paths.cwdName.empty() ? "(the working directory)" : paths.cwdName;
            PlatDiagnoseOnce(("the data folder " + folder + " is gone (removed, or its disk is no longer there): "
                              "the game ends").c_str());
            paths.gone = true;
        }
        return false;
    }
    if (statError != 0) {
        paths.folders.clear();
        paths.haveCwd = false;
        return true;
    }
    if (!paths.haveCwd || st.st_dev != paths.cwdDevice || st.st_ino != paths.cwdInode) {
        paths.folders.clear();
        char name[4096];
        paths.cwdName = getcwd(name, sizeof name) ? name : "";
        paths.gone = false;
    }
    paths.haveCwd = true;
    paths.cwdDevice = st.st_dev;
    paths.cwdInode = st.st_ino;
    return true;
}

// The entry of folder dir named like name, from its kept listing or, when
// that has none, from a fresh one. Called with the lock held.
bool MatchEntry(const std::string& dir, const std::string& name, std::string* found) {
    auto kept = paths.folders.find(dir);
    if (kept != paths.folders.end() && FindInListing(kept->second, name, found)) return true;
    FolderListing fresh;
    if (!ReadListing(dir, &fresh)) {
        if (kept != paths.folders.end()) paths.folders.erase(kept);
        return false;
    }
    const bool matched = FindInListing(fresh, name, found);
    paths.folders[dir] = std::move(fresh);
    return matched;
}

}  // namespace

void PlatPathsReset() {
    std::lock_guard<std::mutex> hold(paths.lock);
    paths.folders.clear();
    paths.haveCwd = false;
    paths.cwdName.clear();
    paths.gone = false;
}

int PlatDataFolderGone() { return paths.gone ? 1 : 0; }

void PlatDataFolderChanged() {
    std::lock_guard<std::mutex> hold(paths.lock);
    paths.folders.clear();
}

int PlatResolvePath(const char* gamePath, char* out, size_t outSize) {
    if (!gamePath || !out || outSize == 0) return 0;
    out[0] = '\0';
    // Absolute paths and drive letters point outside the data folder.
    if (gamePath[0] == '\\' || gamePath[0] == '/' || (gamePath[0] && gamePath[1] == ':')) return 0;
    std::lock_guard<std::mutex> hold(paths.lock);
    if (!CheckWorkingDirectory()) return 0;
    std::string result;
    bool searching = true;  // false once a component is missing: the rest keep their case
    const char* p = gamePath;
    while (*p) {
        const char* end = p;
        while (*end && *end != '\\' && *end != '/') ++end;
        std::string part(p, end);
        p = *end ? end + 1 : end;
        if (part.empty() || part == ".") continue;
        if (part == "..") return 0;
        std::string found;
        if (searching && MatchEntry(result, part, &found)) {
            part = found;
        } else {
            searching = false;
        }
        if (!result.empty()) result += '/';
        result += part;
    }
    if (result.empty() || result.size() + 1 > outSize) return 0;
    std::memcpy(out, result.c_str(), result.size() + 1);
    return 1;
}

// --- Settings store ----------------------------------------------------------
//
// The values live in memory (headless, unless a file is named; and while a
// timeline is replayed in a window) or in a text file laid out as an INI
// file, one section per key:
//   [SoftWare\KDW\SQ2]
//   SEVol=7
// The file is read at each access and written whole to a temporary file that
// then replaces it, so a crash never leaves half a file.

namespace {

constexpr int kMaxSettings = 64;
constexpr int kSettingsKeySize = 96;
constexpr int kSettingsNameSize = 48;

struct PlatSetting {
    char key[kSettingsKeySize];
    char name[kSettingsNameSize];
    uint32_t value;
};

struct PlatSettingsRecord {
    PlatSetting entries[kMaxSettings];
    int count;
    int useFile;  // 0: memory only
    std::string path;
};
PlatSettingsRecord settings;

std::string DefaultSettingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config && *config) {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.config";
    }
    return base + "/KDW/SQ2/settings.ini";
}

// A replayed timeline keeps its settings to itself, in a window as headless.
bool UsesFile() { return settings.useFile || (!PlatIsHeadless() && !PlatReplayTimelineArmed()); }

const std::string& Path() {
    if (settings.path.empty()) settings.path = DefaultSettingsPath();
    return settings.path;
}

PlatSetting* Find(const char* key, const char* name) {
    for (int i = 0; i < settings.count; ++i)
        if (!strcasecmp(settings.entries[i].key, key) && !strcasecmp(settings.entries[i].name, name)) return &settings.entries[i];
    return nullptr;
}

void Add(const char* key, const char* name, uint32_t value) {
    if (PlatSetting* s = Find(key, name)) {
        s->value = value;
        return;
    }
    if (settings.count == kMaxSettings) return;
    PlatSetting& s = settings.entries[settings.count++];
    std::snprintf(s.key, sizeof s.key, "%s", key);
    std::snprintf(s.name, sizeof s.name, "%s", name);
    s.value = value;
}

void Trim(char* s) {
    size_t n = std::strlen(s);
    while (n && (s[n - 1] == '\n' || s[n - 1] == '\r' || s[n - 1] == ' ' || s[n - 1] == '\t')) s[--n] = '\0';
}

// Loads the file into the table. Lines that are not a section or a
// name=number pair are skipped; a missing file is an empty store.
void Load() {
    settings.count = 0;
    FILE* f = std::fopen(Path().c_str(), "r");
    if (!f) return;
    char line[512];
    char key[kSettingsKeySize] = "";
    while (std::fgets(line, sizeof line, f)) {
        Trim(line);
        size_t len = std::strlen(line);
        if (line[0] == '[' && len >= 2 && line[len - 1] == ']') {
            std::snprintf(key, sizeof key, "%.*s", static_cast<int>(len - 2), line + 1);
            continue;
        }
        char* eq = std::strchr(line, '=');
        if (!eq || !key[0] || eq == line) continue;
        *eq = '\0';
        char* end;
        errno = 0;
        unsigned long long v = std::strtoull(eq + 1, &end, 0);
        if (end == eq + 1 || *end || errno || v > 0xFFFFFFFFULL) continue;
        Add(key, line, static_cast<uint32_t>(v));
    }
    std::fclose(f);
}

bool MakeParents(const std::string& path) {
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] != '/') continue;
        std::string dir = path.substr(0, i);
        if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool Save() {
    const std::string& path = Path();
    if (!MakeParents(path)) return false;
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f) return false;
    // Group the values by key, keys in order of first appearance.
    for (int i = 0; i < settings.count; ++i) {
        bool first = true;
        for (int j = 0; j < i; ++j)
            if (!strcasecmp(settings.entries[j].key, settings.entries[i].key)) first = false;
        if (!first) continue;
        std::fprintf(f, "[%s]\n", settings.entries[i].key);
        for (int j = i; j < settings.count; ++j)
            if (!strcasecmp(settings.entries[j].key, settings.entries[i].key))
                std::fprintf(f, "%s=%u\n", settings.entries[j].name, settings.entries[j].value);
    }
    bool ok = std::fflush(f) == 0 && !std::ferror(f);
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

// Keys and names end up in a line-based file: no line breaks, brackets or '='.
bool ValidText(const char* s, size_t size, const char* banned) {
    if (!s || !*s || std::strlen(s) >= size) return false;
    for (; *s; ++s)
        if (*s == '\n' || *s == '\r' || std::strchr(banned, *s)) return false;
    return true;
}

}  // namespace

void PlatSettingsReset() { settings = PlatSettingsRecord{}; }

int PlatSettingsRead(const char* key, const char* name, uint32_t* value) {
    if (!ValidText(key, kSettingsKeySize, "[]") || !ValidText(name, kSettingsNameSize, "=[")) return 0;
    if (UsesFile()) Load();
    PlatSetting* s = Find(key, name);
    if (!s) return 0;
    if (value) *value = s->value;
    return 1;
}

int PlatSettingsWrite(const char* key, const char* name, uint32_t value) {
    if (!ValidText(key, kSettingsKeySize, "[]") || !ValidText(name, kSettingsNameSize, "=[")) return 0;
    if (!UsesFile()) {
        if (!Find(key, name) && settings.count == kMaxSettings) return 0;
        Add(key, name, value);
        return 1;
    }
    Load();
    if (!Find(key, name) && settings.count == kMaxSettings) return 0;
    Add(key, name, value);
    return Save() ? 1 : 0;
}

void PlatHeadless::UseSettingsFile(const char* path) {
    settings.count = 0;
    settings.useFile = path != nullptr;
    settings.path = path ? path : "";
}
