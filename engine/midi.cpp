/*
 * Reads a Standard MIDI File through one small buffer per track, merges the tracks' events in tick
 * order and packs them as fixed-size stream events into a ring of buffers, which go to an
 * in-process output device that keeps them in a queue. MidiStreamPrime opens the file and fills
 * and queues every buffer, and MidiStreamRestart sets the device running. Each buffer the device
 * hands back reaches MidiStreamCallback, which refills it with SmfConvertEvents and queues it
 * again. The PLAY, ENDING, HALTING and HALTED states decide whether a returned buffer is refilled,
 * counted until all are back, or ignored. All state lives in g_midi, and every public entry takes
 * g_midiLock.
 */
#include "engine/midi.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "engine/bytes.h"
#include "engine/debug.h"
#include "engine/music.h"

namespace {

// Set when no unended track is left; the next call then returns SMF_ERR_END or, when looping,
// rewinds.
constexpr uint32_t kSmfFlagAllEnded = 0x1u;  // the previous call found every track ended
// Once set, later calls return SMF_ERR_STUCK until a first call clears the flags.
constexpr uint32_t kSmfFlagCorrupt = 0x2u;   // the previous call failed on a corrupt event
constexpr uint32_t kSmfHeaderSize = 6;       // format, track count, division
constexpr uint32_t kSmfChunkHeaderSize = 8;  // id and length
constexpr int kSmfVarLenMaxBytes = 4;        // 28 bits, the format's limit
// The device queue holds up to 4 headers; the short-message log is a ring that keeps the last 256
// messages.
constexpr int kNullDeviceQueueSize = 4;
constexpr int kNullDeviceShortLog = 256;

// The open file, its header fields, one reader per track and the conversion clock. currentTick is
// the tick of the last event handed to SmfAddStreamEvent, and stream deltas are measured from it.
struct SmfFileState {
    FILE* file;
    uint32_t fileSize;
    uint16_t format;
    uint16_t trackCount;
    uint16_t division;
    uint32_t currentTick;
    uint32_t bufferTickLimit;  // 0 until the first tempo event
    uint32_t lastTempo;
    uint32_t tempoMultiplier;
    // Payload blocks allocated by ReadPayload and not yet released by SmfFreeEvent.
    int longEventBlocks;
    std::vector<SmfTrack> tracks;
    uint32_t convertFlags;
    // An event that did not fit into the last buffer. It owns its payload and goes first into the
    // next buffer.
    SmfTempEvent pending;
    int hasPending;
};

// returned and current run in ring order: buffers come back in the order they were queued, so
// buffers[current] is always the oldest one handed back.
struct MidiStreamControl {
    int deviceOpen;
    int eventCreated;
    PlatWindow notifyWindow;
    MidiStreamBufferState buffers[kMidiStreamBufferCount];
    int state;
    int returned;       // buffers handed back and not yet refilled
    int current;        // the next buffer to refill
    int channelVolume[kMidiChannelCount];
    int playing;
    int paused;
};

// A FIFO of up to 4 headers. failQueue makes that many following queue calls fail, and shortLog
// records the messages sent by MidiStreamSendChannelVolume.
struct MidiNullDevice {
    int open;
    int running;
    uint16_t division;
    const MidiStreamHeader* queue[kNullDeviceQueueSize];
    int queued;
    int failQueue;
    uint32_t shortLog[kNullDeviceShortLog];
    uint32_t shortTotal;
};

struct MidiModule {
    SmfFileState file;
    MidiStreamControl stream;
    MidiNullDevice device;
};

MidiModule g_midi;
// Conversion runs in the stream callback as well as in the window procedure:
// this lock keeps them from ever overlapping. Recursive because the null
// device calls the callback from inside the control functions.
std::recursive_mutex g_midiLock;
// "BufferReturnEvent": an auto-reset event set by the callback.
std::atomic<bool> g_bufferReturnEvent{false};

using Guard = std::lock_guard<std::recursive_mutex>;

// Null for an index outside the loaded tracks.
SmfTrack* TrackAt(int t) {
    if (t < 0 || t >= int(g_midi.file.tracks.size())) return nullptr;
    return &g_midi.file.tracks[size_t(t)];
}

// Big-endian, as SMF stores every multi-byte field.
uint32_t ReadBe32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t ReadBe16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }


// Returns 1 only when all count bytes were read; a read that would pass fileSize is refused before
// seeking.
int FileReadAt(uint32_t offset, void* out, uint32_t count) {
    FILE* f = g_midi.file.file;
    if (!f) return 0;
    if (uint64_t(offset) + count > g_midi.file.fileSize) return 0;
    if (std::fseek(f, long(offset), SEEK_SET) != 0) return 0;
    return std::fread(out, 1, count, f) == count;
}

