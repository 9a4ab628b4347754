#include "engine/msa.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/anime.h"
#include "engine/archive.h"
#include "engine/bytes.h"
#include "engine/debug.h"

namespace {

struct MsaRecord {
    MsaSlot slots[kMsaSlotCount];
    MsaError lastError;
};

MsaRecord g_msa;

bool ValidSlot(int slot) { return slot >= 0 && slot < kMsaSlotCount; }

MsaCell ReadCell(const uint8_t* p) {
    MsaCell c;
    c.image = static_cast<int16_t>(ReadLe16(p + 0));
    c.hotX = static_cast<int16_t>(ReadLe16(p + 2));
    c.hotY = static_cast<int16_t>(ReadLe16(p + 4));
    c.width = static_cast<int16_t>(ReadLe16(p + 6));
    c.height = static_cast<int16_t>(ReadLe16(p + 8));
    c.srcX = static_cast<int16_t>(ReadLe16(p + 10));
    c.srcY = static_cast<int16_t>(ReadLe16(p + 12));
    c.flags = ReadLe16(p + 14);
    c.unused = ReadLe16(p + 16);
    c.r = p[18];
    c.g = p[19];
    c.b = p[20];
    c.unused2 = p[21];
    return c;
}

MsaCommand ReadCommand(const uint8_t* p) {
    MsaCommand c;
    c.opcode = ReadLe16(p + 0);
    c.count = ReadLe16(p + 2);
    c.group = ReadLe16(p + 4);
    c.offsetX = static_cast<int16_t>(ReadLe16(p + 6));
    c.offsetY = static_cast<int16_t>(ReadLe16(p + 8));
    c.unused = ReadLe16(p + 10);
    return c;
}

// The layout of a checked file: where each part starts and how big it is.
struct MsaLayout {
    uint32_t images, groups, seqs;
    size_t groupCountsAt, seqLengthsAt, cellsAt, commandsAt;
    uint64_t cells, commands;
};

// The commands of every sequence, as the interpreter will meet them: known
// opcodes, counts its 16-bit counters reach, and loops that open before they
// close, nest no deeper than an instance keeps and are all closed by the end
// of their sequence (each sequence is played on its own, so the depth starts
// at 0 in each). Damage that slips past these (a count made larger, a show
// turned into a loop end or a loop start) would leave an instance standing
// on a command or jumping back for ever, or playing a loop its sequence
// never closes. A count made larger but still within 32767 is bounded when
// played (kAnimeLongestWait).
MsaError CheckCommands(const uint8_t* data, const MsaLayout& l) {
    const uint8_t* p = data + l.commandsAt;
    for (uint32_t s = 0; s < l.seqs; ++s) {
        int depth = 0;
        for (uint16_t k = ReadLe16(data + l.seqLengthsAt + 2 * s); k > 0; --k, p += kMsaCommandBytes) {
            const MsaCommand c = ReadCommand(p);
            if (c.count > kMsaMaxCount) return MsaError::CountTooLarge;
            switch (c.opcode) {
                case kMsaOpStop:
                case kMsaOpShow:
                case kMsaOpStop2: break;
                case kMsaOpLoopStart:
                    if (++depth > kMsaMaxLoopDepth) return MsaError::BadLoops;
                    break;
                case kMsaOpLoopEnd:
                    if (--depth < 0) return MsaError::BadLoops;
                    break;
                default: return MsaError::BadOpcode;
            }
        }
        if (depth != 0) return MsaError::BadLoops;
    }
    return MsaError::None;
}

// Checks everything that can be checked before the pictures are loaded.
MsaError CheckLayout(const uint8_t* data, uint32_t length, int base, MsaLayout* out) {
    // The magic is compared as a zero-terminated text, so the byte after it counts.
    if (length < 5 || std::memcmp(data, "MSAF", 5) != 0) return MsaError::BadMagic;
    if (length < kMsaHeaderBytes) return MsaError::Truncated;
    MsaLayout l{};
    l.images = ReadLe32(data + 8);
    l.groups = ReadLe32(data + 12);
    l.seqs = ReadLe32(data + 16);
    if (l.images > kMsaMaxImages) return MsaError::TooManyImages;
    // 64-bit sums: counts near 2^32 must not wrap into a small size.
    uint64_t at = kMsaHeaderBytes + uint64_t{kMsaNameBytes} * l.images;
    l.groupCountsAt = static_cast<size_t>(at);
    at += 2ull * l.groups;
    l.seqLengthsAt = static_cast<size_t>(at);
    at += 2ull * l.seqs;
    if (at > length) return MsaError::Truncated;
    l.cellsAt = static_cast<size_t>(at);
    for (uint32_t g = 0; g < l.groups; ++g) l.cells += ReadLe16(data + l.groupCountsAt + 2 * g);
    for (uint32_t s = 0; s < l.seqs; ++s) l.commands += ReadLe16(data + l.seqLengthsAt + 2 * s);
    at += kMsaCellBytes * l.cells;
    l.commandsAt = static_cast<size_t>(at);
    at += kMsaCommandBytes * l.commands;
    if (at > length) return MsaError::Truncated;
    for (uint32_t s = 0; s < l.seqs; ++s)
        if (ReadLe16(data + l.seqLengthsAt + 2 * s) > kMsaMaxSeqLength) return MsaError::SeqTooLong;
    if (base < 0 || static_cast<int64_t>(base) + static_cast<int64_t>(l.cells) > kGraphicTableSize)
        return MsaError::BadBase;
    for (uint64_t n = 0; n < l.cells; ++n) {
        int16_t image = static_cast<int16_t>(ReadLe16(data + l.cellsAt + kMsaCellBytes * n));
        if (image < 0 || image >= kMsaMaxImages) return MsaError::BadImageIndex;
    }
    if (const MsaError error = CheckCommands(data, l); error != MsaError::None) return error;
    *out = l;
    return MsaError::None;
}

// The blitters trust the source rectangle, so every cell of a loaded picture
// must lie inside it: a cell reaching past its picture is cut to it. The hot
// spot moves with a cut on the left or top, so the pixels that are left keep
// their place on screen (mirrored too). A cell with nothing left becomes an
// empty one at (0, 0). Cells of a picture that failed to load are never
// drawn and stay as they are. True when the cell was cut.
bool ClipCellToPicture(MsaCell& c, const ImageRecord& img) {
    if (!img.pixels) return false;
    const int32_t x0 = c.srcX, y0 = c.srcY;
    const int32_t x1 = x0 + (c.width > 0 ? c.width : 0), y1 = y0 + (c.height > 0 ? c.height : 0);
    const int32_t cx0 = x0 < 0 ? 0 : x0, cy0 = y0 < 0 ? 0 : y0;
    const int32_t cx1 = x1 > img.width ? img.width : x1, cy1 = y1 > img.height ? img.height : y1;
    if (cx0 == x0 && cy0 == y0 && cx1 == x1 && cy1 == y1 && c.width >= 0 && c.height >= 0) return false;
    if (cx1 <= cx0 || cy1 <= cy0) {
        c.srcX = c.srcY = c.width = c.height = 0;
        return true;
    }
    c.hotX = static_cast<int16_t>(c.hotX - (cx0 - x0));
    c.hotY = static_cast<int16_t>(c.hotY - (cy0 - y0));
    c.srcX = static_cast<int16_t>(cx0);
    c.srcY = static_cast<int16_t>(cy0);
    c.width = static_cast<int16_t>(cx1 - cx0);
    c.height = static_cast<int16_t>(cy1 - cy0);
    return true;
}

template <typename T>
T* AllocArray(size_t n) {
    // At least one element, so that an empty file still has its arrays and
    // counts as loaded.
    return static_cast<T*>(std::calloc(n ? n : 1, sizeof(T)));
}

int Refuse(const char* entry, MsaError error) {
    g_msa.lastError = error;
    DebugMessage(0, "MSA読み込み失敗 %s (%s)", entry ? entry : "", MsaErrorText(error));
    return 0;
}

// A refusal for what the file holds: also said once on standard error.
int RefuseData(const char* archive, const char* entry, MsaError error) {
    DebugRefused(archive, entry, MsaErrorText(error));
    return Refuse(entry, error);
}

int LoadFromBuffer(const char* archive, const char* entry, const uint8_t* data, uint32_t length, int slot,
                   int base) {
    MsaLayout l;
    MsaError error = CheckLayout(data, length, base, &l);
    if (error != MsaError::None) return RefuseData(archive, entry, error);

    // The pictures go into a fresh set of records first, so that a refused
    // file leaves the slot as it was.
    ImageRecord images[kMsaMaxImages] = {};
    for (uint32_t i = 0; i < l.images; ++i) {
        char name[kMsaNameBytes + 1] = {};
        std::memcpy(name, data + kMsaHeaderBytes + kMsaNameBytes * i, kMsaNameBytes);
        // A missing or damaged picture is named on standard error by
        // PacLoadBmp; the box is the player's.
        if (!PacLoadBmp(archive, name, &images[i])) {
            char text[64];
            std::snprintf(text, sizeof text, "錯誤(%s)\n", name);
            PlatMessageBox(text, "錯誤", PLAT_MB_OK);
        }
    }
    MsaFree(slot, 0);
    MsaSlot& s = g_msa.slots[slot];
    s.baseIndex = base;
    s.seqCount = static_cast<int32_t>(l.seqs);
    s.groupCount = static_cast<int32_t>(l.groups);
    std::snprintf(s.archive, sizeof s.archive, "%s", archive ? archive : "");
    std::snprintf(s.entry, sizeof s.entry, "%s", entry ? entry : "");
    std::memcpy(s.images, images, sizeof images);
    s.groupCellCounts = AllocArray<uint16_t>(l.groups);
    s.groupFirstCells = AllocArray<uint16_t>(l.groups);
    s.seqLengths = AllocArray<uint16_t>(l.seqs);
    s.seqCommands = AllocArray<MsaCommand*>(l.seqs);
    for (uint32_t g = 0; g < l.groups; ++g) s.groupCellCounts[g] = ReadLe16(data + l.groupCountsAt + 2 * g);
    for (uint32_t q = 0; q < l.seqs; ++q) s.seqLengths[q] = ReadLe16(data + l.seqLengthsAt + 2 * q);

    int n = 0, clipped = 0, firstClipped = -1;
    for (uint32_t g = 0; g < l.groups; ++g) {
        s.groupFirstCells[g] = static_cast<uint16_t>(n);
        for (int k = 0; k < s.groupCellCounts[g]; ++k, ++n) {
            MsaCell c = ReadCell(data + l.cellsAt + kMsaCellBytes * static_cast<size_t>(n));
            const ImageRecord& img = s.images[c.image];
            if (ClipCellToPicture(c, img)) {
                if (clipped++ == 0) firstClipped = n;
            }
            GraphicEntry e{};
            e.hotX = c.hotX;
            e.hotY = c.hotY;
            e.width = c.width;
            e.height = c.height;
            e.srcX = c.srcX;
            e.srcY = c.srcY;
            e.pixels = img.pixels;
            e.colours = img.colours;
            e.picWidth = img.width;
            e.picHeight = img.height;
            e.flags = c.flags;
            e.r = c.r;
            e.g = c.g;
            e.b = c.b;
            GrpSetGraphic(base + n, &e);
        }
    }
    s.totalCells = n;
    // One line a file, not one a cell: a file drawn with a larger picture in
    // mind would otherwise flood standard error.
    if (clipped > 0)
        DebugDiagnose("%s in %s: %d cell(s) outside their picture, clipped (first: cell %d)\n", entry ? entry : "",
                   archive ? archive : "", clipped, firstClipped);

    size_t at = l.commandsAt;
    for (uint32_t q = 0; q < l.seqs; ++q) {
        s.seqCommands[q] = AllocArray<MsaCommand>(s.seqLengths[q]);
        for (int k = 0; k < s.seqLengths[q]; ++k, at += kMsaCommandBytes) s.seqCommands[q][k] = ReadCommand(data + at);
    }
    g_msa.lastError = MsaError::None;
    return n;
}

const MsaSlot* LoadedSlot(int slot) {
    if (!ValidSlot(slot) || !g_msa.slots[slot].seqCommands) return nullptr;
    return &g_msa.slots[slot];
}

}  // namespace

