// A PNG file read whole, its chunks walked and checked with zlib's crc32, then decoded
// by libpng from memory into an RGBA surface.
#include "platform/png_file.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/regular_file.h"

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kChunkFrameBytes = 12;  // length, type and CRC around a chunk's data
constexpr uint32_t kLargestChunk = 0x7FFFFFFF;
constexpr uint32_t kHeaderLength = 13;       // IHDR's data
constexpr size_t kReadBlockBytes = 64 << 10;
constexpr png_uint_32 kChunkCacheMax = 128;  // ancillary chunks libpng keeps

// Reads four bytes as one unsigned big-endian number; the caller must make sure four bytes are
// there.
uint32_t BigEndian32(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
           uint32_t{bytes[3]};
}

// A chunk's type as text, or its bytes in hex when they are not letters.
std::string TypeName(const uint8_t* type) {
    // Only ASCII letters count; PNG chunk types are made of them, so anything else is shown in
    // hex.
    const bool letters = std::all_of(
        type, type + 4, [](uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    if (letters) return std::string(reinterpret_cast<const char*>(type), 4);
    char hex[16];
    // For example, type bytes 00 01 02 03 print as "00010203": eight digits and the terminator fit
    // in 16.
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", type[0], type[1], type[2], type[3]);
    return hex;
}

// Empty when both sides are within the limits; 5000 x 300 against 4096 x 4096 gives "5000 x 300
// pixels, larger than the 4096 x 4096 the game takes".
std::string SizeReason(uint32_t width, uint32_t height, const PictureLimits& limits) {
    if (width <= limits.width && height <= limits.height) return {};
    return std::to_string(width) + " x " + std::to_string(height) + " pixels, larger than the " +
           std::to_string(limits.width) + " x " + std::to_string(limits.height) + " the game takes";
}

// One chunk at offset at: empty when it is sound, else why not.
std::string CheckChunk(const uint8_t* bytes, size_t size, size_t at) {
    const std::string where = " at byte " + std::to_string(at);
    // at never passes size, since the caller only moves to a next offset that lies within the
    // file, so the subtraction cannot wrap.
    if (size - at < kChunkFrameBytes) {
        return "chunk" + where + ": the file ends inside its frame (" + std::to_string(size - at) +
               " bytes left)";
    }
    const uint32_t length = BigEndian32(bytes + at);
    const std::string name = "chunk " + TypeName(bytes + at + 4) + where;
    // PNG allows a chunk length of at most 2^31 - 1; a larger one is refused before it is compared
    // with the file.
    if (length > kLargestChunk) {
        return name + " claims " + std::to_string(length) + " bytes, more than a chunk may hold";
    }
    // Cannot wrap: the check above left at least 12 bytes from at.
    const size_t left = size - at - kChunkFrameBytes;
    if (length > left) {
        return name + " claims " + std::to_string(length) + " bytes, but only " +
               std::to_string(left) + " are left in the file";
    }
    // The CRC covers the type and the data, not the length; the stored CRC follows the data at at
    // + 8 + length.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), bytes + at + 4, 4 + length);
    if (crc != BigEndian32(bytes + at + 8 + length)) return name + ": its CRC is wrong";
    return {};
}

// ---- Decoding with libpng ----

struct Source {
    // The file in memory and how far libpng has read into it; at never exceeds size.
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t at = 0;
};

// What the callbacks report back; plain data, as libpng leaves by longjmp.
struct Outcome {
    Source source;
    // Both messages are cut to 159 characters and stay NUL-terminated.
    char error[160] = {};
    char warning[160] = {};
    // Set inside RunLibpng so that, after a longjmp, DecodePng can still free what was allocated.
    SDL_Surface* surface = nullptr;
    png_bytep* rows = nullptr;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
    Source* source = static_cast<Source*>(png_get_io_ptr(png));
    // A read past the end becomes a libpng error, so libpng never reads beyond the buffer.
    if (count > source->size - source->at) png_error(png, "read past the end of the file");
    std::memcpy(out, source->bytes + source->at, count);
    source->at += count;
}

void OnError(png_structp png, png_const_charp message) {
    Outcome* outcome = static_cast<Outcome*>(png_get_error_ptr(png));
    std::snprintf(outcome->error, sizeof outcome->error, "%s", message);
    // Does not return: control goes back to the setjmp in RunLibpng.
    png_longjmp(png, 1);
}

void OnWarning(png_structp png, png_const_charp message) {
    Outcome* outcome = static_cast<Outcome*>(png_get_error_ptr(png));
    // Only the first warning is kept; none is printed.
    if (outcome->warning[0] == '\0') {
        std::snprintf(outcome->warning, sizeof outcome->warning, "%s", message);
    }
}

// Everything libpng does that may end in png_error, kept apart from C++ objects, which a
// longjmp must not skip.
bool RunLibpng(png_structp png, png_infop info, Outcome& outcome, const PictureLimits& limits) {
    // Nonzero only when OnError jumps back here; whatever was already put in outcome is freed by
    // DecodePng.
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    // libpng refuses an IHDR that is wider or taller than the limits, a second guard after
    // CheckPngChunks.
    png_set_user_limits(png, limits.width, limits.height);
    png_set_chunk_cache_max(png, kChunkCacheMax);
    // Caps what libpng allocates for one chunk's data at chunkBytes.
    png_set_chunk_malloc_max(png, limits.chunkBytes);
    png_set_read_fn(png, &outcome.source, ReadFromMemory);
    png_read_info(png, info);
    // Every form becomes 8-bit RGBA, transparency from tRNS included.
    png_set_expand(png);
    // 16-bit channels become 8-bit, grey becomes RGB, and an opaque alpha byte is added after the
    // colour when the picture has none.
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Lets png_read_image run every pass of an interlaced picture.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // After the transforms each pixel must be exactly 4 bytes, or the rows would not fit the RGBA
    // surface.
    if (png_get_rowbytes(png, info) != size_t{width} * 4) png_error(png, "unexpected row size");
    outcome.surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(width), static_cast<int>(height), 32, SDL_PIXELFORMAT_RGBA32);
    // One pointer per row, each aimed into the surface at y * pitch, so libpng writes straight
    // into the pixels.
    outcome.rows = static_cast<png_bytep*>(SDL_malloc(sizeof(png_bytep) * height));
    if (outcome.surface == nullptr || outcome.rows == nullptr) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y) {
        outcome.rows[y] = static_cast<png_bytep>(outcome.surface->pixels) +
                          static_cast<size_t>(y) * outcome.surface->pitch;
    }
    png_read_image(png, outcome.rows);
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

std::string CheckPngChunks(const uint8_t* bytes, size_t size, const PictureLimits& limits) {
    // 8 + 12 + 13 = 33: the signature plus the whole IHDR chunk.
    constexpr size_t kHeaderEnd = kSignature.size() + kChunkFrameBytes + kHeaderLength;
    // 24 bytes are needed before reading the width at byte 16 and the height at byte 20; the IHDR
    // length must be 13.
    if (size < kSignature.size() + 8 + 8 ||
        !std::equal(kSignature.begin(), kSignature.end(), bytes) ||
        BigEndian32(bytes + 8) != kHeaderLength || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        return "not a PNG picture";
    }
    // The size first: a file that claims a huge picture is refused for that alone.
    const std::string tooLarge =
        SizeReason(BigEndian32(bytes + 16), BigEndian32(bytes + 20), limits);
    if (!tooLarge.empty()) return tooLarge;
    // Checked only after the size, so a truncated file claiming a huge picture still reports the
    // size.
    if (size < kHeaderEnd) return "the file ends inside its IHDR chunk";
    size_t at = kSignature.size();
    for (;;) {
        const std::string fault = CheckChunk(bytes, size, at);
        if (!fault.empty()) return fault;
        // Cannot pass size: CheckChunk has already held the length within what is left.
        const size_t next = at + kChunkFrameBytes + BigEndian32(bytes + at);
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) {
            // A file must end exactly at IEND: with size 1000 and next 990 the reason is "10 bytes
            // follow the IEND chunk"; a file with no IEND ends the loop when CheckChunk finds no
            // room for a frame.
            if (next == size) return {};
            return std::to_string(size - next) + " bytes follow the IEND chunk";
        }
        at = next;
    }
}

