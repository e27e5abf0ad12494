// Reading ".jpg" and ".bmp" pictures into surfaces, reading their sizes from
// their headers, and writing surfaces as 24-bit bitmaps.
#include <SDL.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/window.h"

namespace {

struct Tint {
    int percent = 0;
    int r = 0, g = 0, b = 0;
};

inline uint16_t ToPixel(int r, int g, int b, const Tint& tint) {
    if (tint.percent) {
        const int keep = 100 - tint.percent;
        r = (r * keep + tint.percent * tint.r) / 100;
        g = (g * keep + tint.percent * tint.g) / 100;
        b = (b * keep + tint.percent * tint.b) / 100;
    }
    return Rgb565From888(r, g, b);
}

// Nearest neighbour: the source index for a destination index.
inline int SourceIndex(int d, int sourceSize, int destSize) {
    return static_cast<int>(static_cast<long long>(d) * sourceSize / destSize);
}

bool IsJpegName(const char* name) {
    const size_t n = std::strlen(name);
    if (n < 4) return false;
    const char* e = name + n - 4;
    return e[0] == '.' && (e[1] | 0x20) == 'j' && (e[2] | 0x20) == 'p' && (e[3] | 0x20) == 'g';
}

bool ReadFileFor(const char* fileName, std::string& bytes, bool jpeg) {
    if (ReadWholeFile(fileName, bytes)) return true;
    if (jpeg) {
        char text[400];
        std::snprintf(text, sizeof text, "JPEG :\nCan't open %s\n", fileName);
        ShowMessageBox("JPEG", text);
    }
    return false;
}

// ---- JPEG ------------------------------------------------------------------

struct JpegErrorManager {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// A decoder error is reported with the decoder's own words, then the reader
// returns failure instead of the library ending the program.
[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    ShowMessageBox("JPEG Fatal Error", text);
    std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings (a damaged but still readable file) are not worth a message.
void JpegEmitMessage(j_common_ptr cinfo, int level) {
    if (level < 0) ++cinfo->err->num_warnings;
}

// Decodes the header, or with a surface the whole picture into it. Nothing
// with a destructor lives here, since an error leaves by longjmp.
bool DecodeJpeg(const unsigned char* data, size_t size, int* width, int* height, Surface* surface,
                const Tint* tint) {
    jpeg_decompress_struct cinfo;
    JpegErrorManager err;
    std::memset(&cinfo, 0, sizeof cinfo);
    unsigned char* volatile row = nullptr;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.emit_message = JpegEmitMessage;
    if (setjmp(err.jump)) {
        std::free(row);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    const int sw = static_cast<int>(cinfo.image_width);
    const int sh = static_cast<int>(cinfo.image_height);
    if (width) *width = sw;
    if (height) *height = sh;
    if (!surface) {
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    // Refused before the decoder allocates anything of the picture's size.
    if (sw <= 0 || sh <= 0 || sw > kMaxSurfaceSide || sh > kMaxSurfaceSide || surface->empty()) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3 || static_cast<int>(cinfo.output_width) != sw ||
        static_cast<int>(cinfo.output_height) != sh) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    row = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(sw) * 3));
    if (!row) {
        ShowMessageBox("JPEG", "JpegFile :\nOut of memory");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const int dw = surface->width;
    const int dh = surface->height;
    int dy = 0;
    // Rows arrive top to bottom; each is copied to every destination row
    // that samples it.
    while (dy < dh && static_cast<int>(cinfo.output_scanline) < sh) {
        const int sy = static_cast<int>(cinfo.output_scanline);
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) break;
        for (; dy < dh && SourceIndex(dy, sh, dh) == sy; ++dy) {
            uint16_t* out = surface->row(dy);
            for (int dx = 0; dx < dw; ++dx) {
                const unsigned char* p = row + 3 * SourceIndex(dx, sw, dw);
                out[dx] = ToPixel(p[0], p[1], p[2], *tint);
            }
        }
    }
    std::free(row);
    row = nullptr;
    // A picture scaled down need not decode its last rows.
    if (cinfo.output_scanline < cinfo.output_height)
        jpeg_abort_decompress(&cinfo);
    else
        jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return dy == dh;
}

// ---- Windows bitmaps -------------------------------------------------------

uint16_t U16(const std::string& d, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(d[at]) | static_cast<unsigned char>(d[at + 1])
                                                                         << 8);
}

uint32_t U32(const std::string& d, size_t at) {
    return static_cast<uint32_t>(U16(d, at)) | static_cast<uint32_t>(U16(d, at + 2)) << 16;
}

bool BmpMagic(const std::string& d) {
    return d.size() >= 26 && d[0] == 'B' && d[1] == 'M';
}

// The size as the store reads it: the 16-bit values at 18 and 22. A
// top-down bitmap keeps a negative height there, so its magnitude is taken.
bool BmpHeaderSize(const std::string& d, int& width, int& height) {
    if (!BmpMagic(d)) return false;
    width = U16(d, 18);
    height = U16(d, 22);
    if (d.size() >= 26 && U32(d, 14) >= 40) {
        const int32_t h32 = static_cast<int32_t>(U32(d, 22));
        if (h32 < 0 && h32 > -65536) height = -h32;
    }
    return true;
}

// Checks what the bitmap decoder would allocate and read before it runs:
// a sane size, and for plain rows, enough bytes in the file to hold them.
bool BmpWorthDecoding(const std::string& d) {
    if (!BmpMagic(d)) return false;
    const uint32_t infoSize = U32(d, 14);
    long long w, h, bpp, compression;
    if (infoSize == 12) {
        w = U16(d, 18);
        h = static_cast<int16_t>(U16(d, 20));
        bpp = d.size() >= 26 ? U16(d, 24) : 0;
        compression = 0;
    } else if (infoSize >= 40 && d.size() >= 14 + 40) {
        w = static_cast<int32_t>(U32(d, 18));
        h = static_cast<int32_t>(U32(d, 22));
        bpp = U16(d, 28);
        compression = U32(d, 30);
    } else {
        return false;
    }
    if (h < 0) h = -h;
    if (w <= 0 || h <= 0 || w > kMaxSurfaceSide || h > kMaxSurfaceSide) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    // Plain rows, run-length 8 or 4, bit fields; anything else is not a
    // picture this reader knows, whatever the decoder would make of it.
    if (compression > 3) return false;
    const bool plainRows = compression == 0 || compression == 3;
    if (plainRows) {
        const long long rowBytes = (w * bpp + 31) / 32 * 4;
        const long long need = static_cast<long long>(U32(d, 10)) + rowBytes * (h - 1) + (w * bpp + 7) / 8;
        if (need > static_cast<long long>(d.size())) return false;
    }
    return true;
}

bool DecodeBmpInto(const std::string& d, Surface& surface) {
    if (!BmpWorthDecoding(d) || surface.empty()) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(d.data(), static_cast<int>(d.size()));
    if (!rw) return false;
    SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
    if (!loaded) return false;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return false;
    bool ok = rgb->w > 0 && rgb->h > 0 && SDL_LockSurface(rgb) == 0;
    if (ok) {
        const Tint none;
        const int dw = surface.width, dh = surface.height;
        for (int dy = 0; dy < dh; ++dy) {
            const auto* in = reinterpret_cast<const uint32_t*>(
                static_cast<const unsigned char*>(rgb->pixels) +
                static_cast<size_t>(SourceIndex(dy, rgb->h, dh)) * rgb->pitch);
            uint16_t* out = surface.row(dy);
            for (int dx = 0; dx < dw; ++dx) {
                const uint32_t p = in[SourceIndex(dx, rgb->w, dw)];
                out[dx] = ToPixel((p >> 16) & 255, (p >> 8) & 255, p & 255, none);
            }
        }
        SDL_UnlockSurface(rgb);
    }
    SDL_FreeSurface(rgb);
    return ok;
}

void PutU16(std::string& out, size_t at, uint32_t v) {
    out[at] = static_cast<char>(v & 255);
    out[at + 1] = static_cast<char>((v >> 8) & 255);
}

void PutU32(std::string& out, size_t at, uint32_t v) {
    PutU16(out, at, v & 0xFFFF);
    PutU16(out, at + 2, v >> 16);
}

}  // namespace

