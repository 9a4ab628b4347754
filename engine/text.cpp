/*
 * Draws text of two bytes per character from a font slot's glyph bitmaps into clipped 16-bit or
 * 8-bit pixel buffers, and keeps each slot's style: size, colours and flags. PairCode turns each
 * byte pair into a code, GlyphRows finds that code's bitmap, and ForEachGlyphPixel hands every set
 * bit to a drawing callback. On every call, DrawStyled rebuilds the per-row colours and picks a
 * style from the slot's flags, so the setters take effect at the next drawing. The outline styles
 * draw in two passes, so outlines never cover glyph pixels.
 */
#include "engine/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/debug.h"
#include "engine/pixel_format.h"

namespace {

// This is the size of the formatted-text buffer; FontDrawString also stops one byte short of it.
constexpr int kFontTextBytes = 256;
constexpr int kFontMaxStyleSize = 64;

// A clipped pixel target.
template <typename Pixel>
struct Target {
    Pixel* dest;
    int pitch;
    int height;
    // Pixels outside 0..pitch-1 by 0..height-1 are dropped, so glyphs may run off any edge.
    void Put(int x, int y, Pixel value) const {
        if (x < 0 || y < 0 || x >= pitch || y >= height) return;
        dest[static_cast<long>(y) * pitch + x] = value;
    }
    // One 2x2 block stands for one pixel of double-size text, and each quarter is clipped on its
    // own.
    void Block(int x, int y, Pixel value) const {
        Put(x, y, value);
        Put(x + 1, y, value);
        Put(x, y + 1, value);
        Put(x + 1, y + 1, value);
    }
    bool Valid() const { return dest && pitch > 0 && height > 0; }
};

// Character i is the byte pair at 2i and 2i+1, with the lead byte as the high byte.
int PairCode(const char* text, int i) {
    uint8_t lead = static_cast<uint8_t>(text[2 * i]);
    uint8_t trail = static_cast<uint8_t>(text[2 * i + 1]);
    if (lead == 0x20) return 0xA140;  // an ASCII space starts a full-width space
    return lead << 8 | trail;
}

// The rows of a character's glyph, or null when it draws nothing (no glyph
// bits, a size without them, or a glyph number the slot does not hold).
const uint8_t* GlyphRows(const FontSlot& s, int code) {
    int bytesPerRow = FontBytesPerRow(s.size);
    if (!s.glyphBits || bytesPerRow == 0) return nullptr;
    int glyph = FontCodeToGlyph(code);
    if (glyph >= s.glyphCount) return nullptr;
    // Glyphs sit back to back, each taking size rows of bytesPerRow bytes. For example, at size 16
    // with 2 bytes per row, glyph 3 starts at byte 96 and is drawn only if glyphBytes is at least
    // 128.
    uint64_t glyphSize = static_cast<uint64_t>(s.size) * bytesPerRow;
    uint64_t offset = static_cast<uint64_t>(glyph) * glyphSize;
    if (offset + glyphSize > s.glyphBytes) return nullptr;
    return s.glyphBits + offset;
}

// Calls fn(character, row, column) for every glyph pixel of the text, in
// scan order: characters left to right, rows top to bottom, bit 7 first.
template <typename Fn>
void ForEachGlyphPixel(const FontSlot& s, const char* text, int characters, Fn fn) {
    int bytesPerRow = FontBytesPerRow(s.size);
    for (int i = 0; i < characters; ++i) {
        const uint8_t* rows = GlyphRows(s, PairCode(text, i));
        if (!rows) continue;
        for (int r = 0; r < s.size; ++r) {
            const uint8_t* row = rows + r * bytesPerRow;
            // Every bit of the row's bytes is tested, so a glyph can set columns past size when
            // its row bytes hold more bits than that.
            for (int c = 0; c < 8 * bytesPerRow; ++c)
                if (row[c >> 3] & (0x80 >> (c & 7))) fn(i, r, c);
        }
    }
}

int Channel(uint16_t color, uint16_t mask, int shift) { return (color & mask) >> shift; }

void BuildRowColors(FontSlot& s) {
    // Only the first kFontRowColorCount rows get a colour.
    int rows = s.size < kFontRowColorCount ? s.size : kFontRowColorCount;
    if (!(s.flags & kFontFlagGradient)) {
        for (int r = 0; r < rows; ++r) s.rowColors[r] = s.color;
        return;
    }
    const PixelFormat16& f = GetPixelFormat();
    int r0 = Channel(s.color, f.redMask, f.redShift), r1 = Channel(s.color2, f.redMask, f.redShift);
    int g0 = Channel(s.color, f.greenMask, f.greenShift), g1 = Channel(s.color2, f.greenMask, f.greenShift);
    int b0 = Channel(s.color, f.blueMask, f.blueShift), b1 = Channel(s.color2, f.blueMask, f.blueShift);
    for (int r = 0; r < rows; ++r) {
        // Integer division truncates toward zero, also for darkening channels.
        int red = r0 + (r1 - r0) * r / s.size;
        int green = g0 + (g1 - g0) * r / s.size;
        int blue = b0 + (b1 - b0) * r / s.size;
        s.rowColors[r] = static_cast<uint16_t>(red << f.redShift | green << f.greenShift | blue << f.blueShift);
    }
}

// The order matters: DrawStyled treats every value from DoublePlain on as double width.
enum class Style { Plain, Shadow, Outline, OutlineShadow, DoublePlain, DoubleShadow, DoubleOutline, None };

Style ChooseStyle(FontSlot& s) {
    if (s.flags & kFontFlagDouble) {
        // Double size has no outline with shadow: the shadow flag is dropped
        // for good, later drawings included.
        if ((s.flags & kFontFlagOutline) && (s.flags & kFontFlagShadow)) s.flags &= ~kFontFlagShadow;
        if (s.flags & kFontFlagOutline) return Style::DoubleOutline;
        if (s.flags & kFontFlagShadow) return Style::DoubleShadow;
        return Style::DoublePlain;
    }
    // The gradient bit does not change the style; any other bit besides shadow and outline gives
    // None, which draws nothing.
    switch (s.flags & ~kFontFlagGradient) {
        case 0: return Style::Plain;
        case kFontFlagShadow: return Style::Shadow;
        case kFontFlagOutline: return Style::Outline;
        case kFontFlagOutline | kFontFlagShadow: return Style::OutlineShadow;
        default: return Style::None;
    }
}

void DrawStyled(const Target<uint16_t>& t, int x, int y, FontSlot& s, const char* text, int length) {
    // The row colours are rebuilt on every drawing, so the colour setters need no further call.
    BuildRowColors(s);
    // Two bytes make one character; an odd last byte is ignored.
    const int characters = length / 2;
    const Style style = ChooseStyle(s);
    // Characters step by size pixels, or twice that at double size, whatever the glyph's bit
    // width.
    const int advance = style >= Style::DoublePlain ? 2 * s.size : s.size;
    const uint16_t shadow = s.shadowColor;
    const uint16_t* rowColor = s.rowColors;
    switch (style) {
        case Style::Plain:
            ForEachGlyphPixel(s, text, characters, [&](int i, int r, int c) {
                t.Put(x + i * advance + c, y + r, rowColor[r]);
            });
            break;
        case Style::Shadow:
            // Each glyph pixel first puts its shadow one pixel down and right, then itself.
            ForEachGlyphPixel(s, text, characters, [&](int i, int r, int c) {
                int px = x + i * advance + c, py = y + r;
                t.Put(px + 1, py + 1, shadow);
                t.Put(px, py, rowColor[r]);
            });
            break;
        case Style::Outline:
        case Style::OutlineShadow: {
            const bool withShadow = style == Style::OutlineShadow;
            // The first pass draws the outlines of the whole text, so no glyph pixel of the second
            // pass is covered by a neighbour's outline.
            ForEachGlyphPixel(s, text, characters, [&](int i, int r, int c) {
                int px = x + i * advance + c, py = y + r;
                t.Put(px - 1, py, shadow);
                t.Put(px + 1, py, shadow);
                t.Put(px, py - 1, shadow);
                t.Put(px, py + 1, shadow);
                if (withShadow) t.Put(px + 1, py + 2, shadow);
            });
            ForEachGlyphPixel(s, text, characters, [&](int i, int r, int c) {
                t.Put(x + i * advance + c, y + r, rowColor[r]);
            });
            break;
        }
        case Style::DoublePlain:
            ForEachGlyphPixel(s, text, characters, [&](int i, int r, int c) {
                t.Block(x + i * advance + 2 * c, y + 2 * r, rowColor[r]);
            });
            break;
        case Style::DoubleShadow:
            // The glyph block is drawn first, then its shadow block two pixels down and right.
            ForEachGlyphPixel(s, text, characters, [&](int i, int r, int c) {
                int px = x + i * advance + 2 * c, py = y + 2 * r;
                t.Block(px, py, rowColor[r]);
                t.Block(px + 2, py + 2, shadow);
            });
            break;
        case Style::DoubleOutline:
            ForEachGlyphPixel(s, text, characters, [&](int i, int r, int c) {
                int px = x + i * advance + 2 * c, py = y + 2 * r;
                t.Block(px - 2, py, shadow);
                t.Block(px + 2, py, shadow);
                t.Block(px, py - 2, shadow);
                t.Block(px, py + 2, shadow);
            });
            ForEachGlyphPixel(s, text, characters, [&](int i, int r, int c) {
                t.Block(x + i * advance + 2 * c, y + 2 * r, rowColor[r]);
            });
            break;
        case Style::None:
            break;
    }
}

// Counts up to kFontTextBytes - 1 bytes; null counts as empty.
int BoundedLength(const char* text) {
    if (!text) return 0;
    int n = 0;
    while (n < kFontTextBytes - 1 && text[n]) ++n;
    return n;
}

}  // namespace

