// The game kit: every operation the game uses to reach the window, the frame timing,
// pictures, text and the keyboard. Two implementations define these functions: the SDL
// kit in this folder for the game, and the recording kit in tests/. The one linked in
// is the one that runs. Results: 0 success, -1 failure, except handles and colours.
// Every text and path passed in is Shift-JIS (code page 932) bytes.
#pragma once

#include <cstdint>

// DirectInput key codes: indices into the 256-byte keyboard snapshot.
constexpr int kKeyEscape = 0x01;
constexpr int kKeyEnter = 0x1C;
constexpr int kKeySpace = 0x39;
constexpr int kKeyUp = 0xC8;
constexpr int kKeyLeft = 0xCB;
constexpr int kKeyRight = 0xCD;
constexpr int kKeyDown = 0xD0;
constexpr int kKeyCount = 256;

constexpr int kBackBuffer = -2;  // SelectBackBuffer target: the off-screen frame
constexpr int kBlendOpaque = 0;  // SetBlend modes
constexpr int kBlendAlpha = 1;

int ChangeWindowMode(int windowed);
int KitInit();
int KitEnd();
int SelectBackBuffer(int target);
int LoadImageFile(const char* path, int flags);
int CreateFontToHandle(const char* face, int size, int thickness, int fontType, int charSet,
                       int edgeSize, int italic, int reserved, int handle);
int PresentFrame();
int PumpMessages();
int ClearBackBuffer(const void* rect);
int ReadKeyboard(char* keys);
int DrawImage(int x, int y, int handle, int transparent);
int SetBlend(int mode, int value);
uint32_t PackColour(int r, int g, int b);
int DrawPlainText(int x, int y, const char* text, uint32_t colour, uint32_t edgeColour);
int DrawTextWithFont(int x, int y, uint32_t colour, int font, const char* text);