// Loads the track's first buffer from its data offset; tick 0, running status 0.
int SmfLoadTrackStart(SmfTrack* tr) {
    // With a buffer of B bytes and a track of L > B bytes, the first load takes B, leaving
    // fileLeft = L - B and nextOffset = dataOffset + B; a track of L <= B is loaded whole.
    uint32_t n = tr->length < kSmfTrackBufferSize ? tr->length : kSmfTrackBufferSize;
    if (n > 0 && !FileReadAt(tr->dataOffset, tr->buffer, n)) return 0;
    tr->bytesLeft = n;
    tr->readPos = 0;
    tr->fileLeft = tr->length - n;
    tr->nextOffset = tr->dataOffset + n;
    tr->runningStatus = 0;
    tr->tick = 0;
    tr->flags = 0;
    return 1;
}

// Reads the first delta time of a loaded track, or marks an empty track ended.
int SmfReadFirstDelta(int t) {
    SmfTrack* tr = TrackAt(t);
    // An empty track is ended at once and never takes part in the merge.
    if (tr->length == 0) {
        tr->flags |= SMF_TRACK_ENDED;
        return 1;
    }
    uint32_t delta = 0;
    if (SmfReadVarLen(t, &delta) != 0) return 0;
    // tr->tick always holds the tick of the track's next unread event, which is what the merge
    // compares.
    tr->tick = int32_t(delta);  // at most 28 bits
    return 1;
}

// --- Null output device ---------------------------------------------------

int NullDeviceOpen() {
    MidiNullDevice& d = g_midi.device;
    d.open = 1;
    // The device stays paused until MidiStreamRestart.
    d.running = 0;  // a new stream starts paused
    d.queued = 0;
    return 1;
}

void NullDeviceClose() {
    MidiNullDevice& d = g_midi.device;
    d.open = 0;
    d.running = 0;
    d.queued = 0;
}

int NullDeviceQueue(const MidiStreamHeader* header) {
    MidiNullDevice& d = g_midi.device;
    if (!d.open) return 0;
    // Each pending failure uses up one queue call.
    if (d.failQueue > 0) {
        --d.failQueue;
        return 0;
    }
    // A full queue refuses the header.
    if (d.queued >= kNullDeviceQueueSize) return 0;
    d.queue[d.queued++] = header;
    return 1;
}

// First in, first out: the remaining entries shift down one place.
const MidiStreamHeader* NullDevicePop() {
    MidiNullDevice& d = g_midi.device;
    if (d.queued == 0) return nullptr;
    const MidiStreamHeader* h = d.queue[0];
    for (int i = 1; i < d.queued; ++i) d.queue[i - 1] = d.queue[i];
    --d.queued;
    return h;
}

// Stopping hands every queued buffer back, as a stream device does.
int NullDeviceStop() {
    MidiNullDevice& d = g_midi.device;
    if (!d.open) return 0;
    d.running = 0;
    while (const MidiStreamHeader* h = NullDevicePop()) MidiStreamCallback(MIDI_MOM_DONE, h, 0);
    return 1;
}

void NullDeviceShortMsg(uint32_t msg) {
    MidiNullDevice& d = g_midi.device;
    // Slot total % 256, so entry 256 overwrites entry 0.
    d.shortLog[d.shortTotal % kNullDeviceShortLog] = msg;
    ++d.shortTotal;
}

// --- Conversion helpers ---------------------------------------------------

void StreamResetState() {
    // Every channel starts at kMidiStartChannelVolume until a volume controller reaches the
    // position callback.
    MidiStreamControl& s = g_midi.stream;
    s.state = MIDI_STATE_PLAY;
    s.returned = 0;
    s.current = 0;
    s.playing = 0;
    s.paused = 0;
    for (int& v : s.channelVolume) v = kMidiStartChannelVolume;
}

// Queued buffers are taken back from the device before their memory goes.
void StreamAbort() {
    MidiStreamControl& s = g_midi.stream;
    int old = s.state;
    s.state = MIDI_STATE_HALTED;  // the callback ignores what comes back
    if (g_midi.device.open) NullDeviceStop();
    // The device is stopped before the buffers are freed, because its queue points into their
    // headers.
    s.state = old;
    SmfCloseFile();
    MidiStreamFreeBuffers();
}

}  // namespace

// --- Byte reading -----------------------------------------------------------

int SmfRefill(int t) {
    Guard g(g_midiLock);
    SmfTrack* tr = TrackAt(t);
    // Returns 1 when the track has no file data left or the read fails; 0 after a refill.
    if (!tr || tr->fileLeft == 0) return 1;
    uint32_t n = tr->fileLeft < kSmfTrackBufferSize ? tr->fileLeft : kSmfTrackBufferSize;
    if (!FileReadAt(tr->nextOffset, tr->buffer, n)) return 1;
    tr->bytesLeft = n;
    tr->readPos = 0;
    tr->fileLeft -= n;
    tr->nextOffset += n;
    return 0;
}

int SmfReadByte(int t, uint8_t* value) {
    Guard g(g_midiLock);
    SmfTrack* tr = TrackAt(t);
    if (!tr) return 1;
    // The file is read only when the buffer is exhausted.
    if (tr->bytesLeft == 0 && SmfRefill(t) != 0) {
        // Out of data in the middle of something: the track cannot go on.
        tr->flags |= SMF_TRACK_ENDED;
        return 1;
    }
    *value = tr->buffer[tr->readPos++];
    --tr->bytesLeft;
    return 0;
}