// Only the style fields are copied; glyph bits, counts and row colours stay the slot's own. An
// out-of-range size, or a size change on a slot that has glyphs, is reported through DebugMessage
// and changes nothing.
void FontSetStyle(int slot, const FontSlot* style) {
    FontSlot* s = FontGetSlot(slot);
    if (!s || !style) return;
    if (style->size < 1 || style->size > kFontMaxStyleSize) {
        DebugMessage(0, "サポート外のフォントです。\n");
        return;
    }
    // Glyph bits are laid out for their own size: another size would read
    // every glyph at the wrong place.
    if (s->glyphBits && style->size != s->size) {
        DebugMessage(0, "サポート外のフォントです。\n");
        return;
    }
    s->size = style->size;
    s->color = style->color;
    s->color2 = style->color2;
    s->shadowColor = style->shadowColor;
    s->color4 = style->color4;
    s->flags = style->flags;
}

void FontGetStyle(int slot, FontSlot* out) {
    const FontSlot* s = FontGetSlot(slot);
    if (s && out) *out = *s;
}

// Returns the previous colour, or 0 when the slot does not exist.
int FontSetColor(int slot, uint16_t color) {
    FontSlot* s = FontGetSlot(slot);
    if (!s) return 0;
    int old = s->color;
    s->color = color;
    return old;
}

