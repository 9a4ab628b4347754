// The seed inputs of every fuzz target, written with the project's own
// writers (tools/) and the sample data set (tools/mksample):
//
//   mkseeds <folder> <target>...
//
// makes <folder>/<target>/ afresh for each target named and fills it. A
// target without a seed function here is an error, so a new fuzz target
// cannot be added without its seeds.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "data/map_table.h"
#include "engine/bytes.h"
#include "engine/msa.h"
#include "engine/platform/platform.h"
#include "field/worldmap.h"
#include "fuzz/support/fuzz_scenes.h"
#include "fuzz/support/fuzz_support.h"
#include "game/party.h"
#include "game/scenario.h"
#include "tools/bmp_writer.h"
#include "tools/file_out.h"
#include "tools/font_writer.h"
#include "tools/map_writer.h"
#include "tools/midi_writer.h"
#include "tools/mksample/sample.h"
#include "tools/msa_writer.h"
#include "tools/pac_writer.h"
#include "tools/save_writer.h"
#include "tools/script_asm.h"
#include "tools/timeline_writer.h"
#include "tools/wave_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Collects one target's seed files in the order they are added, each a file name under the
// target's folder and its bytes; main writes them out after the seed function returns.
struct Seeds {
    std::vector<std::pair<std::string, Bytes>> files;
    void Add(const std::string& name, Bytes bytes) { files.emplace_back(name, std::move(bytes)); }
    // Copies the text's characters as they are, with no terminating zero, so a text seed holds
    // exactly the string's bytes.
    void AddText(const std::string& name, const std::string& text) { Add(name, Bytes(text.begin(), text.end())); }
};

bool EndsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Moves the entries of all five sample lists into one vector. Each list function is called once
// here, so each call builds a fresh copy of its entries. The braced list holds function pointers,
// so all five must share one signature.
std::vector<PacWriterEntry> AllSampleEntries() {
    std::vector<PacWriterEntry> all;
    for (auto list : {SampleUiEntries, SampleSpriteEntries, SampleWorldMapEntries,
                      SampleMapEntries, SampleVoiceEntries})
        for (PacWriterEntry& e : list()) all.push_back(std::move(e));
    return all;
}

// Builds n colours whose channels wrap in uint8_t. For example, i = 100 gives {44, 155, 76}, since
// 300 and 1100 wrap mod 256.
std::vector<BmpRgb> Palette(int n) {
    std::vector<BmpRgb> p(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) p[size_t(i)] = BmpRgb{uint8_t(i * 3), uint8_t(255 - i), uint8_t(i * 11)};
    return p;
}

BmpPicture Picture(int w, int h, int colours) {
    BmpPicture pic = BmpMakePicture(w, h, Palette(colours));
    // Fills pixels with i * 7 modulo the colour count, so every index stays inside the palette.
    // With 2 colours the pixels alternate 0, 1, 0, 1.
    for (size_t i = 0; i < pic.pixels.size(); ++i) pic.pixels[i] = uint8_t(i * 7 % colours);
    return pic;
}

// ---- Archives ------------------------------------------------------------------

void ArchiveSeeds(Seeds& s) {
    // 3000 bytes of a nine-character pattern with one odd character per period: repetitive enough
    // to pack, not a single run.
    Bytes repeat(3000);
    for (size_t i = 0; i < repeat.size(); ++i) repeat[i] = uint8_t("abcabcabd"[i % 9]);
    // One stored picture, one packed animation naming that picture and one packed binary, so a
    // single archive mixes both entry kinds.
    s.Add("stored_and_packed.pac", PacBuild({{"a.bmp", BmpBuild(Picture(8, 8, 16)), false},
                                             {"b.msa", MsaBuild(MsaWriterFile{{"a.bmp"}, {{MsaCell(0, 0, 8, 8, 4, 4)}},
                                                                               {{MsaShow(0, 2)}}}),
                                              true},
                                             {"c.bin", repeat, true}}));
    s.Add("one_packed.pac", PacBuild({{"only.dat", repeat, true}}));
    // An archive with no entries at all.
    s.Add("empty.pac", PacBuild({}));
    s.Add("voices.pac", PacBuild(SampleVoiceEntries()));
}

// ---- Bitmaps -----------------------------------------------------------------------

