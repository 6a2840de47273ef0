// The SDL kit in a real window: pictures with alpha and blending, Japanese text where it
// belongs, control characters as blank space, the picture cache and the log (the CP932
// conversion on its own is in cp932_test.cpp). Runs on an X display (Xvfb) or SDL's
// offscreen driver named explicitly.
#include "platform/kit.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/kit_internal.h"
#include "platform/kit_options.h"
#include "tests/kit/test_input.h"

namespace {

using namespace test_input;

constexpr uint32_t kWhite = 0xFFFFFF;

struct Pixel {
    int r, g, b;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The whole back buffer, row by row, as ARGB, with what was drawn since the last present.
std::vector<uint32_t> BackBuffer() {
    KitDrawPendingFrame();
    std::vector<uint32_t> pixels(640 * 480);
    SDL_RenderReadPixels(KitRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 640 * 4);
    return pixels;
}

Pixel At(const std::vector<uint32_t>& pixels, int x, int y) {
    const uint32_t argb = pixels[y * 640 + x];
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
            static_cast<int>(argb & 0xFF)};
}

struct LitBox {
    int count = 0;
    int left = 640, top = 480, right = -1, bottom = -1;  // inclusive
};

LitBox LitPixels() {
    const std::vector<uint32_t> pixels = BackBuffer();
    LitBox box;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if ((pixels[y * 640 + x] & 0xFFFFFF) == 0) continue;
            box.count += 1;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// A 3 x 1 PNG: opaque red, blue at alpha 128, fully transparent green; or, with
// opaque, red, blue and green all fully opaque.
void WriteFixturePng(const std::string& path, bool opaque = false) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    uint8_t rgba[12] = {255, 0, 0, 255, 0, 0, 255, 128, 0, 255, 0, 0};
    if (opaque) rgba[7] = rgba[11] = 255;
    std::copy(rgba, rgba + 12, pixels);
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

// Leaves a test's working folder and removes it with all it holds.
void RemoveFolder(const std::string& folder) {
    if (chdir("/") != 0) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

class KitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char folder[] = "/tmp/kit_test_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        workFolder = folder;
        ASSERT_EQ(chdir(folder), 0);
        setenv("XDG_RUNTIME_DIR", folder, 1);  // a lock of our own, apart from any game
        mkdir(u8"画像", 0700);
        WriteFixturePng(u8"画像/fixture.png");
        WriteFixturePng(u8"画像/opaque.png", true);
        ASSERT_EQ(ChangeWindowMode(1), 0);
        ASSERT_EQ(KitInit(), 0) << ReadFile("Log.txt");
        ASSERT_EQ(SelectBackBuffer(kBackBuffer), 0);
        font = CreateFontToHandle("ＭＳ ゴシック", 18, 9, 0, -1, -1, 0, -1, -1);
        ASSERT_GT(font, 0) << ReadFile("Log.txt");
    }

    static void TearDownTestSuite() {
        KitEnd();
        RemoveFolder(workFolder);
    }

    void SetUp() override {
        SetBlend(kBlendOpaque, 0);
        ASSERT_EQ(ClearBackBuffer(nullptr), 0);
    }

    static inline std::string workFolder;
    static inline int font = -1;
};

TEST_F(KitTest, PngWithAlphaAtHalfOpacity) {
    const int image = LoadImageFile("画像/fixture.png", 0);
    ASSERT_GT(image, 0);
    SetBlend(kBlendAlpha, 128);
    ASSERT_EQ(DrawImage(100, 50, image, 1), 0);
    SetBlend(kBlendOpaque, 0);
    ASSERT_EQ(DrawImage(100, 51, image, 1), 0);

    const std::vector<uint32_t> pixels = BackBuffer();
    struct Case {
        int x, y;
        Pixel expected;
        const char* what;
    } cases[] = {
        {100, 50, {128, 0, 0}, "opaque red at half opacity"},
        {101, 50, {0, 0, 64}, "half-transparent blue at half opacity"},
        {102, 50, {0, 0, 0}, "transparent pixel"},
        {100, 51, {255, 0, 0}, "opaque red, opaque drawing"},
        {101, 51, {0, 0, 128}, "half-transparent blue, opaque drawing"},
        {99, 50, {0, 0, 0}, "outside the picture"},
    };
    for (const Case& c : cases) {
        const Pixel got = At(pixels, c.x, c.y);
        EXPECT_NEAR(got.r, c.expected.r, 2) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, 2) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, 2) << c.what;
    }
}

