// The single-instance lock. The lock file lives in $XDG_RUNTIME_DIR when that is a
// folder of ours that others cannot write into and the file can be made there; else,
// as when it is unset, in $XDG_CACHE_HOME or ~/.cache, in a folder of our own that we
// create with mode 0700 and check before use; as a last resort, in such a folder in the
// temporary folder ($TMPDIR, else /tmp) named for the user. Only when none of these
// works does the game run without the lock. A lock file outside $XDG_RUNTIME_DIR, which
// nothing else clears, is removed when the game ends: while the lock is still held, so a
// copy that opened the old file meanwhile finds, once it holds its lock, that the file is
// no longer the one at the path, and takes the lock again on a new one.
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
std::string removeAtEnd;  // the lock file's path, when it is to go at the end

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

// Whether the file open at fd is still the one at path: a copy that ended may have
// removed it after this one opened it.
bool StillAtPath(int fd, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

Attempt LockIn(const std::string& folder, std::string& reason) {
    const std::string path = folder + "/" + kLockName;
    for (int tries = 0; tries < 8; ++tries) {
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
        if (!StillAtPath(fd, path)) {  // removed by a copy that just ended: again
            close(fd);
            continue;
        }
        lockFd = fd;
        reason = path;
        return Attempt::Locked;
    }
    reason = path + ": removed again and again while it was taken";
    return Attempt::Failed;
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
            if (attempt == Attempt::Locked && place != RuntimeFolder) {
                removeAtEnd = folder + "/" + kLockName;
            }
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
    if (!removeAtEnd.empty() && StillAtPath(lockFd, removeAtEnd)) unlink(removeAtEnd.c_str());
    removeAtEnd.clear();
    flock(lockFd, LOCK_UN);
    close(lockFd);
    lockFd = -1;
}