void BitmapSeeds(Seeds& s) {
    s.Add("1x1.bmp", BmpBuild(Picture(1, 1, 2)));
    s.Add("7x3_padded.bmp", BmpBuild(Picture(7, 3, 256)));
    s.Add("64x48.bmp", BmpBuild(Picture(64, 48, 16)));
    BmpPicture big = Picture(5, 4, 256);
    big.pixelOffset = 54 + 4 * 300;  // a colour table longer than 256 entries
    s.Add("long_colour_table.bmp", BmpBuild(big));
    // The UI pictures, one face of the many.
    for (const PacWriterEntry& e : SampleUiEntries()) {
        // True for every name starting "fa_" except fa_d000.bmp, so exactly one face picture
        // passes the filter below.
        const bool otherFace = e.name.rfind("fa_", 0) == 0 && e.name != "fa_d000.bmp";
        if (EndsWith(e.name, ".bmp") && e.bytes.size() < 16384 && !otherFace) s.Add("sample_" + e.name, e.bytes);
    }
}

// ---- Sprite animations -----------------------------------------------------------

// The sample files, their pictures renamed to the target's 640x480 "p0.bmp"
// (skipped when a picture is larger, as its cells would not fit).
void SampleMsaSeeds(Seeds& s) {
    // All sample entries are gathered once, so pictureFits can look up a picture by name whatever
    // list it came from.
    const std::vector<PacWriterEntry> all = AllSampleEntries();
    auto pictureFits = [&](const std::string& name) {
        for (const PacWriterEntry& e : all) {
            // Needs at least 26 bytes because width and height are read as 32-bit little-endian
            // values at offsets 18 and 22, as in the usual BMP info header. A name found with
            // fewer bytes is skipped, and a name not found at all counts as not fitting.
            if (e.name != name || e.bytes.size() < 26) continue;
            return int32_t(ReadLe32(&e.bytes[18])) <= 640 && int32_t(ReadLe32(&e.bytes[22])) <= 480;
        }
        return false;
    };
    for (const PacWriterEntry& e : all) {
        // Files too short for the header are skipped before any read from it.
        if (!EndsWith(e.name, ".msa") || e.bytes.size() < size_t(kMsaHeaderBytes)) continue;
        Bytes b = e.bytes;
        // The image count at byte 8 decides how many name fields follow the header.
        const uint32_t images = ReadLe32(&b[8]);
        // Rejects a count above kMsaMaxImages, or one whose name fields would run past the end of
        // the bytes, before the loop below reads them.
        if (images > uint32_t(kMsaMaxImages) || b.size() < size_t(kMsaHeaderBytes) + kMsaNameBytes * images) continue;
        bool fits = true;
        for (uint32_t i = 0; i < images; ++i) {
            // One byte longer than a name field and zeroed, so a name that fills its whole field
            // still ends in a terminator.
            char name[kMsaNameBytes + 1] = {};
            std::memcpy(name, &b[kMsaHeaderBytes + kMsaNameBytes * i], kMsaNameBytes);
            // The fit is checked against the original name before that field is overwritten on the
            // following lines.
            fits = fits && pictureFits(name);
            // The whole field is cleared first so no tail of a longer original name is left after
            // "p0.bmp".
            std::memset(&b[kMsaHeaderBytes + kMsaNameBytes * i], 0, kMsaNameBytes);
            std::memcpy(&b[kMsaHeaderBytes + kMsaNameBytes * i], "p0.bmp", 6);
        }
        if (fits) s.Add("sample_" + e.name, b);
    }
}

