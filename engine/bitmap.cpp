#include "engine/bitmap.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/archive.h"
#include "engine/bytes.h"
#include "engine/debug.h"
#include "engine/pixel_format.h"
#include "engine/platform/platform.h"

namespace {

// Bitmap file layout (little-endian): the pixel data offset at 10, the info
// header's size at 14, width at 18, height at 22 (positive: rows stored
// bottom-up), bits per pixel at 28; the colour table (blue, green, red,
// reserved) follows the info header. The classic info header is 40 bytes (the
// table at 54); editors often write the 108- or 124-byte versions, whose
// extra fields (colour masks, colour space) an 8-bit picture does not need.
constexpr size_t kHeaderSize = 54;
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kMinInfoHeaderSize = 40;
constexpr size_t kOffPixelOffset = 10;
constexpr size_t kOffInfoHeaderSize = 14;
constexpr size_t kOffWidth = 18;
constexpr size_t kOffHeight = 22;
constexpr size_t kOffBitsPerPixel = 28;
constexpr int kPaletteSize = 256;

struct BitmapState {
    BmpError lastError = BmpError::None;
};

BitmapState g_bitmap;

int Fail(BmpError e) {
    g_bitmap.lastError = e;
    return 0;
}

}  // namespace

const char* BmpErrorText(BmpError error) {
    switch (error) {
        case BmpError::None: return "none";
        case BmpError::ReadFailed: return "cannot be read";
        case BmpError::ShortHeader: return "header truncated";
        case BmpError::NotEightBit: return "not 8 bits per pixel";
        case BmpError::BadSize: return "bad width or height";
        case BmpError::BadInfoHeader: return "info header shorter than 40 bytes";
        case BmpError::BadOffset: return "pixel offset inside the header";
        case BmpError::ShortData: return "pixel rows truncated";
        case BmpError::NoMemory: return "out of memory";
    }
    return "unknown";
}

BmpError BmpLastError() { return g_bitmap.lastError; }

void BitmapReset() { g_bitmap = BitmapState{}; }

uint32_t BmpRead32(const uint8_t* data, size_t offset) { return ReadLe32(data + offset); }

uint16_t BmpRead16(const uint8_t* data, size_t offset) { return ReadLe16(data + offset); }

