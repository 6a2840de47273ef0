// Reading a PNG picture so that it ends, whatever the file holds: the file is read whole
// up to a size limit, its chunks are walked before libpng sees a byte (every length
// within what is left of the file, every CRC right, IHDR first, IEND last), and libpng
// then decodes from memory with limits on the picture's size and on what one chunk may
// take. libpng's warnings never reach standard error.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

struct PictureLimits {
    uint32_t width = 4096;        // pixels
    uint32_t height = 4096;       // pixels
    size_t fileBytes = 32 << 20;  // the largest file read
    size_t chunkBytes = 4 << 20;  // the most libpng may allocate for one chunk
};

// Empty when the bytes are a PNG file whose chunks are sound and whose size is within the
// limits, else the reason they are not.
std::string CheckPngChunks(const uint8_t* bytes, size_t size, const PictureLimits& limits);

// The picture as a 32-bit RGBA surface, or nullptr with the reason. warning gets the
// first of libpng's warnings, if any.
SDL_Surface* DecodePng(const uint8_t* bytes, size_t size, const PictureLimits& limits,
                       std::string& reason, std::string& warning);

// Reads the regular file at path (regular_file.h: never waiting on a FIFO or a device),
// then checks and decodes it as above.
SDL_Surface* ReadPngFile(const std::string& path, const PictureLimits& limits, std::string& reason,
                         std::string& warning);
