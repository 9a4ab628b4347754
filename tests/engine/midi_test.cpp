// The MIDI file reader and its conversion into stream buffers, on files
// written by tools/midi_writer.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/midi.h"
#include "engine/music.h"
#include "support/reset.h"
#include "tools/midi_writer.h"

namespace {

// One event read back out of a stream buffer: its delta in ticks and its event word. The defaulted
// == lets whole vectors of events be compared with EXPECT_EQ.
struct StreamEvent {
    uint32_t delta;
    uint32_t word;
    bool operator==(const StreamEvent&) const = default;
};

// Prints an event in gtest failure messages with the delta in decimal and the word in hex. The
// trailing std::dec puts the stream back to decimal so later output is not printed in hex.
std::ostream& operator<<(std::ostream& os, const StreamEvent& e) {
    return os << "{" << e.delta << ", 0x" << std::hex << e.word << std::dec << "}";
}

// Packs a short message the way a stream event word holds it: status in the low byte, the first
// data byte in bits 8-15 and the second in bits 16-23. For example, Short(0x90, 60, 100) is 0x90 |
// 0x3C00 | 0x640000 = 0x00643C90.
uint32_t Short(uint8_t status, uint8_t d1, uint8_t d2 = 0) { return status | d1 << 8 | uint32_t(d2) << 16; }
// A tempo event word: MEVT_TEMPO in the top byte and the tempo in the low 24 bits.
uint32_t TempoWord(uint32_t tempo) { return MEVT_TEMPO << 24 | tempo; }

// A stream buffer backed by test memory.
struct TestBuffer {
    // The vector is sized once and never resized, because header.data keeps pointing into it.
    std::vector<uint8_t> memory = std::vector<uint8_t>(kMidiStreamBufferSize);
    MidiStreamBufferState state{};
    TestBuffer() {
        state.header.data = memory.data();
        state.header.bufferLength = kMidiStreamBufferSize;
        // Starts the buffer empty so Events() reads nothing before the first Convert.
        MidiStreamResetBuffer(&state);
    }
    int Convert(int firstCall) {
        // Each call empties the buffer first, so bytesRecorded counts only this call's events.
        // Earlier buffers are gone by the time the next one is read.
        MidiStreamResetBuffer(&state);
        // firstCall is nonzero only for the first buffer after opening or rewinding, as ConvertAll
        // and the rewind test pass it.
        return SmfConvertEvents(firstCall, &state);
    }
    std::vector<StreamEvent> Events() const {
        std::vector<StreamEvent> out;
        // Reads the buffer as 12-byte records: delta at +0, stream id at +4 and event word at +8,
        // all little-endian. A trailing partial record is ignored by the loop bound.
        for (uint32_t off = 0; off + 12 <= state.bytesRecorded; off += 12) {
            auto le = [&](uint32_t at) {
                return uint32_t(memory[at]) | uint32_t(memory[at + 1]) << 8 | uint32_t(memory[at + 2]) << 16 |
                       uint32_t(memory[at + 3]) << 24;
            };
            // Every record's stream id must be zero. A mismatch is reported but the record is
            // still collected.
            EXPECT_EQ(le(off + 4), 0u) << "stream id";
            out.push_back({le(off), le(off + 8)});
        }
        return out;
    }
};

class MidiTest : public GameTest {
protected:
    void Write(const std::vector<uint8_t>& bytes, const char* name = "music.mid") {
        // Written under DataDir so that SmfOpen finds it by the bare name the tests pass.
        ASSERT_TRUE(MidiWriteFile(DataDir() + "/" + name, bytes));
    }
    // Always builds a format-1 file. A headerLength above 6 makes a header chunk longer than its
    // six fields, which the reader has to step over.
    void WriteTracks(const std::vector<MidiTrackBuilder>& tracks, uint16_t division = 96, uint32_t headerLength = 6) {
        std::vector<std::vector<uint8_t>> data;
        for (const MidiTrackBuilder& t : tracks) data.push_back(t.Bytes());
        Write(MidiBuildFile(1, division, data, headerLength));
    }
    // Converts buffer after buffer until the conversion reports something
    // other than success; returns the buffers' events and the final result.
    std::vector<std::vector<StreamEvent>> ConvertAll(int* lastResult, int maxBuffers = 64) {
        std::vector<std::vector<StreamEvent>> buffers;
        TestBuffer b;
        // Starts as SMF_OK, so with maxBuffers 0 the result is SMF_OK and no buffers are returned.
        int r = SMF_OK;
        for (int i = 0; i < maxBuffers; ++i) {
            // One TestBuffer is reused for every call, and only the first call says it is the
            // first.
            r = b.Convert(i == 0);
            std::vector<StreamEvent> events = b.Events();
            // A successful call is kept even when empty, and a failing call only if it still
            // produced events. The usual final call that reports the end with nothing in it is
            // therefore not counted among the buffers.
            if (r == SMF_OK || !events.empty()) buffers.push_back(events);
            // maxBuffers caps a conversion that never stops returning SMF_OK.
            if (r != SMF_OK) break;
        }
        *lastResult = r;
        return buffers;
    }
    // Joins the buffers in order. The deltas stay as written, so each delta is relative to the
    // previous event even across a buffer boundary.
    static std::vector<StreamEvent> Flatten(const std::vector<std::vector<StreamEvent>>& buffers) {
        std::vector<StreamEvent> all;
        for (const auto& b : buffers) all.insert(all.end(), b.begin(), b.end());
        return all;
    }
};

TEST_F(MidiTest, LongerHeaderIsSkippedAndTheFirstTrackFound) {
    // A 10-byte header has four bytes past the division field. The only event to come out is the
    // note, since end-of-track produces no stream event.
    WriteTracks({MidiTrackBuilder().NoteOn(0, 0, 60, 100).End()}, 480, 10);
    ASSERT_EQ(SmfOpen("music.mid"), 0);
    SmfFileInfo info = SmfGetInfo();
    EXPECT_EQ(info.trackCount, 1);
    EXPECT_EQ(info.division, 480);
    EXPECT_EQ(info.format, 1);
    int r;
    auto all = Flatten(ConvertAll(&r));
    EXPECT_EQ(r, SMF_ERR_END);
    EXPECT_EQ(all, (std::vector<StreamEvent>{{0, Short(0x90, 60, 100)}}));
}

TEST_F(MidiTest, RunningStatusWithOneAndTwoDataBytes) {
    // After the first note on, a bare data pair reuses status 0x90. A program change (0xC1) takes
    // one data byte, so its running repeat is the single byte 7 and both words have a zero second
    // byte.
    WriteTracks({MidiTrackBuilder()
                     .NoteOn(0, 0, 60, 100)
                     .Event(10, {62, 90})  // running note on
                     .Event(5, {0xC1, 5})  // program change: one data byte
                     .Event(5, {7})        // running program change
                     .End()});
    ASSERT_EQ(SmfOpen("music.mid"), 0);
    int r;
    auto all = Flatten(ConvertAll(&r));
    EXPECT_EQ(all, (std::vector<StreamEvent>{
                       {0, Short(0x90, 60, 100)}, {10, Short(0x90, 62, 90)}, {5, Short(0xC1, 5)}, {5, Short(0xC1, 7)}}));
}

TEST_F(MidiTest, TracksMergeInTimeOrderWithTiesToTheLowerTrack) {
    // Track 0 has notes at ticks 0 and 10; track 1 at ticks 0, 5 and 10. Merged, the ticks are 0,
    // 0, 5, 10, 10 and the deltas are 0, 0, 5, 5, 0. At both ties track 0's event comes first.
    WriteTracks({MidiTrackBuilder().NoteOn(0, 0, 1, 1).NoteOn(10, 0, 2, 1).End(),
                 MidiTrackBuilder().NoteOn(0, 1, 3, 1).NoteOn(5, 1, 4, 1).NoteOn(5, 1, 5, 1).End()});
    ASSERT_EQ(SmfOpen("music.mid"), 0);
    int r;
    auto all = Flatten(ConvertAll(&r));
    EXPECT_EQ(r, SMF_ERR_END);
    EXPECT_EQ(all, (std::vector<StreamEvent>{{0, Short(0x90, 1, 1)},
                                             {0, Short(0x91, 3, 1)},
                                             {5, Short(0x91, 4, 1)},
                                             {5, Short(0x90, 2, 1)},
                                             {0, Short(0x91, 5, 1)}}));
}

TEST_F(MidiTest, TempoEventsSetTheBufferSpanAndBadOnesAreDropped) {
    // Only the 500000 tempo and the controller reach the stream. The malformed and zero tempos
    // leave lastTempo at 500000, the text and SysEx send nothing, and no long-event block is set
    // up for the SysEx.
    WriteTracks({MidiTrackBuilder()
                     .Tempo(0, 500000)
                     .Meta(0, 0x51, {0x07, 0xA1})    // two-byte payload: dropped
                     .Tempo(0, 0)                    // tempo 0: ignored
                     .Meta(0, 0x01, {'h', 'i'})      // text: skipped
                     .SysEx(0, {0x7E, 0x7F, 0xF7})   // SysEx: not sent
                     .Control(0, 2, 7, 64)           // channel volume: with callback flag
                     .End()},
                96);
    ASSERT_EQ(SmfOpen("music.mid"), 0);
    TestBuffer b;
    ASSERT_EQ(b.Convert(1), SMF_OK);
    // Channel-volume controller events carry MEVT_F_CALLBACK OR'd into their word.
    EXPECT_EQ(b.Events(), (std::vector<StreamEvent>{{0, TempoWord(500000)}, {0, Short(0xB2, 7, 64) | MEVT_F_CALLBACK}}));
    SmfFileInfo info = SmfGetInfo();
    EXPECT_EQ(info.lastTempo, 500000u);
    // 96 * 60000 / 500000 = 5760000 / 500000, which integer division makes 11 ticks.
    EXPECT_EQ(info.bufferTickLimit, 96u * 60000 / 500000);  // ticks of 60 ms
    EXPECT_EQ(info.longEventBlocks, 0);
}

TEST_F(MidiTest, WithoutTempoABufferClosesOnceItsSpanIsPassedTwice) {
    // Buffer tick limit 0: the event that finds the span passed still goes in,
    // the next one starts the next buffer with its delta kept.
    WriteTracks({MidiTrackBuilder().NoteOn(0, 0, 1, 1).NoteOn(10, 0, 2, 1).NoteOn(10, 0, 3, 1).NoteOn(10, 0, 4, 1).End()});
    ASSERT_EQ(SmfOpen("music.mid"), 0);
    int r;
    auto buffers = ConvertAll(&r);
    ASSERT_EQ(buffers.size(), 2u);
    EXPECT_EQ(buffers[0], (std::vector<StreamEvent>{{0, Short(0x90, 1, 1)}, {10, Short(0x90, 2, 1)}, {10, Short(0x90, 3, 1)}}));
    EXPECT_EQ(buffers[1], (std::vector<StreamEvent>{{10, Short(0x90, 4, 1)}}));
    EXPECT_EQ(r, SMF_ERR_END);
}

TEST_F(MidiTest, BufferCutsByTimeSpanAndByRoom) {
    // Division 100 at one second a quarter: 60 ms are 6 ticks.
    MidiTrackBuilder timed;
    // 100 * 60000 / 1000000 gives a limit of 6 ticks. The notes fall at ticks 2, 4, and so on up
    // to 20.
    timed.Tempo(0, 1000000);
    for (int i = 0; i < 10; ++i) timed.NoteOn(2, 0, i, 1);
    timed.End();
    WriteTracks({timed}, 100);
    ASSERT_EQ(SmfOpen("music.mid"), 0);
    TestBuffer b;
    ASSERT_EQ(b.Convert(1), SMF_OK);
    // Tempo at 0, notes at 2..10; the note at 10 sees 8 ticks passed (first
    // time), the note at 12 closes the buffer.
    EXPECT_EQ(b.Events().size(), 6u);
    ASSERT_EQ(b.Convert(0), SMF_OK);
    ASSERT_FALSE(b.Events().empty());
    // The note at tick 12 opens the second buffer, and its delta of 2 is measured from the note at
    // 10 that ended the first buffer.
    EXPECT_EQ(b.Events()[0], (StreamEvent{2, Short(0x90, 5, 1)}));
    // Closed before the same file name is written again and reopened.
    SmfCloseFile();

    // 100 events at one tick: a 1024-byte buffer holds 85 of them.
    MidiTrackBuilder dense;
    // A tempo of 1 gives a limit of 30000 * 60000 ticks, so only the buffer's room can end a
    // buffer here.
    dense.Tempo(0, 1);  // a huge span
    for (int i = 0; i < 100; ++i) dense.NoteOn(0, 0, i % 128, 1);
    dense.End();
    WriteTracks({dense}, 30000);
    ASSERT_EQ(SmfOpen("music.mid"), 0);
    int r;
    auto buffers = ConvertAll(&r);
    ASSERT_EQ(buffers.size(), 2u);
    // The tempo plus 100 notes make 101 events. Records of kMidiStreamEventSize bytes fit 85 times
    // into the buffer, which leaves 16 for the second buffer, all at delta 0.
    EXPECT_EQ(buffers[0].size(), kMidiStreamBufferSize / kMidiStreamEventSize);
    EXPECT_EQ(buffers[1].size(), 101u - 85u);
    EXPECT_EQ(buffers[1][0].delta, 0u);
}

TEST_F(MidiTest, TracksLongerThanTheirBufferAreRefilled) {
    MidiTrackBuilder t;
    // Note i falls at tick i + 1 on channel 3. The track's 1600 bytes must be read in several
    // fills.
    for (int i = 0; i < 400; ++i) t.NoteOn(1, 3, i % 128, 64);  // 4 bytes each: 1600 bytes
    t.End();
    WriteTracks({t, MidiTrackBuilder().NoteOn(200, 4, 1, 1).End()});
    ASSERT_EQ(SmfOpen("music.mid"), 0);
    int r;
    // A cap of 1000 buffers keeps ConvertAll from stopping before all 401 events are out.
    auto all = Flatten(ConvertAll(&r, 1000));
    EXPECT_EQ(r, SMF_ERR_END);
    ASSERT_EQ(all.size(), 401u);
    // Indices 0 to 199 are track 0's notes at ticks 1 to 200. Track 1's tick-200 note follows
    // track 0's note at the same tick with delta 0.
    EXPECT_EQ(all[200], (StreamEvent{0, Short(0x94, 1, 1)}));  // tick 200 ties: track 0 came first
    // The last event is track 0's note at tick 400, one tick after the one before it.
    EXPECT_EQ(all[400], (StreamEvent{1, Short(0x93, 399 % 128, 64)}));
}

TEST_F(MidiTest, RewindRestartsEveryTrack) {
    WriteTracks({MidiTrackBuilder().NoteOn(3, 0, 1, 1).End(), MidiTrackBuilder().NoteOn(7, 1, 2, 1).End()});
    ASSERT_EQ(SmfOpen("music.mid"), 0);
    int r;
    auto first = Flatten(ConvertAll(&r));
    // After a rewind each track's first event is read again: ticks 3 and 7 are its absolute tick,
    // and the current tick is back to 0.
    ASSERT_EQ(SmfRewind(), 0);
    EXPECT_EQ(SmfGetInfo().currentTick, 0u);
    EXPECT_EQ(SmfGetTrack(0).tick, 3);
    EXPECT_EQ(SmfGetTrack(1).tick, 7);
    TestBuffer b;
    ASSERT_EQ(b.Convert(1), SMF_OK);
    // Both notes fit one buffer, so the first buffer after the rewind must equal the whole first
    // pass.
    EXPECT_EQ(b.Events(), first);
}

// --- Hostile files ---------------------------------------------------------------

enum class Outcome { OpenFails, Corrupt, Ends };

struct HostileCase {
    const char* name;
    std::vector<uint8_t> bytes;
    Outcome outcome;
    // How many stream events come out, over all buffers, before the end or corrupt result. It is
    // ignored for OpenFails.
    size_t eventsBeforeEnd;  // Ends / Corrupt: events converted before
};

// Builds a format-0 file, then overwrites the big-endian track count at header bytes 10-11 so the
// count can disagree with the tracks actually present.
std::vector<uint8_t> OneTrack(std::initializer_list<uint8_t> track, uint16_t count = 1) {
    std::vector<uint8_t> data(track);
    std::vector<uint8_t> file = MidiBuildFile(0, 96, {data});
    file[10] = uint8_t(count >> 8);
    file[11] = uint8_t(count);
    return file;
}

// Overwrites bytes in place starting at `at` with no bounds check. Every caller writes inside the
// file.
std::vector<uint8_t> Damaged(std::vector<uint8_t> file, size_t at, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) file[at++] = b;
    return file;
}

