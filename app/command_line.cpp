// The command line, read before anything opens: the help and the version go to standard
// output and end the program with 0; an argument the game does not know is named in one
// line on standard error, followed by the usage, and ends it with 2.
#include "app/command_line.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char kUsage[] = R"(Usage: milfarne [--fullscreen]
       milfarne --help | --version

Comic dialogue scenes of a very small evil society, in Japanese, in a window
of 640 x 480. Only one copy runs at a time.

Options:
  --fullscreen   start fullscreen on the desktop
  -h, --help     show this help and exit
  --version      show the name and version and exit

Keys:
  Enter          leave the title; start the scene under the star; next page
                 (the numpad's Enter too)
  Up, Down       move the star; previous and next page
  Left, Right    previous and next page of the scene list
  Space          skip to the next scene
  Esc            back to the scene list
  F11, Alt+Enter fullscreen and back to the window
  No key quits: close the window to end the game.

Mouse, in the window:
  left click Enter, right click Esc, wheel down Down, wheel up Up;
  the pointer hides after two seconds still

Gamepad:
  A and Start Enter, B and Back Esc, X Space, the D-pad and the left stick
  the arrows

Files read:
  画像/*.png      the pictures, from the working folder when it holds them,
                 else ../share/games/milfarne/画像/ beside the executable
                 (/usr/share/games/milfarne/画像/ when installed)
Files written:
  Log.txt        what the game did at its start, in the working folder when
                 the pictures are there and it may be written, else in
                 $XDG_STATE_HOME/milfarne/ (~/.local/state/milfarne/)
  milfarne.lock  in $XDG_RUNTIME_DIR (~/.cache/milfarne/ without it): the lock
                 that keeps a second copy from running
)";

bool Is(const char* argument, const char* name) {
    return std::strcmp(argument, name) == 0;
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (Is(argument, "--fullscreen")) {
            line.fullscreen = true;
        } else if (Is(argument, "--help") || Is(argument, "-h")) {
            help = true;
        } else if (Is(argument, "--version")) {
            version = true;
        } else {
            const bool option = argument[0] == '-';
            std::fprintf(stderr, "milfarne: %s '%s'\n\n%s",
                         option ? "unknown option" : "unexpected argument", argument, kUsage);
            line.exitCode = 2;
            return line;
        }
    }
    if (help) {
        std::fputs(kUsage, stdout);
        line.exitCode = 0;
    } else if (version) {
        std::printf("milfarne %s\n", GAME_VERSION);
        line.exitCode = 0;
    }
    return line;
}
