// Entry point: the command line first, which may answer without a window, then the game.
#include "app/command_line.h"
#include "app/frame_loop.h"
#include "platform/kit_options.h"

int main(int argc, char** argv) {
    const CommandLine line = ReadCommandLine(argc, argv);
    if (line.exitCode >= 0) return line.exitCode;
    if (line.fullscreen) KitStartFullscreen();
    return RunGame();
}
