// The archive writer: builds PAC archives in the layout engine/archive.h
// reads, with each entry stored as it is or packed as IEL1. Used by tests to
// build fixtures and by mksample for the sample data set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/lzss_encoder.h"

struct PacWriterEntry {
    std::string name;            // at most 15 characters
    std::vector<uint8_t> bytes;  // the file itself (unpacked)
    bool packed = false;         // store as IEL1
};

// The whole archive: header, table, then per entry 4 bytes holding the stored
// length (the reader skips them) and the stored bytes. Returns an empty
// vector when a name is empty or longer than 15 characters.
std::vector<uint8_t> PacBuild(const std::vector<PacWriterEntry>& entries, const LzssOptions& options = {});

// File position of the table row of entry i (name, then offset at +16), and
// the offset a built archive gives entry i: tests use them to damage a file.
size_t PacTableRowPosition(int i);
int32_t PacReadEntryOffset(const std::vector<uint8_t>& archive, int i);
// Little-endian 32-bit store at a byte position (the caller checks bounds).
void PacPut32(std::vector<uint8_t>& bytes, size_t position, uint32_t value);

// Builds the archive and writes it to a host path (parent folders created).
// Returns true on success.
bool PacWriteFile(const std::string& path, const std::vector<PacWriterEntry>& entries,
                  const LzssOptions& options = {});
