// File and small system utilities: whole-file read and write, a file's local
// last-write time, the two run-length decoders of the map files, in-place
// ASCII case conversion and the 4-way direction between two points.
//
// File names are game paths ("sq2sv_01.sqs", "SCR\\evt001.scr"), resolved in
// the data folder through the platform layer.
#pragma once

#include <cstdint>

// A calendar date and time (local time).
struct FileDateTime {
    uint16_t year;
    uint16_t month;      // 1-12
    uint16_t dayOfWeek;  // 0 Sunday - 6 Saturday
    uint16_t day;        // 1-31
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
    uint16_t milliseconds;
};

// Reads byteCount bytes of an existing file (0 = the whole file) into the
// buffer and returns the number read. Nothing is written past capacity: when
// the bytes asked for (or the file's size, for 0) exceed it, nothing is read
// and the result is 0. 0 also when the file cannot be opened.
uint32_t ReadWholeFile(const char* fileName, void* buffer, uint32_t byteCount, uint32_t capacity);
// Writes the bytes to a temporary file in the same folder ("<name>.tmp" and
// six letters or digits) and renames it over the target, so a failed write
// leaves the old file whole. Temporaries of the target that a killed write
// left are removed first. A target the user made read-only (its owner's write
// bit clear, or not writable by this process) is not replaced: the write
// fails. Returns the number of bytes written, or 0 on any failure.
uint32_t WriteWholeFile(const char* fileName, const void* buffer, uint32_t byteCount);
// The file's last-write time as local time. 1, or 0 when the file cannot be
// opened or its time cannot be read.
int GetFileLocalTime(const char* fileName, FileDateTime* out);
// The size in bytes of an existing regular file; -1 when there is none of
// that name, or it is no regular file.
int64_t GetFileByteSize(const char* fileName);

// Expands 16-bit run-length data (little-endian words): a word not followed
// by an equal word is a literal; two equal words v, v are followed by a count
// n and give v n times; the last word is always a literal. Writes at most
// destCapacity words; a truncated run (or an odd trailing byte) ends the
// decode, as does a full destination. Returns the number of words written.
uint32_t RleDecode16(uint16_t* dest, uint32_t destCapacity, const void* src, uint32_t srcBytes);
// The same with bytes: a run is c, c, count low, count high; the last byte is
// always a literal. Returns the number of bytes written.
uint32_t RleDecode8(uint8_t* dest, uint32_t destCapacity, const void* src, uint32_t srcBytes);

// Converts the zero-terminated text in place: upper case when flag is not 0,
// lower case when it is 0; only ASCII letters change. Returns the position of
// the terminating zero.
char* StrConvertCase(char* text, int flag);

// The direction from (x0, y0) to (x1, y1), y growing downwards, as one of the
// even codes 0 south, 2 west, 4 north, 6 east. South when dy >= |dx|, then
// north when dy <= -|dx| (decided after south, so exact upper diagonals and a
// zero delta give north), else east or west by the sign of dx.
int DirectionFromDelta(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
