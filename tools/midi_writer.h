// A small writer of Standard MIDI Files ("MThd" header, "MTrk" chunks) for
// test fixtures: tracks are built event by event with explicit delta times.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// The variable-length number of the format (7 bits a byte, high bit = more).
std::vector<uint8_t> MidiVarLen(uint32_t value);

// The bytes of one track's data (without the "MTrk" chunk header).
class MidiTrackBuilder {
public:
    // Delta time, then the event bytes as given (running status is written by
    // leaving the status byte out).
    MidiTrackBuilder& Event(uint32_t delta, std::initializer_list<uint8_t> bytes);
    MidiTrackBuilder& NoteOn(uint32_t delta, int channel, int key, int velocity);
    MidiTrackBuilder& Control(uint32_t delta, int channel, int controller, int value);
    // Meta event 0xFF type, length, payload.
    MidiTrackBuilder& Meta(uint32_t delta, uint8_t type, const std::vector<uint8_t>& payload);
    // Tempo meta event (0x51) of microseconds per quarter note (3 bytes).
    MidiTrackBuilder& Tempo(uint32_t delta, uint32_t microsecondsPerQuarter);
    MidiTrackBuilder& SysEx(uint32_t delta, const std::vector<uint8_t>& payload);
    // End-of-track meta event (0x2F).
    MidiTrackBuilder& End(uint32_t delta = 0);
    // Bytes appended as they are (for damaged tracks).
    MidiTrackBuilder& Raw(std::initializer_list<uint8_t> bytes);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// A whole file: "MThd" with headerLength bytes (format, track count = number
// of tracks, division, then zero padding when headerLength > 6), then one
// "MTrk" chunk per track.
std::vector<uint8_t> MidiBuildFile(uint16_t format, uint16_t division, const std::vector<std::vector<uint8_t>>& tracks,
                                   uint32_t headerLength = 6);

// Writes bytes to a host path (creating missing parent folders). True on success.
bool MidiWriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