int SmfReadVarLen(int t, uint32_t* value) {
    Guard g(g_midiLock);
    uint32_t v = 0;
    for (int i = 0; i < kSmfVarLenMaxBytes; ++i) {
        uint8_t b = 0;
        if (SmfReadByte(t, &b) != 0) return 1;
        // Seven bits per byte, high bit set means more follow: 0x81 0x00 gives 1 * 128 + 0 = 128.
        v = v * 128 + (b & 0x7Fu);
        if (b < 0x80) {
            *value = v;
            return 0;
        }
    }
    // A fifth continuation byte: not a number of this format.
    if (SmfTrack* tr = TrackAt(t)) tr->flags |= SMF_TRACK_ENDED;
    return 1;
}

// Stops at the first byte that cannot be read; the track is then ended.
int SmfReadExact(int t, uint8_t* out, uint32_t count) {
    Guard g(g_midiLock);
    for (uint32_t i = 0; i < count; ++i)
        if (SmfReadByte(t, &out[i]) != 0) return 1;
    return 0;
}

void SmfFreeEvent(SmfTempEvent* event) {
    Guard g(g_midiLock);
    // The pointer is cleared, so a second call finds it null and neither frees nor counts again.
    if (event && event->payload) {
        delete[] event->payload;
        event->payload = nullptr;
        --g_midi.file.longEventBlocks;
    }
}

namespace {

// Reads a payload of the given length into a new block. The length is
// checked against what is left of the track before anything is allocated.
int ReadPayload(int t, SmfTempEvent* event, uint32_t length) {
    SmfTrack* tr = TrackAt(t);
    event->dwEventLength = length;
    // A zero length allocates nothing and leaves payload null.
    if (length == 0) return 1;
    // Example: 40 bytes left in the buffer and 100 in the file allow a payload of up to 140.
    if (uint64_t(length) > uint64_t(tr->bytesLeft) + tr->fileLeft) {
        tr->flags |= SMF_TRACK_ENDED;
        return 0;
    }
    event->payload = new uint8_t[length];
    ++g_midi.file.longEventBlocks;
    if (SmfReadExact(t, event->payload, length) != 0) {
        SmfFreeEvent(event);
        return 0;
    }
    return 1;
}

}  // namespace

int SmfReadEvent(int t, SmfTempEvent* event) {
    Guard g(g_midiLock);
    SmfTrack* tr = TrackAt(t);
    if (!tr || !event || (tr->flags & SMF_TRACK_ENDED)) return 1;
    // The event starts zeroed, so its payload is null unless ReadPayload sets it.
    std::memset(event, 0, sizeof *event);

    uint8_t b = 0;
    if (SmfReadByte(t, &b) != 0) return 1;
    // 0x00-0x7F are data bytes under running status, 0x80-0xEF channel messages, F0 and F7 SysEx,
    // FF meta; any other byte ends the track.
    if (b <= 0xEF) {
        uint8_t status = b;
        uint8_t data1 = 0;
        if (b < 0x80) {
            // Running status: the byte is already the first data byte.
            if (tr->runningStatus == 0) {
                tr->flags |= SMF_TRACK_ENDED;
                return 1;
            }
            status = tr->runningStatus;
            data1 = b;
        } else {
            // Only channel status bytes update running status; SysEx and meta events leave it.
            tr->runningStatus = b;
            if (SmfReadByte(t, &data1) != 0) return 1;
        }
        event->byShortData[0] = status;
        event->byShortData[1] = data1;
        uint8_t kind = status & 0xF0;
        // Program change (C0) and channel pressure (D0) carry one data byte; all other channel
        // messages carry two.
        if (kind == 0xC0 || kind == 0xD0) {
            event->dwEventLength = 2;
        } else {
            if (SmfReadByte(t, &event->byShortData[2]) != 0) return 1;
            event->dwEventLength = 3;
        }
    } else if (b == 0xF0 || b == 0xF7) {
        uint32_t length = 0;
        event->byShortData[0] = b;
        if (SmfReadVarLen(t, &length) != 0 || !ReadPayload(t, event, length)) return 1;
    } else if (b == 0xFF) {
        uint8_t type = 0;
        uint32_t length = 0;
        event->byShortData[0] = b;
        if (SmfReadByte(t, &type) != 0) return 1;
        event->byShortData[1] = type;
        if (SmfReadVarLen(t, &length) != 0 || !ReadPayload(t, event, length)) return 1;
        // End of track (meta 2F) is still returned as an event; the track takes no further reads.
        if (type == 0x2F) tr->flags |= SMF_TRACK_ENDED;
    } else {
        DebugMessage(0, "MIDI: unexpected status byte %02X", b);
        tr->flags |= SMF_TRACK_ENDED;
        return 1;
    }

    // The event takes the tick read before it; the next delta is then read ahead so the merge can
    // compare tracks.
    event->tick = uint32_t(tr->tick);
    if (!(tr->flags & SMF_TRACK_ENDED)) {
        uint32_t delta = 0;
        // A track that stops without its end-of-track event, or whose next
        // delta is not a valid number, simply ends after this event.
        if (SmfReadVarLen(t, &delta) != 0) {
            tr->flags |= SMF_TRACK_ENDED;
        } else if (int64_t(tr->tick) + delta > std::numeric_limits<int32_t>::max()) {
            tr->flags |= SMF_TRACK_ENDED;
        } else {
            tr->tick += int32_t(delta);
        }
    }
    return 0;
}