bool ReadPictureSize(const char* fileName, int& width, int& height) {
    if (!fileName) return false;
    const bool jpeg = IsJpegName(fileName);
    std::string bytes;
    if (!ReadFileFor(fileName, bytes, jpeg)) return false;
    if (jpeg)
        return DecodeJpeg(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &width, &height,
                          nullptr, nullptr);
    return BmpHeaderSize(bytes, width, height);
}

bool ReadPictureInto(const char* fileName, Surface& surface, int tintPercent, int r, int g, int b) {
    if (!fileName || surface.empty()) return false;
    const bool jpeg = IsJpegName(fileName);
    std::string bytes;
    if (!ReadFileFor(fileName, bytes, jpeg)) return false;
    if (!jpeg) return DecodeBmpInto(bytes, surface);  // bitmaps are never tinted
    const Tint tint{tintPercent, r, g, b};
    return DecodeJpeg(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr, nullptr,
                      &surface, &tint);
}

bool WriteBmp24(const std::string& path, const Surface& surface) {
    if (surface.empty()) return false;
    const size_t rowBytes = (static_cast<size_t>(surface.width) * 3 + 3) & ~static_cast<size_t>(3);
    const size_t imageBytes = rowBytes * surface.height;
    std::string out(54 + imageBytes, '\0');
    out[0] = 'B';
    out[1] = 'M';
    PutU32(out, 2, static_cast<uint32_t>(out.size()));
    PutU32(out, 10, 54);
    PutU32(out, 14, 40);
    PutU32(out, 18, static_cast<uint32_t>(surface.width));
    PutU32(out, 22, static_cast<uint32_t>(surface.height));
    PutU16(out, 26, 1);
    PutU16(out, 28, 24);
    PutU32(out, 34, static_cast<uint32_t>(imageBytes));
    PutU32(out, 38, 2835);
    PutU32(out, 42, 2835);
    for (int y = 0; y < surface.height; ++y) {
        // Bottom-up: the first row in the file is the picture's last.
        char* p = out.data() + 54 + rowBytes * (surface.height - 1 - y);
        const uint16_t* in = surface.row(y);
        for (int x = 0; x < surface.width; ++x) {
            const int r5 = Red5(in[x]), g6 = Green6(in[x]), b5 = Blue5(in[x]);
            *p++ = static_cast<char>(b5 << 3 | b5 >> 2);
            *p++ = static_cast<char>(g6 << 2 | g6 >> 4);
            *p++ = static_cast<char>(r5 << 3 | r5 >> 2);
        }
    }
    return WriteFileSafely(path, out);
}