TEST_F(KitTest, OpaquePictureCoversAndBlendsAtHalfOpacity) {
    const int alpha = LoadImageFile("画像/fixture.png", 0);
    const int opaque = LoadImageFile("画像/opaque.png", 0);
    ASSERT_GT(opaque, 0);
    DrawImage(200, 50, alpha, 1);
    DrawImage(200, 50, opaque, 1);  // covers what is below, transparency or not
    DrawImage(200, 51, alpha, 1);
    SetBlend(kBlendAlpha, 128);
    DrawImage(200, 51, opaque, 1);  // half of each below shows through
    SetBlend(kBlendOpaque, 0);

    const std::vector<uint32_t> pixels = BackBuffer();
    struct Case {
        int x, y;
        Pixel expected;
    } cases[] = {
        {200, 50, {255, 0, 0}}, {201, 50, {0, 0, 255}}, {202, 50, {0, 255, 0}},
        {200, 51, {255, 0, 0}}, {201, 51, {0, 0, 192}}, {202, 51, {0, 128, 0}},
    };
    for (const Case& c : cases) {
        const Pixel got = At(pixels, c.x, c.y);
        EXPECT_NEAR(got.r, c.expected.r, 2) << c.x << "," << c.y;
        EXPECT_NEAR(got.g, c.expected.g, 2) << c.x << "," << c.y;
        EXPECT_NEAR(got.b, c.expected.b, 2) << c.x << "," << c.y;
    }
}

TEST_F(KitTest, InvalidHandlesDrawNothing) {
    EXPECT_NE(DrawImage(0, 0, 0, 1), 0);
    EXPECT_NE(DrawImage(0, 0, -1, 1), 0);
    EXPECT_NE(DrawTextWithFont(0, 0, kWhite, -1, "あ"), 0);
    EXPECT_EQ(LitPixels().count, 0);
}

TEST_F(KitTest, JapaneseLineLiesWhereAn18PixelLineBelongs) {
    constexpr int kChars = 5;
    ASSERT_EQ(DrawTextWithFont(30, 380, kWhite, font, "「あいう漢字"), 0);
    const LitBox box = LitPixels();
    EXPECT_GT(box.count, 150);
    EXPECT_GE(box.left, 30);
    EXPECT_LE(box.right, 30 + (kChars + 1) * 18 + 2);
    EXPECT_GT(box.right, 30 + kChars * 18);  // the last character is drawn too
    EXPECT_GE(box.top, 380);
    EXPECT_LE(box.bottom, 380 + 20);
}

TEST_F(KitTest, DefaultFontDrawsTitleTextAt16Pixels) {
    ASSERT_EQ(DrawPlainText(80, 100, "ミルファーネ", kWhite, 0), 0);
    const LitBox box = LitPixels();
    EXPECT_GT(box.count, 100);
    EXPECT_GE(box.left, 80);
    EXPECT_LE(box.right, 80 + 6 * 16 + 2);
    EXPECT_GE(box.top, 100);
    EXPECT_LE(box.bottom, 100 + 18);
}

TEST_F(KitTest, ControlCharactersAndEmptyTextDrawNoPixels) {
    for (const char* text : {"", "\t", "\t\t", "\x1F"}) {
        ASSERT_EQ(DrawTextWithFont(30, 200, kWhite, font, text), 0);
        ASSERT_EQ(DrawPlainText(30, 300, text, kWhite, 0), 0);
        EXPECT_EQ(LitPixels().count, 0) << "text of " << std::string(text).size() << " bytes";
    }
}

TEST_F(KitTest, TabKeepsItsPlaceAsBlankSpace) {
    ASSERT_EQ(DrawTextWithFont(30, 200, kWhite, font, "\tあ"), 0);
    const LitBox box = LitPixels();
    EXPECT_GT(box.count, 0);
    EXPECT_GT(box.left, 30 + 2);  // the tab stands before the character as a blank
}

TEST_F(KitTest, RedrawingUnchangedTextUsesTheRenderedLine) {
    static const char line[] = "「同じ行を何度も描く";
    const size_t before = KitCachedTextCount();
    for (int frame = 0; frame < 5; ++frame) DrawTextWithFont(30, 380, kWhite, font, line);
    EXPECT_EQ(KitCachedTextCount(), before + 1);
}