// --- Open, close, rewind ----------------------------------------------------

void SmfCloseFile() {
    Guard g(g_midiLock);
    SmfFileState& f = g_midi.file;
    if (f.hasPending) {
        SmfFreeEvent(&f.pending);
        f.hasPending = 0;
    }
    if (f.file) std::fclose(f.file);
    f.file = nullptr;
    // Every track buffer is freed, so the closed state keeps no file, track or pending payload.
    for (SmfTrack& tr : f.tracks) delete[] tr.buffer;
    f.tracks.clear();
    f.tracks.shrink_to_fit();
}

int SmfOpen(const char* fileName) {
    Guard g(g_midiLock);
    SmfFileState& f = g_midi.file;
    // Any previous file is closed first. Like the other Smf calls, this returns 0 on success and 1
    // on failure.
    SmfCloseFile();
    f.currentTick = 0;
    f.convertFlags = 0;
    f.tempoMultiplier = kSmfTempoMultiplier;

    char path[1024];
    if (!fileName || !PlatResolvePath(fileName, path, sizeof path)) return 1;
    f.file = std::fopen(path, "rb");
    if (!f.file) {
        DebugMessage(0, "MIDI: cannot open %s", fileName);
        return 1;
    }
    long size = -1;
    if (std::fseek(f.file, 0, SEEK_END) == 0) size = std::ftell(f.file);
    // Offsets are 32-bit, so a file whose size ftell cannot give or which exceeds 4 GiB is
    // refused.
    if (size < 0 || uint64_t(size) > 0xFFFFFFFFull) {
        SmfCloseFile();
        return 1;
    }
    f.fileSize = uint32_t(size);

    // Logs, reports and closes everything opened so far, then gives the failure result 1.
    auto fail = [&](const char* why) {
        DebugMessage(0, "MIDI: %s: %s", fileName, why);
        DebugRefused(fileName, nullptr, why);
        SmfCloseFile();
        return 1;
    };

    uint8_t chunk[kSmfChunkHeaderSize];
    uint8_t header[kSmfHeaderSize];
    if (!FileReadAt(0, chunk, sizeof chunk) || std::memcmp(chunk, "MThd", 4) != 0) return fail("no header chunk");
    uint32_t headerLength = ReadBe32(chunk + 4);
    if (headerLength < kSmfHeaderSize) return fail("header too short");
    if (!FileReadAt(kSmfChunkHeaderSize, header, sizeof header)) return fail("header truncated");
    f.format = ReadBe16(header);
    f.trackCount = ReadBe16(header + 2);
    f.division = ReadBe16(header + 4);
    // Further header bytes are skipped.
    uint64_t offset = uint64_t(kSmfChunkHeaderSize) + headerLength;
    if (offset > f.fileSize) return fail("header length past the end");
    // Every track needs at least its chunk header, so the file size bounds the count.
    if (uint64_t(f.trackCount) * kSmfChunkHeaderSize > f.fileSize - offset) return fail("more tracks than the file holds");

    // Every buffer exists before any track is read, so a failure part way through can free them
    // all in SmfCloseFile.
    f.tracks.assign(f.trackCount, SmfTrack{});
    for (SmfTrack& tr : f.tracks) tr.buffer = new uint8_t[kSmfTrackBufferSize]();
    for (int t = 0; t < int(f.trackCount); ++t) {
        SmfTrack& tr = f.tracks[size_t(t)];
        if (!FileReadAt(uint32_t(offset), chunk, sizeof chunk) || std::memcmp(chunk, "MTrk", 4) != 0)
            return fail("track chunk missing");
        tr.length = ReadBe32(chunk + 4);
        tr.dataOffset = uint32_t(offset + kSmfChunkHeaderSize);
        if (uint64_t(tr.dataOffset) + tr.length > f.fileSize) return fail("track length past the end");
        if (!SmfLoadTrackStart(&tr)) return fail("track data truncated");
        if (!SmfReadFirstDelta(t)) return fail("bad first delta time");
        // The next chunk follows this one's data directly.
        offset = uint64_t(tr.dataOffset) + tr.length;
    }
    return 0;
}

// Reloads each track from its data offset and re-reads its first delta. Returns 1 without a file
// or when a track fails.
int SmfRewind() {
    Guard g(g_midiLock);
    SmfFileState& f = g_midi.file;
    if (!f.file) return 1;
    for (int t = 0; t < int(f.tracks.size()); ++t) {
        if (!SmfLoadTrackStart(&f.tracks[size_t(t)]) || !SmfReadFirstDelta(t)) return 1;
    }
    f.currentTick = 0;
    return 0;
}

