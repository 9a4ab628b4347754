// Writing a built fixture to disk, shared by every writer in tools/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes the bytes as the whole file at path (replacing it), creating the
// missing parent folders first. False when the file cannot be opened, written
// or closed.
bool WriteBytesFile(const std::string& path, const std::vector<uint8_t>& bytes);
