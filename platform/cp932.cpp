// What the conversion does the same on every platform.
#include "platform/cp932.h"

namespace {

bool IsControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string Cp932ToDrawableUtf8(const char* text) {
    std::string out = Cp932ToUtf8(text);
    // UTF-8 never uses bytes below 0x80 inside a multi-byte sequence.
    for (char& byte : out) {
        if (IsControl(static_cast<unsigned char>(byte))) byte = ' ';
    }
    return out;
}
