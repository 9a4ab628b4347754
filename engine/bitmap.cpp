#include "engine/bitmap.h"

#include <cstdio>
#include <cstdlib>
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

int LoadBmpFromMemory(const uint8_t* data, size_t length, ImageRecord* record) {
    g_bitmap.lastError = BmpError::None;
    if (!record) return Fail(BmpError::ReadFailed);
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

    const size_t pixelBytes = static_cast<size_t>(width) * static_cast<size_t>(height);
    auto* colours = static_cast<uint16_t*>(std::calloc(kPaletteSize, sizeof(uint16_t)));
    auto* pixels = static_cast<uint8_t*>(std::calloc(pixelBytes, 1));
    if (!colours || !pixels) {
        std::free(colours);
        std::free(pixels);
        return Fail(BmpError::NoMemory);
    }

    // Entries beyond the file's colour count stay 0 (black).
    const int used = colourCount < kPaletteSize ? static_cast<int>(colourCount) : kPaletteSize;
    for (int i = 0; i < used; ++i) {
        const uint8_t* e = data + tableStart + 4 * static_cast<size_t>(i);
        colours[i] = MakeColor16(e[2], e[1], e[0]);
    }
    // Destination row 0 is the last stored row.
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t* s = data + rowStart + stride * static_cast<uint64_t>(height - 1 - row);
        uint8_t* d = pixels + static_cast<size_t>(row) * static_cast<size_t>(width);
        for (int32_t i = 0; i < width; ++i) d[i] = s[i];
    }
    record->width = width;
    record->height = height;
    record->pixels = pixels;
    record->colours = colours;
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
    const int ok = LoadBmpFromMemory(block, length, record);
    PacFree(block);
    return ok;
}

int PacLoadBmp(const char* archive, const char* entry, ImageRecord* record) {
    if (!record) return 0;
    FreeImage(record);
    if (LoadBmpFromPac(archive, entry, record)) return 1;
    DebugMessage(0, "%s ファイル読み込み失敗", entry ? entry : "");
    // A missing entry or a damaged archive was reported by the archive reader.
    if (BmpLastError() != BmpError::ReadFailed) DebugRefused(archive, entry, BmpErrorText(BmpLastError()));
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
