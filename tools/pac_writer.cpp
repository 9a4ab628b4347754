#include "tools/pac_writer.h"

#include <algorithm>

#include "engine/archive.h"
#include "engine/bytes.h"
#include "tools/file_out.h"

void PacPut32(std::vector<uint8_t>& bytes, size_t position, uint32_t value) { WriteLe32(&bytes[position], value); }

size_t PacTableRowPosition(int i) { return size_t(kPacHeaderBytes) + size_t(i) * kPacTableEntryBytes; }

int32_t PacReadEntryOffset(const std::vector<uint8_t>& archive, int i) {
    const size_t at = PacTableRowPosition(i) + kPacNameBytes;
    if (i < 0 || at + 4 > archive.size()) return -1;
    return int32_t(ReadLe32(&archive[at]));
}

namespace {

// Whether the reader would take this stored entry for a packed one: it
// unpacks every entry that begins with "IEL1" and reaches at least the
// packed header's length. An entry's extent runs to the next entry's offset,
// so the 4 skipped bytes before that entry count too; only the last entry
// ends with its own bytes.
bool ReadAsPacked(const PacWriterEntry& e, bool last) {
    if (e.packed || e.bytes.size() < 4 || !std::equal(e.bytes.begin(), e.bytes.begin() + 4, "IEL1")) return false;
    const size_t extent = e.bytes.size() + (last ? 0 : size_t(kPacEntrySkipBytes));
    return extent >= size_t(kPacPackedHeaderBytes);
}

}  // namespace

std::vector<uint8_t> PacBuild(const std::vector<PacWriterEntry>& entries, const LzssOptions& options) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const PacWriterEntry& e = entries[i];
        if (e.name.empty() || e.name.size() >= size_t(kPacNameBytes)) return {};
        if (ReadAsPacked(e, i + 1 == entries.size())) return {};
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
    return WriteBytesFile(path, bytes);
}
