/*
 * Serializes an MsaWriterFile into MSAF bytes: a 20-byte header of magic, one byte, three zeros
 * and three 32-bit counts, then 13-byte name fields, 16-bit list lengths, the 22-byte cells of
 * every group in order and the 12-byte commands of every sequence. The builder functions only fill
 * in cells and commands, and MsaBuild writes everything little-endian, cutting the result last if
 * asked. The position helpers recompute the same layout from the list sizes rather than the
 * override counts, so they stay in step with the bytes MsaBuild actually writes.
 */
#include "tools/msa_writer.h"

#include <algorithm>

#include "engine/bytes.h"

namespace {

constexpr size_t kHeaderBytes = 20;
constexpr size_t kNameBytes = 13;
constexpr size_t kCellBytes = 22;
constexpr size_t kCommandBytes = 12;

size_t CellsStart(const MsaWriterFile& file) {
    // Cells follow the fixed header, the names and one 16-bit length per group and per sequence:
    // with 2 images, 1 group and 3 sequences that is 20 + 26 + 2 + 6 = 54.
    return kHeaderBytes + kNameBytes * file.images.size() + 2 * file.groups.size() + 2 * file.sequences.size();
}

size_t CellTotal(const MsaWriterFile& file) {
    size_t n = 0;
    for (const auto& g : file.groups) n += g.size();
    return n;
}

}  // namespace

// Parameters come in source, size, hot-spot order, while MsaBuild writes the hot spot first; each
// int is narrowed to 16 bits.
MsaWriterCell MsaCell(int srcX, int srcY, int w, int h, int hotX, int hotY, int image) {
    MsaWriterCell c;
    c.image = static_cast<int16_t>(image);
    c.srcX = static_cast<int16_t>(srcX);
    c.srcY = static_cast<int16_t>(srcY);
    c.width = static_cast<int16_t>(w);
    c.height = static_cast<int16_t>(h);
    c.hotX = static_cast<int16_t>(hotX);
    c.hotY = static_cast<int16_t>(hotY);
    return c;
}

MsaWriterCommand MsaShow(uint16_t group, uint16_t frames, int16_t offsetX, int16_t offsetY) {
    return {1, frames, group, offsetX, offsetY};
}

MsaWriterCommand MsaLoopStart(uint16_t passes) { return {2, passes, 0, 0, 0}; }

MsaWriterCommand MsaLoopEnd() { return {4, 0, 0, 0, 0}; }

MsaWriterCommand MsaStop(uint16_t frames) { return {0, frames, 0, 0, 0}; }

std::vector<uint8_t> MsaBuild(const MsaWriterFile& file) {
    std::vector<uint8_t> out;
    out.insert(out.end(), {'M', 'S', 'A', 'F'});
    out.push_back(file.byteAfterMagic.value_or(0));
    out.insert(out.end(), {0, 0, 0});
    AppendLe32(out, file.imageCount.value_or(static_cast<uint32_t>(file.images.size())));
    AppendLe32(out, file.groupCount.value_or(static_cast<uint32_t>(file.groups.size())));
    AppendLe32(out, file.sequenceCount.value_or(static_cast<uint32_t>(file.sequences.size())));
    for (const std::string& name : file.images) {
        uint8_t field[kNameBytes] = {};
        // At most 12 bytes are copied, so the 13th byte stays zero and every name field ends with
        // a zero; longer names are cut.
        std::copy_n(name.begin(), std::min(name.size(), kNameBytes - 1), field);
        out.insert(out.end(), field, field + kNameBytes);
    }
    for (const auto& g : file.groups) AppendLe16(out, static_cast<uint16_t>(g.size()));
    for (const auto& s : file.sequences) AppendLe16(out, static_cast<uint16_t>(s.size()));
    for (const auto& g : file.groups) {
        for (const MsaWriterCell& c : g) {
            AppendLe16(out, static_cast<uint16_t>(c.image));
            AppendLe16(out, static_cast<uint16_t>(c.hotX));
            AppendLe16(out, static_cast<uint16_t>(c.hotY));
            AppendLe16(out, static_cast<uint16_t>(c.width));
            AppendLe16(out, static_cast<uint16_t>(c.height));
            AppendLe16(out, static_cast<uint16_t>(c.srcX));
            AppendLe16(out, static_cast<uint16_t>(c.srcY));
            AppendLe16(out, c.flags);
            AppendLe16(out, 0);
            out.insert(out.end(), {c.r, c.g, c.b, 0});
        }
    }
    for (const auto& s : file.sequences) {
        for (const MsaWriterCommand& c : s) {
            AppendLe16(out, c.opcode);
            AppendLe16(out, c.count);
            AppendLe16(out, c.group);
            AppendLe16(out, static_cast<uint16_t>(c.offsetX));
            AppendLe16(out, static_cast<uint16_t>(c.offsetY));
            AppendLe16(out, 0);
        }
    }
    // Truncation comes last, so positions from MsaCellPosition and MsaCommandPosition can lie past
    // the end of a cut file.
    if (file.truncateTo && *file.truncateTo < out.size()) out.resize(*file.truncateTo);
    return out;
}

size_t MsaCellPosition(const MsaWriterFile& file, size_t n) { return CellsStart(file) + kCellBytes * n; }

size_t MsaCommandPosition(const MsaWriterFile& file, size_t n) {
    return CellsStart(file) + kCellBytes * CellTotal(file) + kCommandBytes * n;
}
