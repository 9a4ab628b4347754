/*
 * Runs narration programs: runs of int32 words, each an opcode followed by its operands, taken
 * from a page's table program, the finale program or the caller. NarrationStart loads a page
 * picture, builds fade palettes from its colours and renders the page's text lines into it.
 * NarrationRun then executes opcodes on each call until one must wait a frame (voice, time or a
 * wipe step), and NarrationDraw copies the band into the 16-bit frame. The band is a 16-bit buffer
 * covering the screen rows between two lines, and both wipes fill it with page pixels looked up
 * through the fade palettes. All state sits in one module record, which NarrationStateReset frees
 * and zeroes.
 */
#include "field/narration.h"

#include <cstdio>
#include <cstring>

#include "data/narration_pages.h"
#include "engine/big5.h"
#include "engine/buffer16.h"
#include "engine/debug.h"
#include "engine/display.h"
#include "engine/pixel_format.h"
#include "engine/platform/platform.h"
#include "engine/sound.h"
#include "engine/text.h"

namespace {

constexpr uint8_t kPageBackground = 250;  // colour index the page is filled with
constexpr int kWipeInTail = 44;           // 32 faded + 12 full-brightness columns
constexpr int kWipeOutTail = 48;          // 32 faded + 16 black rows

struct NarrationModule {
    NarrationState state;
    ColorBuffer band;
    // Palette i holds every picture colour with each channel scaled by i/32, so palette 0 is all
    // black; a 5-bit red of 20 in palette 16 becomes 20 * 16 / 32 = 10.
    uint16_t fade[kNarrationFadeCount][256];
    // The program being run: a table program or the caller's words.
    const int32_t* words;
    // Word returns -1 at or past this count.
    int32_t wordCount;
};

NarrationModule g_narr;

NarrationState& S() { return g_narr.state; }

void BuildFadePalettes(const ImageRecord& picture) {
    // Cleared first, so a picture without colours leaves every palette black rather than keeping
    // the previous page's.
    std::memset(g_narr.fade, 0, sizeof g_narr.fade);
    if (!picture.colours) return;
    const PixelFormat16& f = GetPixelFormat();
    for (int i = 0; i < kNarrationFadeCount; ++i) {
        for (int c = 0; c < 256; ++c) {
            const uint32_t col = picture.colours[c];
            // The channel is isolated, scaled with integer division and shifted back; the masks
            // below keep it out of its neighbours.
            const uint32_t r = (((col & f.redMask) >> f.redShift) * i / 32) << f.redShift;
            const uint32_t g = (((col & f.greenMask) >> f.greenShift) * i / 32) << f.greenShift;
            const uint32_t b = (((col & f.blueMask) >> f.blueShift) * i / 32) << f.blueShift;
            g_narr.fade[i][c] = static_cast<uint16_t>((r & f.redMask) | (g & f.greenMask) | (b & f.blueMask));
        }
    }
}

// The picture pixel at (x, y), or -1 outside the picture: a page picture
// smaller than its lines' fields shows black where it has nothing.
int PagePixel(int32_t x, int32_t y) {
    const ImageRecord& p = S().page;
    if (!p.pixels || x < 0 || y < 0 || x >= p.width || y >= p.height) return -1;
    return p.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)];
}

void BandPut(int32_t x, int32_t row, uint16_t colour) {
    // Clips to the band, and writes nothing while no band is allocated (no band opcode yet, or a
    // band height of 0).
    if (!g_narr.band || x < 0 || x >= kNarrationBandWidth || row < 0 || row >= S().bandHeight) return;
    g_narr.band[static_cast<size_t>(row) * kNarrationBandWidth + static_cast<size_t>(x)] = colour;
}

// Pixels outside the picture (-1) and a null table both give 0, black.
uint16_t Lookup(const uint16_t* table, int pixel) { return pixel < 0 || !table ? 0 : table[pixel]; }