// --- Conversion ---------------------------------------------------------------

void MidiStreamResetBuffer(MidiStreamBufferState* buffer) {
    // Only the fill state is reset; the header's memory and length stay.
    buffer->startOffset = 0;
    buffer->maxLength = kMidiStreamBufferSize;
    buffer->bytesRecorded = 0;
    buffer->startTick = 0;
    buffer->timesUp = 0;
}

int SmfAddStreamEvent(SmfTempEvent* event, MidiStreamBufferState* buffer) {
    Guard g(g_midiLock);
    SmfFileState& f = g_midi.file;
    // The first event in an empty buffer fixes its start tick.
    if (buffer->bytesRecorded == 0) buffer->startTick = f.currentTick;
    // While bufferTickLimit is still 0, any advance of the clock past the start tick starts this
    // rule.
    if (f.currentTick - buffer->startTick > f.bufferTickLimit) {
        // The first event past the buffer's time span still goes in; the next one closes it.
        if (!buffer->timesUp) {
            buffer->timesUp = 1;
        } else {
            buffer->timesUp = 0;
            return SMF_ERR_BUFFER_FULL;
        }
    }
    // The clock moves even for events that are then not written (SysEx, skipped meta).
    uint32_t delta = event->tick - f.currentTick;
    f.currentTick = event->tick;

    uint8_t status = event->byShortData[0];
    if (status == 0xF0 || status == 0xF7) return SMF_OK;  // SysEx is not sent
    uint32_t word = 0;
    uint32_t tempo = 0;
    if (status == 0xFF) {
        if (event->byShortData[1] != 0x51 || event->dwEventLength != 3 || !event->payload) return SMF_ERR_META_SKIPPED;
        tempo = uint32_t(event->payload[0]) << 16 | uint32_t(event->payload[1]) << 8 | event->payload[2];
        if (tempo == 0) return SMF_ERR_META_SKIPPED;  // would divide by zero; ignored
        // Tempo in µs per quarter scaled by 100 / tempoMultiplier and masked to 24 bits: with a
        // multiplier of 200, 500000 becomes 250000.
        word = (MEVT_TEMPO << 24) | ((uint64_t(tempo) * 100 / f.tempoMultiplier) & 0xFFFFFFu);
    } else {
        // Packed low byte first: 90 3C 64 gives 0x00643C90.
        word = uint32_t(status) | uint32_t(event->byShortData[1]) << 8 | uint32_t(event->byShortData[2]) << 16;
        // Volume changes (controller 7) are flagged so the device reports them through
        // MIDI_MOM_POSITIONCB.
        if ((status & 0xF0) == 0xB0 && event->byShortData[1] == 7) word |= MEVT_F_CALLBACK;
    }
    // Each event needs kMidiStreamEventSize bytes of room inside both maxLength and the allocated
    // header.
    if (!buffer->header.data || buffer->maxLength - buffer->bytesRecorded < kMidiStreamEventSize ||
        buffer->maxLength > buffer->header.bufferLength)
        return SMF_ERR_BUFFER_FULL;
    uint8_t* p = buffer->header.data + buffer->startOffset + buffer->bytesRecorded;
    // Three little-endian words: delta, stream id 0, event word.
    WriteLe32(p, delta);
    WriteLe32(p + 4, 0);
    WriteLe32(p + 8, word);
    buffer->bytesRecorded += kMidiStreamEventSize;
    if (status == 0xFF) {
        f.lastTempo = tempo;
        // The ticks that fit in kSmfBufferMs: division 480 and tempo 500000 give 480 *
        // kSmfBufferMs * 1000 / 500000, 96 ticks when kSmfBufferMs is 100.
        f.bufferTickLimit = uint32_t(uint64_t(f.division) * (kSmfBufferMs * 1000) / tempo);
    }
    return SMF_OK;
}