void MsaSeeds(Seeds& s) {
    SampleMsaSeeds(s);
    MsaWriterFile f;
    f.images = {"p0.bmp", "p1.bmp", "p2.bmp"};
    // Three groups: one cell, two cells with a third argument of 1 and 2, and one cell placed at
    // the 640x480 picture's far corner (600 + 40, 440 + 40).
    f.groups = {{MsaCell(0, 0, 32, 32, 16, 30)},
                {MsaCell(0, 0, 64, 64, 0, 0, 1), MsaCell(8, 8, 8, 8, 4, 4, 2)},
                {MsaCell(600, 440, 40, 40, 20, 20)}};
    f.groups[1][0].flags = 0x0100;
    f.groups[2][0].flags = 0x0800;
    // The first sequence stops, the second nests a two-pass loop inside a three-pass one, the
    // third is an endless loop, and the fourth closes a loop it never opened.
    f.sequences = {{MsaShow(0, 3), MsaShow(1, 2, 5, -5), MsaStop()},
                   {MsaLoopStart(3), MsaShow(0, 1), MsaLoopStart(2), MsaShow(2, 1), MsaLoopEnd(), MsaLoopEnd()},
                   {MsaLoopStart(0), MsaShow(1, 4), MsaLoopEnd()},
                   {MsaShow(2, 0), MsaShow(0, 1), MsaLoopEnd()}};
    s.Add("loops.msa", MsaBuild(f));
    // One-shots that never reach their end: an endless loop, and an endless
    // loop around loops that show nothing.
    f.sequences = {{MsaShow(0, 2), MsaLoopStart(0), MsaShow(1, 3), MsaShow(2, 2), MsaLoopEnd(), MsaShow(0, 2)},
                   {MsaShow(0, 1), MsaLoopStart(0), MsaLoopStart(500), MsaLoopStart(500), MsaLoopEnd(), MsaLoopEnd(),
                    MsaShow(1, 2), MsaLoopEnd()}};
    s.Add("endless_loops.msa", MsaBuild(f));
    // Counts made larger within what the reader takes, which a wait cuts
    // short; a loop start never closed (refused); loops in every sequence.
    f.sequences = {{MsaShow(0, 8), MsaShow(1, 8), MsaShow(0, 7176)},
                   {MsaLoopStart(90), MsaShow(2, 3332), MsaLoopEnd()},
                   {MsaLoopStart(28160), MsaShow(1, 6), MsaLoopEnd()}};
    s.Add("damaged_counts.msa", MsaBuild(f));
    f.sequences = {{MsaShow(0, 2), MsaLoopStart(2), MsaShow(1, 2)}, {MsaLoopStart(2), MsaShow(0, 1), MsaLoopEnd()}};
    s.Add("unclosed_loop.msa", MsaBuild(f));
    f.sequences = {{MsaLoopStart(2), MsaShow(0, 1), MsaLoopEnd()}, {MsaLoopStart(0), MsaShow(1, 2), MsaLoopEnd()}};
    s.Add("loops_in_two_sequences.msa", MsaBuild(f));
    MsaWriterFile wide;
    wide.images = {"p1.bmp"};
    wide.groups.resize(1);
    // Twenty cells in one group, each shifted three pixels right and one down from the last.
    for (int k = 0; k < 20; ++k) wide.groups[0].push_back(MsaCell(k * 3, k, 4, 4, 2, 2));
    wide.sequences = {{MsaShow(0, 1), MsaShow(0, 1)}};
    s.Add("twenty_cells.msa", MsaBuild(wide));
}

// ---- Fonts -----------------------------------------------------------------------

void FontSeeds(Seeds& s) {
    for (int size : {8, 12, 16, 20, 32}) {
        // 400 blank glyphs at each size. Glyph 1 and glyph 399, the last index, get patterns so
        // both ends of the table hold drawn pixels.
        std::vector<uint8_t> bits = FontWriterBlankGlyphs(size, 400);
        FontWriterSetGlyph(bits, size, 1, {"#..#", ".##.", "#..#"});
        FontWriterSetGlyph(bits, size, 399, {"####", "#..#", "####"});
        s.Add("font" + std::to_string(size) + ".dat", FontWriterBytes(size, 400, bits));
    }
    // A font that declares no glyphs and carries no glyph bytes.
    s.Add("no_glyphs.dat", FontWriterBytes(16, 0, {}));
    s.Add("unusable_size.dat", FontWriterBytes(40, 2, std::vector<uint8_t>(16)));
    s.Add("regenerate.dat",
          std::vector<uint8_t>(std::begin(kFuzzFontRegenerateInput), std::end(kFuzzFontRegenerateInput)));
}

// ---- Scenes ----------------------------------------------------------------------

