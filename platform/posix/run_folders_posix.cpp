// Finding the pictures from the executable's place, and the folder for the log.
#include "platform/run_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kPictureFolder[] = "画像";
constexpr char kGameName[] = "milfarne";

bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string CanonicalPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

// Whether others than the player may write into the folder open at fd without a sticky
// bit: another user could then swap the game's folder in it for one of the player's
// between the check and the use, as OpenSSH fears of a home others may write.
bool OthersMayWriteInto(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return true;
    const bool othersWrite = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return othersWrite && (info.st_mode & S_ISVTX) == 0;
}

// Opens name in the folder parent, made first when missing, never through a link. When
// it cannot be opened, reason says why, with the making's own failure first: a read-only
// or full disk says so, not the "no such file" of the open that follows.
int OpenSubfolder(int parent, const char* name, std::string& reason) {
    const int madeError = mkdirat(parent, name, 0700) == 0 ? 0 : errno;
    const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) return fd;
    const int openError = errno;
    const bool makingFailed = madeError != 0 && madeError != EEXIST;
    reason = makingFailed ? std::string("cannot be made: ") + std::strerror(madeError)
                          : std::strerror(openError);
    return -1;
}

// The base of the state folder, from XDG_STATE_HOME or HOME: its path, and the folders
// below it that lead to the game's own.
bool StateBase(std::string& base, std::vector<const char*>& below, std::string& reason) {
    const char* xdgState = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    if (xdgState != nullptr && xdgState[0] == '/') {
        base = xdgState;
        mkdir(base.c_str(), 0700);
    } else if (home != nullptr && home[0] == '/') {
        base = home;
        below = {".local", "state"};
    } else {
        reason = "neither XDG_STATE_HOME nor HOME is an absolute path";
        return false;
    }
    below.push_back(kGameName);
    return true;
}

}  // namespace

WorkingFolder EnterDataFolder(const std::string& exe, const std::string& dataFromExe) {
    const std::string data = exe.empty() ? std::string() : FolderOf(exe) + "/" + dataFromExe;
    if (!data.empty() && IsFolder(data + "/" + kPictureFolder)) {
        if (chdir(data.c_str()) == 0) {
            return {true,
                    "pictures in the installed data folder " + CanonicalPath(".") +
                        ", now the working folder",
                    true};
        }
        // Never the working folder's pictures instead: the root holds none of ours.
        const std::string why = std::strerror(errno);
        const bool atRoot = chdir("/") == 0;
        return {true,
                "the installed data folder " + data + " cannot be entered (" + why + ")" +
                    (atRoot ? "; running in / without pictures" : ""),
                false};
    }
    const std::string here = CanonicalPath(".") + "/" + kPictureFolder;
    if (IsFolder(kPictureFolder)) return {false, "pictures in the working folder", true};
    if (exe.empty()) return {false, "none in " + here + ", and the game's own path is unknown"};
    return {false, "none in " + here + " nor in " + CanonicalPath(data) + "/" + kPictureFolder};
}

const char* FilesReadAndWritten() {
    return R"(Files read:
  画像/*.png      the pictures. An installed game reads only its own, in
                 ../share/games/milfarne/画像/ beside its executable
                 (/usr/share/games/milfarne/画像/ for the Debian package),
                 whatever folder it is started from; a game built from the
                 sources, which has no such folder, reads 画像/ in the
                 working folder
Files written:
  Log.txt        what the game did at its start: a game built from the
                 sources writes it in the working folder when it may write
                 there; the installed game, or one that may not write there,
                 in $XDG_STATE_HOME/milfarne/ (~/.local/state/milfarne/)
  milfarne.lock  the lock that keeps a second copy from running, in
                 $XDG_RUNTIME_DIR (else ~/.cache/milfarne/, removed when the
                 game ends)
)";
}

std::string OwnExecutable() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    return std::string(path, length);
}

HeldFolder OpenStateFolder(std::string& reason) {
    std::string path;
    std::vector<const char*> below;
    if (!StateBase(path, below, reason)) return {};
    // The base is the player's own setting and may be a link.
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        reason = path + ": " + std::strerror(errno);
        return {};
    }
    for (const char* name : below) {
        // Every folder the game's own is reached through must be safe from other users.
        if (OthersMayWriteInto(fd)) {
            close(fd);
            reason = path + ": other users may write into it (no sticky bit), so it is unsafe";
            return {};
        }
        std::string why;
        const int next = OpenSubfolder(fd, name, why);
        close(fd);
        path += std::string("/") + name;
        if (next < 0) {
            reason = path + ": " + why;
            return {};
        }
        fd = next;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || info.st_uid != geteuid() || (info.st_mode & 022) != 0) {
        close(fd);
        reason = path + ": not a folder of this user's alone";
        return {};
    }
    return {fd, path};
}

HeldFolder OpenLogFolder(const WorkingFolder& working, std::string& reason) {
    if (!working.entered && faccessat(AT_FDCWD, ".", W_OK, AT_EACCESS) == 0) {
        const int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) return {fd, "."};
    }
    return OpenStateFolder(reason);
}
