// An empty 640 x 480 SDL2 window that clears and presents at 60 Hz, paced by the same
// kind of sleep the kit uses where presenting does not wait: the yardstick for the
// game's idle CPU use and memory. The frame is grey, to tell it from a window not yet
// drawn. With --hidden-first the window is made hidden, one cleared frame is presented
// and only then is it shown: the yardstick for the time from launch to the first
// picture. With --picture each frame is one 640 x 480 picture instead of a clear, as in
// the least a program that shows pictures does; both together give the time to a first
// picture. SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION choose its path as the
// game's.
#include <SDL.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

SDL_Texture* GreyPicture(SDL_Renderer* renderer) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    SDL_FillRect(surface, nullptr, 0xFF808080);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    bool hiddenFirst = false;
    bool picture = false;
    for (int i = 1; i < argc; ++i) {
        hiddenFirst = hiddenFirst || std::strcmp(argv[i], "--hidden-first") == 0;
        picture = picture || std::strcmp(argv[i], "--picture") == 0;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                         hiddenFirst ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) return 1;
    SDL_Texture* texture = picture ? GreyPicture(renderer) : nullptr;
    SDL_SetRenderDrawColor(renderer, 128, 128, 128, 255);
    if (hiddenFirst) {
        SDL_RenderClear(renderer);
        if (texture != nullptr) SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        SDL_ShowWindow(window);
    }
    const auto period = std::chrono::microseconds(16667);
    auto deadline = std::chrono::steady_clock::now();
    bool running = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) running = running && event.type != SDL_QUIT;
        SDL_RenderClear(renderer);
        if (texture != nullptr) SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        deadline += period;
        std::this_thread::sleep_until(deadline);
    }
    if (texture != nullptr) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