const char* MsaErrorText(MsaError error) {
    switch (error) {
        case MsaError::None: return "none";
        case MsaError::ReadFailed: return "entry not readable";
        case MsaError::BadMagic: return "not an animation file";
        case MsaError::TooManyImages: return "more than 8 images";
        case MsaError::Truncated: return "counts past the end of the file";
        case MsaError::BadImageIndex: return "cell image index outside 0-7";
        case MsaError::BadBase: return "cells past the graphic table";
        case MsaError::BadSlot: return "slot number out of range";
        case MsaError::SeqTooLong: return "sequence longer than 32767 commands";
        case MsaError::BadOpcode: return "a command that is none of stop, show, loop start and loop end";
        case MsaError::CountTooLarge: return "a frame or pass count above 32767";
        case MsaError::BadLoops:
            return "a loop end with no loop open, a loop start never closed, or loops nested deeper than 16";
    }
    return "unknown";
}

MsaError MsaLastError() { return g_msa.lastError; }

int MsaLoad(const char* archive, const char* entry, int slot, int base) {
    if (!ValidSlot(slot)) return Refuse(entry, MsaError::BadSlot);
    uint8_t* data = nullptr;
    uint32_t length = 0;
    if (!PacLoad(archive, entry, &data, &length)) {
        PacSayMissing(archive, entry);
        g_msa.lastError = MsaError::ReadFailed;
        return 0;
    }
    int cells = LoadFromBuffer(archive, entry, data, length, slot, base);
    PacFree(data);
    return cells;
}

