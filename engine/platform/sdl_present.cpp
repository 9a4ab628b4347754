#include "engine/platform/sdl_present.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/platform/plat_internal.h"

namespace {

struct PlatSdlPresentRecord {
    SDL_Window* window;
    // The renderer path.
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    // The framebuffer path: the window's surface as last painted, and the
    // conversion of each RGB565 value to the surface's format.
    bool framebuffer;
    SDL_Surface* painted;  // the surface a whole repaint went into (nullptr: repaint)
    int paintedW, paintedH;
    Uint32 tableFormat;  // surface format the table was made for
    std::vector<uint32_t> table;
    std::vector<int> sourceX;  // source column of each destination column
    std::vector<uint16_t> shown;  // the frame the surface shows, so that only changed rows are painted
};
PlatSdlPresentRecord present;

// The largest 4:3 rectangle that fits in w x h, centred.
SDL_Rect FitFrame(int w, int h) {
    int dw = w, dh = w * kPlatFrameHeight / kPlatFrameWidth;
    if (dh > h) {
        dh = h;
        dw = h * kPlatFrameWidth / kPlatFrameHeight;
    }
    return SDL_Rect{(w - dw) / 2, (h - dh) / 2, dw > 0 ? dw : 1, dh > 0 ? dh : 1};
}

// 5 or 6 bits widened to 8 the way SDL's own conversions do, so both paths
// show the same colours.
Uint8 Widen5(unsigned v) { return static_cast<Uint8>(v << 3 | v >> 2); }
Uint8 Widen6(unsigned v) { return static_cast<Uint8>(v << 2 | v >> 4); }

void MakeTable(const SDL_PixelFormat* format) {
    if (present.tableFormat == format->format && !present.table.empty()) return;
    present.table.resize(65536);
    for (unsigned c = 0; c < 65536; ++c)
        present.table[c] = SDL_MapRGB(format, Widen5(c >> 11), Widen6((c >> 5) & 0x3F), Widen5(c & 0x1F));
    present.tableFormat = format->format;
}

// Converts and scales source rows first..last of the frame into dest of a
// 32-bit surface. Rows that repeat a source row are copied from the row
// above.
void PaintScaled32(SDL_Surface* s, const SDL_Rect& d, const uint16_t* pixels, int pitchPixels, int first, int last) {
    const uint32_t* table = present.table.data();
    const int* sourceX = present.sourceX.data();
    auto* base = static_cast<uint8_t*>(s->pixels);
    int previousRow = -1;
    uint32_t* previous = nullptr;
    for (int y = 0; y < d.h; ++y) {
        const int row = static_cast<int>(static_cast<int64_t>(y) * kPlatFrameHeight / d.h);
        if (row < first) continue;
        if (row > last) break;
        auto* out = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(d.y + y) * s->pitch) + d.x;
        if (row == previousRow) {
            std::memcpy(out, previous, static_cast<size_t>(d.w) * 4);
        } else {
            const uint16_t* in = pixels + static_cast<size_t>(row) * pitchPixels;
            if (d.w == kPlatFrameWidth) {
                for (int x = 0; x < kPlatFrameWidth; ++x) out[x] = table[in[x]];
            } else {
                for (int x = 0; x < d.w; ++x) out[x] = table[in[sourceX[x]]];
            }
        }
        previousRow = row;
        previous = out;
    }
}

// The part of dest that source rows first..last are scaled into: the
// destination rows y whose source row y * kPlatFrameHeight / d.h (as
// PaintScaled32 picks it) lies in first..last.
SDL_Rect PaintedRows(const SDL_Rect& d, int first, int last) {
    auto firstDestRow = [&d](int row) {  // the first y whose source row is at least row
        return static_cast<int>((static_cast<int64_t>(row) * d.h + kPlatFrameHeight - 1) / kPlatFrameHeight);
    };
    const int top = firstDestRow(first), bottom = firstDestRow(last + 1);
    return SDL_Rect{d.x, d.y + top, d.w, bottom - top};
}

