// Standard MIDI File reader and conversion into MIDI stream buffers, for the
// stream back end of the music window (engine/music.h).
//
// The file is read track by track through small buffers; the tracks are
// merged in time order and their events become 12-byte stream events (delta
// ticks, stream id 0, event word) in two 1024-byte buffers used in turn. A
// buffer closes once its events span more than 60 ms at the current tempo.
//
// The output device is a null sink: it keeps the buffers queued to it and
// hands them back (through MidiStreamCallback) when it is stopped or when
// MidiNullDeviceReturnBuffer is called; it plays nothing.
//
// Threading: every function here takes one module lock, so conversion, the
// stream callback and the stream control never touch the state from two
// threads at once. MidiStreamHalt releases the lock while it waits for the
// buffers to come back. The null device calls the callback on the thread that
// asks it to stop or to return a buffer.
#pragma once

#include <cstdint>

#include "engine/platform/platform.h"

// Conversion results.
enum : int {
    SMF_OK = 0,                // done, or the buffer ended
    SMF_ERR_CORRUPT = -101,    // a corrupt event was read
    SMF_ERR_STUCK = -102,      // called again after a corrupt event
    SMF_ERR_END = -103,        // end of the music (not looping)
    SMF_ERR_BUFFER_FULL = -104,
    SMF_ERR_META_SKIPPED = -105,
};

constexpr uint32_t kSmfTrackBufferSize = 1024;
constexpr uint32_t kMidiStreamBufferSize = 1024;
constexpr int kMidiStreamBufferCount = 2;
constexpr int kMidiChannelCount = 16;
constexpr uint32_t kMidiStreamEventSize = 12;
constexpr uint32_t kSmfTempoMultiplier = 100;     // percent; nothing changes it
constexpr uint32_t kSmfBufferMs = 60;             // a buffer spans about this much music
constexpr uint32_t kMidiHaltWaitMs = 2000;        // halting waits this long for the buffers
constexpr int kMidiStartChannelVolume = 100;

// Event word flags and types (top byte of the event word).
constexpr uint32_t MEVT_F_CALLBACK = 0x40000000u;
constexpr uint32_t MEVT_SHORTMSG = 0x00u;
constexpr uint32_t MEVT_TEMPO = 0x01u;

// Track flag bits.
constexpr uint32_t SMF_TRACK_ENDED = 0x1u;

// Stream states shared by the control functions and the callback.
enum : int {
    MIDI_STATE_PLAY = 0,
    MIDI_STATE_HALTING = 100,
    MIDI_STATE_HALTED = 200,
    MIDI_STATE_ENDING = 300,
};

// Device callback messages.
enum : uint32_t {
    MIDI_MOM_DONE = 0x3C9,        // a queued buffer came back
    MIDI_MOM_POSITIONCB = 0x3CA,  // an event with MEVT_F_CALLBACK was reached
};

// One track of the open file.
struct SmfTrack {
    uint32_t flags;          // SMF_TRACK_ENDED
    uint32_t length;         // bytes of track data
    uint32_t bytesLeft;      // unread bytes in buffer
    uint8_t* buffer;         // kSmfTrackBufferSize bytes
    uint32_t readPos;        // next byte in buffer
    int32_t tick;            // absolute tick of the next event
    uint8_t runningStatus;
    uint32_t dataOffset;     // file offset of the track data
    uint32_t nextOffset;     // file offset of the next unread byte
    uint32_t fileLeft;       // bytes of the track still in the file
};

// The converter's working record for one event.
struct SmfTempEvent {
    uint32_t tick;
    uint8_t byShortData[3];  // status, data 1, data 2 (type byte for meta events)
    uint32_t dwEventLength;  // payload bytes of SysEx / meta, 2-3 for channel events
    uint8_t* payload;        // allocated per event, freed after use
};

// A stream buffer as the device sees it.
struct MidiStreamHeader {
    uint8_t* data;
    uint32_t bufferLength;
    uint32_t bytesRecorded;
    int prepared;
};

// A stream buffer as the converter fills it.
struct MidiStreamBufferState {
    MidiStreamHeader header;
    uint32_t startOffset;
    uint32_t maxLength;
    uint32_t bytesRecorded;
    uint32_t startTick;   // tick at which the buffer's first event was added
    int timesUp;
};