// Each scene with the sample's own bytes of its animations, then of its
// smaller pictures (a dozen a scene, so that replaying the seeds stays
// quick), and one empty entry.
void SceneSeeds(Seeds& s) {
    constexpr size_t kLargestPicture = 65536;
    constexpr int kSeedsPerScene = 12;
    std::map<std::string, std::vector<PacWriterEntry>> archives;
    // Loads each sample archive's entries the first time a scene names it and caches them by
    // archive name. An archive that yields no entries is asked again on each lookup. The returned
    // pointer stays valid because a cached vector is only assigned while empty, and std::map never
    // moves its nodes.
    auto bytesOf = [&](const FuzzSceneEntry& e) -> const Bytes* {
        auto& archive = archives[e.archive];
        if (archive.empty()) archive = SampleArchiveEntries(e.archive);
        for (const PacWriterEntry& a : archive)
            if (a.name == e.entry) return &a.bytes;
        return nullptr;
    };
    // Scenes with no entries get no seeds at all, not even the empty one below.
    for (int scene = 0; scene < kFuzzSceneCount; ++scene) {
        const std::vector<FuzzSceneEntry>& entries = FuzzSceneEntries(scene);
        if (entries.empty()) continue;
        int written = 0;
        // Animations go first and pictures second. The count is shared across both passes, so a
        // scene with twelve or more animations gets no pictures.
        for (bool animations : {true, false}) {
            for (size_t i = 0; i < entries.size() && written < kSeedsPerScene; ++i) {
                const Bytes* bytes = bytesOf(entries[i]);
                const std::string& name = entries[i].entry;
                if (!bytes || (animations ? !EndsWith(name, ".msa")
                                          : !EndsWith(name, ".bmp") || bytes->size() > kLargestPicture))
                    continue;
                // Three leading bytes: the scene number, then the entry index as 16-bit
                // little-endian. For example, index 300 becomes bytes 44, 1. The entry's own bytes
                // follow.
                Bytes b = {uint8_t(scene), uint8_t(i), uint8_t(i >> 8)};
                b.insert(b.end(), bytes->begin(), bytes->end());
                s.Add(std::string(FuzzSceneName(scene)) + "_" + name, std::move(b));
                ++written;
            }
        }
        // The scene number with entry index 0 and no payload. At three bytes long it still passes
        // main's empty-file check.
        s.Add(std::string(FuzzSceneName(scene)) + "_empty", Bytes{uint8_t(scene), 0, 0});
    }
}

// ---- Waves and voices ------------------------------------------------------------

void WaveSeeds(Seeds& s) {
    const PlatWaveFormat mono8 = WavePcmFormat(1, 22050, 8);
    const PlatWaveFormat stereo16 = WavePcmFormat(2, 44100, 16);
    s.Add("mono8.wav", WaveBuild(mono8, WaveTone(mono8, 440, 20)));
    s.Add("stereo16.wav", WaveBuild(stereo16, WaveTone(stereo16, 880, 10)));
    s.Add("extra_chunk.wav", WaveBuild(mono8, WaveTone(mono8, 220, 5), "LIST", 7));
    s.Add("voice_clip.wav", VoiceClipBuild(WaveTone(mono8, 330, 15)));
    // A declared length of 2^30 around far fewer tone bytes.
    s.Add("voice_long_declared.wav", VoiceClipBuild(WaveTone(mono8, 330, 5), 1u << 30));
    // Only files under "WAV/" smaller than 8192 bytes, named without that four-character prefix.
    for (const SampleFile& f : SampleSoundFiles())
        if (f.path.rfind("WAV/", 0) == 0 && f.bytes.size() < 8192) s.Add("sample_" + f.path.substr(4), f.bytes);
}

// ---- MIDI ---------------------------------------------------------------------------

void MidiSeeds(Seeds& s) {
    MidiTrackBuilder a;
    // A tempo of 500000 microseconds per quarter note is 120 beats a minute. The second NoteOn has
    // velocity 0, which standard MIDI treats as a note off.
    a.Tempo(0, 500000).Control(0, 0, 7, 90).NoteOn(0, 0, 60, 100).NoteOn(96, 0, 60, 0).SysEx(10, {0x7E, 0x7F, 0xF7});
    // The second Event has no status byte, so it relies on running status carried over from the
    // 0x90 before it.
    a.Meta(0, 0x01, {'h', 'i'}).Event(48, {0x90, 64, 80}).Event(48, {64, 0}).End(0);
    MidiTrackBuilder b;
    b.NoteOn(24, 9, 36, 120).NoteOn(24, 9, 36, 0).Tempo(100, 250000).Control(5, 3, 7, 127).End(0);
    s.Add("format0.mid", MidiBuildFile(0, 96, {a.Bytes()}));
    s.Add("format1.mid", MidiBuildFile(1, 480, {a.Bytes(), b.Bytes()}));
    s.Add("long_header.mid", MidiBuildFile(1, 24, {b.Bytes()}, 10));
    MidiTrackBuilder many;
    // 600 one-tick note events over all 16 channels, alternating velocity 90 and velocity 0.
    for (int i = 0; i < 600; ++i) many.NoteOn(1, i % 16, 40 + i % 40, i % 2 ? 0 : 90);
    many.End();
    s.Add("many_events.mid", MidiBuildFile(0, 48, {many.Bytes()}));
}

