// PAC archives and the IEL1 unpacker, with fixtures built by the archive
// writer and the LZSS encoder of tools/.
#include "engine/archive.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "engine/random.h"
#include "support/reset.h"
#include "tools/lzss_encoder.h"
#include "tools/lzss_reference.h"
#include "tools/pac_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes RandomBytes(size_t n) {
    Bytes out(n);
    for (uint8_t& b : out) b = uint8_t(GameRand());
    return out;
}

// Runs of a few symbols, repeated phrases and long runs of one byte.
Bytes RepetitiveBytes(size_t n) {
    static const char* const kWords[] = {"grass", "water", "  ", "stone wall ", "\0\0\0\0"};
    Bytes out;
    while (out.size() < n) {
        const int pick = GameRand() % 6;
        if (pick == 5) {
            out.insert(out.end(), size_t(20 + GameRand() % 200), uint8_t(GameRand()));
        } else {
            const char* w = kWords[pick];
            out.insert(out.end(), w, w + (pick == 4 ? 4 : std::char_traits<char>::length(w)));
        }
    }
    out.resize(n);
    return out;
}

bool WriteBytes(const char* path, const Bytes& bytes) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Unpacks a raw stream into outSize bytes.
Bytes Expand(const Bytes& stream, uint32_t outSize, uint32_t* produced = nullptr) {
    Bytes out(outSize);
    PacExpandIel1(out.data(), outSize, stream.data(), uint32_t(stream.size()), produced);
    return out;
}

class ArchiveTest : public GameTest {
protected:
    // Loads an entry; returns the block's bytes, or nothing with ok false.
    Bytes Load(const char* archive, const char* entry, int* result = nullptr, PacStatus* status = nullptr) {
        uint8_t* block = nullptr;
        uint32_t bytes = 0;
        const int r = PacLoadEx(archive, entry, &block, &bytes, status);
        if (result) *result = r;
        Bytes out;
        if (r) out.assign(block, block + bytes);
        PacFree(block);
        return out;
    }
};

TEST_F(ArchiveTest, NamesMatchWithoutCaseAndTheFirstOfEqualNamesWins) {
    const Bytes first = Text("first dmoji"), second = Text("other"), third = Text("second dmoji");
    ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"dmoji.bmp", first}, {"Other.bin", second}, {"DMOJI.bmp", third}}));

    int result = 0;
    const Bytes got = Load("grpdata.pac", "DMOJI.BMP", &result);
    EXPECT_EQ(result, 1);
    // Not the last entry: its extent runs 4 bytes into the next entry.
    ASSERT_EQ(got.size(), first.size() + kPacEntrySkipBytes);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + long(first.size())), first);

    Load("grpdata.pac", "other.BIN", &result);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(PacLastStatus(), PacStatus::Ok);
}

TEST_F(ArchiveTest, StoredEntriesComeBackByteForByteAndTheLastRunsToTheEnd) {
    const Bytes middle = RandomBytes(3000);
    const Bytes last = Text("IEL1x");  // shorter than a packed header: stored
    ASSERT_TRUE(PacWriteFile("a.pac", {{"m.bin", middle}, {"last.bin", last}}));

    const Bytes gotMiddle = Load("a.pac", "m.bin");
    ASSERT_EQ(gotMiddle.size(), middle.size() + kPacEntrySkipBytes);
    EXPECT_EQ(Bytes(gotMiddle.begin(), gotMiddle.begin() + long(middle.size())), middle);

    int result = 0;
    EXPECT_EQ(Load("a.pac", "last.bin", &result), last);
    EXPECT_EQ(result, 2);
}

TEST_F(ArchiveTest, PackedEntriesUnpackToTheirDeclaredSize) {
    const Bytes a = RepetitiveBytes(9000), b = RandomBytes(700), c = Text("   leading spaces come from the ring");
    ASSERT_TRUE(PacWriteFile("mapdata.pac", {{"a.map", a, true}, {"b.map", b, true}, {"c.map", c, true}}));
    // Entries a and b carry 4 stray bytes behind their streams; the output
    // still stops at the declared size.
    EXPECT_EQ(Load("mapdata.pac", "a.map"), a);
    EXPECT_EQ(Load("mapdata.pac", "b.map"), b);
    EXPECT_EQ(Load("mapdata.pac", "c.map"), c);
}