TEST_F(KitTest, SamePathGivesSameHandle) {
    const int first = LoadImageFile("画像/fixture.png", 0);
    const int second = LoadImageFile("画像/fixture.png", 0);
    EXPECT_GT(first, 0);
    EXPECT_EQ(first, second);
}

// The first bytes of a PNG file as far as its declared size: signature and IHDR chunk,
// with no pixel data behind them. Only a kit that reads the header can tell its size.
void WritePngHeader(const std::string& path, uint32_t width, uint32_t height) {
    const unsigned char header[] = {0x89,
                                    'P',
                                    'N',
                                    'G',
                                    '\r',
                                    '\n',
                                    0x1A,
                                    '\n',
                                    0,
                                    0,
                                    0,
                                    13,
                                    'I',
                                    'H',
                                    'D',
                                    'R',
                                    static_cast<unsigned char>(width >> 24),
                                    static_cast<unsigned char>(width >> 16),
                                    static_cast<unsigned char>(width >> 8),
                                    static_cast<unsigned char>(width),
                                    static_cast<unsigned char>(height >> 24),
                                    static_cast<unsigned char>(height >> 16),
                                    static_cast<unsigned char>(height >> 8),
                                    static_cast<unsigned char>(height),
                                    8,
                                    6,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0};
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(header), sizeof header);
}

// Lines of the log that mention text.
int LogLinesWith(const std::string& text) {
    std::istringstream log(ReadFile("Log.txt"));
    int count = 0;
    for (std::string line; std::getline(log, line);) count += line.find(text) != line.npos;
    return count;
}

TEST_F(KitTest, MissingOrBrokenPictureGivesMinusOneAndALogLine) {
    std::ofstream(u8"画像/broken.png") << "not a picture";
    std::ofstream(u8"画像/jpeg.png", std::ios::binary)
        << "\xFF\xD8\xFF\xE0" << std::string(40, 'j');
    WritePngHeader(u8"画像/huge.png", 20000, 20000);
    WritePngHeader(u8"画像/wide.png", 1281, 1);
    WritePngHeader(u8"画像/tall.png", 1, 1281);
    WritePngHeader(u8"画像/square4096.png", 4096, 4096);
    ASSERT_EQ(mkfifo(u8"画像/fifo.png", 0600), 0);
    struct Case {
        const char* path;
        const char* loggedPath;
        const char* reason;
    } cases[] = {
        {"画像/missing.png", u8"画像/missing.png", "No such file or directory"},
        {"画像/broken.png", u8"画像/broken.png", "not a PNG picture"},
        {"画像/jpeg.png", u8"画像/jpeg.png", "not a PNG picture"},
        {"画像", u8"画像", "not a regular file"},
        {"画像/fifo.png", u8"画像/fifo.png", "not a regular file"},
        {"画像/huge.png", u8"画像/huge.png", "20000 x 20000 pixels, larger than the 1280 x 1280"},
        {"画像/wide.png", u8"画像/wide.png", "1281 x 1 pixels"},
        {"画像/tall.png", u8"画像/tall.png", "1 x 1281 pixels"},
        {"画像/square4096.png", u8"画像/square4096.png", "4096 x 4096 pixels, larger"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadImageFile(c.path, 0), -1) << c.loggedPath;
        const std::string log = ReadFile("Log.txt");
        const std::string expected = std::string("LoadImageFile \"") + c.loggedPath + "\" failed: ";
        const size_t at = log.find(expected);
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_EQ(log.substr(at + expected.size(), std::strlen(c.reason)), c.reason) << log;
    }
}

TEST_F(KitTest, PictureOfTheLargestSizeLoads) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1280, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, 0xFFFFFFFF);
    ASSERT_EQ(IMG_SavePNG(surface, u8"画像/largest.png"), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    EXPECT_GT(LoadImageFile("画像/largest.png", 0), 0) << ReadFile("Log.txt");
}