namespace {

// Where a bitmap's parts lie, once its header has been checked.
struct BmpLayout {
    int32_t width, height;
    uint64_t tableStart;  // the first colour entry
    int colours;          // entries read, at most 256
    uint64_t rowStart;    // the last picture row, stored first
    uint64_t stride;      // bytes from one stored row to the next
};

// Checks the header and that every row lies inside the data; 1, or 0 with the error.
int ReadLayout(const uint8_t* data, size_t length, BmpLayout* out) {
    if (!data || length < kHeaderSize) return Fail(BmpError::ShortHeader);
    if (BmpRead16(data, kOffBitsPerPixel) != 8) return Fail(BmpError::NotEightBit);
    const int32_t width = static_cast<int32_t>(BmpRead32(data, kOffWidth));
    const int32_t height = static_cast<int32_t>(BmpRead32(data, kOffHeight));
    // A negative height (top-down rows) is refused like a zero one: the
    // engine's pictures are all stored bottom-up.
    if (width <= 0 || height <= 0) return Fail(BmpError::BadSize);
    // The older 12-byte core header holds 16-bit sizes and 3-byte colours:
    // not a layout read here.
    const uint32_t infoSize = BmpRead32(data, kOffInfoHeaderSize);
    if (infoSize < kMinInfoHeaderSize) return Fail(BmpError::BadInfoHeader);
    const uint64_t tableStart = kFileHeaderSize + uint64_t{infoSize};
    if (tableStart > length) return Fail(BmpError::ShortHeader);
    const uint32_t pixelOffset = BmpRead32(data, kOffPixelOffset);
    if (pixelOffset < tableStart) return Fail(BmpError::BadOffset);

    // The rows start right after the whole colour table; at most 256 of its
    // entries are used. Each stored row is padded to a multiple of 4 bytes.
    const uint64_t colourCount = (pixelOffset - tableStart) / 4;
    const uint64_t rowStart = tableStart + 4 * colourCount;
    const uint64_t stride = (static_cast<uint64_t>(width) + 3) & ~uint64_t{3};
    const uint64_t rowsEnd = rowStart + stride * static_cast<uint64_t>(height - 1) + static_cast<uint64_t>(width);
    if (rowsEnd > length) return Fail(BmpError::ShortData);
    *out = BmpLayout{width, height, tableStart, colourCount < kPaletteSize ? static_cast<int>(colourCount) : kPaletteSize,
                     rowStart, stride};
    return 1;
}

// The colour table in the screen format; entries beyond the file's colour
// count stay 0 (black). Null when out of memory.
uint16_t* ReadColours(const uint8_t* data, const BmpLayout& b) {
    auto* colours = static_cast<uint16_t*>(std::calloc(kPaletteSize, sizeof(uint16_t)));
    if (!colours) return nullptr;
    for (int i = 0; i < b.colours; ++i) {
        const uint8_t* e = data + b.tableStart + 4 * static_cast<size_t>(i);
        colours[i] = MakeColor16(e[2], e[1], e[0]);
    }
    return colours;
}

void Take(ImageRecord* record, const BmpLayout& b, uint8_t* pixels, uint16_t* colours) {
    record->width = b.width;
    record->height = b.height;
    record->pixels = pixels;
    record->colours = colours;
}

const uint8_t* StoredRow(const uint8_t* data, const BmpLayout& b, int32_t k) {
    return data + b.rowStart + b.stride * static_cast<uint64_t>(k);
}

// The pixel rows of a bitmap block made into the picture's rows in the block
// itself (top row first from its first byte, no padding), the block cut to
// their size: no second block is taken, filled and copied into.
uint8_t* RowsInPlace(uint8_t* block, const BmpLayout& b) {
    const size_t w = static_cast<size_t>(b.width), h = static_cast<size_t>(b.height);
    // Packed to the start in the stored order: each row moves towards the
    // start, never over a row not yet moved.
    for (size_t k = 0; k < h; ++k) std::memmove(block + k * w, StoredRow(block, b, static_cast<int32_t>(k)), w);
    // Then the rows turned over: the last stored row is the top one.
    for (size_t top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(block + top * w, block + top * w + w, block + bottom * w);
    auto* cut = static_cast<uint8_t*>(std::realloc(block, w * h));
    return cut ? cut : block;
}

}  // namespace

int LoadBmpFromMemory(const uint8_t* data, size_t length, ImageRecord* record) {
    g_bitmap.lastError = BmpError::None;
    if (!record) return Fail(BmpError::ReadFailed);
    BmpLayout b;
    if (!ReadLayout(data, length, &b)) return 0;
    const size_t pixelBytes = static_cast<size_t>(b.width) * static_cast<size_t>(b.height);
    uint16_t* colours = ReadColours(data, b);
    // Every byte is written below.
    auto* pixels = static_cast<uint8_t*>(std::malloc(pixelBytes));
    if (!colours || !pixels) {
        std::free(colours);
        std::free(pixels);
        return Fail(BmpError::NoMemory);
    }
    // Destination row 0 is the last stored row.
    for (int32_t row = 0; row < b.height; ++row)
        std::memcpy(pixels + static_cast<size_t>(row) * static_cast<size_t>(b.width), StoredRow(data, b, b.height - 1 - row),
                    static_cast<size_t>(b.width));
    Take(record, b, pixels, colours);
    return 1;
}

int LoadBmpFromBlock(uint8_t* block, size_t length, ImageRecord* record) {
    g_bitmap.lastError = BmpError::None;
    BmpLayout b;
    if (!record) {
        std::free(block);
        return Fail(BmpError::ReadFailed);
    }
    if (!ReadLayout(block, length, &b)) {
        std::free(block);
        return 0;
    }
    uint16_t* colours = ReadColours(block, b);
    if (!colours) {
        std::free(block);
        return Fail(BmpError::NoMemory);
    }
    Take(record, b, RowsInPlace(block, b), colours);
    return 1;
}

int LoadBmpFromFile(const char* path, ImageRecord* record) {
    char resolved[1024];
    if (!path || !PlatResolvePath(path, resolved, sizeof resolved)) return Fail(BmpError::ReadFailed);
    FILE* f = std::fopen(resolved, "rb");
    if (!f) return Fail(BmpError::ReadFailed);
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) return Fail(BmpError::ReadFailed);
    return LoadBmpFromMemory(bytes.data(), bytes.size(), record);
}

int LoadBmpFromPac(const char* archive, const char* entry, ImageRecord* record) {
    uint8_t* block = nullptr;
    uint32_t length = 0;
    if (!PacLoad(archive, entry, &block, &length)) return Fail(BmpError::ReadFailed);
    // The entry's block becomes the picture's pixels.
    return LoadBmpFromBlock(block, length, record);
}

int PacLoadBmp(const char* archive, const char* entry, ImageRecord* record) {
    if (!record) return 0;
    FreeImage(record);
    if (LoadBmpFromPac(archive, entry, record)) return 1;
    DebugMessage(0, "%s ファイル読み込み失敗", entry ? entry : "");
    // A damaged archive or entry was reported by the archive reader; a
    // missing one is named here, a picture that is no bitmap is refused.
    if (BmpLastError() == BmpError::ReadFailed) {
        PacSayMissing(archive, entry);
    } else {
        DebugRefused(archive, entry, BmpErrorText(BmpLastError()));
    }
    return 0;
}

void FreeImage(ImageRecord* record) {
    if (!record) return;
    if (record->pixels) {
        std::free(record->pixels);
        record->pixels = nullptr;
    }
    if (record->colours) {
        std::free(record->colours);
        record->colours = nullptr;
    }
}