// ---- Maps and the map table ----------------------------------------------------------

void MapSeeds(Seeds& s) {
    for (const PacWriterEntry& e : SampleMapEntries())
        if (EndsWith(e.name, ".map")) s.Add(e.name, e.bytes);
    MapFileDesc d = MapMakeDesc(3, 2);
    // A 3x2 map has six cells, so each layer below lists six values in cell order.
    d.tiles = {1, 1, 2, 3, 3, 3};
    d.objects = {0, 1, 0, 2, 9, 0};
    d.collision = {0, 0xFF, 0, 1, 2, 4};
    d.events = {0, 0x8000, 0x0100, 0, 0xFFFF, 1};
    s.Add("tiny.map", MapFileBuild(d));
    s.Add("one_cell.map", MapFileBuild(MapMakeDesc(1, 1)));
    s.Add("wide.map", MapFileBuild(MapMakeDesc(200, 3)));
}

void MapTableSeeds(Seeds& s) {
    s.AddText("sample.dat", SampleMapTableText());
    std::vector<MapTableTextRecord> records;
    // Dereferences the default records of maps 0, 12 and 151, so all three must exist.
    for (int id : {0, 12, 151}) records.push_back({id, *GetDefaultMapRecord(id)});
    s.AddText("built_in_rows.dat", MapTableTextBuild(records));
}

// ---- Scripts -----------------------------------------------------------------------

// Block 0 runs one game command with small operands, then ends.
Bytes CommandScript(int opcode) {
    // The kinds string gives one character per operand: 'r' becomes a raw 1, 's' a text, and any
    // other character a literal 1. A null string means the opcode has no seed.
    const char* kinds = ScriptAsmCommandKinds(opcode);
    if (!kinds) return {};
    std::vector<ScriptAsmOperand> ops;
    for (const char* k = kinds; *k; ++k) {
        if (*k == 'r') ops.push_back(ScriptAsm::Raw(1));
        else if (*k == 's') ops.push_back(ScriptAsm::Text("\xA4\xA4 ok"));
        else ops.push_back(ScriptAsm::Lit(1));
    }
    ScriptAsm a;
    a.Block(0);
    a.Cmd(opcode, ops);
    a.WaitFrames(2);
    a.End();
    // The program is built before Ok is checked. Any assembler failure then gives an empty result,
    // which ScriptSeeds and FieldScriptSeeds skip.
    Bytes b = a.Build();
    return a.Ok() ? b : Bytes{};
}

Bytes CoreScript() {
    ScriptAsm a;
    // Block 0 sets variable 0, multiplies, evaluates an expression, and calls block 1 between
    // PushVars and PopVars. It then loops back and branches on variable 1 before waiting, yielding
    // and ending.
    auto loop = a.NewLabel(), out = a.NewLabel();
    a.Block(0);
    a.Set(0, 5);
    a.Bind(loop);
    a.ArithImm(ScriptAsmArith::Mul, 1, 3);
    a.Expr(2, {ScriptAsm::ExprVar(0), ScriptAsm::ExprLit(7), ScriptAsm::ExprOp(6)});
    a.PushVars();
    a.Call(1);
    a.PopVars();
    a.Loop(0, loop);
    a.Branch(1, ScriptAsmCond::Gt, 10, out, loop);
    a.Bind(out);
    a.WaitTime(50);
    a.Yield();
    a.End();
    a.Block(1);
    a.Rand(3);
    // A remainder with immediate 0, applied to the random value in variable 3.
    a.ArithImm(ScriptAsmArith::Rem, 3, 0);
    a.Return();
    a.Block(2);
    // Block 2 only chains to another script file.
    a.Chain("SCR\\fuzz.scr");
    return a.Build();
}

void ScriptSeeds(Seeds& s) {
    std::string error;
    // The error text is not read. Sample paths lose their first four characters, the "SCR/"
    // prefix.
    for (const SampleFile& f : SampleScriptFiles(&error)) s.Add("sample_" + f.path.substr(4), f.bytes);
    s.Add("core.scr", CoreScript());
    // Every opcode from 64 to 190 that the assembler knows gets its own one-command script.
    for (int op = 64; op <= 190; ++op) {
        Bytes b = CommandScript(op);
        if (!b.empty()) s.Add("command_" + std::to_string(op) + ".scr", b);
    }
}

