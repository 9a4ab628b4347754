#include "tools/pac_writer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/archive.h"

void PacPut32(std::vector<uint8_t>& bytes, size_t position, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[position + size_t(i)] = uint8_t(value >> (8 * i));
}

size_t PacTableRowPosition(int i) { return size_t(kPacHeaderBytes) + size_t(i) * kPacTableEntryBytes; }

int32_t PacReadEntryOffset(const std::vector<uint8_t>& archive, int i) {
    const size_t at = PacTableRowPosition(i) + kPacNameBytes;
    if (i < 0 || at + 4 > archive.size()) return -1;
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= uint32_t(archive[at + size_t(k)]) << (8 * k);
    return int32_t(v);
}

std::vector<uint8_t> PacBuild(const std::vector<PacWriterEntry>& entries, const LzssOptions& options) {
    for (const PacWriterEntry& e : entries) {
        if (e.name.empty() || e.name.size() >= size_t(kPacNameBytes)) return {};
    }
    std::vector<uint8_t> out(PacTableRowPosition(int(entries.size())), 0);
    std::copy_n("PAC_FILE", kPacMagicBytes, out.begin());  // the zero byte included
    PacPut32(out, kPacMagicBytes, uint32_t(entries.size()));

    for (size_t i = 0; i < entries.size(); ++i) {
        const PacWriterEntry& e = entries[i];
        const size_t row = PacTableRowPosition(int(i));
        std::copy(e.name.begin(), e.name.end(), out.begin() + long(row));
        PacPut32(out, row + kPacNameBytes, uint32_t(out.size()));

        const std::vector<uint8_t> stored = e.packed ? LzssPackIel1(e.bytes, options) : e.bytes;
        // The 4 skipped bytes hold the stored length; the reader never looks
        // at them (and reads them as the tail of the entry before).
        out.resize(out.size() + kPacEntrySkipBytes);
        PacPut32(out, out.size() - kPacEntrySkipBytes, uint32_t(stored.size()));
        out.insert(out.end(), stored.begin(), stored.end());
    }
    return out;
}

bool PacWriteFile(const std::string& path, const std::vector<PacWriterEntry>& entries, const LzssOptions& options) {
    const std::vector<uint8_t> bytes = PacBuild(entries, options);
    if (bytes.empty()) return false;
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}