// Fills one buffer from the merged tracks. SMF_OK may come with a partly filled buffer;
// SMF_ERR_END means the file is over and not looping; SMF_ERR_CORRUPT and SMF_ERR_STUCK mean no
// further data.
int SmfConvertEvents(int firstCall, MidiStreamBufferState* buffer) {
    Guard g(g_midiLock);
    SmfFileState& f = g_midi.file;
    buffer->bytesRecorded = 0;
    if (!f.file) return SMF_ERR_CORRUPT;
    // A first call drops the flags and any event carried over from earlier playback.
    if (firstCall) {
        f.convertFlags = 0;
        if (f.hasPending) SmfFreeEvent(&f.pending);
        f.hasPending = 0;
    }
    int rewound = 0;
    if (f.convertFlags & kSmfFlagAllEnded) {
        if (!MusicIsLooping()) return SMF_ERR_END;
        if (SmfRewind() != 0) {
            f.convertFlags = kSmfFlagCorrupt;
            return SMF_ERR_CORRUPT;
        }
        f.convertFlags = 0;
        rewound = 1;
    }
    if (f.convertFlags & kSmfFlagCorrupt) return SMF_ERR_STUCK;
    if (f.hasPending) {
        bool endOfTrack = f.pending.byShortData[0] == 0xFF && f.pending.byShortData[1] == 0x2F;
        // A pending event that still does not fit stays pending, and the buffer is returned empty.
        if (!endOfTrack && SmfAddStreamEvent(&f.pending, buffer) == SMF_ERR_BUFFER_FULL) return SMF_OK;
        SmfFreeEvent(&f.pending);
        f.hasPending = 0;
    }
    for (;;) {
        // Picks the track whose next event has the smallest tick: with next ticks 120, 60 and 60,
        // track 1 is chosen.
        int best = -1;
        for (int t = 0; t < int(f.tracks.size()); ++t) {
            const SmfTrack& tr = f.tracks[size_t(t)];
            if (tr.flags & SMF_TRACK_ENDED) continue;
            if (best < 0 || tr.tick < f.tracks[size_t(best)].tick) best = t;  // ties go to the lower track
        }
        if (best < 0) {
            f.convertFlags |= kSmfFlagAllEnded;
            // A looping file with nothing to send would refill empty buffers forever.
            if (rewound && buffer->bytesRecorded == 0) return SMF_ERR_END;
            return SMF_OK;
        }
        SmfTempEvent event{};
        if (SmfReadEvent(best, &event) != 0) {
            SmfFreeEvent(&event);
            f.convertFlags |= kSmfFlagCorrupt;
            return SMF_ERR_CORRUPT;
        }
        // End-of-track events are consumed but never written to the stream.
        if (event.byShortData[0] == 0xFF && event.byShortData[1] == 0x2F) {
            SmfFreeEvent(&event);
            continue;
        }
        if (SmfAddStreamEvent(&event, buffer) == SMF_ERR_BUFFER_FULL) {
            // The pending copy now owns the payload, so the event is not freed here.
            f.pending = event;
            f.hasPending = 1;
            return SMF_OK;
        }
        SmfFreeEvent(&event);
    }
}

// A copy of the counters, taken under the lock.
SmfFileInfo SmfGetInfo() {
    Guard g(g_midiLock);
    const SmfFileState& f = g_midi.file;
    return SmfFileInfo{f.file != nullptr, f.format,        f.trackCount, f.division, f.currentTick,
                       f.bufferTickLimit,  f.lastTempo, f.longEventBlocks};
}

SmfTrack SmfGetTrack(int t) {
    Guard g(g_midiLock);
    const SmfTrack* tr = TrackAt(t);
    // The copy shares the track's buffer pointer.
    return tr ? *tr : SmfTrack{};
}

// --- Stream control -------------------------------------------------------------

int MidiStreamOpenDevice(PlatWindow notifyWindow) {
    // Opens the device once and clears any buffer-return signal left from before. Returns 1 when
    // both are ready.
    Guard g(g_midiLock);
    MidiStreamControl& s = g_midi.stream;
    s.notifyWindow = notifyWindow;
    if (!s.deviceOpen) s.deviceOpen = NullDeviceOpen();
    s.eventCreated = 1;
    g_bufferReturnEvent = false;
    return s.deviceOpen && s.eventCreated;
}

// Releases each header's memory; the other fill fields are left as they are.
void MidiStreamFreeBuffers() {
    Guard g(g_midiLock);
    for (MidiStreamBufferState& b : g_midi.stream.buffers) {
        b.header.prepared = 0;
        delete[] b.header.data;
        b.header.data = nullptr;
        b.header.bufferLength = 0;
        b.header.bytesRecorded = 0;
    }
}

// Order: abort any previous stream, allocate zeroed buffers, open the file, reset the state, then
// convert and queue each buffer in ring order. Returns 0 on success.
int MidiStreamPrime(const char* fileName) {
    Guard g(g_midiLock);
    MidiStreamControl& s = g_midi.stream;
    if (!s.deviceOpen) s.deviceOpen = NullDeviceOpen();
    if (!s.deviceOpen) return 1;
    StreamAbort();  // nothing of a previous file may still be queued
    for (MidiStreamBufferState& b : s.buffers) {
        b = MidiStreamBufferState{};
        b.header.data = new uint8_t[kMidiStreamBufferSize]();
        b.header.bufferLength = kMidiStreamBufferSize;
    }
    if (SmfOpen(fileName) != 0) {
        MidiStreamFreeBuffers();
        return 1;
    }
    StreamResetState();
    g_midi.device.division = g_midi.file.division;
    int ended = 0;
    for (int i = 0; i < kMidiStreamBufferCount; ++i) {
        MidiStreamBufferState& b = s.buffers[i];
        MidiStreamResetBuffer(&b);
        int r = SmfConvertEvents(i == 0, &b);
        // A file shorter than the ring still queues the buffer it filled; ENDING makes the
        // callback stop once every buffer is back.
        if (r == SMF_ERR_END) {
            ended = 1;
        } else if (r != SMF_OK) {
            StreamAbort();
            return 1;
        }
        b.header.bytesRecorded = b.bytesRecorded;
        if (!b.header.prepared) b.header.prepared = 1;
        // A refused queue stops priming; buffers after it stay unqueued.
        if (!NullDeviceQueue(&b.header)) break;
    }
    // The device returns buffer 0 first, so refilling starts there.
    s.current = 0;
    if (ended) s.state = MIDI_STATE_ENDING;
    return 0;
}

