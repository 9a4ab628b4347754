// Bitmaps and image records: loads uncompressed 8-bit Windows bitmaps (from an
// archive entry, a file or a memory block) into an ImageRecord: the pixel rows
// top row first plus 256 colours already converted to the screen format, so
// the indexed blitters draw with one table look-up per pixel.
#pragma once

#include <cstddef>
#include <cstdint>

// A loaded picture. Both blocks come from the heap; a record whose two
// pointers are null is empty and must not be drawn.
struct ImageRecord {
    int32_t width;      // also the row pitch of pixels
    int32_t height;
    uint8_t* pixels;    // width x height colour indices, top row first
    uint16_t* colours;  // 256 colours in the screen's PixelFormat16
};

// Why the last load failed (kept in the module's record for tests and traces).
enum class BmpError {
    None,
    ReadFailed,     // entry or file missing or unreadable
    ShortHeader,    // fewer than the 54 header bytes
    NotEightBit,    // bits per pixel is not 8
    BadSize,        // width <= 0 or height <= 0
    BadInfoHeader,  // info header size (at 14) below 40
    BadOffset,      // pixel data offset inside the headers
    ShortData,      // the rows run past the end of the data
    NoMemory,
};

// A short English name of the error ("none" for BmpError::None).
const char* BmpErrorText(BmpError error);
// The error of the last load attempt of any loader.
BmpError BmpLastError();
// Returns the module to its start state (last error None).
void BitmapReset();

// Little-endian readers at a byte offset of a buffer (the caller checks bounds).
uint32_t BmpRead32(const uint8_t* data, size_t offset);
uint16_t BmpRead16(const uint8_t* data, size_t offset);

// Parses a bitmap held in memory into the record. Returns 1, or 0 with the
// record left as it was. Does not free what the record held. The colour
// table starts after the info header, at 14 + its size (54 for the classic
// 40-byte header, 122 or 138 for the 108- and 124-byte ones). Refused: not 8
// bits per pixel, width <= 0, height <= 0 (bottom-up bitmaps only), an info
// header below 40 bytes, a pixel offset inside the headers, data shorter than
// the rows. At most 256 palette entries are read; rows are read with the
// padded stride (width + 3) & ~3.
int LoadBmpFromMemory(const uint8_t* data, size_t length, ImageRecord* record);
// The same for a bitmap in a block taken from the heap (malloc), which it
// takes over whatever the outcome: on success the block itself, its rows
// turned top row first and cut to width x height bytes, becomes the record's
// pixels; on failure it is freed.
int LoadBmpFromBlock(uint8_t* block, size_t length, ImageRecord* record);
// Loads a bitmap file of the data folder (a game path such as "BMP\a.bmp",
// resolved by the platform layer) like LoadBmpFromMemory.
int LoadBmpFromFile(const char* path, ImageRecord* record);
// Loads an 8-bit bitmap entry of an archive into the record. Returns 1, or 0
// when the entry cannot be read or is refused. Does not free what the record
// held (callers free first or use PacLoadBmp).
int LoadBmpFromPac(const char* archive, const char* entry, ImageRecord* record);
// Frees the record, then LoadBmpFromPac. On failure the record stays empty,
// "%s ファイル読み込み失敗" (entry name) goes to the diagnostic sink, standard
// error names a missing archive or entry (PacSayMissing) or the reason a
// picture was refused, once in the run, and the result is 0; on success 1.
// The loader the screens use.
int PacLoadBmp(const char* archive, const char* entry, ImageRecord* record);
// Frees the pixels and colours when present and sets both pointers to null.
void FreeImage(ImageRecord* record);