std::vector<uint8_t> Cut(std::vector<uint8_t> file, size_t size) {
    file.resize(size);
    return file;
}

std::vector<HostileCase> HostileCases() {
    // 14-byte header, track chunk id at 14, its length at 18, and 8 data bytes from 22. The
    // Damaged offsets below rely on this layout.
    std::vector<uint8_t> good = OneTrack({0x00, 0x90, 60, 100, 0x00, 0xFF, 0x2F, 0x00});
    std::vector<uint8_t> huge;
    // Each chunk is the variable-length delta FF FF FF 7F, which is 0x0FFFFFFF ticks, followed by
    // a full note on.
    for (int i = 0; i < 20; ++i) huge.insert(huge.end(), {0xFF, 0xFF, 0xFF, 0x7F, 0x90, 1, 1});
    std::vector<uint8_t> hugeFile = MidiBuildFile(0, 96, {std::vector<uint8_t>{0x00, 0x90, 1, 1}});
    {
        // Note, then deltas of 0x0FFFFFFF until the tick would pass 31 bits.
        std::vector<uint8_t> t = {0x00, 0x90, 1, 1};
        t.insert(t.end(), huge.begin(), huge.end());
        // 0x0FFFFFFF * 8 = 0x7FFFFFF8 still fits in 31 bits but a ninth delta would not. So the
        // note at 0 plus 8 more give the case's 9 events.
        hugeFile = MidiBuildFile(0, 96, {t});
    }
    // The first delta is read when the file opens, so a bad first delta refuses the open. A bad
    // later delta or a missing end-of-track only ends the track, while a bad event body is
    // corrupt. The SysEx length 8F FF 7F reads as 262143 bytes.
    return {
        {"empty file", {}, Outcome::OpenFails, 0},
        {"header id only", Cut(good, 4), Outcome::OpenFails, 0},
        {"wrong header id", Damaged(good, 0, {'R', 'I', 'F', 'F'}), Outcome::OpenFails, 0},
        {"header length 4", Damaged(good, 4, {0, 0, 0, 4}), Outcome::OpenFails, 0},
        {"header length past the end", Damaged(good, 4, {0x7F, 0xFF, 0xFF, 0xFF}), Outcome::OpenFails, 0},
        {"header truncated", Cut(good, 11), Outcome::OpenFails, 0},
        {"track count past the file", OneTrack({0x00, 0xFF, 0x2F, 0x00}, 0xFFFF), Outcome::OpenFails, 0},
        {"second track missing", OneTrack({0x00, 0xFF, 0x2F, 0x00}, 2), Outcome::OpenFails, 0},
        {"track id wrong", Damaged(good, 14, {'M', 'T', 'r', 'x'}), Outcome::OpenFails, 0},
        {"track length past the end", Damaged(good, 18, {0x00, 0x01, 0x00, 0x00}), Outcome::OpenFails, 0},
        {"track data truncated", Cut(good, good.size() - 3), Outcome::OpenFails, 0},
        {"first delta too long", OneTrack({0x80, 0x80, 0x80, 0x80, 0x00, 0x90, 1, 1}), Outcome::OpenFails, 0},
        {"first delta unfinished", OneTrack({0x81}), Outcome::OpenFails, 0},
        {"running status without a status", OneTrack({0x00, 60, 100, 0x00, 0xFF, 0x2F, 0x00}), Outcome::Corrupt, 0},
        {"note cut short", OneTrack({0x00, 0x90, 60, 100, 0x00, 0x90, 61}), Outcome::Corrupt, 1},
        {"status F1", OneTrack({0x00, 0xF1, 0x00, 0x00, 0xFF, 0x2F, 0x00}), Outcome::Corrupt, 0},
        {"SysEx length past the track", OneTrack({0x00, 0xF0, 0x8F, 0xFF, 0x7F, 0x01, 0x00}), Outcome::Corrupt, 0},
        {"meta length past the track", OneTrack({0x00, 0xFF, 0x01, 0x20, 'a', 'b'}), Outcome::Corrupt, 0},
        {"meta length too long a number", OneTrack({0x00, 0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), Outcome::Corrupt, 0},
        {"no end-of-track event", OneTrack({0x00, 0x90, 60, 100}), Outcome::Ends, 1},
        {"next delta too long", OneTrack({0x00, 0x90, 60, 100, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), Outcome::Ends, 1},
        {"ticks past 31 bits", hugeFile, Outcome::Ends, 9},
        {"empty track", OneTrack({}), Outcome::Ends, 0},
        {"no tracks", OneTrack({}, 0), Outcome::Ends, 0},
    };
}

class MidiHostileTest : public MidiTest, public testing::WithParamInterface<HostileCase> {};

TEST_P(MidiHostileTest, IsRefusedOrEndsCleanly) {
    const HostileCase& c = GetParam();
    Write(c.bytes);
    // 0 means opened and 1 means refused.
    int opened = SmfOpen("music.mid");
    if (c.outcome == Outcome::OpenFails) {
        EXPECT_EQ(opened, 1);
        EXPECT_FALSE(SmfGetInfo().open);
        return;
    }
    ASSERT_EQ(opened, 0);
    int r;
    auto all = Flatten(ConvertAll(&r));
    EXPECT_EQ(all.size(), c.eventsBeforeEnd);
    if (c.outcome == Outcome::Corrupt) {
        EXPECT_EQ(r, SMF_ERR_CORRUPT);
        TestBuffer b;
        // Once the conversion has reported corruption, a further call reports SMF_ERR_STUCK
        // instead of going on.
        EXPECT_EQ(b.Convert(0), SMF_ERR_STUCK);
    } else {
        EXPECT_EQ(r, SMF_ERR_END);
    }
    // Whichever way the file ends, no long-event block is left counted.
    EXPECT_EQ(SmfGetInfo().longEventBlocks, 0);
    SmfCloseFile();
}

INSTANTIATE_TEST_SUITE_P(Files, MidiHostileTest, testing::ValuesIn(HostileCases()),
                         [](const testing::TestParamInfo<HostileCase>& info) {
                             std::string n;
                             // Test names may hold only letters, digits and underscores, so every
                             // other character becomes '_'. The uint8_t cast keeps negative chars
                             // away from std::isalnum.
                             for (const char* p = info.param.name; *p; ++p) n += std::isalnum(uint8_t(*p)) ? *p : '_';
                             return n;
                         });

TEST_F(MidiTest, MissingFileIsRefused) {
    EXPECT_EQ(SmfOpen("nothing.mid"), 1);
    // A null name is refused just like a missing file.
    EXPECT_EQ(SmfOpen(nullptr), 1);
    TestBuffer b;
    // With nothing open, conversion reports corruption.
    EXPECT_EQ(b.Convert(1), SMF_ERR_CORRUPT);
}

}  // namespace
