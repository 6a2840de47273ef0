// CP932 to UTF-8 through glibc's iconv.
#include "platform/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

// One converter for the whole run; iconv_open is far too costly to repeat per text.
iconv_t Converter() {
    static iconv_t converter = iconv_open("UTF-8", "CP932");
    return converter;
}

}  // namespace

std::string Cp932ToUtf8(const char* text) {
    std::string out;
    if (text == nullptr) return out;
    iconv_t converter = Converter();
    if (converter == reinterpret_cast<iconv_t>(-1)) return text;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);

    char* in = const_cast<char*>(text);
    size_t inLeft = std::strlen(text);
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
        if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
        // An invalid or truncated sequence: mark it and skip one byte.
        out.append("\xEF\xBF\xBD");
        ++in;
        --inLeft;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}