TEST_F(ArchiveTest, MissingArchiveWrongMagicAndMissingEntryReturnZeroAndLeaveTheOutputs) {
    ASSERT_TRUE(PacWriteFile("a.pac", {{"x.bin", Text("x")}}));
    Bytes notPac = Text("PAC_FILEX\x01\0\0\0");
    ASSERT_TRUE(WriteBytes("b.pac", notPac));

    struct Case {
        const char* archive;
        const char* entry;
        PacStatus status;
    } cases[] = {
        {"missing.pac", "x.bin", PacStatus::NoArchive},
        {"b.pac", "x.bin", PacStatus::BadMagic},
        {"a.pac", "y.bin", PacStatus::NotFound},
        {"a.pac", "x.bin.long.name.beyond", PacStatus::NotFound},
        {nullptr, "x.bin", PacStatus::NoArchive},
    };
    for (const Case& c : cases) {
        uint8_t sentinel = 0;
        uint8_t* block = &sentinel;
        uint32_t bytes = 77;
        PacStatus status = PacStatus::Ok;
        EXPECT_EQ(PacLoadEx(c.archive, c.entry, &block, &bytes, &status), 0) << c.entry;
        EXPECT_EQ(status, c.status) << (c.archive ? c.archive : "(null)");
        EXPECT_EQ(block, &sentinel);
        EXPECT_EQ(bytes, 77u);
    }
}

TEST_F(ArchiveTest, ArchiveNamesGoThroughThePlatformPathRules) {
    ASSERT_TRUE(PacWriteFile("GRPDATA.PAC", {{"x.bin", Text("x")}}));
    int result = 0;
    Load("grpdata.pac", "x.bin", &result);
    EXPECT_EQ(result, 1);
}

// Hand-made streams and what they unpack to.
struct ExpandCase {
    const char* name;
    Bytes stream;
    uint32_t outSize;
    std::string expected;  // the whole output block, zero tail included
    uint32_t produced;
};

class PacExpandTest : public GameTest, public testing::WithParamInterface<ExpandCase> {};

TEST_P(PacExpandTest, Unpacks) {
    const ExpandCase& c = GetParam();
    // A zero-filled block (as PacLoad gives it) and a guard byte behind it
    // that shows nothing is written past the block.
    Bytes out(c.outSize + 1, 0);
    out[c.outSize] = 0xA5;
    uint32_t produced = 12345;
    EXPECT_EQ(PacExpandIel1(out.data(), c.outSize, c.stream.data(), uint32_t(c.stream.size()), &produced), 1);
    EXPECT_EQ(std::string(out.begin(), out.begin() + c.outSize), c.expected);
    EXPECT_EQ(out[c.outSize], 0xA5);
    EXPECT_EQ(produced, c.produced);
}