int FontSetColorRGB(int slot, int r, int g, int b) { return FontSetColor(slot, MakeColor16(r, g, b)); }

int FontSetShadowColor(int slot, uint16_t color) {
    FontSlot* s = FontGetSlot(slot);
    if (!s) return 0;
    // Returns -1 when the shadow was off. Setting a colour always switches the shadow on, so
    // without the double flag an Outline style becomes OutlineShadow.
    int old = (s->flags & kFontFlagShadow) ? s->shadowColor : -1;
    s->shadowColor = color;
    s->flags |= kFontFlagShadow;
    return old;
}

int FontSetShadowColorRGB(int slot, int r, int g, int b) { return FontSetShadowColor(slot, MakeColor16(r, g, b)); }

int FontSetGradColor(int slot, uint16_t color) {
    FontSlot* s = FontGetSlot(slot);
    if (!s) return 0;
    // The same rule holds for the gradient: -1 when it was off, and setting a colour switches it
    // on.
    int old = (s->flags & kFontFlagGradient) ? s->color2 : -1;
    s->color2 = color;
    s->flags |= kFontFlagGradient;
    return old;
}

int FontSetGradColorRGB(int slot, int r, int g, int b) { return FontSetGradColor(slot, MakeColor16(r, g, b)); }

void FontDrawText(uint16_t* dest, int x, int y, int pitch, int height, int slot, const char* format, ...) {
    char text[kFontTextBytes];
    va_list args;
    va_start(args, format);
    // n is the length the whole text would need, even past the buffer.
    int n = std::vsnprintf(text, sizeof text, format ? format : "", args);
    va_end(args);
    if (n < 0) return;
    // A cut text ends on a whole pair (the odd last byte would be ignored).
    int length = n < kFontTextBytes ? n : (kFontTextBytes - 1) & ~1;
    FontSlot* s = FontGetSlot(slot);
    Target<uint16_t> t{dest, pitch, height};
    if (!s || !t.Valid()) return;
    DrawStyled(t, x, y, *s, text, length);
}

void FontDrawString(uint16_t* dest, int x, int y, int pitch, int height, int slot, const char* text) {
    FontSlot* s = FontGetSlot(slot);
    Target<uint16_t> t{dest, pitch, height};
    if (!s || !t.Valid() || !text) return;
    DrawStyled(t, x, y, *s, text, BoundedLength(text));
}

void FontDrawCentered8(uint8_t* dest, int x, int y, int fieldWidth, int pitch, int height, const char* text) {
    // Always uses slot 2 and value 0 for glyph pixels; characters step by the slot's size.
    const FontSlot* s = FontGetSlot(2);
    Target<uint8_t> t{dest, pitch, height};
    if (!t.Valid() || !text) return;
    const int length = static_cast<int>(std::strlen(text));
    // A text wider than the field starts left of x.
    const int left = x + (fieldWidth - s->size * length / 2) / 2;
    ForEachGlyphPixel(*s, text, length / 2, [&](int i, int r, int c) {
        t.Put(left + s->size * i + c, y + r, 0);
    });
}

void FontDrawOutlined8(uint8_t* dest, int x, int y, int pitch, int height, const char* text) {
    // Uses slot 1, three rows below y; outline pixels take value 1 and glyph pixels take 209.
    const FontSlot* s = FontGetSlot(1);
    Target<uint8_t> t{dest, pitch, height};
    if (!t.Valid() || !text) return;
    const int characters = static_cast<int>(std::strlen(text)) / 2;
    const int top = y + 3;
    // Each character is finished before the next, so an outline may cover
    // the last glyph column of the character before.
    for (int i = 0; i < characters; ++i) {
        const char* pair = text + 2 * i;
        const int left = x + s->size * i;
        ForEachGlyphPixel(*s, pair, 1, [&](int, int r, int c) {
            t.Put(left + c - 1, top + r, 1);
            t.Put(left + c + 1, top + r, 1);
            t.Put(left + c, top + r - 1, 1);
            t.Put(left + c, top + r + 1, 1);
        });
        ForEachGlyphPixel(*s, pair, 1, [&](int, int r, int c) { t.Put(left + c, top + r, 209); });
    }
}
