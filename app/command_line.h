// The command line: --fullscreen, --help and --version. The game itself takes nothing from
// it; a player asks for the window's size, or for words about the game without a window.
#pragma once

struct CommandLine {
    bool fullscreen = false;  // start fullscreen on the desktop
    int exitCode = -1;        // 0, 1 or 2 when the program ends here, -1 when the game runs
};

// Reads the arguments; prints the help, the version or the complaint about a bad argument
// itself, as it answers without a window.
CommandLine ReadCommandLine(int argc, const char* const* argv);