// --- File reading and conversion -------------------------------------------

// Opens a MIDI file (a game path resolved in the data folder), reads the
// header and the first buffer of every track. 0 success, 1 failure (all closed).
int SmfOpen(const char* fileName);
void SmfCloseFile();
// Fills buffer with merged events. firstCall clears the converter's flags and
// pending event (the first buffer of a file). Returns a SMF_ result.
int SmfConvertEvents(int firstCall, MidiStreamBufferState* buffer);
// Restarts every track at its first event; current tick 0. 0 success.
int SmfRewind();
// Reads one event of a track and the delta of the next one. 0 success.
int SmfReadEvent(int track, SmfTempEvent* event);
// Appends one event to the buffer. SMF_OK, SMF_ERR_BUFFER_FULL or SMF_ERR_META_SKIPPED.
int SmfAddStreamEvent(SmfTempEvent* event, MidiStreamBufferState* buffer);
// Byte-level reading of a track (0 success, nonzero failure).
int SmfReadByte(int track, uint8_t* value);
int SmfReadVarLen(int track, uint32_t* value);
int SmfRefill(int track);
int SmfReadExact(int track, uint8_t* out, uint32_t count);

// Frees an event's payload block.
void SmfFreeEvent(SmfTempEvent* event);
// Resets a buffer's fill state (start offset 0, maximum 1024, start tick 0).
void MidiStreamResetBuffer(MidiStreamBufferState* buffer);

// Read-only view of the open file (tests).
struct SmfFileInfo {
    int open;
    uint16_t format;
    uint16_t trackCount;
    uint16_t division;
    uint32_t currentTick;
    uint32_t bufferTickLimit;
    uint32_t lastTempo;
    int longEventBlocks;  // payload blocks currently allocated
};
SmfFileInfo SmfGetInfo();
// A copy of track t's record (zeroed for a bad index).
SmfTrack SmfGetTrack(int t);

// --- Stream control ---------------------------------------------------------

// Opens the output stream (device 0) with MidiStreamCallback and creates the
// "BufferReturnEvent"; notifyWindow receives the posted stop and channel
// volume messages. 1 when both succeeded (the device is ready).
int MidiStreamOpenDevice(PlatWindow notifyWindow);
// Opens and primes a file: two buffers converted and queued. 0 success.
int MidiStreamPrime(const char* fileName);
// Starts the primed stream; playing, not paused.
int MidiStreamRestart();
// Pauses (1) or resumes (0) the stream when that differs from its state.
void MidiStreamPause(int pause);
// Stops the stream, waits for the buffers to return, closes the file, frees
// the buffers and closes the stream. Nothing unless playing.
void MidiStreamHalt();
void MidiStreamFreeBuffers();
// Closes the output stream if it is open (halting first when playing).
void MidiStreamCloseDevice();
// The device callback. header/eventOffset name the buffer and, for
// MIDI_MOM_POSITIONCB, the offset of the event reached.
void MidiStreamCallback(uint32_t message, const MidiStreamHeader* header, uint32_t eventOffset);

int MidiStreamIsPlaying();
int MidiStreamIsPaused();
int MidiStreamState();
// Volume of channel 0-15 as the file set it (100 at the start); 0 out of range.
int MidiStreamChannelVolume(int channel);
// Sends controller 7 of a channel with volume x level / 1000 to the device.
void MidiStreamSendChannelVolume(int channel, int level);

// --- Null output device (inspection and pumping) ---------------------------

// Hands the oldest queued buffer back: a position callback for each event in
// it that carries MEVT_F_CALLBACK, then MIDI_MOM_DONE. 1 if a buffer came back.
int MidiNullDeviceReturnBuffer();
int MidiNullDeviceQueued();
int MidiNullDeviceIsOpen();
int MidiNullDeviceIsRunning();
uint16_t MidiNullDeviceDivision();
// Short messages sent to the device, oldest first (the last 256 kept).
int MidiNullDeviceShortMsgCount();
uint32_t MidiNullDeviceShortMsg(int i);
// Makes the next n queue requests fail (tests).
void MidiNullDeviceFailQueue(int n);

// Returns the module to its start state: file closed, buffers freed, null
// device closed and empty.
void MidiReset();
