// Where the game runs and where its log goes. Started in a folder that holds the
// pictures ("画像"), the game runs there, as when it is played from the source tree or
// unpacked into a folder. Otherwise it runs in the installed data folder, found from the
// executable's own place, so that a copy installed or unpacked under any prefix finds its
// pictures while the game keeps its relative paths. The log stays in the working folder
// only when the game runs where it was started and may write there; else it goes to the
// user's state folder. Nothing is ever written in the installed folders.
// That is Linux (run_folders_posix.cpp). On Windows (run_folders_windows.cpp) the pictures
// are always the ones beside the executable, and the log stays in the folder the game
// was started in when it may be written there, else it goes to %LOCALAPPDATA%\milfarne.
#pragma once

#include <string>

struct WorkingFolder {
    bool entered = false;  // the installed data folder was made the working folder
    std::string note;      // for the log: where the pictures are, or why none were found
};

// When the working folder has no "画像", changes into the data folder that lies at
// dataFromExe (relative) beside the folder of the executable exe, if that one has it.
WorkingFolder EnterDataFolder(const std::string& exe, const std::string& dataFromExe);

// The executable's own path; empty when it cannot be read.
std::string OwnExecutable();

// $XDG_STATE_HOME/milfarne, or ~/.local/state/milfarne when XDG_STATE_HOME is unset or
// not absolute; made with mode 0700 and used only when it is ours and closed to others.
// Empty, with the reason, when there is no such folder.
std::string StateFolder(std::string& reason);

// The folder for Log.txt: "." when the game runs where it was started and may write
// there, else the state folder; empty when neither, and the game runs without a log.
std::string LogFolder(const WorkingFolder& working);