// Copies column p of the line's field into the band through the table.
void WipeInColumn(const NarrationLine& line, int32_t p, const uint16_t* table) {
    // Band row of the field's top, since the band starts at screen row bandTop.
    const int32_t row0 = line.screenY - S().bandTop;
    for (int32_t r = 0; r < kNarrationFieldHeight; ++r)
        BandPut(line.screenX + p, row0 + r, Lookup(table, PagePixel(line.x + p, line.y + r)));
}

// One frame of the wipe-in: the columns behind the moving edge darken
// towards it through the fade palettes, the 12 before them are at full
// brightness.
void WipeInFrame() {
    NarrationState& s = S();
    const NarrationLine* line = NarrationLineGet(s.revealLine);
    // The edge advances before the line check; a missing line stops the wipe at once.
    s.revealProgress += kNarrationWipeInStep;
    if (!line) {
        s.revealRunning = 0;
        return;
    }
    // i counts columns back from the edge: fade[i] while i is below the fade count, brighter as i
    // grows, then the page's own colours; at progress 40, column 40 gets fade[0] and column 30
    // fade[10].
    for (int i = 0; i < kWipeInTail; ++i) {
        const int32_t p = s.revealProgress - i;
        // p only decreases with i, so every later column is negative too.
        if (p < 0) break;
        if (p >= line->width) continue;
        WipeInColumn(*line, p, i < kNarrationFadeCount ? g_narr.fade[i] : s.page.colours);
    }
    // Ends once the edge is a whole tail past the last column, so that column has passed through
    // the entire tail.
    if (s.revealProgress >= line->width + kWipeInTail) s.revealRunning = 0;
}

// Redraws band row r of every wiped line whose rows hold it.
void WipeOutRow(int32_t r, const uint16_t* table) {
    const NarrationState& s = S();
    // Every line in the wiped range is checked, so each line whose field holds row r gets it
    // redrawn.
    for (int32_t k = s.wipeFirst; k <= s.wipeLast; ++k) {
        const NarrationLine* line = NarrationLineGet(k);
        if (!line) continue;
        const int32_t row0 = line->screenY - s.bandTop;
        if (r < row0 || r >= row0 + kNarrationFieldHeight) continue;
        // Picture row that band row r shows for this line.
        const int32_t srcY = line->y + r - row0;
        for (int32_t c = 0; c < line->width; ++c)
            BandPut(line->screenX + c, r, Lookup(table, PagePixel(line->x + c, srcY)));
    }
}

// One frame of the wipe-out: a bright edge runs down the band, rows behind
// it fade and the 16 after those are black.
void WipeOutFrame() {
    NarrationState& s = S();
    s.revealProgress += kNarrationWipeOutStep;
    // The row at the edge (i = 0) uses the brightest fade palette, each older row a darker one,
    // and rows from the fade count on use fade[0], which is black.
    for (int i = 0; i < kWipeOutTail; ++i) {
        const int32_t r = s.revealProgress - i;
        if (r < 0) break;
        if (r >= s.bandHeight) continue;
        WipeOutRow(r, g_narr.fade[i < kNarrationFadeCount ? kNarrationFadeCount - 1 - i : 0]);
    }
    // Ends when the edge is a tail past the band's last row, so every row has reached black.
    if (s.revealProgress >= s.bandHeight + kWipeOutTail) s.revealRunning = 0;
}

// Logs a bad line index; callers then skip the opcode's effect but still step over its operands.
bool CheckLine(int32_t line, const char* op) {
    if (NarrationLineGet(line)) return true;
    DebugMessage(MainWindow, "Narration: %s line %d out of range", op, line);
    return false;
}

void EndPage() {
    // The band is not freed here, so a band the program left stays and NarrationDraw keeps drawing
    // it.
    FreeImage(&S().page);
    S().active = 0;
}

void Begin(int32_t program, const int32_t* words, int32_t count) {
    NarrationState& s = S();
    s.program = program;
    s.active = 1;
    // The words are held by pointer, so they must outlive the run.
    s.counter = 0;
    g_narr.words = words;
    g_narr.wordCount = count;
}