int64_t MsaDeclaredCells(const char* archive, const char* entry) {
    uint8_t* data = nullptr;
    uint32_t length = 0;
    if (!PacLoad(archive, entry, &data, &length)) return -1;
    MsaLayout l{};
    const int64_t cells = CheckLayout(data, length, 0, &l) == MsaError::None ? static_cast<int64_t>(l.cells) : -1;
    PacFree(data);
    return cells;
}

void MsaFree(int slot, int stop) {
    if (!ValidSlot(slot)) return;
    MsaSlot& s = g_msa.slots[slot];
    if (s.seqCommands) {
        for (int q = 0; q < s.seqCount; ++q) std::free(s.seqCommands[q]);
        std::free(s.seqCommands);
        std::free(s.groupCellCounts);
        std::free(s.groupFirstCells);
        std::free(s.seqLengths);
        s.seqCommands = nullptr;
        s.groupCellCounts = nullptr;
        s.groupFirstCells = nullptr;
        s.seqLengths = nullptr;
        s.seqCount = 0;
        s.totalCells = 0;
        s.baseIndex = 0;
        s.groupCount = 0;
        s.archive[0] = s.entry[0] = '\0';
    }
    for (ImageRecord& img : s.images) {
        // Entries still naming the picture (the slot's block, a block it was
        // copied from, user entries copied from it) stop drawing instead of
        // reading freed memory.
        GrpForgetPicture(img.pixels);
        FreeImage(&img);
    }
    if (stop) AnimeStopMsa(slot);
}

