// Writer of sprite-animation files ("MSAF") in the layout engine/msa.h reads:
// header, image names, cells per group, commands per sequence, cells, then
// commands. Used by tests to build fixtures (packed into archives with their
// bitmaps by tools/pac_writer.h) and by mksample; the overrides write
// malformed variants.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct MsaWriterCell {
    int16_t image = 0;
    int16_t hotX = 0, hotY = 0;
    int16_t width = 0, height = 0;
    int16_t srcX = 0, srcY = 0;
    uint16_t flags = 0;
    uint8_t r = 128, g = 128, b = 128;
};

struct MsaWriterCommand {
    uint16_t opcode = 1;
    uint16_t count = 1;  // frames, or passes of a loop start
    uint16_t group = 0;
    int16_t offsetX = 0, offsetY = 0;
};

struct MsaWriterFile {
    std::vector<std::string> images;                      // bitmap entry names, at most 12 characters
    std::vector<std::vector<MsaWriterCell>> groups;       // the cells of each group
    std::vector<std::vector<MsaWriterCommand>> sequences; // the commands of each sequence

    // Malformed variants: values written instead of the real ones.
    std::optional<uint32_t> imageCount;
    std::optional<uint32_t> groupCount;
    std::optional<uint32_t> sequenceCount;
    std::optional<uint8_t> byteAfterMagic;  // default 0
    std::optional<size_t> truncateTo;       // cut the written bytes to this length
};

// Command builders.
// A cell cut from (srcX, srcY) of picture `image`, its hot spot at (hotX, hotY).
MsaWriterCell MsaCell(int srcX, int srcY, int w, int h, int hotX, int hotY, int image = 0);
MsaWriterCommand MsaShow(uint16_t group, uint16_t frames, int16_t offsetX = 0, int16_t offsetY = 0);
MsaWriterCommand MsaLoopStart(uint16_t passes);  // 0 = endless
MsaWriterCommand MsaLoopEnd();
MsaWriterCommand MsaStop(uint16_t frames = 0);

// The bytes of the file (image names, counts and lists as given; the
// overrides change only the header and the length).
std::vector<uint8_t> MsaBuild(const MsaWriterFile& file);
// Byte position of cell n (counting through all groups) and of command n
// (through all sequences) in the built file: tests use them to damage a file.
size_t MsaCellPosition(const MsaWriterFile& file, size_t n);
size_t MsaCommandPosition(const MsaWriterFile& file, size_t n);