// Of the rows written (*first..*last), those that differ from the frame
// shown: *first..*last narrowed to them, and the shown copy brought up to
// date. False when none does. (A whole lock counts every row as written
// though it may change a few.)
bool ChangedRows(const uint16_t* pixels, int pitchPixels, bool whole, int* first, int* last) {
    const size_t rowBytes = kPlatFrameWidth * sizeof(uint16_t);
    if (present.shown.size() != static_cast<size_t>(kPlatFrameWidth) * kPlatFrameHeight) {
        present.shown.resize(static_cast<size_t>(kPlatFrameWidth) * kPlatFrameHeight);
        whole = true;
    }
    if (whole) {
        *first = 0;
        *last = kPlatFrameHeight - 1;
    }
    const int from = *first < 0 ? 0 : *first, to = *last > kPlatFrameHeight - 1 ? kPlatFrameHeight - 1 : *last;
    *first = -1;
    for (int row = from; row <= to; ++row) {
        const uint16_t* in = pixels + static_cast<size_t>(row) * pitchPixels;
        uint16_t* kept = present.shown.data() + static_cast<size_t>(row) * kPlatFrameWidth;
        if (!whole && std::memcmp(in, kept, rowBytes) == 0) continue;
        std::memcpy(kept, in, rowBytes);
        if (*first < 0) *first = row;
        *last = row;
    }
    return *first >= 0;
}

int FramebufferPresent(const uint16_t* pixels, int pitchPixels, int first, int last) {
    SDL_Surface* s = SDL_GetWindowSurface(present.window);
    if (!s) return 0;
    const SDL_Rect d = FitFrame(s->w, s->h);
    const bool whole = s != present.painted || s->w != present.paintedW || s->h != present.paintedH;
    const bool direct = s->format->BytesPerPixel == 4;
    // The surface keeps what it was given: only the rows written since that
    // changed are converted again.
    if (!direct) {
        first = 0;
        last = kPlatFrameHeight - 1;
    }
    const bool paint = !direct || ChangedRows(pixels, pitchPixels, whole, &first, &last);
    if (paint) {
        if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) {
            present.painted = nullptr;  // paint it whole next time
            return 0;
        }
        if (whole) {
            SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
            present.sourceX.resize(static_cast<size_t>(d.w));
            for (int x = 0; x < d.w; ++x)
                present.sourceX[static_cast<size_t>(x)] =
                    static_cast<int>(static_cast<int64_t>(x) * kPlatFrameWidth / d.w);
        }
        int ok = 1;
        if (direct) {
            MakeTable(s->format);
            PaintScaled32(s, d, pixels, pitchPixels, first, last);
        } else {
            // Any other desktop format: SDL converts and scales (slower, rare).
            if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
            SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint16_t*>(pixels), kPlatFrameWidth,
                                                                    kPlatFrameHeight, 16, pitchPixels * 2,
                                                                    SDL_PIXELFORMAT_RGB565);
            SDL_Rect dest = d;
            ok = frame && SDL_BlitScaled(frame, nullptr, s, &dest) == 0;
            SDL_FreeSurface(frame);
            if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) ok = 0;
        }
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
        if (!ok) {
            present.painted = nullptr;
            return 0;
        }
    }
    present.painted = s;
    present.paintedW = s->w;
    present.paintedH = s->h;
    // After a whole repaint the whole window is sent, else only the rows
    // painted: the X server keeps the rest. Each send waits for the server
    // (the shared image is written again next frame), so a frame without a
    // changed row sends nothing. Should the server lose what the window
    // showed, its expose asks for a whole repaint (SdlPresentInvalidate).
    if (whole) return SDL_UpdateWindowSurface(present.window) == 0;
    if (!paint) return 1;
    const SDL_Rect rows = PaintedRows(d, first, last);
    return SDL_UpdateWindowSurfaceRects(present.window, &rows, 1) == 0;
}

