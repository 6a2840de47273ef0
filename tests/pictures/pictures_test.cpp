// The eight pictures in 画像/ and the game's icon in packaging/icons/: each decodes as
// PNG at its size, the portraits are transparent at their corners, and the export script
// renders the same pixels again from the SVG sources in art/.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// One expected file in the picture folder: either exact pixel dimensions, or zero width and height
// for a portrait, which the size test bounds by ranges and transparent corners instead.
struct Picture {
    const char* file;
    int width;  // 0: a portrait, whose size is checked against a range
    int height;
};

constexpr Picture kPictures[] = {
    {"top.png", 640, 480}, {"hik_kuro.png", 640, 480}, {"hik_ooubil2f.png", 640, 480},
    {"saki_l.png", 0, 0},  {"saki.png", 0, 0},         {"huuna.png", 0, 0},
    {"rei.png", 0, 0},     {"serihu.png", 640, 110},
};

// Square icon sizes; each names a size folder through IconFile, and the icon test expects both
// width and height to equal it.
constexpr int kIconSizes[] = {48, 64, 128, 256};

// The icon's file at one size, below the icon folder.
std::string IconFile(int size) {
    // For 64 this gives "64x64/milfarne.png", which is joined either to kIconFolder or to the
    // export's icons folder.
    return std::to_string(size) + "x" + std::to_string(size) + "/milfarne.png";
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Decodes with SDL_image, then converts to RGBA32 so AlphaAt and SamePixels can read four bytes
// per pixel with alpha last, whatever the file's own format. The decoded surface is freed at once,
// and the converted one is owned by the returned pointer. A failed decode or conversion gives an
// empty Surface, which the tests check with ASSERT_NE before dereferencing it.
Surface Load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return Surface(nullptr, SDL_FreeSurface);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return Surface(rgba, SDL_FreeSurface);
}

// Rows step by pitch, which may exceed w * 4. There is no bounds check, so callers must pass
// coordinates inside the surface.
uint8_t AlphaAt(const SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    return row[x * 4 + 3];
}

// Only the first w * 4 bytes of each row are compared, so row padding never counts. Both surfaces
// must be RGBA32, as Load makes them.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* rowB = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        if (std::memcmp(rowA, rowB, a->w * 4) != 0) return false;
    }
    return true;
}

// Both folders hang off the SOURCE_DIR macro, so the committed files are read whatever the working
// directory.
const std::string kPictureFolder = std::string(SOURCE_DIR) + u8"/画像/";
const std::string kIconFolder = std::string(SOURCE_DIR) + "/packaging/icons/";

TEST(Pictures, EachDecodesAtItsSize) {
    for (const Picture& picture : kPictures) {
        const Surface surface = Load(kPictureFolder + picture.file);
        ASSERT_NE(surface, nullptr) << picture.file << ": " << IMG_GetError();
        // Fixed-size pictures are checked exactly and skip the portrait checks.
        if (picture.width > 0) {
            EXPECT_EQ(surface->w, picture.width) << picture.file;
            EXPECT_EQ(surface->h, picture.height) << picture.file;
            continue;
        }
        // Portraits: about 320 to 350 wide, at most 400 high, clear at every corner.
        EXPECT_GE(surface->w, 300) << picture.file;
        EXPECT_LE(surface->w, 360) << picture.file;
        EXPECT_LE(surface->h, 400) << picture.file;
        // These are the last column and row; a 330 by 400 portrait checks (0,0), (329,0), (0,399)
        // and (329,399).
        const int right = surface->w - 1;
        const int bottom = surface->h - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}}) {
            EXPECT_EQ(AlphaAt(surface.get(), x, y), 0) << picture.file << " at " << x << "," << y;
        }
    }
}

TEST(Pictures, TheIconDecodesAtEachSizeWithClearCorners) {
    for (const int size : kIconSizes) {
        const Surface surface = Load(kIconFolder + IconFile(size));
        ASSERT_NE(surface, nullptr) << IconFile(size) << ": " << IMG_GetError();
        EXPECT_EQ(surface->w, size) << IconFile(size);
        EXPECT_EQ(surface->h, size) << IconFile(size);
        EXPECT_EQ(AlphaAt(surface.get(), 0, 0), 0) << IconFile(size);
        // The centre pixel, (32,32) for size 64, must be fully opaque, so an icon blank everywhere
        // fails even with clear corners.
        EXPECT_EQ(AlphaAt(surface.get(), size / 2, size / 2), 255) << IconFile(size);
    }
}

TEST(Pictures, ExportScriptReproducesThemFromTheSources) {
    // mkdtemp replaces the six X's in place, so folder then holds the created directory's path.
    char folder[] = "/tmp/pictures_export_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string icons = std::string(folder) + "/icons";
    // A nonzero exit status stops the test before any comparison.
    const std::string command = std::string(SOURCE_DIR) + "/tools/export_pictures.sh " + folder +
                                " " + icons + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const Picture& picture : kPictures) {
        const Surface committed = Load(kPictureFolder + picture.file);
        const Surface exported = Load(std::string(folder) + "/" + picture.file);
        ASSERT_NE(committed, nullptr) << picture.file;
        ASSERT_NE(exported, nullptr) << picture.file << " was not exported";
        // Pixels are compared, not file bytes, so exported PNGs may differ in compression or
        // metadata and still pass.
        EXPECT_TRUE(SamePixels(committed.get(), exported.get())) << picture.file;
    }
    for (const int size : kIconSizes) {
        const Surface committed = Load(kIconFolder + IconFile(size));
        const Surface exported = Load(icons + "/" + IconFile(size));
        ASSERT_NE(committed, nullptr) << IconFile(size);
        ASSERT_NE(exported, nullptr) << IconFile(size) << " was not exported";
        EXPECT_TRUE(SamePixels(committed.get(), exported.get())) << IconFile(size);
    }
    // Runs only after every comparison; its exit status is not checked.
    std::system((std::string("rm -rf ") + folder).c_str());
}

}  // namespace