// Copy item bytes for a source ring position and a length of 3-18.
Bytes CopyItem(int source, int length) {
    return {uint8_t(source & 0xFF), uint8_t(((source >> 4) & 0xF0) | (length - 3))};
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const ExpandCase kExpandCases[] = {
    {"SpacesFromTheRing", Cat({{0x00}, CopyItem(4075, 3)}), 3, "   ", 3},
    {"Literals", {0xFF, 'a', 'b', 'c'}, 3, "abc", 3},
    {"FlagByteAtTheEndIsAllowed", {0xFF, 'a', 'b', 'c', 0xFF}, 3, "abc", 3},
    {"OverlappingCopyRepeatsTheByteJustWritten", Cat({{0x01, 'x'}, CopyItem(4078, 5)}), 6, "xxxxxx", 6},
    {"OverlappingCopyOfTwoBytes", Cat({{0x03, 'a', 'b'}, CopyItem(4078, 6)}), 8, "abababab", 8},
    {"CopyWrapsAroundTheRingEnd", Cat({{0x00}, CopyItem(4094, 4)}), 4, std::string("\0\0  ", 4), 4},
    {"OutputCappedAtTheDeclaredSize", Cat({{0x01, 'z'}, CopyItem(4078, 18)}), 4, "zzzz", 4},
    {"CopyMissingItsSecondByteEndsTheStream", {0x01, 'q', 0xEE}, 4, std::string("q\0\0\0", 4), 1},
    {"ShortStreamLeavesAZeroTail", {0xFF, 'h', 'i'}, 5, std::string("hi\0\0\0", 5), 2},
    {"EmptyStream", {}, 2, std::string("\0\0", 2), 0},
};

INSTANTIATE_TEST_SUITE_P(Streams, PacExpandTest, testing::ValuesIn(kExpandCases),
                         [](const testing::TestParamInfo<ExpandCase>& info) { return info.param.name; });

TEST_F(ArchiveTest, RingPositionsFromTheFirstWriteOnKeepThePreviousUnpacking) {
    const Bytes copyFromStart = Cat({{0x00}, CopyItem(4078, 3)});
    // At program start they are zero.
    EXPECT_EQ(Expand(copyFromStart, 3), Bytes(3, 0));
    // After an unpacking that wrote "abc" there, a copy from 4078 sees it.
    Expand({0xFF, 'a', 'b', 'c'}, 3);
    EXPECT_EQ(Expand(copyFromStart, 3), Text("abc"));
    // The rest of the ring is spaces again at the start of every unpacking.
    EXPECT_EQ(Expand(Cat({{0x00}, CopyItem(0, 3)}), 3), Text("   "));
    // Output dropped past the declared size still goes through the ring.
    Expand(Cat({{0x01, 'k'}, CopyItem(4078, 4)}), 1);
    EXPECT_EQ(Expand(copyFromStart, 3), Text("kkk"));
}

TEST_F(ArchiveTest, EncoderRoundTripsWhateverTheRingTailHolds) {
    const Bytes cases[] = {
        RandomBytes(1),
        RandomBytes(17),
        RandomBytes(20000),
        RepetitiveBytes(50000),
        Bytes(10000, ' '),
        Cat({Bytes(30, ' '), Text("after spaces"), Bytes(5000, 0), RandomBytes(100)}),
        Cat({RandomBytes(4200), RandomBytes(10)}),
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Bytes& data = cases[i];
        for (const LzssOptions& options : {LzssOptions{}, LzssOptions{8, false}, LzssOptions{0, false}}) {
            const Bytes stream = LzssEncode(data, options);
            // A previous unpacking leaves non-space bytes at 4078-4095.
            Expand(Cat({{0xFF}, Bytes(8, 0xAA), {0xFF}, Bytes(8, 0xAA), {0x03}, Bytes(2, 0xAA)}), 18);
            uint32_t produced = 0;
            EXPECT_EQ(Expand(stream, uint32_t(data.size()), &produced), data) << "case " << i;
            EXPECT_EQ(produced, data.size());
        }
    }
}

// Builds a stream item by item: literals, and copies given by how far back
// from the write position they start (1 to 4096).
class StreamBuilder {
public:
    StreamBuilder& Literals(const std::string& text) {
        for (char c : text) Item(true, {uint8_t(c)});
        produced_ += int(text.size());
        return *this;
    }
    StreamBuilder& Back(int distance, int length) {
        Item(false, CopyItem((kPacRingStart + produced_ - distance) & (kPacRingSize - 1), length));
        produced_ += length;
        return *this;
    }
    const Bytes& Stream() const { return stream_; }

private:
    void Item(bool literal, const Bytes& bytes) {
        if (items_ % 8 == 0) {
            flagAt_ = stream_.size();
            stream_.push_back(0);
        }
        if (literal) stream_[flagAt_] |= uint8_t(1u << (items_ % 8));
        stream_.insert(stream_.end(), bytes.begin(), bytes.end());
        ++items_;
    }
    Bytes stream_;
    size_t flagAt_ = 0;
    int items_ = 0;
    int produced_ = 0;
};

// Unpacks the stream into blocks of each size with PacExpandIel1 and with the
// plain byte-at-a-time decoder from the same ring: both must give the same
// block (nothing written past what was produced: the blocks start filled
// with a pattern), the same count and the same ring.
void ExpectAsThePlainDecoder(const Bytes& stream, std::initializer_list<uint32_t> outSizes) {
    for (uint32_t outSize : outSizes) {
        SCOPED_TRACE("stream of " + std::to_string(stream.size()) + " bytes into " + std::to_string(outSize));
        uint8_t ring[kPacRingSize];
        std::copy_n(PacRing(), kPacRingSize, ring);
        Bytes fast(outSize + 32, 0xA5), plain(outSize + 32, 0xA5);
        uint32_t fastCount = 0, plainCount = 0;
        // An exact copy of the stream, so that a read past its end is seen.
        const Bytes exact(stream);
        PacExpandIel1(fast.data(), outSize, exact.data(), uint32_t(exact.size()), &fastCount);
        LzssReferenceExpand(ring, plain.data(), outSize, exact.data(), uint32_t(exact.size()), &plainCount);
        EXPECT_EQ(fastCount, plainCount);
        EXPECT_EQ(fast, plain);
        EXPECT_TRUE(std::equal(ring, ring + kPacRingSize, PacRing())) << "the rings differ";
    }
}

// Literals enough for whole groups to unpack without tests per item.
const std::string kFiller = "the quick brown fox jumps over the lazy dog, then back again.";

TEST_F(ArchiveTest, OverlappingCopiesGiveWhatThePlainDecoderGives) {
    StreamBuilder b;
    b.Literals(kFiller);
    // Every distance below and around a copy's length, at several lengths.
    for (int distance : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 18, 19})
        for (int length : {3, 4, 8, 16, 18}) b.Back(distance, length);
    b.Literals(kFiller);
    ExpectAsThePlainDecoder(b.Stream(), {0, 1, 200, 1000, 2000});
}