// Returns 0 when the device is not open.
int MidiStreamRestart() {
    Guard g(g_midiLock);
    if (!g_midi.device.open) return 0;
    g_midi.device.running = 1;
    g_midi.stream.playing = 1;
    g_midi.stream.paused = 0;
    return 1;
}

void MidiStreamPause(int pause) {
    Guard g(g_midiLock);
    MidiStreamControl& s = g_midi.stream;
    pause = pause ? 1 : 0;
    // Only a change of state reaches the device.
    if (pause == s.paused) return;
    if (g_midi.device.open) g_midi.device.running = !pause;
    s.paused = pause;
}

void MidiStreamHalt() {
    {
        Guard g(g_midiLock);
        MidiStreamControl& s = g_midi.stream;
        if (!s.playing) return;
        s.playing = 0;
        s.paused = 0;
        // ENDING is kept so the end is still reported as an end.
        if (s.state != MIDI_STATE_HALTED && s.state != MIDI_STATE_ENDING) s.state = MIDI_STATE_HALTING;
        // Stopping returns every queued buffer through the callback, which counts them in HALTING
        // and sets the event once all are back.
        if (!NullDeviceStop()) return;
    }
    // The lock is free while waiting, so a device thread could hand buffers back.
    uint32_t t0 = PlatGetTicks();
    while (!g_bufferReturnEvent.exchange(false)) {
        // After kMidiHaltWaitMs without the event the stream is forced to HALTED.
        if (PlatGetTicks() - t0 >= kMidiHaltWaitMs) {
            Guard g(g_midiLock);
            g_midi.stream.state = MIDI_STATE_HALTED;
            break;
        }
        PlatSleep(1);
    }
    Guard g(g_midiLock);
    MidiStreamControl& s = g_midi.stream;
    // Leaves the state at PLAY, with file, buffers and device closed; the next prime reopens the
    // device.
    if (s.state == MIDI_STATE_HALTED) s.state = MIDI_STATE_PLAY;
    SmfCloseFile();
    MidiStreamFreeBuffers();
    NullDeviceClose();
    s.deviceOpen = 0;
}

// Halts first, so a playing stream drains before the abort frees anything.
void MidiStreamCloseDevice() {
    MidiStreamHalt();
    Guard g(g_midiLock);
    StreamAbort();
    NullDeviceClose();
    g_midi.stream.deviceOpen = 0;
}

void MidiStreamCallback(uint32_t message, const MidiStreamHeader* header, uint32_t eventOffset) {
    Guard g(g_midiLock);
    MidiStreamControl& s = g_midi.stream;
    if (message == MIDI_MOM_DONE) {
        // HALTED ignores returns, as StreamAbort relies on.
        if (s.state == MIDI_STATE_HALTED) return;
        ++s.returned;
        if (s.state == MIDI_STATE_ENDING) {
            // Once every buffer is back the stream is over, and the notify window is told to stop.
            if (s.returned >= kMidiStreamBufferCount) {
                s.state = MIDI_STATE_HALTED;
                PlatPostMessage(s.notifyWindow, MUSIC_MSG_STOP, 0, 0);
                g_bufferReturnEvent = true;
            }
            return;
        }
        if (s.state == MIDI_STATE_HALTING) {
            if (s.returned >= kMidiStreamBufferCount) {
                s.state = MIDI_STATE_HALTED;
                g_bufferReturnEvent = true;
            }
            return;
        }
        // Only a playing stream refills, and only a buffer that has been handed back.
        if (!s.playing || s.returned <= 0) return;
        MidiStreamBufferState& b = s.buffers[s.current];
        MidiStreamResetBuffer(&b);
        int r = SmfConvertEvents(0, &b);
        if (r == SMF_ERR_END) {
            s.state = MIDI_STATE_ENDING;
            return;
        }
        if (r != SMF_OK) {
            // After a failure the file is closed, so later returns convert nothing and queue
            // nothing.
            SmfCloseFile();
            return;
        }
        b.header.bytesRecorded = b.bytesRecorded;
        if (!NullDeviceQueue(&b.header)) {
            SmfCloseFile();
            return;
        }
        s.current = (s.current + 1) % kMidiStreamBufferCount;
        --s.returned;
    } else if (message == MIDI_MOM_POSITIONCB) {
        // The event at eventOffset must lie wholly inside the recorded bytes.
        if (!header || !header->data || uint64_t(eventOffset) + kMidiStreamEventSize > header->bytesRecorded) return;
        uint32_t word = ReadLe32(header->data + eventOffset + 8);
        uint8_t status = uint8_t(word);
        uint8_t controller = uint8_t(word >> 8);
        // Only a short message that is controller 7 on some channel counts; its value is the third
        // byte, 0-127.
        if ((word >> 24 & 0x3F) == MEVT_SHORTMSG && (status & 0xF0) == 0xB0 && controller == 7) {
            int channel = status & 0x0F;
            s.channelVolume[channel] = int(word >> 16 & 0x7F);
            PlatPostMessage(s.notifyWindow, MUSIC_MSG_CHANNEL_VOLUME, uintptr_t(channel), 0);
        }
    }
}

