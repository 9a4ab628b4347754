// Archives: the input is a whole PAC archive ("grpdata.pac"). Looks up its
// first and last entries by name (so every archive reaches the unpacking of
// its entries), a name in another case and a missing name, reads every byte
// of each block handed out, and runs the IEL1 unpacker over the raw input.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/archive.h"
#include "engine/bytes.h"
#include "fuzz/support/fuzz_support.h"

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

    static std::vector<uint8_t> out(1 << 16);
    uint32_t produced = 0;
    PacExpandIel1(out.data(), uint32_t(out.size()), data, uint32_t(size), &produced);
    return 0;
}
