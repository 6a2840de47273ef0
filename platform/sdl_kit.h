// What the SDL kit's own files share. sdl_kit.cpp owns start-up, the window, its
// messages and the keyboard; input_map.cpp turns the other ways in into keys;
// sdl_window.cpp the window's icon, fullscreen, the pointer and the window manager;
// sdl_frame.cpp the frame: the draw operations recorded since the last present, the
// frame texture they are drawn into, presenting it scaled to the window, and the frame
// timing; sdl_pictures.cpp the pictures; sdl_text.cpp the fonts and rendered lines. Each
// file keeps its own state and releases it on request.
#pragma once

#include <SDL.h>

#include <cstdint>

bool KitRunning();
bool KitClosed();
SDL_Renderer* KitRenderer();
SDL_Window* KitWindow();
// The software renderer draws into the window's framebuffer, which SDL copies to the
// window as it is, rectangle by rectangle, without waiting for the display.
bool KitPlainFramebuffer();

// One draw operation as the game asked for it. Drawing is put off until a frame is
// presented, and then only when the frame differs from the one on screen.
enum class DrawKind : uint8_t { Clear, Picture, Text };

struct DrawOp {
    DrawKind kind = DrawKind::Clear;
    int x = 0;
    int y = 0;
    int handle = 0;              // picture or font handle
    uint32_t colour = 0;         // text colour
    int blend = 255;             // opacity from SetBlend, 255 when opaque
    bool transparent = false;    // the picture's transparency is kept
    const char* text = nullptr;  // the game's text, by address, for the line cache
    uint32_t textStart = 0;      // its bytes, NUL-terminated, in the frame's text store
    uint32_t textLength = 0;
};

// Input (sdl_kit.cpp). Every way in that maps onto a key reports its presses here, so
// that one pressed and released between two snapshots still acts.
void PressedBetweenSnapshots(int code);  // a DirectInput code

// Frames (sdl_frame.cpp).
bool OpenFrame();  // once the renderer exists; false when no frame texture can be made
void ReleaseFrame();
void RecordDraw(const DrawOp& op, const char* text = nullptr);
void RedrawWhenShown();   // the window lost what it showed, or changed size
void LoseFrameTexture();  // the renderer dropped the frame texture's content
void ShowFrameAgain();    // repaints the window from the frame last drawn, at once
void ResetPacing();       // after a standstill, so that the game does not race to catch up
void LogPacing();

// The window (sdl_window.cpp), 640 x 480 unless the screen is smaller.
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
Uint32 StartWindowFlags();  // fullscreen when the command line asked for it
void DressWindow();         // once the window exists: its icon, and the window manager
void FitShownWindow();      // on window events: into the work area with the WM's frame
bool KitFullscreen();
void ToggleFullscreen();
void FollowWindowManager(const SDL_Event& event);
void PointerMoved();
void HideStillPointer();  // after two seconds still
int MsUntilPointerHides();  // -1 when hidden

// Pictures (sdl_pictures.cpp).
int CurrentBlend();  // what SetBlend set, as an opacity 0..255
void DrawPictureNow(const DrawOp& op);
void ReleasePictures();

// Text (sdl_text.cpp). OpenDefaultFont opens the face plain text is drawn in.
void OpenDefaultFont();
void DrawTextNow(const DrawOp& op, const char* bytes);
void ReleaseText();
