// The kit's pictures: PNG files read and decoded by png_file.cpp into textures, one
// handle per path for the whole run, and drawn with transparency and the blend that
// SetBlend set. A picture larger than the game could ever show, or a file whose chunks
// are not sound, is refused before anything is decoded. A path that failed is not tried
// again in the run, so it costs one log line. DrawImage only records the drawing; the
// frame draws it when it is presented.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/cp932.h"
#include "platform/kit.h"
#include "platform/kit_log.h"
#include "platform/png_file.h"
#include "platform/sdl_kit.h"

namespace {

// The frame is 640 x 480 and a picture is drawn at its own size in it, so no more than
// 640 x 480 of any picture can ever show. Twice the frame's width on either side leaves
// room for a picture drawn for a larger frame or placed partly outside it, and keeps eight
// of the largest (6.25 MiB each, decoded) quick to load and small in memory; a larger one
// is refused with its reason, as one too large to read is.
constexpr uint32_t kLargestPictureSide = 1280;  // pixels

struct Image {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;  // no pixel lets anything through: drawn as a plain copy
};

struct Pictures {
    std::vector<Image> images;                         // handle h is images[h - 1]
    std::unordered_map<std::string, int> imageByPath;  // UTF-8 path to handle
    std::unordered_set<std::string> failedPaths;       // UTF-8 paths that gave -1
    int blendAlpha = 255;
};

Pictures pictures;

bool ValidImage(int handle) {
    return handle >= 1 && handle <= static_cast<int>(pictures.images.size());
}

// True when every pixel of the picture is fully opaque.
bool IsOpaque(SDL_Surface* surface) {
    Uint32 colourKey = 0;
    if (SDL_GetColorKey(surface, &colourKey) == 0) return false;
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && surface->format->palette == nullptr) {
        return true;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < argb->w && opaque; ++x) opaque = (row[x] >> 24) == 0xFF;
    }
    SDL_FreeSurface(argb);
    return opaque;
}

// The largest side the game takes: the kit's own limit, and never more than the
// renderer's largest texture.
PictureLimits LimitsForRenderer() {
    PictureLimits limits;
    limits.width = limits.height = kLargestPictureSide;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(KitRenderer(), &info) != 0) return limits;
    if (info.max_texture_width > 0) {
        limits.width = std::min(limits.width, static_cast<uint32_t>(info.max_texture_width));
    }
    if (info.max_texture_height > 0) {
        limits.height = std::min(limits.height, static_cast<uint32_t>(info.max_texture_height));
    }
    return limits;
}

int Failed(const std::string& path, const std::string& reason) {
    KitLog("LoadImageFile \"%s\" failed: %s", path.c_str(), reason.c_str());
    pictures.failedPaths.insert(path);
    return -1;
}

}  // namespace

void ReleasePictures() {
    for (Image& image : pictures.images) SDL_DestroyTexture(image.texture);
    pictures = Pictures{};
}

int LoadImageFile(const char* path, int /*flags*/) {
    if (!KitRunning() || path == nullptr) return -1;
    const std::string utf8 = Cp932ToUtf8(path);
    const auto known = pictures.imageByPath.find(utf8);
    if (known != pictures.imageByPath.end()) return known->second;

    if (pictures.failedPaths.count(utf8) != 0) return -1;

    std::string reason;
    std::string warning;
    SDL_Surface* surface = ReadPngFile(utf8, LimitsForRenderer(), reason, warning);
    if (surface == nullptr) return Failed(utf8, reason);
    if (!warning.empty())
        KitLog("LoadImageFile \"%s\": libpng warns: %s", utf8.c_str(), warning.c_str());
    const bool opaque = IsOpaque(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(KitRenderer(), surface);
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) return Failed(utf8, SDL_GetError());
    pictures.images.push_back(Image{texture, width, height, opaque});
    const int handle = static_cast<int>(pictures.images.size());
    pictures.imageByPath.emplace(utf8, handle);
    return handle;
}

int CurrentBlend() {
    return pictures.blendAlpha;
}

void DrawPictureNow(const DrawOp& op) {
    if (!ValidImage(op.handle)) return;
    const Image& image = pictures.images[op.handle - 1];
    // Blending costs a read of every pixel below; an opaque picture drawn opaque needs none.
    const bool blend = op.transparent && !(image.opaque && op.blend == 255);
    SDL_SetTextureBlendMode(image.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(image.texture, static_cast<Uint8>(op.blend));
    const SDL_Rect where{op.x, op.y, image.width, image.height};
    SDL_RenderCopy(KitRenderer(), image.texture, nullptr, &where);
}

int DrawImage(int x, int y, int handle, int transparent) {
    if (!KitRunning() || !ValidImage(handle)) return -1;
    DrawOp op;
    op.kind = DrawKind::Picture;
    op.x = x;
    op.y = y;
    op.handle = handle;
    op.blend = pictures.blendAlpha;
    op.transparent = transparent != 0;
    RecordDraw(op);
    return 0;
}

int SetBlend(int mode, int value) {
    if (mode == kBlendOpaque) {
        pictures.blendAlpha = 255;
        return 0;
    }
    if (mode != kBlendAlpha) return -1;
    pictures.blendAlpha = value < 0 ? 0 : (value > 255 ? 255 : value);
    return 0;
}
