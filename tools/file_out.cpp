/*
 * Writes a byte vector as a whole file, creating any missing parent folders first.
 */
#include "tools/file_out.h"

#include <cstdio>
#include <filesystem>

bool WriteBytesFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    const std::filesystem::path p(path);
    // A folder error is only kept in ec; the fopen below then fails and returns false.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}