TEST_F(ArchiveTest, CopiesFromBeforeTheFirstByteGiveWhatThePlainDecoderGives) {
    // The ring's tail (4078-4095) holds a previous unpacking's bytes.
    Expand(Cat({{0xFF}, Text("01234567"), {0xFF}, Text("89abcdef"), {0x03}, Text("gh")}), 18);
    StreamBuilder b;
    // From the write position itself (4096 back: the old tail), from the
    // spaces, and across the first byte of the output.
    b.Back(4096, 18).Back(40, 18).Back(4090, 10).Literals("xyz").Back(30, 18).Back(4096, 18);
    b.Literals(kFiller);
    for (int i = 0; i < 300; ++i) b.Back(1 + (i * 37) % 4096, 3 + i % 16);
    // Far past the first 4096 bytes: 4096 back is an output byte again.
    b.Back(4096, 18).Back(4095, 18).Literals(kFiller);
    ExpectAsThePlainDecoder(b.Stream(), {0, 20, 150, 4000, 4096, 5000, 10000});

    // Groups of eight copies alone, the old tail spread over 4608 bytes: the
    // stream ends on a group's last byte, so all of it unpacks a group at a
    // time and the ring must still end as the plain decoder leaves it.
    StreamBuilder copies;
    copies.Back(4096, 18);
    for (int i = 1; i < 8 * 32; ++i) copies.Back(19 + i % 5, 18);
    ExpectAsThePlainDecoder(copies.Stream(), {4608, 4608 + 144, 6000});
}

TEST_F(ArchiveTest, StreamsAndBlocksEndingNearAGroupGiveWhatThePlainDecoderGives) {
    const Bytes data = RepetitiveBytes(3000);
    const Bytes stream = LzssEncode(data);
    ASSERT_GT(stream.size(), 60u);
    // Cut at every length near the end, and into blocks of every size near
    // the data's size: the unpacker leaves its fast path at the right place.
    for (size_t cut = stream.size() - 40; cut <= stream.size(); ++cut) {
        const Bytes part(stream.begin(), stream.begin() + long(cut));
        for (uint32_t outSize = uint32_t(data.size()) - 160; outSize <= data.size() + 8; outSize += 7)
            ExpectAsThePlainDecoder(part, {outSize});
        ExpectAsThePlainDecoder(part, {0, 1, 143, 144, 145});
    }
}

TEST_F(ArchiveTest, RandomStreamsGiveWhatThePlainDecoderGives) {
    // Random bytes read as a stream: copies from anywhere in the ring, of
    // every distance, and an end in the middle of any item.
    for (size_t size : {1, 2, 16, 17, 18, 100, 1000, 5000}) {
        for (int round = 0; round < 8; ++round)
            ExpectAsThePlainDecoder(RandomBytes(size + size_t(round)), {0, 144, 600, 5000, 60000});
    }
}

TEST_F(ArchiveTest, EncoderCompressesRepetitiveDataWithCopies) {
    const Bytes repetitive = RepetitiveBytes(50000);
    const Bytes stream = LzssEncode(repetitive);
    EXPECT_LT(stream.size(), repetitive.size() / 4);
    // Leading spaces are copied out of the ring's initial spaces: 18 bytes per
    // 2-byte item plus a flag byte per eight items.
    EXPECT_LE(LzssEncode(Bytes(18 * 8, ' ')).size(), 17u);
    // Random data costs one flag byte per eight literals at most.
    const Bytes random = RandomBytes(8000);
    EXPECT_LE(LzssEncode(random).size(), random.size() + random.size() / 8 + 1);
}

