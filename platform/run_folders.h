// Where the game runs and where its log goes. An installed game, one whose executable
// has the data folder with the pictures ("画像") beside it, found from the executable's
// own place under any prefix, runs in that folder and reads only its own pictures,
// whatever the folder it was started from holds (a Japanese desktop's Pictures folder
// is ~/画像). A game without one, as when it is played from the source tree, runs in the
// working folder. The log stays in the working folder only when the game runs where it
// was started and may write there; else it goes to the user's state folder. Nothing is
// ever written in the installed folders.
// That is Linux (posix/run_folders_posix.cpp). On Windows
// (windows/run_folders_windows.cpp) the pictures are always the ones beside the
// executable, and the log stays in the folder the game was started in when it may be
// written there, else it goes to %LOCALAPPDATA%\milfarne.
#pragma once

#include <string>

struct WorkingFolder {
    bool entered = false;        // an installed game: it left the folder it was started in
    std::string note;            // for the log: where the pictures are, or the places looked in
    bool picturesFound = false;  // a folder "画像" is where the game runs
};

// Changes into the data folder that lies at dataFromExe (relative) beside the folder of
// the executable exe, when that one holds "画像"; else the game stays where it is.
WorkingFolder EnterDataFolder(const std::string& exe, const std::string& dataFromExe);

// The executable's own path; empty when it cannot be read.
std::string OwnExecutable();

// For --help: the files the game reads and writes on this platform and where, in the
// words the README and the manual page use.
const char* FilesReadAndWritten();

// A folder held by its descriptor, so that the folder that was checked is the one
// written into, whatever is renamed meanwhile.
struct HeldFolder {
    int fd = -1;       // -1: no folder; the caller closes it
    std::string path;  // for the log
};

// $XDG_STATE_HOME/milfarne, or ~/.local/state/milfarne when XDG_STATE_HOME is unset or
// not absolute; made with mode 0700. Each folder below the base is opened from its
// parent's descriptor without following a link, and the game's own is used only when,
// checked by its descriptor, it is ours and closed to others. No folder, with the
// reason, otherwise.
HeldFolder OpenStateFolder(std::string& reason);

// The folder for Log.txt: the working folder when the game runs where it was started
// and may write there, else the state folder; none when neither, and the game runs
// without a log (reason says why).
HeldFolder OpenLogFolder(const WorkingFolder& working, std::string& reason);
