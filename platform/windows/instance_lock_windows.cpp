// The single-instance lock on Windows: a named mutex in the session's namespace. The
// system closes it when the process ends, however it ends, and a second copy that finds
// it already made ends at once, as on Linux.
#include <windows.h>

#include "platform/instance_lock.h"
#include "platform/windows/win32_helpers.h"

namespace {

constexpr wchar_t kMutexName[] = L"Local\\milfarne.lock";

HANDLE mutex = nullptr;

}  // namespace

LockResult AcquireInstanceLock(std::string& reason) {
    if (mutex != nullptr) return LockResult::Acquired;
    HANDLE made = CreateMutexW(nullptr, FALSE, kMutexName);
    const DWORD error = GetLastError();
    if (made == nullptr) {
        reason = "mutex Local\\milfarne.lock: " + SystemMessage(error);
        // Another program's object of another kind under the name, or no access to it.
        return error == ERROR_ACCESS_DENIED ? LockResult::HeldElsewhere : LockResult::Unavailable;
    }
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(made);
        reason = "mutex Local\\milfarne.lock: held by another copy";
        return LockResult::HeldElsewhere;
    }
    mutex = made;
    reason = "mutex Local\\milfarne.lock";
    return LockResult::Acquired;
}

void ReleaseInstanceLock() {
    if (mutex == nullptr) return;
    CloseHandle(mutex);
    mutex = nullptr;
}