void FieldScriptSeeds(Seeds& s) {
    std::string error;
    for (const SampleFile& f : SampleScriptFiles(&error))
        if (f.path != "SCR/worldmap.scr") s.Add("sample_" + f.path.substr(4), f.bytes);
    // The commands of talk, scenes and requests, each in the village's block 0.
    for (int op : {110, 113, 114, 116, 121, 142, 143, 152, 163, 164, 171, 173, 174, 179, 180, 184}) {
        Bytes b = CommandScript(op);
        if (!b.empty()) s.Add("command_" + std::to_string(op) + ".scr", b);
    }
}

// ---- Timelines and settings -----------------------------------------------------------

void TimelineSeeds(Seeds& s) {
    TimelineWriter t;
    t.Seed(42).Layout(555).Windowed(true).Press(1, 13).MouseMove(2, 320, 240).Click(3, 10, 470);
    t.Click(4, 600, 20, TimelineButton::Right).KeyDown(5, 102).KeyUp(7, 102).Shot(6).Reseed(8, 7).Comment("the end").End(9);
    s.AddText("keys_and_mouse.txt", t.Text());
    // Clock lines in the file out of their playing order, one in the same frame as a key.
    TimelineWriter c;
    // The first clock line carries the largest 32-bit value. Frame 3 has two clock lines with a
    // key press between them.
    c.Clock(6, 4294967295u).Clock(0, 1000).Clock(3, 4000).Press(3, 27).Clock(3, 90000).End(7);
    s.AddText("clock.txt", c.Text());
    s.AddText("named_keys.txt", "sq2-timeline 1\nframe 0 key down f12\nframe 1 key up lshift\nframe 2 key down "
                                "pagedown\nframe 3 mouse 639 479 right up\nframe 4 end\n");
}

void SettingsSeeds(Seeds& s) {
    s.AddText("defaults.ini", "[SoftWare\\KDW\\SQ2]\nSEVol=7\nMusicSw=1\nTalkSw=0\nMesWait=0\nMapMove=1\nAnmSkip=1\n"
                              "Login1=0\nLogin2=0\nLogin3=0\nSkip0=0\nSkip1=0\nMapSw=0\n");
    // A hex value over eight bits, the largest 32-bit unsigned value, a negative value and a
    // second section.
    s.AddText("odd_values.ini", "[SoftWare\\KDW\\SQ2]\nSEVol=0x1FF\nMapSw=4294967295\nSkip0=-1\n[Other]\nx=1\n");
}

// ---- Save-file images ---------------------------------------------------------------------

void WorldMapRecordSeeds(Seeds& s) {
    // One buffer is reused. Each seed is a copy taken by Add at that moment, so later writes into
    // b do not change earlier seeds.
    Bytes b(kWorldMapWorkSaveSize);
    WorldMapReset();
    WorldMapWorkSave(b.data(), b.size());
    s.Add("start.bin", b);
    // Each chapter image starts from a reset world map, so locations opened for an earlier chapter
    // do not carry over.
    for (int32_t chapter : {1, 2, 7}) {
        WorldMapReset();
        SetScenarioVar(kScenarioChapter, chapter);
        WorldMapOpenLocations();
        WorldMapWorkSave(b.data(), b.size());
        s.Add("chapter" + std::to_string(chapter) + ".bin", b);
    }
    // Mid-darkening, as a quit (state 9) or a load (state 14) leaves it.
    for (int32_t state : {WORLD_MAP_QUIT_FADE, WORLD_MAP_LOAD_FADE, WORLD_MAP_SELECT}) {
        // These three images are patched copies of the chapter 7 image. The first 32-bit field
        // takes the state and the field at byte 204 is set to 20.
        WriteLe32(&b[0], uint32_t(state));
        WriteLe32(&b[204], 20);
        s.Add("state" + std::to_string(state) + ".bin", b);
    }
    // main runs several targets in one process, so global world map and scenario state is reset
    // before the next seed function runs.
    WorldMapReset();
    ScenarioReset();
}

void PartyImageSeeds(Seeds& s) {
    Bytes b(kPartySaveSize);
    NewGameParty();
    PartySave(b.data(), b.size());
    s.Add("new_game.bin", b);
    InitTestParty();
    PartySave(b.data(), b.size());
    s.Add("test_party.bin", b);
    // Taken on top of the test party, so this image differs from test_party.bin only by member 3's
    // hp change.
    AddCharHp(3, -1000);
    PartySave(b.data(), b.size());
    s.Add("knocked_down.bin", b);
    PartyReset();
    ScenarioReset();
}

