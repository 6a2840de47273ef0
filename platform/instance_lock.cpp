// The single-instance lock. The lock file lives in $XDG_RUNTIME_DIR when that is set
// (private to the user by definition), else in $XDG_CACHE_HOME or ~/.cache, in a folder
// of our own that we create with mode 0700 and check before use.
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kLockName[] = "dialogue-game.lock";
constexpr char kPrivateFolder[] = "dialogue-game";

int lockFd = -1;

bool IsPrivateFolder(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

// The folder to hold the lock file, or empty when there is no private place.
std::string LockFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') return runtime;

    std::string cache;
    const char* xdgCache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (xdgCache != nullptr && xdgCache[0] == '/') {
        cache = xdgCache;
    } else if (home != nullptr && home[0] == '/') {
        cache = std::string(home) + "/.cache";
    } else {
        return {};
    }
    mkdir(cache.c_str(), 0700);
    const std::string folder = cache + "/" + kPrivateFolder;
    mkdir(folder.c_str(), 0700);
    return IsPrivateFolder(folder) ? folder : std::string();
}

}  // namespace

LockResult AcquireInstanceLock(std::string& reason) {
    const std::string folder = LockFolder();
    if (folder.empty()) {
        reason = "no private folder for the lock file";
        return LockResult::Unavailable;
    }
    const std::string path = folder + "/" + kLockName;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        reason = path + ": " + std::strerror(errno);
        return LockResult::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        reason = path + ": " + std::strerror(error);
        return error == EWOULDBLOCK ? LockResult::HeldElsewhere : LockResult::Unavailable;
    }
    lockFd = fd;
    reason = path;
    return LockResult::Acquired;
}

void ReleaseInstanceLock() {
    if (lockFd < 0) return;
    flock(lockFd, LOCK_UN);
    close(lockFd);
    lockFd = -1;
}
