// Archives: the input is a whole PAC archive ("grpdata.pac"). Looks up its
// first and last entries by name (so every archive reaches the unpacking of
// its entries), a name in another case and a missing name, reads every byte
// of each block handed out, and runs the IEL1 unpacker over the raw input,
// which must give what the plain byte-at-a-time decoder gives: the same
// bytes out, the same count and the same ring afterwards.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/archive.h"
#include "engine/bytes.h"
#include "fuzz/support/fuzz_support.h"
#include "tools/lzss_reference.h"

namespace {

constexpr const char* kArchive = "grpdata.pac";

// The name in table row i, when the table has that row and the name ends.
bool RowName(const uint8_t* data, size_t size, size_t row, char* out) {
    const size_t at = kPacHeaderBytes + row * kPacTableEntryBytes;
    if (at + kPacNameBytes > size || !std::memchr(data + at, 0, kPacNameBytes)) return false;
    std::memcpy(out, data + at, kPacNameBytes);
    return true;
}

// The blocks must be as long as the loader says: ASan sees any shortfall.
uint32_t Touch(const uint8_t* block, uint32_t bytes) {
    uint32_t sum = 0;
    for (uint32_t i = 0; i < bytes; ++i) sum = sum * 31 + block[i];
    return sum;
}

void Lookup(const char* name) {
    uint8_t* block = nullptr;
    uint32_t bytes = 0;
    if (PacLoad(kArchive, name, &block, &bytes)) {
        FuzzUse(Touch(block, bytes));
        PacFree(block);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInit();
    PacReset();
    if (!FuzzWriteFile(kArchive, data, size)) return 0;

    char name[kPacNameBytes];
    if (RowName(data, size, 0, name)) Lookup(name);
    if (size >= size_t(kPacHeaderBytes)) {
        const int32_t count = int32_t(ReadLe32(data + kPacMagicBytes));
        if (count > 1 && RowName(data, size, size_t(count - 1), name)) Lookup(name);
    }
    Lookup("A.BMP");
    Lookup("missing.dat");

    // The output block is small enough for inputs to fill, so both the end
    // of the stream and the end of the block are reached. The two blocks
    // are compared whole: nothing may be written past what was produced.
    constexpr uint32_t kOut = 1 << 14;
    static std::vector<uint8_t> out(kOut), plain(kOut);
    uint8_t ring[kPacRingSize];
    std::memcpy(ring, PacRing(), sizeof ring);
    uint32_t produced = 0, plainProduced = 0;
    PacExpandIel1(out.data(), kOut, data, uint32_t(size), &produced);
    LzssReferenceExpand(ring, plain.data(), kOut, data, uint32_t(size), &plainProduced);
    if (produced != plainProduced || std::memcmp(out.data(), plain.data(), kOut) != 0 ||
        std::memcmp(ring, PacRing(), sizeof ring) != 0)
        __builtin_trap();
    return 0;
}
