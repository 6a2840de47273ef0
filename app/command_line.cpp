// The command line, read before anything opens: the help and the version go to standard
// output and end the program with 0 (1, with one line on standard error, when they cannot
// be written there); an argument the game does not know is named in one line on standard
// error, with a pointer to --help, and ends it with 2.
#include "app/command_line.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/player_text.h"
#include "platform/run_folders.h"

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
  left click Enter, right click Esc, middle button Space, wheel down Down,
  wheel up Up; the side buttons (back, forward) and the wheel tilted left or
  right Left and Right, turning list pages; the pointer hides after two
  seconds still

Gamepad:
  A and Start Enter, B and Back Esc, X Space, the shoulder buttons Left and
  Right, the D-pad and the left stick the arrows

)";

bool Is(const char* argument, const char* name) {
    return std::strcmp(argument, name) == 0;
}

constexpr size_t kShownCharacters = 80;  // of an argument the game does not know

// The length of the UTF-8 sequence that starts at text, when it is a whole one for a
// printable character from U+00A0 on; 0 otherwise.
size_t PrintableSequence(const unsigned char* text) {
    size_t length = 0;
    unsigned int point = 0;
    if ((text[0] & 0xE0) == 0xC0) {
        length = 2;
        point = text[0] & 0x1F;
    } else if ((text[0] & 0xF0) == 0xE0) {
        length = 3;
        point = text[0] & 0x0F;
    } else if ((text[0] & 0xF8) == 0xF0) {
        length = 4;
        point = text[0] & 0x07;
    } else {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) return 0;
        point = (point << 6) | (text[i] & 0x3F);
    }
    static constexpr unsigned int kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool sound =
        point >= kShortest[length] && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF);
    return sound && point >= 0xA0 ? length : 0;
}

// An argument as it may be shown on a terminal: control characters and bytes that are no
// printable UTF-8 written as \xNN, so that nothing in it can drive the terminal, and cut
// after kShownCharacters characters with the argument's length in bytes said.
std::string Shown(const char* argument) {
    const auto* text = reinterpret_cast<const unsigned char*>(argument);
    std::string shown;
    size_t characters = 0;
    size_t at = 0;
    while (text[at] != 0 && characters < kShownCharacters) {
        const size_t sequence = PrintableSequence(text + at);
        if (sequence > 0) {
            shown.append(argument + at, sequence);
            at += sequence;
        } else if (text[at] >= 0x20 && text[at] < 0x7F && text[at] != '\\') {
            shown += static_cast<char>(text[at++]);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", text[at++]);
            shown += escaped;
        }
        characters += 1;
    }
    if (text[at] != 0) {
        shown += "... (" + std::to_string(std::strlen(argument)) + " bytes)";
    }
    return shown;
}

// Writes the answer; false, with one line of complaint, when it could not be written
// whole (a closed pipe, a full disk).
bool WriteOut(const std::string& text, const char* what) {
    std::string why;
    if (WriteCommandLineText(text, false, why)) return true;
    WriteCommandLineText(std::string("milfarne: cannot write the ") + what + ": " + why + "\n",
                         true, why);
    return false;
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
            std::string why;
            WriteCommandLineText(std::string("milfarne: ") +
                                     (option ? "unknown option" : "unexpected argument") +
                                     " '" + Shown(argument) + "'; try --help\n",
                                 true, why);
            line.exitCode = 2;
            return line;
        }
    }
    if (help) {
        line.exitCode = WriteOut(std::string(kUsage) + "\n" + FilesReadAndWritten(), "help") ? 0 : 1;
    } else if (version) {
        line.exitCode = WriteOut(std::string("milfarne ") + GAME_VERSION + "\n", "version") ? 0 : 1;
    }
    return line;
}
