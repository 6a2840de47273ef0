// The single-instance lock. The lock file lives in $XDG_RUNTIME_DIR when that is a
// folder of ours that others cannot write into and the file can be made there; else,
// as when it is unset, in $XDG_CACHE_HOME or ~/.cache, in a folder of our own that we
// create with mode 0700 and check before use; as a last resort, in such a folder in the
// temporary folder ($TMPDIR, else /tmp) named for the user. Only when none of these
// works does the game run without the lock.
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char kLockName[] = "milfarne.lock";
constexpr char kPrivateFolder[] = "milfarne";

int lockFd = -1;

bool IsPrivateFolder(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

// $XDG_RUNTIME_DIR, or empty with the reason when it cannot hold the lock.
std::string RuntimeFolder(std::string& reason) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] == '\0') {
        reason = "XDG_RUNTIME_DIR is not set";
        return {};
    }
    const std::string folder = runtime;
    struct stat info {};
    if (folder[0] != '/') {
        reason = "XDG_RUNTIME_DIR " + folder + ": not an absolute path";
    } else if (stat(folder.c_str(), &info) != 0) {
        reason = "XDG_RUNTIME_DIR " + folder + ": " + std::strerror(errno);
    } else if (!S_ISDIR(info.st_mode)) {
        reason = "XDG_RUNTIME_DIR " + folder + ": not a folder";
    } else if (info.st_uid != geteuid() || (info.st_mode & 022) != 0) {
        reason = "XDG_RUNTIME_DIR " + folder + ": not private to this user";
    } else {
        return folder;
    }
    return {};
}

// The private folder in the cache, or empty with the reason.
std::string CacheFolder(std::string& reason) {
    std::string cache;
    const char* xdgCache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (xdgCache != nullptr && xdgCache[0] == '/') {
        cache = xdgCache;
    } else if (home != nullptr && home[0] == '/') {
        cache = std::string(home) + "/.cache";
    } else {
        reason = "neither XDG_CACHE_HOME nor HOME is an absolute path";
        return {};
    }
    mkdir(cache.c_str(), 0700);
    const std::string folder = cache + "/" + kPrivateFolder;
    mkdir(folder.c_str(), 0700);
    if (IsPrivateFolder(folder)) return folder;
    reason = folder + ": not a private folder";
    return {};
}

// The private folder named for this user in the temporary folder, or empty with the
// reason. /tmp is sticky: no other user can rename or remove a folder of ours there.
std::string TemporaryFolder(std::string& reason) {
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
    const std::string folder = base + "/" + kPrivateFolder + "-" + std::to_string(geteuid());
    mkdir(folder.c_str(), 0700);
    if (IsPrivateFolder(folder)) return folder;
    reason = folder + ": not a private folder";
    return {};
}

enum class Attempt { Locked, Held, Failed };

Attempt LockIn(const std::string& folder, std::string& reason) {
    const std::string path = folder + "/" + kLockName;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        reason = path + ": " + std::strerror(errno);
        return Attempt::Failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        reason = path + ": " + std::strerror(error);
        return error == EWOULDBLOCK ? Attempt::Held : Attempt::Failed;
    }
    lockFd = fd;
    reason = path;
    return Attempt::Locked;
}

LockResult ResultOf(Attempt attempt) {
    return attempt == Attempt::Locked ? LockResult::Acquired : LockResult::HeldElsewhere;
}

}  // namespace

LockResult AcquireInstanceLock(std::string& reason) {
    using Place = std::string (*)(std::string&);
    const Place places[] = {RuntimeFolder, CacheFolder, TemporaryFolder};
    std::string why;  // why each place before did not hold the lock
    for (const Place place : places) {
        std::string placeReason;
        const std::string folder = place(placeReason);
        if (!folder.empty()) {
            const Attempt attempt = LockIn(folder, placeReason);
            if (attempt != Attempt::Failed) {
                reason = why.empty() ? placeReason : placeReason + " (" + why + ")";
                return ResultOf(attempt);
            }
        }
        why += (why.empty() ? "" : "; ") + placeReason;
    }
    reason = why;
    return LockResult::Unavailable;
}

void ReleaseInstanceLock() {
    if (lockFd < 0) return;
    flock(lockFd, LOCK_UN);
    close(lockFd);
    lockFd = -1;
}
