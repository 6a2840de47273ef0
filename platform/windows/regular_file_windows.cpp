// Opening a regular file on Windows: the path is made wide so that "画像" is found
// whatever the system's code page, and only a file on a disk is kept, never a folder,
// a device or a pipe.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/regular_file.h"
#include "platform/windows/win32_helpers.h"

FILE* OpenRegularFile(const std::string& path, std::string& reason) {
    HANDLE handle = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = SystemMessage(GetLastError());
        return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(handle);
        reason = "not a regular file";
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        reason = "no file descriptor for it";
        return nullptr;
    }
    FILE* file = _fdopen(fd, "rb");
    if (file == nullptr) {
        reason = "no stream for it";
        _close(fd);
    }
    return file;
}