void ScenarioImageSeeds(Seeds& s) {
    Bytes b(kScenarioSaveSize);
    ScenarioReset();
    ScenarioSave(b.data(), b.size());
    s.Add("new_game.bin", b);
    SetScenarioVar(kScenarioChapter, 2);
    SetScenarioVar(kScenarioChapterStep, 3);
    SetScenarioVar(kScenarioRepelCounter, 1800);
    SetScenarioVar(kScenarioSpecialStage, 2);
    SetScenarioVar(100, -5);
    ScenarioSave(b.data(), b.size());
    s.Add("chapter2.bin", b);
    ScenarioReset();
}

// ---- Save files ---------------------------------------------------------------------

void SaveFileSeeds(Seeds& s) {
    // The new game's party, on the world map with its places open.
    SaveWriterFile f;
    f.kind = 0;
    f.number = 20;
    f.playTimeMs = 3723000;
    Bytes party(kPartySaveSize);
    NewGameParty();
    PartySave(party.data(), party.size());
    // The roster is the first 4 x 8 int32 values of the party image, 128 bytes, and character
    // records follow at byte 128.
    for (int n = 0; n < 4; ++n)
        for (int v = 0; v < 8; ++v) f.roster[n][v] = int32_t(ReadLe32(&party[4 * (8 * n + v)]));
    // Twelve records of 147 int32 values each, read at 128 + 4 * (147 * c + v).
    for (int c = 0; c < 12; ++c)
        for (int v = 0; v < 147; ++v) f.records[c][v] = int32_t(ReadLe32(&party[128 + 4 * (147 * c + v)]));
    // The stock starts after the records at 128 + 4 * 147 * 12 = 7184: money first, then 60 items
    // from stock + 4, then 6 formation slots from stock + 244.
    const uint8_t* stock = &party[128 + 4 * 147 * 12];
    f.money = int32_t(ReadLe32(stock));
    for (int i = 0; i < 60; ++i) f.items[i] = int32_t(ReadLe32(stock + 4 + 4 * i));
    for (int p = 0; p < 6; ++p) f.formation[p] = int32_t(ReadLe32(stock + 4 + 240 + 4 * p));
    SetScenarioVar(kScenarioChapter, 1);
    // Opened on top of whatever world map state is current. The chapter variable set just before
    // decides which locations open.
    WorldMapOpenLocations();
    f.worldMap.assign(kWorldMapWorkSaveSize, 0);
    WorldMapWorkSave(f.worldMap.data(), f.worldMap.size());
    // Mirrors the chapter variable set just above into the file's own variable list.
    f.vars[kScenarioChapter] = 1;
    // Both the first and the last treasure flags are set, index 0 and index 1023.
    f.treasure[0] = f.treasure[1023] = 1;
    f.special[3] = 12;
    f.marks = {{0, 0, 0, 128}, {26, 100, 50, 129}, {40, 283, 231, 130}};
    f.owned[26] = 1;
    f.owned[40] = 2;
    s.Add("world_map.sqs", SaveBuild(f));
    // The same at an inn and at a save prompt.
    f.kind = 1;
    f.number = 75;
    s.Add("inn.sqs", SaveBuild(f));
    f.kind = 2;
    f.number = 13;
    s.Add("prompt.sqs", SaveBuild(f));
    // The writer's plain file, an empty slot and a header alone.
    s.Add("plain.sqs", SaveBuild(SaveWriterFile{}));
    // A default file with only its used flag cleared.
    SaveWriterFile unused;
    unused.used = 0;
    s.Add("unused.sqs", SaveBuild(unused));
    // Built from f as it now stands, kind 2 and number 13, then cut to its first 1168 bytes.
    Bytes header = SaveBuild(f);
    header.resize(1168);
    s.Add("header_only.sqs", header);
    WorldMapReset();
    PartyReset();
    ScenarioReset();
}

// ---- Music tracks ------------------------------------------------------------------------