// A path that failed is not tried again: no second log line, and a file put there
// afterwards is not read in this run.
TEST_F(KitTest, FailedPathIsTriedOnce) {
    WritePngHeader(u8"画像/big.png", 8000, 8000);
    for (int visit = 0; visit < 3; ++visit) {
        EXPECT_EQ(LoadImageFile("画像/later.png", 0), -1) << "visit " << visit;
        EXPECT_EQ(LoadImageFile("画像/big.png", 0), -1) << "visit " << visit;
        if (visit == 0) WriteFixturePng(u8"画像/later.png");
    }
    EXPECT_EQ(LogLinesWith(u8"\"画像/later.png\" failed"), 1) << ReadFile("Log.txt");
    EXPECT_EQ(LogLinesWith(u8"\"画像/big.png\" failed"), 1) << ReadFile("Log.txt");
}

// One frame of the table below: a picture and a line of text, drawn as the game does.
struct TestFrame {
    int picture;  // 1: the fixture picture, 2: the opaque one
    int pictureX;
    int blend;  // 255: opaque
    uint32_t colour;
    bool defaultFont;
    char lastByte;  // of the line, which stays at the same address
};

// Presenting only what changed: the frame recorded since the last present is drawn and
// presented when it differs from the one on screen in anything that shows, or when the
// window needs its content again; an identical frame is not presented.
TEST_F(KitTest, PresentsOnlyAChangedFrameOrWhenTheWindowNeedsIt) {
    static char line[] = "「変わる行。";  // writable: a byte can change at the same address
    const size_t last = sizeof line - 2;
    const int pictures[] = {LoadImageFile("画像/fixture.png", 0),
                            LoadImageFile("画像/opaque.png", 0)};
    const auto draw = [&](const TestFrame& frame) {
        ClearBackBuffer(nullptr);
        SetBlend(frame.blend == 255 ? kBlendOpaque : kBlendAlpha, frame.blend);
        DrawImage(frame.pictureX, 0, pictures[frame.picture - 1], 1);
        SetBlend(kBlendOpaque, 0);
        line[last] = frame.lastByte;
        if (frame.defaultFont) {
            DrawPlainText(30, 380, line, frame.colour, 0);
        } else {
            DrawTextWithFont(30, 380, frame.colour, font, line);
        }
    };
    const TestFrame base{1, 10, 255, kWhite, false, line[last]};
    const auto presentsOf = [&](const TestFrame& frame, Uint8 windowEvent) {
        draw(base);
        PresentFrame();
        if (windowEvent != SDL_WINDOWEVENT_NONE) {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = windowEvent;
            SDL_PushEvent(&event);
        }
        EXPECT_EQ(PumpMessages(), 0);
        const long before = KitFramesPresented();
        draw(frame);
        PresentFrame();
        return KitFramesPresented() - before;
    };
    // The kit presents every frame for a while after the window appears, to time the
    // display; the table starts when it no longer does.
    for (int pass = 0; pass < 100 && presentsOf(base, SDL_WINDOWEVENT_NONE) != 0; ++pass) {
    }

    struct Case {
        const char* what;
        TestFrame second;
        Uint8 windowEvent;
        long presents;
    } cases[] = {
        {"the same frame", base, SDL_WINDOWEVENT_NONE, 0},
        {"a changed byte of text at the same address",
         {1, 10, 255, kWhite, false, 'A'},
         SDL_WINDOWEVENT_NONE,
         1},
        {"a changed colour", {1, 10, 255, 0x00FF00, false, line[last]}, SDL_WINDOWEVENT_NONE, 1},
        {"another picture handle",
         {2, 10, 255, kWhite, false, line[last]},
         SDL_WINDOWEVENT_NONE,
         1},
        {"another font handle", {1, 10, 255, kWhite, true, line[last]}, SDL_WINDOWEVENT_NONE, 1},
        {"a moved picture", {1, 11, 255, kWhite, false, line[last]}, SDL_WINDOWEVENT_NONE, 1},
        {"another blend", {1, 10, 128, kWhite, false, line[last]}, SDL_WINDOWEVENT_NONE, 1},
        {"the same frame, window exposed", base, SDL_WINDOWEVENT_EXPOSED, 1},
        {"the same frame, window resized", base, SDL_WINDOWEVENT_SIZE_CHANGED, 1},
        {"the same frame, window restored", base, SDL_WINDOWEVENT_RESTORED, 1},
        {"the same frame, focus regained", base, SDL_WINDOWEVENT_FOCUS_GAINED, 1},
        {"the same frame, window moved", base, SDL_WINDOWEVENT_MOVED, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(presentsOf(c.second, c.windowEvent), c.presents) << c.what;
    }
}

// The game keys in the kit's own snapshot: E Enter, X Esc, S Space, U D L R arrows.
std::string GameKeysNow() {
    char keys[kKeyCount] = {};
    ReadKeyboard(keys);
    return GameKeys(keys);
}

// Through the kit's own event handling: a click is Enter while the window is active; an
// inactive window reads no click, wheel step or gamepad button, and none of them acts
// when it is active again; Alt+Enter toggles fullscreen and gives no Enter, not even as a
// tap shorter than a frame.
TEST_F(KitTest, OtherWaysInOnlyReachAnActiveWindow) {
    KitTakeEvent(Click(SDL_BUTTON_LEFT, true));
    EXPECT_EQ(GameKeysNow(), "E") << "a click in the active window";
    KitTakeEvent(Click(SDL_BUTTON_LEFT, false));
    EXPECT_EQ(GameKeysNow(), "") << "let go";

    KitTakeEvent(Click(SDL_BUTTON_RIGHT, true));
    KitTakeEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    for (const SDL_Event& event : {Click(SDL_BUTTON_LEFT, true), Wheel(-1),
                                   Button(SDL_CONTROLLER_BUTTON_A, true, 0)}) {
        KitTakeEvent(event);
    }
    KitTakeEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(GameKeysNow(), "") << "what came while inactive, and the right button held across";
    EXPECT_EQ(GameKeysNow(), "") << "the frame after";

    const bool fullscreenBefore = KitFullscreen();
    KitTakeEvent(Key(SDL_SCANCODE_RETURN, true, KMOD_LALT));
    EXPECT_NE(KitFullscreen(), fullscreenBefore) << "Alt+Enter toggles fullscreen";
    EXPECT_EQ(GameKeysNow(), "") << "Alt+Enter";
    KitTakeEvent(Key(SDL_SCANCODE_RETURN, false, KMOD_LALT));
    KitTakeEvent(Key(SDL_SCANCODE_RETURN, true, KMOD_LALT));
    KitTakeEvent(Key(SDL_SCANCODE_RETURN, false, KMOD_LALT));
    EXPECT_EQ(GameKeysNow(), "") << "an Alt+Enter tap within one frame is no Enter either";
    EXPECT_EQ(KitFullscreen(), fullscreenBefore) << "and back";
    EXPECT_EQ(PumpMessages(), 0);
}

// The pointer hides when it has stood still for two seconds while the game runs, and shows
// again when it moves.
TEST_F(KitTest, PointerHidesWhenStillAndShowsWhenMoved) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    KitTakeEvent(motion);
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_TRUE(KitPointerShown()) << "just moved";
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_FALSE(KitPointerShown()) << "still for two seconds";
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    KitTakeEvent(motion);
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_TRUE(KitPointerShown()) << "moved again";
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

// At rest the next PumpMessages waits for something from outside, with no pass meanwhile;
// the first event ends the wait and is handled as any other. Here a key is pushed into
// SDL's queue from another thread after a while: no X event wakes the wait for it, so it
// is seen at the kit's next look for gamepads, within a second. (A key from the X server
// wakes it at once: the program tests show that.)
TEST_F(KitTest, ARestWaitsForAnEventAndHandlesIt) {
    ASSERT_EQ(PumpMessages(), 0);
    ReadKeyboard(std::array<char, kKeyCount>{}.data());
    KitRestUntilInput();
    const auto start = std::chrono::steady_clock::now();
    std::thread sender([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SDL_Event down = Key(SDL_SCANCODE_DOWN, true);
        SDL_PushEvent(&down);
    });
    EXPECT_EQ(PumpMessages(), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    sender.join();
    EXPECT_GE(waited, std::chrono::milliseconds(250)) << "it returned before the key came";
    EXPECT_EQ(GameKeysNow(), "D") << "the key that ended the rest counts";
    SDL_Event up = Key(SDL_SCANCODE_DOWN, false);
    KitTakeEvent(up);
    EXPECT_EQ(GameKeysNow(), "");
}

// The kit's own timed work goes on while at rest: the pointer still hides after two
// seconds still, though no pass is made.
TEST_F(KitTest, ThePointerHidesDuringARest) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    KitTakeEvent(motion);
    ASSERT_EQ(PumpMessages(), 0);
    ASSERT_TRUE(KitPointerShown());
    KitRestUntilInput();
    int shownWhileResting = -1;
    std::thread sender([&shownWhileResting] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2600));
        shownWhileResting = SDL_ShowCursor(SDL_QUERY);
        SDL_Event user{};
        user.type = SDL_USEREVENT;
        SDL_PushEvent(&user);
    });
    EXPECT_EQ(PumpMessages(), 0);
    sender.join();
    EXPECT_EQ(shownWhileResting, SDL_DISABLE) << "hidden before the rest ended";
    KitTakeEvent(motion);
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_TRUE(KitPointerShown());
}