int MidiStreamIsPlaying() {
    Guard g(g_midiLock);
    return g_midi.stream.playing;
}
int MidiStreamIsPaused() {
    Guard g(g_midiLock);
    return g_midi.stream.paused;
}
int MidiStreamState() {
    Guard g(g_midiLock);
    return g_midi.stream.state;
}

int MidiStreamChannelVolume(int channel) {
    Guard g(g_midiLock);
    if (channel < 0 || channel >= kMidiChannelCount) return 0;
    return g_midi.stream.channelVolume[channel];
}

// Sends the stored channel volume scaled by level: a volume of 100 at half of kMusicLevelFull
// sends 50. Out-of-range levels are clamped.
void MidiStreamSendChannelVolume(int channel, int level) {
    Guard g(g_midiLock);
    if (channel < 0 || channel >= kMidiChannelCount) return;
    if (level < 0) level = 0;
    if (level > kMusicLevelFull) level = kMusicLevelFull;
    uint32_t volume = uint32_t(g_midi.stream.channelVolume[channel]) * uint32_t(level) / kMusicLevelFull;
    // Controller 7 on the channel, packed like a stream short message.
    NullDeviceShortMsg(0xB0u | uint32_t(channel) | 7u << 8 | (volume & 0x7F) << 16);
}

// --- Null device inspection ---------------------------------------------------

int MidiNullDeviceReturnBuffer() {
    // Finishes the oldest queued buffer as a playing device would: a position callback for each
    // flagged event, then MIDI_MOM_DONE. Nothing while stopped or empty.
    Guard g(g_midiLock);
    MidiNullDevice& d = g_midi.device;
    if (!d.open || !d.running) return 0;
    const MidiStreamHeader* h = NullDevicePop();
    if (!h) return 0;
    for (uint32_t off = 0; h->data && off + kMidiStreamEventSize <= h->bytesRecorded; off += kMidiStreamEventSize) {
        if (ReadLe32(h->data + off + 8) & MEVT_F_CALLBACK) MidiStreamCallback(MIDI_MOM_POSITIONCB, h, off);
    }
    MidiStreamCallback(MIDI_MOM_DONE, h, 0);
    return 1;
}

int MidiNullDeviceQueued() {
    Guard g(g_midiLock);
    return g_midi.device.queued;
}
int MidiNullDeviceIsOpen() {
    Guard g(g_midiLock);
    return g_midi.device.open;
}
int MidiNullDeviceIsRunning() {
    Guard g(g_midiLock);
    return g_midi.device.running;
}
uint16_t MidiNullDeviceDivision() {
    Guard g(g_midiLock);
    return g_midi.device.division;
}
// Capped at the 256 entries the ring keeps.
int MidiNullDeviceShortMsgCount() {
    Guard g(g_midiLock);
    return g_midi.device.shortTotal < uint32_t(kNullDeviceShortLog) ? int(g_midi.device.shortTotal) : kNullDeviceShortLog;
}
uint32_t MidiNullDeviceShortMsg(int i) {
    Guard g(g_midiLock);
    const MidiNullDevice& d = g_midi.device;
    int count = MidiNullDeviceShortMsgCount();
    if (i < 0 || i >= count) return 0;
    // The oldest kept entry: after 300 messages it is message 44, held in slot 44.
    uint32_t first = d.shortTotal - uint32_t(count);
    return d.shortLog[(first + uint32_t(i)) % kNullDeviceShortLog];
}
void MidiNullDeviceFailQueue(int n) {
    Guard g(g_midiLock);
    g_midi.device.failQueue = n > 0 ? n : 0;
}

// HALTED comes first so nothing returned while closing is refilled; then the file, buffers, stream
// state and device start over.
void MidiReset() {
    Guard g(g_midiLock);
    g_midi.stream.state = MIDI_STATE_HALTED;
    NullDeviceClose();
    SmfCloseFile();
    MidiStreamFreeBuffers();
    g_midi.file.currentTick = 0;
    g_midi.file.bufferTickLimit = 0;
    g_midi.file.lastTempo = 0;
    g_midi.file.tempoMultiplier = kSmfTempoMultiplier;
    g_midi.file.format = g_midi.file.trackCount = g_midi.file.division = 0;
    g_midi.file.fileSize = 0;
    g_midi.file.convertFlags = 0;
    g_midi.file.longEventBlocks = 0;
    g_midi.file.pending = SmfTempEvent{};
    g_midi.stream = MidiStreamControl{};
    StreamResetState();
    g_midi.device = MidiNullDevice{};
    g_bufferReturnEvent = false;
}