void RendererDraw() {
    int w = kPlatFrameWidth, h = kPlatFrameHeight;
    SDL_GetRendererOutputSize(present.renderer, &w, &h);
    const SDL_Rect d = FitFrame(w, h);
    SDL_SetRenderDrawColor(present.renderer, 0, 0, 0, 255);
    SDL_RenderClear(present.renderer);
    SDL_RenderCopy(present.renderer, present.texture, nullptr, &d);
}

int RendererOpen() {
    // Nearest-pixel scaling keeps the 640x480 pixels crisp and costs far less
    // than filtering when the renderer has to scale in software.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");  // read when the texture is made
    present.renderer = SDL_CreateRenderer(present.window, -1, 0);
    if (present.renderer)
        present.texture = SDL_CreateTexture(present.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                            kPlatFrameWidth, kPlatFrameHeight);
    return present.texture ? 1 : 0;
}

}  // namespace

int SdlPresentOpen(SDL_Window* window) {
    SdlPresentClose();
    if (!window) return 0;
    present.window = window;
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);  // also read from the environment
    if (!(driver && *driver)) {
        // On X11 SDL would otherwise show the framebuffer through OpenGL.
        const char* video = SDL_GetCurrentVideoDriver();
        if (video && std::strcmp(video, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_GetWindowSurface(window)) {
            present.framebuffer = true;
            return 1;
        }
    }
    if (RendererOpen()) return 1;
    std::fprintf(stderr, "platform: SDL display: %s\n", SDL_GetError());
    SdlPresentClose();
    return 0;
}

void SdlPresentClose() {
    if (present.texture) SDL_DestroyTexture(present.texture);
    if (present.renderer) SDL_DestroyRenderer(present.renderer);
    present = PlatSdlPresentRecord{};
}

int SdlPresentIsOpen() { return present.framebuffer || present.texture ? 1 : 0; }

int SdlPresentFrame(const uint16_t* pixels, int pitchPixels, int firstRow, int lastRow) {
    if (present.framebuffer) return FramebufferPresent(pixels, pitchPixels, firstRow, lastRow);
    if (!present.texture) return 0;
    if (SDL_UpdateTexture(present.texture, nullptr, pixels, pitchPixels * 2) != 0) return 0;
    RendererDraw();
    SDL_RenderPresent(present.renderer);
    return 1;
}

void SdlPresentOutputSize(int* width, int* height) {
    *width = kPlatFrameWidth;
    *height = kPlatFrameHeight;
    if (present.renderer) {
        SDL_GetRendererOutputSize(present.renderer, width, height);
    } else if (present.window) {
        SDL_GetWindowSizeInPixels(present.window, width, height);
    }
}

SDL_Rect SdlPresentDest() {
    int w = 0, h = 0;
    SdlPresentOutputSize(&w, &h);
    return FitFrame(w, h);
}

void SdlPresentInvalidate() { present.painted = nullptr; }

int SdlPresentReadBack(uint32_t* out, int maxPixels, int* width, int* height) {
    if (!out || !width || !height || !SdlPresentIsOpen()) return 0;
    if (present.framebuffer) {
        // The framebuffer still holds the last frame.
        SDL_Surface* s = SDL_GetWindowSurface(present.window);
        if (!s || s != present.painted) return 0;
        *width = s->w;
        *height = s->h;
        if (static_cast<int64_t>(s->w) * s->h > maxPixels) return 0;
        if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return 0;
        int ok = SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888, out,
                                   s->w * 4) == 0;
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
        return ok;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(present.renderer, &w, &h);
    *width = w;
    *height = h;
    if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > maxPixels) return 0;
    RendererDraw();
    return SDL_RenderReadPixels(present.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out, w * 4) == 0 ? 1 : 0;
}