// A gamepad plugged in while the game runs, through SDL's virtual joystick: the kit opens
// it when it handles messages, maps its buttons and stick, and lets go when it is pulled.
TEST_F(KitTest, GamepadPluggedInWhileRunning) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index)) << "SDL gives the virtual pad a mapping";
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    ASSERT_EQ(PumpMessages(), 0);

    struct Step {
        const char* what;
        int button;  // -1: none
        int axis;    // -1: none
        int value;   // of the button or axis
        const char* expected;
    } steps[] = {
        {"A down", SDL_CONTROLLER_BUTTON_A, -1, 1, "E"},
        {"A held", -1, -1, 0, "E"},
        {"A up", SDL_CONTROLLER_BUTTON_A, -1, 0, ""},
        {"Start down", SDL_CONTROLLER_BUTTON_START, -1, 1, "E"},
        {"Start up", SDL_CONTROLLER_BUTTON_START, -1, 0, ""},
        {"B down", SDL_CONTROLLER_BUTTON_B, -1, 1, "X"},
        {"B up", SDL_CONTROLLER_BUTTON_B, -1, 0, ""},
        {"Back down", SDL_CONTROLLER_BUTTON_BACK, -1, 1, "X"},
        {"Back up", SDL_CONTROLLER_BUTTON_BACK, -1, 0, ""},
        {"X down", SDL_CONTROLLER_BUTTON_X, -1, 1, "S"},
        {"X up", SDL_CONTROLLER_BUTTON_X, -1, 0, ""},
        {"D-pad left down", SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1, 1, "L"},
        {"D-pad left up", SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1, 0, ""},
        {"left shoulder down", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, -1, 1, "L"},
        {"left shoulder up", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, -1, 0, ""},
        {"right shoulder down", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, -1, 1, "R"},
        {"right shoulder up", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, -1, 0, ""},
        {"stick a little down", -1, SDL_CONTROLLER_AXIS_LEFTY, 8000, ""},
        {"stick well down", -1, SDL_CONTROLLER_AXIS_LEFTY, 30000, "D"},
        {"stick back", -1, SDL_CONTROLLER_AXIS_LEFTY, 0, ""},
        {"stick right", -1, SDL_CONTROLLER_AXIS_LEFTX, 32767, "R"},
        {"stick back", -1, SDL_CONTROLLER_AXIS_LEFTX, 0, ""},
        {"A down before the pad is pulled", SDL_CONTROLLER_BUTTON_A, -1, 1, "E"},
    };
    for (const Step& step : steps) {
        if (step.button >= 0) SDL_JoystickSetVirtualButton(pad, step.button, step.value);
        if (step.axis >= 0) SDL_JoystickSetVirtualAxis(pad, step.axis, step.value);
        ASSERT_EQ(PumpMessages(), 0);
        EXPECT_EQ(GameKeysNow(), step.expected) << step.what;
    }
    SDL_JoystickClose(pad);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    ASSERT_EQ(PumpMessages(), 0);
    EXPECT_EQ(GameKeysNow(), "") << "the pad pulled out with A down";
}

