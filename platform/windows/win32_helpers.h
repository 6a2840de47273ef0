// What the Windows files of the kit share: UTF-8 and UTF-16 both ways (the kit speaks
// UTF-8, the system's wide functions UTF-16), the executable's own folder, and the
// system's words for an error code.
#pragma once

#include <windows.h>

#include <string>

std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);

// The executable's own path, and the folder that holds it without a trailing backslash;
// empty when the system cannot say.
std::wstring OwnPath();
std::wstring OwnFolder();

// FormatMessage's text for the error, without its line end.
std::string SystemMessage(DWORD error);