SDL_Surface* DecodePng(const uint8_t* bytes, size_t size, const PictureLimits& limits,
                       std::string& reason, std::string& warning) {
    reason = CheckPngChunks(bytes, size, limits);
    if (!reason.empty()) return nullptr;
    // outcome lives in this frame and is passed to libpng as the error pointer and, through
    // source, as the read pointer.
    Outcome outcome;
    outcome.source = Source{bytes, size, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &outcome, OnError, OnWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        reason = "libpng could not start";
        return nullptr;
    }
    const bool decoded = RunLibpng(png, info, outcome, limits);
    // Done whether RunLibpng finished or jumped back.
    png_destroy_read_struct(&png, &info, nullptr);
    // The row pointers are needed only while decoding; the surface keeps the pixels.
    SDL_free(outcome.rows);
    warning = outcome.warning;
    if (decoded) return outcome.surface;
    // On failure the surface may be null or partly filled; either way it is freed here.
    SDL_FreeSurface(outcome.surface);
    reason = std::string("libpng: ") + outcome.error;
    return nullptr;
}

SDL_Surface* ReadPngFile(const std::string& path, const PictureLimits& limits,
                         std::string& reason, std::string& warning) {
    // On failure OpenRegularFile has already set reason.
    FILE* file = OpenRegularFile(path, reason);
    if (file == nullptr) return nullptr;
    std::vector<uint8_t> bytes;
    std::array<uint8_t, kReadBlockBytes> block{};
    for (size_t got = 0; (got = std::fread(block.data(), 1, block.size(), file)) > 0;) {
        // Checked before appending, so at most fileBytes bytes are ever held; a file of exactly
        // fileBytes is accepted.
        if (bytes.size() + got > limits.fileBytes) {
            std::fclose(file);
            reason = "larger than the " + std::to_string(limits.fileBytes) + " bytes the game reads";
            return nullptr;
        }
        bytes.insert(bytes.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got));
    }
    // fread returns 0 both at the end and on an error; ferror tells the two apart.
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (readFailed) {
        reason = "the file cannot be read";
        return nullptr;
    }
    return DecodePng(bytes.data(), bytes.size(), limits, reason, warning);
}
