// On POSIX the command line answers on standard output, complains on standard error, and
// a missing part of the game is one line on standard error.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/kit_log.h"
#include "platform/player_text.h"

bool WriteCommandLineText(const std::string& text, bool isError, std::string& why) {
    FILE* stream = isError ? stderr : stdout;
    errno = 0;
    if (std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0) return true;
    why = errno != 0 ? std::strerror(errno) : "write error";
    return false;
}

namespace {

// One line: the log has already said in full where the game looked for a font.
std::string MissingPartMessage(MissingPart part, const std::string& where) {
    if (part == MissingPart::JapaneseFont) {
        return "no Japanese font found (on Debian the package fonts-ipafont-gothic provides "
               "one), so the game's text will not show";
    }
    return "no pictures: " + where;
}

}  // namespace

void TellPlayerMissing(MissingPart part, const std::string& where) {
    const std::string message = MissingPartMessage(part, where);
    KitLog("%s", message.c_str());
    TellPlayer("%s", message.c_str());
}