// Damage done to a valid archive of two entries: "first.bin" stored, then
// "second.bin" packed (the last entry).
struct HostileCase {
    const char* name;
    void (*damage)(Bytes& archive);
    const char* entry;
    PacStatus status;
};

const Bytes kFirst = Text("the first entry, stored as it is");

Bytes BuildHostileBase() {
    Bytes second(4000);
    for (size_t i = 0; i < second.size(); ++i) second[i] = uint8_t("abcdefgh"[i % 8] + i / 500);
    return PacBuild({{"first.bin", kFirst}, {"second.bin", second, true}});
}

size_t OffsetField(int i) { return PacTableRowPosition(i) + kPacNameBytes; }
size_t SecondData(const Bytes& a) { return size_t(PacReadEntryOffset(a, 1)) + kPacEntrySkipBytes; }

const HostileCase kHostileCases[] = {
    {"MagicCut", [](Bytes& a) { a.resize(5); }, "first.bin", PacStatus::BadMagic},
    {"CountCut", [](Bytes& a) { a.resize(11); }, "first.bin", PacStatus::BadTable},
    {"TableCut", [](Bytes& a) { a.resize(PacTableRowPosition(1) + 3); }, "first.bin", PacStatus::BadTable},
    {"CountPastTheEnd", [](Bytes& a) { PacPut32(a, kPacMagicBytes, 100000); }, "first.bin", PacStatus::BadTable},
    {"CountHuge", [](Bytes& a) { PacPut32(a, kPacMagicBytes, 0x7FFFFFFF); }, "first.bin", PacStatus::BadTable},
    {"CountNegative", [](Bytes& a) { PacPut32(a, kPacMagicBytes, 0xFFFFFFFF); }, "first.bin", PacStatus::BadTable},
    {"NameWithoutTerminator",
     [](Bytes& a) { std::fill_n(a.begin() + long(PacTableRowPosition(1)), kPacNameBytes, 'n'); }, "first.bin",
     PacStatus::BadTable},
    {"OffsetPastTheEnd", [](Bytes& a) { PacPut32(a, OffsetField(0), uint32_t(a.size() + 100)); }, "first.bin",
     PacStatus::BadEntry},
    {"OffsetNegative", [](Bytes& a) { PacPut32(a, OffsetField(0), 0xFFFFFFF0); }, "first.bin", PacStatus::BadEntry},
    {"NextOffsetPastTheEnd", [](Bytes& a) { PacPut32(a, OffsetField(1), uint32_t(a.size())); }, "first.bin",
     PacStatus::BadEntry},
    {"ZeroSize", [](Bytes& a) { PacPut32(a, OffsetField(1), uint32_t(PacReadEntryOffset(a, 0))); }, "first.bin",
     PacStatus::BadEntry},
    {"NegativeSize", [](Bytes& a) { PacPut32(a, OffsetField(1), uint32_t(PacReadEntryOffset(a, 0) - 8)); },
     "first.bin", PacStatus::BadEntry},
    {"LastEntryInsideTheSkippedBytes", [](Bytes& a) { PacPut32(a, OffsetField(1), uint32_t(a.size() - 3)); },
     "second.bin", PacStatus::BadEntry},
    {"DeclaredSizeHuge", [](Bytes& a) { PacPut32(a, SecondData(a) + 4, 0xFFFFFFFF); }, "second.bin",
     PacStatus::BadPacked},
    {"DeclaredSizeOverTheCap", [](Bytes& a) { PacPut32(a, SecondData(a) + 4, kPacMaxUnpackedBytes + 1); },
     "second.bin", PacStatus::BadPacked},
    {"DeclaredSizeBeyondWhatTheStreamCanHold", [](Bytes& a) { PacPut32(a, SecondData(a) + 4, 1000000); },
     "second.bin", PacStatus::BadPacked},
    {"DeclaredSizeZero", [](Bytes& a) { PacPut32(a, SecondData(a) + 4, 0); }, "second.bin", PacStatus::BadPacked},
    {"PackedStreamCut", [](Bytes& a) { a.erase(a.end() - 40, a.end()); }, "second.bin", PacStatus::BadPacked},
    {"PackedStreamEmpty", [](Bytes& a) { a.resize(SecondData(a) + kPacPackedHeaderBytes); }, "second.bin",
     PacStatus::BadPacked},
};