TEST_F(KitTest, LogNamesDriverRendererAndFontFile) {
    const std::string log = ReadFile("Log.txt");
    EXPECT_NE(log.find("video driver: "), std::string::npos) << log;
    EXPECT_NE(log.find("renderer: "), std::string::npos) << log;
    EXPECT_NE(log.find(KitFontFile(font)), std::string::npos) << log;
    EXPECT_FALSE(KitFontFile(font).empty());
}

// A kit of its own, from the start; it runs after KitTest's kit has ended.
TEST(KitStart, WindowAppearsWithTheFirstFrameDrawn) {
    char folder[] = "/tmp/kit_start_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    ASSERT_EQ(chdir(folder), 0);
    setenv("XDG_RUNTIME_DIR", folder, 1);
    mkdir(u8"画像", 0700);  // the kit runs and logs here
    ASSERT_EQ(KitInit(), 0);
    const auto shown = [] { return (SDL_GetWindowFlags(KitWindow()) & SDL_WINDOW_SHOWN) != 0; };
    EXPECT_FALSE(shown()) << "the window is made hidden";
    EXPECT_EQ(PresentFrame(), 0);  // the game's first present, before it draws anything
    EXPECT_FALSE(shown()) << "nothing drawn, nothing shown";
    EXPECT_EQ(KitFramesPresented(), 0);
    ClearBackBuffer(nullptr);
    EXPECT_EQ(DrawPlainText(80, 100, "ミルファーネ", kWhite, 0), 0);
    EXPECT_EQ(PresentFrame(), 0);
    EXPECT_TRUE(shown()) << "shown with the first frame drawn";
    EXPECT_EQ(KitFramesPresented(), 1);
    KitEnd();
    RemoveFolder(folder);
}