// The word at the counter + k, or -1 past the end of the program.
int32_t Word(int32_t k) {
    // Any index outside the program gives -1, which NarrationRun ends the page on.
    const int32_t at = S().counter + k;
    return at >= 0 && at < g_narr.wordCount ? g_narr.words[at] : -1;
}

}  // namespace

void NarrationRenderPage(ImageRecord* picture, int32_t page) {
    if (!picture || !picture->pixels || picture->width <= 0 || picture->height <= 0) return;
    // Also rejects negative pages.
    if (page < 0 || page >= kNarrationPageCount - 1) return;  // page 13 keeps its picture
    // The loaded picture's pixels all become the background index; only the lines' text is drawn
    // over it.
    std::memset(picture->pixels, kPageBackground,
                static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height));
    const NarrationPageLines lines = NarrationPageLinesGet(page);
    for (int32_t k = lines.first; k <= lines.last; ++k) {
        const NarrationLine* line = NarrationLineGet(k);
        if (!line || !line->text) continue;
        // Each line's text, converted from Big5, is centred in its field of line->width pixels at
        // (x, y).
        FontDrawCentered8(picture->pixels, line->x, line->y, line->width, picture->width, picture->height,
                          Big5(line->text));
    }
}

void NarrationStart(int32_t page) {
    if (page < 0 || page >= kNarrationPageCount) {
        DebugMessage(MainWindow, "NarrationStart: page %d out of range", page);
        return;
    }
    const NarrationProgram p = NarrationProgramGet(page);
    Begin(page, p.words, p.count);
    char entry[16];
    // Two-digit page number: page 7 loads "nare07.bmp" from grpdata.pac.
    std::snprintf(entry, sizeof entry, "nare%02d.bmp", page);
    PacLoadBmp("grpdata.pac", entry, &S().page);
    // Rendering below writes only pixels, so the palettes come from the picture's own colours
    // either way.
    BuildFadePalettes(S().page);
    NarrationRenderPage(&S().page, page);
}

void NarrationStartFinale() {
    // Loads no picture and builds no palettes; the wipes use whatever page and palettes are
    // already held.
    const NarrationProgram p = NarrationProgramGet(kNarrationFinaleProgram);
    Begin(kNarrationFinaleProgram, p.words, p.count);
}

void NarrationStartWords(const int32_t* words, int32_t count) {
    // A null list runs as an empty program, which ends at its first opcode.
    Begin(-1, words, words ? count : 0);
}

