// A libFuzzer target for the picture decoder: any bytes either decode into a picture
// within the limits or are refused with a reason.
#include <SDL.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/png_file.h"

namespace {

uint32_t Get32(const uint8_t* b) {
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

// The bytes with every chunk's CRC made right, as far as the lengths lead, so that
// the fuzzer's changes reach libpng and not only the CRC check.
std::vector<uint8_t> WithCrcsRight(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    for (size_t at = 8; at + 12 <= size;) {
        const uint32_t length = Get32(data + at);
        if (length > size - at - 12) break;
        const uLong crc = crc32(0L, bytes.data() + at + 4, 4 + length);
        for (int i = 0; i < 4; ++i)
            bytes[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return bytes;
}

void DecodeOnce(const uint8_t* data, size_t size) {
    const PictureLimits limits;
    std::string reason;
    std::string warning;
    SDL_Surface* surface = DecodePng(data, size, limits, reason, warning);
    if (surface == nullptr) {
        if (reason.empty()) std::abort();  // refused, and nobody would learn why
        return;
    }
    if (surface->w <= 0 || static_cast<uint32_t>(surface->w) > limits.width || surface->h <= 0 ||
        static_cast<uint32_t>(surface->h) > limits.height) {
        std::abort();
    }
    SDL_FreeSurface(surface);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodeOnce(data, size);
    const std::vector<uint8_t> fixed = WithCrcsRight(data, size);
    DecodeOnce(fixed.data(), fixed.size());
    return 0;
}
