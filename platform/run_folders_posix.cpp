// Finding the pictures from the executable's place, and the folder for the log.
#include "platform/run_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kPictureFolder[] = "画像";
constexpr char kGameName[] = "milfarne";

bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The text before the last slash, or "." when there is none: "/usr/games/milfarne" gives
// "/usr/games", and "milfarne" gives ".".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Falls back to the path as given when realpath fails, so a folder that does not exist is still
// named in the note.
std::string CanonicalPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

// Makes the folder when it is missing and keeps it only when it is ours and closed to
// others; a folder another user can write into could hold a planted Log.txt.
bool MakePrivateFolder(const std::string& path, std::string& reason) {
    // An existing folder (EEXIST) is accepted here and judged by the checks below.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        reason = path + ": " + std::strerror(errno);
        return false;
    }
    // lstat does not follow a link, so a link in the game's place fails S_ISDIR and is refused;
    // 022 is the group and other write bits.
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & 022) != 0) {
        reason = path + ": not a folder of this user's alone";
        return false;
    }
    return true;
}

}  // namespace

WorkingFolder EnterDataFolder(const std::string& exe, const std::string& dataFromExe) {
    // An empty exe leaves data empty, which skips the installed folder and goes on to the working
    // folder's checks.
    const std::string data = exe.empty() ? std::string() : FolderOf(exe) + "/" + dataFromExe;
    if (!data.empty() && IsFolder(data + "/" + kPictureFolder)) {
        if (chdir(data.c_str()) == 0) {
            return {true, "pictures in the installed data folder " + CanonicalPath(".") +
                              ", now the working folder"};
        }
        // Never the working folder's pictures instead: the root holds none of ours.
        const std::string why = std::strerror(errno);
        // The chdir to "/" keeps relative picture paths from resolving in the folder the game was
        // started from.
        const bool atRoot = chdir("/") == 0;
        return {true, "the installed data folder " + data + " cannot be entered (" + why + ")" +
                          (atRoot ? "; running in / without pictures" : "")};
    }
    if (IsFolder(kPictureFolder)) return {false, "pictures in the working folder"};
    if (exe.empty()) return {false, "no pictures in the working folder, and no own path"};
    return {false, "no pictures in the working folder nor in " + CanonicalPath(data)};
}

std::string OwnExecutable() {
    char path[PATH_MAX];
    // readlink does not add a NUL, so the length it returns bounds the string; one byte is kept
    // spare.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    return std::string(path, length);
}

std::string StateFolder(std::string& reason) {
    const char* xdgState = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    std::string state;
    // A relative XDG_STATE_HOME is ignored, and HOME is used instead.
    if (xdgState != nullptr && xdgState[0] == '/') {
        state = xdgState;
    } else if (home != nullptr && home[0] == '/') {
        const std::string local = std::string(home) + "/.local";
        // Failures of these mkdir calls are not reported here: MakePrivateFolder reports them when
        // the game's own folder cannot be made or checked.
        mkdir(local.c_str(), 0700);
        state = local + "/state";
    } else {
        reason = "neither XDG_STATE_HOME nor HOME is an absolute path";
        return {};
    }
    mkdir(state.c_str(), 0700);
    const std::string folder = state + "/" + kGameName;
    return MakePrivateFolder(folder, reason) ? folder : std::string();
}

std::string LogFolder(const WorkingFolder& working) {
    // AT_EACCESS checks with the effective IDs; the reason from StateFolder is dropped, so an
    // empty result just means no log.
    if (!working.entered && faccessat(AT_FDCWD, ".", W_OK, AT_EACCESS) == 0) return ".";
    std::string reason;
    return StateFolder(reason);
}