// A window manager that starts while the game runs takes the focus away and shows the
// window in its frame at once: the focus loss and the expose come in one batch of
// messages. The window is repainted as the standstill begins, not only on a message that
// comes during it. A kit of its own, which the test closes.
TEST(KitStart, RepaintsWhenAStandstillBeginsAfterAnExpose) {
    char folder[] = "/tmp/kit_still_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    ASSERT_EQ(chdir(folder), 0);
    setenv("XDG_RUNTIME_DIR", folder, 1);
    mkdir(u8"画像", 0700);
    ASSERT_EQ(KitInit(), 0);
    // Past the presents that time the display, and past the window's own first messages.
    for (int pass = 0; pass < 60; ++pass) {
        ClearBackBuffer(nullptr);
        DrawPlainText(80, 100, "ミルファーネ", kWhite, 0);
        ASSERT_EQ(PresentFrame(), 0);
        ASSERT_EQ(PumpMessages(), 0);
    }
    const long before = KitFramesPresented();
    for (const Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_EXPOSED}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
    }
    // The standstill ends only with the window: closed from another thread meanwhile.
    std::thread closer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    EXPECT_EQ(PumpMessages(), -1);
    closer.join();
    EXPECT_EQ(KitFramesPresented() - before, 1) << "one repaint as the standstill began";
    KitEnd();
    RemoveFolder(folder);
}

}  // namespace

// Run alone with a fontconfig setup that has no Japanese font (see tests/CMakeLists.txt).
TEST(KitWithoutJapaneseFont, TextDrawsNothingAndAllElseWorks) {
    if (std::getenv("KIT_TEST_NO_JAPANESE_FONT") == nullptr) {
        GTEST_SKIP() << "needs the fontconfig setup without Japanese fonts";
    }
    char folder[] = "/tmp/kit_nofont_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    ASSERT_EQ(chdir(folder), 0);
    setenv("XDG_RUNTIME_DIR", folder, 1);
    mkdir(u8"画像", 0700);
    WriteFixturePng(u8"画像/fixture.png");
    ASSERT_EQ(KitInit(), 0);
    EXPECT_EQ(CreateFontToHandle("ＭＳ ゴシック", 18, 9, 0, -1, -1, 0, -1, -1), -1);
    ClearBackBuffer(nullptr);
    EXPECT_NE(DrawPlainText(80, 100, "ミルファーネ", kWhite, 0), 0);
    EXPECT_NE(DrawTextWithFont(30, 380, kWhite, -1, "あ"), 0);
    EXPECT_EQ(LitPixels().count, 0);
    EXPECT_EQ(DrawImage(0, 0, LoadImageFile("画像/fixture.png", 0), 1), 0);
    EXPECT_GT(LitPixels().count, 0);
    EXPECT_EQ(PresentFrame(), 0);
    KitEnd();
    const std::string log = ReadFile("Log.txt");
    EXPECT_NE(log.find(u8"font \"ＭＳ ゴシック\" 18 px: no font with Japanese glyphs"),
              std::string::npos)
        << log;
    RemoveFolder(folder);
}
