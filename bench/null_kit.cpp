// A kit that does nothing, so that a benchmark measures the game's own work per frame.
#include "platform/kit.h"
#include "platform/kit_options.h"

int ChangeWindowMode(int) {
    return 0;
}
int KitInit() {
    return 0;
}
int KitEnd() {
    return 0;
}
int SelectBackBuffer(int) {
    return 0;
}
int LoadImageFile(const char*, int) {
    // A nonzero handle, so callers see a loaded picture rather than 0, which means none.
    return 1;
}
int CreateFontToHandle(const char*, int, int, int, int, int, int, int, int) {
    return 1;
}
// Always 0, like PumpMessages and ClearBackBuffer, so RunGame's loop never ends on its own.
int PresentFrame() {
    return 0;
}
int PumpMessages() {
    return 0;
}
// Returns at once, so a run never waits for input.
void KitRestUntilInput() {}

int ClearBackBuffer(const void*) {
    return 0;
}
// The snapshot is left as it was; RunGame's zeroed array then shows no key down.
int ReadKeyboard(char*) {
    return 0;
}
int DrawImage(int, int, int, int) {
    return 0;
}
int SetBlend(int, int) {
    return 0;
}
// Packs 0xRRGGBB: (255, 128, 0) gives 0xFF8000.
uint32_t PackColour(int r, int g, int b) {
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}
int DrawPlainText(int, int, const char*, uint32_t, uint32_t) {
    return 0;
}
int DrawTextWithFont(int, int, uint32_t, int, const char*) {
    return 0;
}
