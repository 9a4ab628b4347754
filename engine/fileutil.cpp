#include "engine/fileutil.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/bytes.h"
#include "engine/debug.h"
#include "engine/platform/platform.h"

namespace {

constexpr size_t kPathSize = 4096;

bool Resolve(const char* fileName, char* path) {
    return fileName && PlatResolvePath(fileName, path, kPathSize) == 1;
}

// The suffix of a write's temporary: ".tmp" and mkstemp's six letters or digits.
constexpr char kTempSuffix[] = ".tmpXXXXXX";
constexpr size_t kTempSuffixLength = sizeof kTempSuffix - 1;
constexpr size_t kTempMarkLength = 4;  // ".tmp"

// Whether name is base followed by the temporary's suffix.
bool IsTemporaryOf(const char* name, const char* base) {
    const size_t baseLength = std::strlen(base);
    if (std::strlen(name) != baseLength + kTempSuffixLength || std::strncmp(name, base, baseLength) != 0 ||
        std::strncmp(name + baseLength, kTempSuffix, kTempMarkLength) != 0)
        return false;
    for (const char* c = name + baseLength + kTempMarkLength; *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c))) return false;
    return true;
}

// Removes the temporaries that writes of path left when they were killed
// before their rename. Only one copy of the game runs, so none of them is
// still being written.
void RemoveLeftTemporaries(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const std::string folder = slash ? std::string(path, slash == path ? 1 : static_cast<size_t>(slash - path)) : ".";
    const char* base = slash ? slash + 1 : path;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        struct stat st {};
        if (IsTemporaryOf(entry->d_name, base) && fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode))
            unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}

// A file the user made read-only: its owner may not write it, or this
// process may not. The mode decides even for a process that could write it
// anyway (root), as opening it for writing would for anyone else.
bool ReadOnlyFile(const char* path) {
    struct stat st {};
    if (stat(path, &st) != 0) return false;  // no file yet
    return (st.st_mode & S_IWUSR) == 0 || access(path, W_OK) != 0;
}

}  // namespace

uint32_t ReadWholeFile(const char* fileName, void* buffer, uint32_t byteCount, uint32_t capacity) {
    char path[kPathSize];
    if (!buffer || !Resolve(fileName, path)) return 0;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return 0;
    uint32_t wanted = byteCount;
    if (wanted == 0) {
        struct stat st {};
        if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > static_cast<off_t>(UINT32_MAX)) {
            std::fclose(file);
            return 0;
        }
        wanted = static_cast<uint32_t>(st.st_size);
    }
    if (wanted > capacity) {
        DebugMessage(0, "ReadWholeFile: %s needs %u bytes, buffer holds %u", fileName, wanted, capacity);
        std::fclose(file);
        return 0;
    }
    size_t got = std::fread(buffer, 1, wanted, file);
    std::fclose(file);
    return static_cast<uint32_t>(got);
}

uint32_t WriteWholeFile(const char* fileName, const void* buffer, uint32_t byteCount) {
    char path[kPathSize];
    if (!Resolve(fileName, path) || (!buffer && byteCount)) return 0;
    RemoveLeftTemporaries(path);
    if (ReadOnlyFile(path)) return 0;
    char temp[kPathSize + 16];
    std::snprintf(temp, sizeof temp, "%s%s", path, kTempSuffix);
    int fd = mkstemp(temp);
    if (fd < 0) return 0;
    const uint8_t* p = static_cast<const uint8_t*>(buffer);
    uint32_t left = byteCount;
    bool ok = true;
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<uint32_t>(n);
    }
    // mkstemp creates the file private to the user; give it the usual mode.
    if (ok) ok = fchmod(fd, 0644) == 0 && fsync(fd) == 0;
    if (close(fd) != 0) ok = false;
    if (ok) ok = std::rename(temp, path) == 0;
    PlatDataFolderChanged();
    if (!ok) {
        std::remove(temp);
        return 0;
    }
    return byteCount;
}

int GetFileLocalTime(const char* fileName, FileDateTime* out) {
    char path[kPathSize];
    if (!out || !Resolve(fileName, path)) return 0;
    struct stat st {};
    if (stat(path, &st) != 0) return 0;
    std::tm local{};
    time_t seconds = st.st_mtim.tv_sec;
    if (!localtime_r(&seconds, &local)) return 0;
    out->year = static_cast<uint16_t>(local.tm_year + 1900);
    out->month = static_cast<uint16_t>(local.tm_mon + 1);
    out->dayOfWeek = static_cast<uint16_t>(local.tm_wday);
    out->day = static_cast<uint16_t>(local.tm_mday);
    out->hour = static_cast<uint16_t>(local.tm_hour);
    out->minute = static_cast<uint16_t>(local.tm_min);
    out->second = static_cast<uint16_t>(local.tm_sec);
    out->milliseconds = static_cast<uint16_t>(st.st_mtim.tv_nsec / 1000000);
    return 1;
}

int64_t GetFileByteSize(const char* fileName) {
    char path[kPathSize];
    struct stat st {};
    if (!Resolve(fileName, path) || stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

uint32_t RleDecode16(uint16_t* dest, uint32_t destCapacity, const void* src, uint32_t srcBytes) {
    const uint8_t* s = static_cast<const uint8_t*>(src);
    uint32_t p = 0, out = 0;
    if (!dest || !s) return 0;
    while (p + 2 <= srcBytes) {
        uint16_t word = ReadLe16(s + p);
        // The last whole word, or one not followed by an equal word, is a literal.
        if (p + 4 > srcBytes || ReadLe16(s + p + 2) != word) {
            if (out >= destCapacity) break;
            dest[out++] = word;
            p += 2;
            continue;
        }
        if (p + 6 > srcBytes) break;  // the run's count is cut off
        uint32_t count = ReadLe16(s + p + 4);
        for (uint32_t i = 0; i < count; ++i) {
            if (out >= destCapacity) return out;
            dest[out++] = word;
        }
        p += 6;
    }
    return out;
}

uint32_t RleDecode8(uint8_t* dest, uint32_t destCapacity, const void* src, uint32_t srcBytes) {
    const uint8_t* s = static_cast<const uint8_t*>(src);
    uint32_t p = 0, out = 0;
    if (!dest || !s) return 0;
    while (p < srcBytes) {
        uint8_t value = s[p];
        if (p + 1 == srcBytes || s[p + 1] != value) {
            if (out >= destCapacity) break;
            dest[out++] = value;
            p += 1;
            continue;
        }
        if (p + 4 > srcBytes) break;  // the run's count is cut off
        uint32_t count = ReadLe16(s + p + 2);
        for (uint32_t i = 0; i < count; ++i) {
            if (out >= destCapacity) return out;
            dest[out++] = value;
        }
        p += 4;
    }
    return out;
}

char* StrConvertCase(char* text, int flag) {
    char* p = text;
    for (; *p; ++p) {
        if (flag && *p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
        if (!flag && *p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
    }
    return p;
}

int DirectionFromDelta(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    int64_t dx = static_cast<int64_t>(x1) - x0;
    int64_t dy = static_cast<int64_t>(y1) - y0;
    int64_t adx = dx < 0 ? -dx : dx;
    // The tests run in this order and a later one wins, so a zero delta,
    // which passes both, gives north.
    int dir = dx > 0 ? 6 : 2;
    if (dy >= adx) dir = 0;
    if (dy <= -adx) dir = 4;
    return dir;
}