void CopyMsaGraphics(int slot, int newBase) {
    if (!ValidSlot(slot)) return;
    MsaSlot& s = g_msa.slots[slot];
    if (newBase < 0 || static_cast<int64_t>(newBase) + s.totalCells > kGraphicTableSize) {
        DebugMessage(0, "CopyMsaGraphics: block %d+%d past the graphic table", newBase, s.totalCells);
        return;
    }
    // Entry by entry from the first: an overlapping move to a higher base
    // repeats entries, as the callers have always seen it.
    for (int i = 0; i < s.totalCells; ++i) {
        GraphicEntry e;
        GetGraphicEntry(&e, s.baseIndex + i);
        GrpSetGraphic(newBase + i, &e);
    }
    s.baseIndex = newBase;
}

int MsaGetSeqCount(int slot) { return ValidSlot(slot) ? g_msa.slots[slot].seqCount : 0; }

int MsaGetSeqLength(int slot, int seq) {
    const MsaSlot* s = LoadedSlot(slot);
    if (!s || seq < 0 || seq >= s->seqCount) return 0;
    return s->seqLengths[seq];
}

const MsaCommand* MsaGetCommand(int slot, int seq, int cmd) {
    const MsaSlot* s = LoadedSlot(slot);
    if (!s || seq < 0 || seq >= s->seqCount || cmd < 0 || cmd >= s->seqLengths[seq]) return nullptr;
    return &s->seqCommands[seq][cmd];
}

int MsaGetGroupCellCount(int slot, int seq, int cmd) {
    const MsaCommand* c = MsaGetCommand(slot, seq, cmd);
    if (!c) return 0;
    const MsaSlot* s = LoadedSlot(slot);
    return c->group < s->groupCount ? s->groupCellCounts[c->group] : 0;
}

int MsaGetGroupCellGraphic(int slot, int seq, int cmd, int k) {
    if (k < 0 || k >= MsaGetGroupCellCount(slot, seq, cmd)) return 0;
    const MsaSlot* s = LoadedSlot(slot);
    return s->baseIndex + s->groupFirstCells[MsaGetCommand(slot, seq, cmd)->group] + k;
}

GraphicEntry* MsaGetCmdGraphic(GraphicEntry* dest, int slot, int seq, int cmd) {
    if (!dest) return dest;
    const MsaCommand* c = MsaGetCommand(slot, seq, cmd);
    if (!c) {
        std::memset(dest, 0, sizeof *dest);
        return dest;
    }
    // The group number is used as a cell offset from the base: right only when
    // every group before it has one cell, which is how the callers' files are
    // made. GetGraphicEntry zeroes dest past the table.
    return GetGraphicEntry(dest, LoadedSlot(slot)->baseIndex + c->group);
}

const MsaSlot* MsaGetSlot(int slot) { return ValidSlot(slot) ? &g_msa.slots[slot] : nullptr; }

void MsaReset() {
    for (int slot = 0; slot < kMsaSlotCount; ++slot) MsaFree(slot, 0);
    std::memset(&g_msa, 0, sizeof g_msa);
    g_msa.lastError = MsaError::None;
}
