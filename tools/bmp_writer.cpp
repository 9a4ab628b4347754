/*
 * Builds the bytes of an 8-bit bitmap from a BmpPicture: BmpMakePicture sizes a zeroed index
 * buffer, BmpBuild lays out the header, the colour table and the padded bottom-up rows, applying
 * any header overrides and the truncation, and BmpWriteFile hands the result to WriteBytesFile.
 */
#include "tools/bmp_writer.h"

#include "engine/bytes.h"
#include "tools/file_out.h"

BmpPicture BmpMakePicture(int32_t width, int32_t height, std::vector<BmpRgb> palette) {
    BmpPicture p;
    p.width = width;
    p.height = height;
    if (width > 0 && height > 0) p.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    p.palette = std::move(palette);
    return p;
}

std::vector<uint8_t> BmpBuild(const BmpPicture& p) {
    const size_t paletteBytes = 4 * p.palette.size();
    // A size below 40 is raised to 40, so every fixed field up to byte 53 fits; 108 or 124 puts
    // the table at 122 or 138, the extra header bytes staying zero.
    const size_t tableStart = 14 + size_t{p.infoHeaderSize < 40 ? 40 : p.infoHeaderSize};
    const size_t dataOffset = tableStart + paletteBytes;
    // Rows are padded to a multiple of 4 bytes: width 5 gives stride 8, width 8 stays 8.
    const size_t stride = p.width > 0 ? (static_cast<size_t>(p.width) + 3) & ~size_t{3} : 0;
    const size_t rows = p.height > 0 ? static_cast<size_t>(p.height) : 0;
    std::vector<uint8_t> out(dataOffset + stride * rows, 0);

    out[0] = 'B';
    out[1] = 'M';
    WriteLe32(&out[2], static_cast<uint32_t>(out.size()));
    WriteLe32(&out[10], p.pixelOffset.value_or(static_cast<uint32_t>(dataOffset)));
    WriteLe32(&out[14], p.headerInfoSize.value_or(static_cast<uint32_t>(tableStart - 14)));
    WriteLe32(&out[18], static_cast<uint32_t>(p.headerWidth.value_or(p.width)));
    WriteLe32(&out[22], static_cast<uint32_t>(p.headerHeight.value_or(p.height)));
    WriteLe16(&out[26], 1);
    WriteLe16(&out[28], p.bitsPerPixel.value_or(8));
    WriteLe32(&out[30], 0);  // no compression
    WriteLe32(&out[34], static_cast<uint32_t>(stride * rows));
    WriteLe32(&out[38], 2835);  // 72 dpi
    WriteLe32(&out[42], 2835);
    WriteLe32(&out[46], static_cast<uint32_t>(p.palette.size()));
    WriteLe32(&out[50], 0);
    for (size_t i = 0; i < p.palette.size(); ++i) {
        out[tableStart + 4 * i] = p.palette[i].b;
        out[tableStart + 4 * i + 1] = p.palette[i].g;
        out[tableStart + 4 * i + 2] = p.palette[i].r;
    }
    // Rows bottom-up: the first stored row is the picture's last row.
    for (size_t row = 0; row < rows; ++row) {
        const size_t srcRow = rows - 1 - row;
        for (size_t i = 0; i < static_cast<size_t>(p.width); ++i) {
            const size_t at = srcRow * static_cast<size_t>(p.width) + i;
            // A pixel vector shorter than width × height still yields a full-size file, the
            // missing indices written as 0.
            out[dataOffset + row * stride + i] = at < p.pixels.size() ? p.pixels[at] : 0;
        }
    }
    // Truncation comes last, so the size field at byte 2 still gives the untruncated length.
    if (p.truncateTo && *p.truncateTo < out.size()) out.resize(*p.truncateTo);
    return out;
}

bool BmpWriteFile(const std::string& path, const BmpPicture& picture) {
    return WriteBytesFile(path, BmpBuild(picture));
}
