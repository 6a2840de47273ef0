// Mutated pictures through the kit's picture loader. Each mutant is one of the game's
// eight pictures changed by a seeded mutator: bit flips, byte runs, chunk lengths and
// CRCs, truncation, IHDR fields, oversized or compressed ancillary chunks, chunks dropped
// or repeated. Each must either load or be refused with a log line, and return: a hang
// guard ends the test with the mutant's seed, and the sanitizer build stops at any
// report. The figures (mutants, loaded, refused, time) are printed at the end.
// Usage: picture_fuzz_test PICTURE_FOLDER [MUTANTS [SEED]]   (SEED also from FUZZ_SEED)
// A failure prints the seed of its mutant; `picture_fuzz_test FOLDER 1 SEED` makes it again.
#include <SDL.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/sdl_kit.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Random = std::mt19937_64;

constexpr int kDefaultMutants = 400;
constexpr unsigned kHangGuardSeconds = 120;  // a load that takes this long never returns
constexpr int kReleaseEvery = 40;            // mutants between releases of the textures
constexpr size_t kSignatureBytes = 8;

struct Chunk {
    size_t at;  // offset of its length field
    uint32_t length;
    std::string type;
};

uint32_t Get32(const Bytes& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
           uint32_t{b[at + 3]};
}

void Put32(Bytes& b, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// The chunks of one of the game's own, sound pictures.
std::vector<Chunk> ChunksOf(const Bytes& png) {
    std::vector<Chunk> chunks;
    for (size_t at = kSignatureBytes; at + 12 <= png.size();) {
        const uint32_t length = Get32(png, at);
        chunks.push_back({at, length, std::string(png.begin() + at + 4, png.begin() + at + 8)});
        at += 12 + length;
    }
    return chunks;
}

// Sets the chunk's CRC right for what it now holds, so that the change reaches libpng.
void FixCrc(Bytes& png, const Chunk& chunk) {
    const uLong crc = crc32(0L, png.data() + chunk.at + 4, 4 + chunk.length);
    Put32(png, chunk.at + 8 + chunk.length, static_cast<uint32_t>(crc));
}

// A chunk of the four-letter type around data, its length field claiming `claimed`, with
// the CRC right for what it holds. Built by appending, so no type can write past its field.
Bytes MakeChunk(const std::string& type, const Bytes& data, uint32_t claimed) {
    Bytes chunk(4);
    Put32(chunk, 0, claimed);
    chunk.insert(chunk.end(), type.begin(), type.end());
    chunk.insert(chunk.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
    chunk.resize(chunk.size() + 4);
    Put32(chunk, chunk.size() - 4, static_cast<uint32_t>(crc));
    return chunk;
}

size_t Below(Random& random, size_t bound) {
    return bound == 0 ? 0 : static_cast<size_t>(random() % bound);
}

// ---- The mutations ----

void FlipBits(Bytes& png, Random& random) {
    const size_t flips = 1 + Below(random, 8);
    for (size_t i = 0; i < flips; ++i) png[Below(random, png.size())] ^= 1u << Below(random, 8);
}

void ByteRun(Bytes& png, Random& random) {
    const size_t at = Below(random, png.size());
    const size_t length = std::min(png.size() - at, 1 + Below(random, 64));
    const bool same = random() % 2 == 0;
    const auto value = static_cast<uint8_t>(random());
    for (size_t i = at; i < at + length; ++i)
        png[i] = same ? value : static_cast<uint8_t>(random());
}

void ChunkLength(Bytes& png, Random& random) {
    const std::vector<Chunk> chunks = ChunksOf(png);
    const Chunk& chunk = chunks[Below(random, chunks.size())];
    const uint32_t choices[] = {0,
                                1,
                                chunk.length + 1,
                                chunk.length - 1,
                                static_cast<uint32_t>(png.size()),
                                16u << 20,
                                0x7FFFFFFF,
                                0x80000000,
                                0xFFFFFFFF,
                                static_cast<uint32_t>(random())};
    Put32(png, chunk.at, choices[Below(random, std::size(choices))]);
}

// Data changed behind a CRC made right again, or a CRC made wrong.
void ChunkData(Bytes& png, Random& random) {
    const std::vector<Chunk> chunks = ChunksOf(png);
    const Chunk& chunk = chunks[Below(random, chunks.size())];
    if (random() % 4 == 0 || chunk.length == 0) {
        png[chunk.at + 8 + chunk.length + Below(random, 4)] ^= 0x55;
        return;
    }
    const size_t changes = 1 + Below(random, 16);
    for (size_t i = 0; i < changes; ++i) {
        png[chunk.at + 8 + Below(random, chunk.length)] = static_cast<uint8_t>(random());
    }
    FixCrc(png, chunk);
}

void Truncate(Bytes& png, Random& random) {
    png.resize(Below(random, png.size()));
}

// One field of IHDR set to an edge value, its CRC right.
void HeaderField(Bytes& png, Random& random) {
    const Chunk header = ChunksOf(png).front();
    const size_t data = header.at + 8;
    const uint32_t sides[] = {0, 1, 4096, 4097, 65535, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    switch (Below(random, 4)) {
        case 0:
            Put32(png, data, sides[Below(random, std::size(sides))]);
            break;
        case 1:
            Put32(png, data + 4, sides[Below(random, std::size(sides))]);
            break;
        case 2: {
            const uint8_t depths[] = {0, 1, 2, 4, 8, 16, 3, 255};
            png[data + 8] = depths[Below(random, std::size(depths))];
            break;
        }
        default:
            png[data + 9 + Below(random, 4)] = static_cast<uint8_t>(Below(random, 8));
            break;
    }
    FixCrc(png, header);
}

const Bytes& DeflatedZeros() {
    static const Bytes deflated = [] {
        const Bytes zeros(64u << 20);
        uLongf packed = compressBound(zeros.size());
        Bytes out(packed);
        compress2(out.data(), &packed, zeros.data(), zeros.size(), 9);
        out.resize(packed);
        return out;
    }();
    return deflated;
}

// An ancillary chunk after IHDR: one that claims more than the file holds, one of a few
// MiB of real data, or a compressed one that inflates to far more than it holds.
void AncillaryChunk(Bytes& png, Random& random) {
    const char* types[] = {"tEXt", "zTXt", "iTXt", "sPLT", "iCCP", "bKGD", "pHYs", "prVt"};
    const std::string type = types[Below(random, std::size(types))];
    Bytes data;
    uint32_t claimed = 0;
    switch (Below(random, 3)) {
        case 0: {
            data.assign(64, 'x');
            const uint32_t claims[] = {16u << 20, 0x7FFFFFFF, static_cast<uint32_t>(png.size())};
            claimed = claims[Below(random, std::size(claims))];
            break;
        }
        case 1:
            data.assign((1 + Below(random, 6)) << 20, static_cast<uint8_t>(random()));
            claimed = static_cast<uint32_t>(data.size());
            break;
        default: {
            // A keyword, its end, the compression method, then 64 MiB of zeros deflated.
            const Bytes& deflated = DeflatedZeros();
            data = {'k', 'e', 'y', 0, 0};
            if (type == "iTXt") data = {'k', 'e', 'y', 0, 1, 0, 0, 0};
            data.insert(data.end(), deflated.begin(), deflated.end());
            claimed = static_cast<uint32_t>(data.size());
            break;
        }
    }
    const Bytes chunk = MakeChunk(type, data, claimed);
    const size_t afterHeader = kSignatureBytes + 12 + 13;
    png.insert(png.begin() + afterHeader, chunk.begin(), chunk.end());
}

// A chunk dropped, or one repeated where it does not belong.
void DropOrRepeat(Bytes& png, Random& random) {
    const std::vector<Chunk> chunks = ChunksOf(png);
    const Chunk& chunk = chunks[Below(random, chunks.size())];
    const auto begin = png.begin() + chunk.at;
    const auto end = begin + 12 + chunk.length;
    if (random() % 2 == 0) {
        png.erase(begin, end);
        return;
    }
    const Bytes copy(begin, end);
    const Chunk& place = chunks[Below(random, chunks.size())];
    png.insert(png.begin() + place.at, copy.begin(), copy.end());
}

using Mutation = void (*)(Bytes&, Random&);
constexpr Mutation kMutations[] = {FlipBits, ByteRun,     ChunkLength,    ChunkData,
                                   Truncate, HeaderField, AncillaryChunk, DropOrRepeat};
constexpr const char* kMutationNames[] = {"bit flips",       "byte run",      "chunk length",
                                          "chunk data",      "truncation",    "IHDR field",
                                          "ancillary chunk", "drop or repeat"};

// ---- Running ----

char guardMessage[256];  // written by the hang guard, made before each load

void OnHang(int /*signal*/) {
    const ssize_t ignored = write(STDERR_FILENO, guardMessage, std::strlen(guardMessage));
    (void)ignored;
    _exit(1);
}

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

uint64_t FirstSeed(int argc, char** argv) {
    if (argc > 3) return std::strtoull(argv[3], nullptr, 0);
    if (const char* seed = std::getenv("FUZZ_SEED")) return std::strtoull(seed, nullptr, 0);
    return (uint64_t{std::random_device{}()} << 32) | std::random_device{}();
}

int LogLinesWith(const std::string& log, const std::string& text) {
    int count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PICTURE_FOLDER [MUTANTS [SEED]]\n", argv[0]);
        return 2;
    }
    std::vector<Bytes> originals;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(argv[1])) {
        if (entry.path().extension() != ".png") continue;
        originals.push_back(ReadFile(entry.path()));
        names.push_back(entry.path().filename().string());
    }
    const int mutants = argc > 2 ? std::atoi(argv[2]) : kDefaultMutants;
    const uint64_t firstSeed = FirstSeed(argc, argv);
    std::printf("pictures: %zu, mutants: %d, first seed: %llu\n", originals.size(), mutants,
                static_cast<unsigned long long>(firstSeed));
    if (originals.empty()) return 2;

    char folder[] = "/tmp/picture_fuzz_XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) return 2;
    setenv("XDG_RUNTIME_DIR", folder, 1);  // a lock of its own
    fs::create_directory("fuzz");
    fs::create_directory("画像");  // so the kit logs here
    if (KitInit() != 0) {
        std::fprintf(stderr, "the kit did not start:\n%s", ReadText("Log.txt").c_str());
        return 1;
    }
    signal(SIGALRM, OnHang);

    int failures = 0;
    // The game's own pictures load as they are.
    for (size_t i = 0; i < originals.size(); ++i) {
        const std::string path = "fuzz/original" + std::to_string(i) + ".png";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(originals[i].data()),
                   static_cast<std::streamsize>(originals[i].size()));
        if (LoadImageFile(path.c_str(), 0) <= 0) {
            std::printf("FAILED: the game's own %s does not load\n", names[i].c_str());
            failures += 1;
        }
    }

    int loaded = 0;
    int refused = 0;
    double slowestMs = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int m = 0; m < mutants; ++m) {
        const uint64_t seed = firstSeed + static_cast<uint64_t>(m);
        Random random(seed);
        const size_t picture = Below(random, originals.size());
        const size_t kind = Below(random, std::size(kMutations));
        Bytes png = originals[picture];
        kMutations[kind](png, random);
        const std::string path = "fuzz/m" + std::to_string(m) + ".png";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        const std::string what = "mutant " + std::to_string(m) + " (seed " + std::to_string(seed) +
                                 ", " + kMutationNames[kind] + " of " + names[picture] + ")";
        std::snprintf(guardMessage, sizeof guardMessage, "FAILED: %s did not return within %u s\n",
                      what.c_str(), kHangGuardSeconds);

        const auto before = std::chrono::steady_clock::now();
        alarm(kHangGuardSeconds);
        const int handle = LoadImageFile(path.c_str(), 0);
        alarm(0);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before)
                .count();
        slowestMs = std::max(slowestMs, ms);
        if (handle > 0) {
            loaded += 1;
        } else if (LogLinesWith(ReadText("Log.txt"), "\"" + path + "\" failed: ") == 1) {
            refused += 1;
        } else {
            std::printf("FAILED: %s was refused without one log line naming it\n", what.c_str());
            failures += 1;
        }
        fs::remove(path);
        if ((m + 1) % kReleaseEvery == 0) ReleasePictures();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "mutants: %d, loaded: %d, refused: %d, failed: %d; %.1f s in all, slowest %.0f ms\n",
        mutants, loaded, refused, failures, seconds, slowestMs);
    KitEnd();
    if (chdir("/") == 0) fs::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