void NarrationRun() {
    NarrationState& s = S();
    // Opcodes that act at once break to the next; those that wait return without advancing past
    // themselves, so the next call repeats them.
    while (s.active) {
        const int32_t op = Word(0);
        // Operands past the end of the program end it like an unknown opcode.
        if (op >= 0 && op < NARR_OP_COUNT && s.counter + 1 + NarrationOpOperands(op) > g_narr.wordCount) {
            DebugMessage(MainWindow, "Narration: program %d ends inside opcode %d", s.program, op);
            FreeColorBuffer(&g_narr.band);
            EndPage();
            return;
        }
        switch (op) {
            case NARR_OP_BAND: {
                const int32_t a = Word(1), b = Word(2);
                if (CheckLine(a, "band") && CheckLine(b, "band")) {
                    s.bandTop = NarrationLineGet(a)->screenY;
                    // From the top of line a's field to the bottom of line b's; screen rows 100
                    // and 140 with a field height of 20 give 60 rows.
                    s.bandHeight = NarrationLineGet(b)->screenY + kNarrationFieldHeight - s.bandTop;
                    FreeColorBuffer(&g_narr.band);
                    // Any earlier band is freed first; line b above line a leaves no band at all.
                    if (s.bandHeight > 0) AllocColorBuffer(&g_narr.band, kNarrationBandWidth, s.bandHeight, 0);
                }
                s.counter += 3;
                break;
            }
            case NARR_OP_FREE_BAND:
                FreeColorBuffer(&g_narr.band);
                s.counter += 1;
                break;
            case NARR_OP_LOAD_VOICE:
                SndLoadVoice(Word(1));
                s.counter += 2;
                break;
            case NARR_OP_PLAY_VOICE:
                SndPlayVoice();
                s.counter += 1;
                break;
            case NARR_OP_STOP_VOICE:
                SndStopVoice();
                s.counter += 1;
                break;
            case NARR_OP_FREE_VOICE:
                SndFreeVoice();
                s.counter += 1;
                break;
            case NARR_OP_WAIT_VOICE:
                // The counter moves on only once the voice has stopped; the frame is yielded
                // either way.
                if (!SndIsVoicePlaying()) s.counter += 1;
                return;
            case NARR_OP_MARK_TIME:
                s.timeMark = PlatGetTicks();
                s.counter += 1;
                break;
            case NARR_OP_WIPE_IN_START:
                if (CheckLine(Word(1), "wipe-in")) {
                    s.revealLine = Word(1);
                    s.revealProgress = 0;
                    s.revealRunning = 1;
                }
                s.counter += 2;
                break;
            case NARR_OP_WIPE_IN:
                WipeInFrame();
                if (!s.revealRunning) s.counter += 1;
                return;
            case NARR_OP_WAIT_TIME:
                // The unsigned difference stays correct across tick wraparound.
                if (PlatGetTicks() - s.timeMark >= static_cast<uint32_t>(Word(1))) s.counter += 2;
                return;
            case NARR_OP_WIPE_OUT_START:
                if (CheckLine(Word(1), "wipe-out") && CheckLine(Word(2), "wipe-out")) {
                    s.wipeFirst = Word(1);
                    s.wipeLast = Word(2);
                    s.revealProgress = 0;
                    s.revealRunning = 1;
                }
                s.counter += 3;
                break;
            case NARR_OP_WIPE_OUT:
                WipeOutFrame();
                if (!s.revealRunning) s.counter += 1;
                return;
            case NARR_OP_END:
                EndPage();
                return;
            default:
                // Past the end, or an opcode no program holds: end the page
                // rather than loop on it, and drop the band it may have left.
                DebugMessage(MainWindow, "Narration: program %d opcode %d at %d ends the page", s.program, op,
                             s.counter);
                FreeColorBuffer(&g_narr.band);
                EndPage();
                return;
        }
    }
}

void NarrationDraw(uint16_t* frame, int32_t pitch, int32_t height) {
    // Nothing to show without a band or a frame.
    if (!g_narr.band || !frame) return;
    Blit16Args a{};
    a.dest = frame;
    a.x = 0;
    // The band lands at frame rows from bandTop, x 0, across its full width, with no colour key.
    a.y = S().bandTop;
    a.destPitch = pitch;
    a.destHeight = height;
    a.width = kNarrationBandWidth;
    a.height = S().bandHeight;
    a.src = g_narr.band;
    a.srcX = 0;
    a.srcY = 0;
    a.srcPitch = kNarrationBandWidth;
    a.key = kOpaque16;
    a.clip = nullptr;
    Blt16Add(a);
}

int32_t NarrationActive() { return S().active; }
// Also true before any program has started.
bool NarrationFinished() { return !S().active; }

void NarrationReset() {
    // Stops the program and any wipe but keeps the picture, band and palettes; NarrationStateReset
    // frees those.
    S().active = 0;
    S().revealRunning = 0;
}

const NarrationState* NarrationGetState() { return &g_narr.state; }
const uint16_t* NarrationBand() { return g_narr.band; }
const uint16_t* NarrationFadePalette(int i) {
    // Null for indices outside the palettes.
    return i >= 0 && i < kNarrationFadeCount ? g_narr.fade[i] : nullptr;
}

void NarrationStateReset() {
    FreeImage(&g_narr.state.page);
    FreeColorBuffer(&g_narr.band);
    // After freeing, the whole record is zeroed, including the word pointer and the palettes.
    std::memset(&g_narr, 0, sizeof g_narr);
}
