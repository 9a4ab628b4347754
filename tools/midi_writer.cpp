/*
 * Builds Standard MIDI File bytes for fixtures. MidiTrackBuilder appends delta-prefixed events to
 * one growing buffer, and MidiVarLen encodes deltas and lengths. MidiBuildFile wraps finished
 * track buffers in an MThd header and MTrk chunks with big-endian sizes.
 */
#include "tools/midi_writer.h"

#include "tools/file_out.h"

namespace {

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}
void PutBe16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

}  // namespace

// Emits the low seven bits first and prepends each higher group with the continuation bit set; 200
// gives 0x81 0x48, and 0 gives a single 0x00.
std::vector<uint8_t> MidiVarLen(uint32_t value) {
    std::vector<uint8_t> out;
    out.push_back(uint8_t(value & 0x7F));
    while (value >>= 7) out.insert(out.begin(), uint8_t(0x80 | (value & 0x7F)));
    return out;
}

MidiTrackBuilder& MidiTrackBuilder::Event(uint32_t delta, std::initializer_list<uint8_t> bytes) {
    std::vector<uint8_t> d = MidiVarLen(delta);
    bytes_.insert(bytes_.end(), d.begin(), d.end());
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

MidiTrackBuilder& MidiTrackBuilder::NoteOn(uint32_t delta, int channel, int key, int velocity) {
    // Channel, key and velocity are masked to their bit widths, so out-of-range values wrap
    // instead of spilling into the status byte.
    return Event(delta, {uint8_t(0x90 | (channel & 0x0F)), uint8_t(key & 0x7F), uint8_t(velocity & 0x7F)});
}

MidiTrackBuilder& MidiTrackBuilder::Control(uint32_t delta, int channel, int controller, int value) {
    return Event(delta, {uint8_t(0xB0 | (channel & 0x0F)), uint8_t(controller & 0x7F), uint8_t(value & 0x7F)});
}

MidiTrackBuilder& MidiTrackBuilder::Meta(uint32_t delta, uint8_t type, const std::vector<uint8_t>& payload) {
    // Event writes the delta and the 0xFF, type pair; the length and payload are appended directly
    // after them.
    Event(delta, {0xFF, type});
    std::vector<uint8_t> len = MidiVarLen(uint32_t(payload.size()));
    bytes_.insert(bytes_.end(), len.begin(), len.end());
    bytes_.insert(bytes_.end(), payload.begin(), payload.end());
    return *this;
}

MidiTrackBuilder& MidiTrackBuilder::Tempo(uint32_t delta, uint32_t microsecondsPerQuarter) {
    // Only the low 24 bits are kept, most significant first: 500000 gives 07 A1 20.
    return Meta(delta, 0x51,
                {uint8_t(microsecondsPerQuarter >> 16), uint8_t(microsecondsPerQuarter >> 8), uint8_t(microsecondsPerQuarter)});
}

MidiTrackBuilder& MidiTrackBuilder::SysEx(uint32_t delta, const std::vector<uint8_t>& payload) {
    Event(delta, {0xF0});
    std::vector<uint8_t> len = MidiVarLen(uint32_t(payload.size()));
    bytes_.insert(bytes_.end(), len.begin(), len.end());
    bytes_.insert(bytes_.end(), payload.begin(), payload.end());
    return *this;
}

MidiTrackBuilder& MidiTrackBuilder::End(uint32_t delta) { return Meta(delta, 0x2F, {}); }

MidiTrackBuilder& MidiTrackBuilder::Raw(std::initializer_list<uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

std::vector<uint8_t> MidiBuildFile(uint16_t format, uint16_t division, const std::vector<std::vector<uint8_t>>& tracks,
                                   uint32_t headerLength) {
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
    // Lengths below 6 are raised to 6, the size of format, count and division; larger ones add
    // zero padding after the division.
    if (headerLength < 6) headerLength = 6;
    PutBe32(out, headerLength);
    PutBe16(out, format);
    // The track count is truncated to 16 bits.
    PutBe16(out, uint16_t(tracks.size()));
    PutBe16(out, division);
    out.insert(out.end(), headerLength - 6, 0);
    for (const std::vector<uint8_t>& t : tracks) {
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        PutBe32(out, uint32_t(t.size()));
        out.insert(out.end(), t.begin(), t.end());
    }
    return out;
}

bool MidiWriteFile(const std::string& path, const std::vector<uint8_t>& bytes) { return WriteBytesFile(path, bytes); }
