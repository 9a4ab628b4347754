// What every fuzz target shares: the once-per-process set-up (headless back
// end, a private data folder as the working directory), writing an input
// where the reader looks for it, and an archive whose last entry is the
// input so that only that entry is rewritten for each input.
//
// The targets run thousands of inputs in one process, so the set-up that
// costs (folders, windows, pictures) happens once; each input then resets
// only the modules it touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/pac_writer.h"

// Once per process: selects the headless back end, returns every module to
// its start, makes a fresh data folder under $TMPDIR (default /tmp) and makes
// it the working directory; the folder is removed at exit. Later calls do
// nothing. Because of the folder change, paths given to the fuzzer binary
// (corpus folders, inputs, artifact prefix) must be absolute.
void FuzzInit();
// The data folder (an absolute path).
const std::string& FuzzDataDir();

// Writes the bytes as the whole file at a path relative to the data folder
// ('/' separated), making its folders. False when it cannot be written.
bool FuzzWriteFile(const std::string& path, const uint8_t* data, size_t size);
bool FuzzWriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
void FuzzRemoveFile(const std::string& path);

// A main window and the open display (640x480, the back surface the game's
// steps present into), made when they do not exist: once per process, and
// again after ResetAllModules has closed them.
void FuzzOpenDisplay();
// A 640x480 16-bit frame the targets draw into (cleared by the caller).
uint16_t* FuzzFrame();
constexpr int kFuzzFrameWidth = 640;
constexpr int kFuzzFrameHeight = 480;

// An archive in the data folder whose table and leading entries are written
// once and whose last entry is the fuzz input. The archive's table gives
// the last entry the rest of the file, so each input only truncates the file
// and appends the input bytes.
class FuzzArchive {
public:
    // Writes the archive: the fixed entries, then an entry named lastName.
    bool Prepare(const std::string& path, std::vector<PacWriterEntry> fixed, const std::string& lastName);
    // Makes the input the last entry's bytes.
    bool Put(const uint8_t* data, size_t size) const;

private:
    std::string path_;
    size_t prefix_ = 0;
};

// The font target's one input that is made again with FreeType: a file cut
// short after its size byte (8, the quickest size to render), refused by the
// reader. Every other input that the reader refuses finds no face to render
// with, so the target spends its time in the reader and the text drawing.
constexpr uint8_t kFuzzFontRegenerateInput[] = {0, 0, 8};

// Hands a value read from a loaded record to a place the optimizer cannot
// see through, so the getter that produced it really runs.
void FuzzUse(int64_t value);