void MusicTrackSeeds(Seeds& s) {
    const PlatWaveFormat f = WavePcmFormat(1, 8000, 8);
    Bytes wav = WaveBuild(f, WaveTone(f, 440, 50), "LIST", 3);
    // One extra byte goes in front of the file. The FLAC and Ogg seeds below also start with one
    // byte before their signature.
    wav.insert(wav.begin(), 2);
    s.Add("track.wav.bin", wav);
    // "fLaC" and a STREAMINFO block: 44100 Hz, 88200 samples (2 s).
    Bytes flac = {1, 'f', 'L', 'a', 'C', 0x80, 0, 0, 34};
    Bytes info(18, 0);
    // STREAMINFO packs the sample rate into the top 20 bits of these 64 bits and the total sample
    // count into the low 36. Channel and sample-size bits are left zero.
    const uint64_t packed = (uint64_t(44100) << 44) | 88200;
    // Written most significant byte first into bytes 10 to 17 of the 18-byte block.
    for (int i = 0; i < 8; ++i) info[10 + i] = uint8_t(packed >> (8 * (7 - i)));
    flac.insert(flac.end(), info.begin(), info.end());
    s.Add("track.flac.bin", flac);
    // An Ogg page with a Vorbis identification packet (rate 22050) and a last
    // page whose granule position gives 1.5 s.
    Bytes ogg = {0, 'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 30};
    const Bytes id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 1, 0x22, 0x56, 0, 0};
    ogg.insert(ogg.end(), id.begin(), id.end());
    ogg.resize(ogg.size() + 14, 0);
    const Bytes last = {'O', 'g', 'g', 'S', 0, 4, 0x31, 0x81, 0, 0, 0, 0, 0, 0};
    ogg.insert(ogg.end(), last.begin(), last.end());
    ogg.resize(ogg.size() + 20, 0);
    s.Add("track.ogg.bin", ogg);
}

// Pairs the name given on the command line, which is also the seed folder's name, with the
// function that fills its seeds.
struct TargetSeeds {
    const char* target;
    void (*write)(Seeds&);
};

const TargetSeeds kTargets[] = {
    {"archive", ArchiveSeeds},
    {"bitmap", BitmapSeeds},
    {"msa", MsaSeeds},
    {"font", FontSeeds},
    {"wave", WaveSeeds},
    {"midi", MidiSeeds},
    {"map", MapSeeds},
    {"maptable", MapTableSeeds},
    {"script", ScriptSeeds},
    {"field_script", FieldScriptSeeds},
    {"timeline", TimelineSeeds},
    {"settings", SettingsSeeds},
    {"worldmap_record", WorldMapRecordSeeds},
    {"party_image", PartyImageSeeds},
    {"scenario_image", ScenarioImageSeeds},
    {"music_track", MusicTrackSeeds},
    {"save_file", SaveFileSeeds},
    {"scene", SceneSeeds},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkseeds <folder> <target>...\n");
        return 2;
    }
    // The headless backend is chosen before any seed function runs, because several of them call
    // engine code.
    PlatSelectBackend(PlatBackend::Headless);
    const std::filesystem::path root = argv[1];
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        const TargetSeeds* t = nullptr;
        // A linear search by exact name. An unknown name is reported and counted, and the
        // remaining targets still run.
        for (const TargetSeeds& k : kTargets)
            if (std::strcmp(k.target, argv[i]) == 0) t = &k;
        if (!t) {
            std::fprintf(stderr, "mkseeds: no seeds for fuzz target %s (add them to fuzz/mkseeds.cpp)\n", argv[i]);
            ++failures;
            continue;
        }
        Seeds seeds;
        t->write(seeds);
        std::error_code ec;
        // The target's old folder is removed first, so no stale seeds survive. Failure, for
        // example when the folder does not exist, is ignored.
        std::filesystem::remove_all(root / argv[i], ec);
        // A target whose function adds nothing is counted as a failure, and its old folder is
        // already gone.
        if (seeds.files.empty()) {
            std::fprintf(stderr, "mkseeds: %s has no seeds\n", argv[i]);
            ++failures;
        }
        for (const auto& [name, bytes] : seeds.files) {
            // A seed with no bytes is refused and counted as a failure, just like a file that
            // cannot be written.
            if (bytes.empty() || !WriteBytesFile((root / argv[i] / name).string(), bytes)) {
                std::fprintf(stderr, "mkseeds: cannot write %s/%s\n", argv[i], name.c_str());
                ++failures;
            }
        }
    }
    // 0 only when every named target was found and every seed was written, 1 for any failure, and
    // 2 for too few arguments.
    return failures == 0 ? 0 : 1;
}