class HostileArchiveTest : public GameTest, public testing::WithParamInterface<HostileCase> {};

TEST_P(HostileArchiveTest, IsRefusedCleanly) {
    const HostileCase& c = GetParam();
    Bytes archive = BuildHostileBase();
    ASSERT_FALSE(archive.empty());
    c.damage(archive);
    ASSERT_TRUE(WriteBytes("hostile.pac", archive));

    uint8_t sentinel = 0;
    uint8_t* block = &sentinel;
    uint32_t bytes = 77;
    PacStatus status = PacStatus::Ok;
    EXPECT_EQ(PacLoadEx("hostile.pac", c.entry, &block, &bytes, &status), 0);
    EXPECT_EQ(status, c.status) << PacStatusText(status);
    EXPECT_EQ(PacLastStatus(), c.status);
    EXPECT_EQ(block, &sentinel);
    EXPECT_EQ(bytes, 77u);
}

INSTANTIATE_TEST_SUITE_P(Damages, HostileArchiveTest, testing::ValuesIn(kHostileCases),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

TEST_F(ArchiveTest, TheUndamagedHostileBaseLoads) {
    ASSERT_TRUE(WriteBytes("base.pac", BuildHostileBase()));
    int result = 0;
    EXPECT_EQ(Load("base.pac", "second.bin", &result).size(), 4000u);
    EXPECT_EQ(result, 2);
    const Bytes first = Load("base.pac", "first.bin", &result);
    EXPECT_EQ(Bytes(first.begin(), first.begin() + long(kFirst.size())), kFirst);
}

TEST_F(ArchiveTest, WriterRefusesNamesThatDoNotFit) {
    EXPECT_TRUE(PacBuild({{"", Text("x")}}).empty());
    EXPECT_TRUE(PacBuild({{"sixteen-chars.xx", Text("x")}}).empty());
    EXPECT_FALSE(PacBuild({{"fifteen-char.xx", Text("x")}}).empty());
}

// The reader unpacks every entry that begins with "IEL1" and reaches the
// packed header's length, so the writer refuses to store such bytes plainly:
// whatever it writes reads back as given.
TEST_F(ArchiveTest, WriterRefusesStoredBytesTheReaderWouldUnpack) {
    // A well-formed packed header: the magic, an unpacked size of 16, 8 bytes.
    auto headed = [](const char* magic) {
        Bytes b = Text(magic);
        for (uint8_t v : {16, 0, 0, 0}) b.push_back(v);
        for (uint8_t v : Text("abcdefgh")) b.push_back(v);
        return b;
    };
    const struct {
        const char* name;
        std::vector<PacWriterEntry> entries;
        bool refused;
    } cases[] = {
        {"a stored entry with a packed header", {{"a.bin", headed("IEL1")}}, true},
        {"four bytes before another entry", {{"a.bin", Text("IEL1")}, {"b.bin", Text("tail")}}, true},
        {"the last entry of eight bytes", {{"b.bin", Text("x")}, {"a.bin", Text("IEL1abcd")}}, true},
        {"the last entry shorter than the header", {{"b.bin", Text("x")}, {"a.bin", Text("IEL1abc")}}, false},
        {"the same bytes packed", {{"a.bin", headed("IEL1"), true}, {"b.bin", Text("x")}}, false},
        {"another magic", {{"a.bin", headed("IEL2")}, {"b.bin", Text("x")}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PacBuild(c.entries).empty(), c.refused);
        if (c.refused) {
            EXPECT_FALSE(PacWriteFile("w.pac", c.entries));
            continue;
        }
        ASSERT_TRUE(PacWriteFile("w.pac", c.entries));
        for (const PacWriterEntry& e : c.entries) {
            // An entry before another comes back with 4 bytes of the next behind it.
            const Bytes got = Load("w.pac", e.name.c_str());
            ASSERT_GE(got.size(), e.bytes.size()) << e.name;
            EXPECT_EQ(Bytes(got.begin(), got.begin() + long(e.bytes.size())), e.bytes) << e.name;
        }
    }
}

}  // namespace
