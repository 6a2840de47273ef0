// Where the game runs and where its log goes: an executable with the data folder beside
// it moves there, whatever the working folder holds; one without stays; the log stays
// only where the game was started, else it goes to a private state folder, made as XDG
// says. Real folders in /tmp, no display.
#include "platform/run_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr char kDataFromExe[] = "../share/games/milfarne";

std::string FreshFolder() {
    char folder[] = "/tmp/run_folders_XXXXXX";
    if (mkdtemp(folder) == nullptr) return {};
    return fs::canonical(folder).string();
}

std::string WorkingFolderNow() {
    char path[PATH_MAX];
    return getcwd(path, sizeof path) != nullptr ? path : "";
}

int ModeOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

// Leaves the test's folder and clears what the test set.
class RunFolders : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = FreshFolder();
        ASSERT_FALSE(root_.empty());
    }
    void TearDown() override {
        ASSERT_EQ(chdir("/"), 0);
        fs::remove_all(root_);
        unsetenv("XDG_STATE_HOME");
        setenv("HOME", home_.c_str(), 1);
    }
    std::string root_;
    const std::string home_ = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "/";
};

struct DataCase {
    const char* what;
    bool picturesHere;   // the working folder holds 画像
    bool dataFolder;     // the data folder beside the executable exists
    bool picturesThere;  // and holds 画像
    bool knowsOwnPath;   // the executable's path is known
    bool enters;         // expected: the data folder becomes the working folder
};

constexpr DataCase kDataCases[] = {
    {"pictures here and installed ones: the installed ones are used", true, true, true, true, true},
    {"pictures here, a data folder without any: the game stays", true, true, false, true, false},
    {"no pictures here, installed ones: the game moves to them", false, true, true, true, true},
    {"no pictures here nor a data folder: the game stays", false, false, false, true, false},
    {"a data folder without pictures: the game stays", false, true, false, true, false},
    {"no own path: the game stays", false, true, true, false, false},
};

TEST_F(RunFolders, TheGameRunsWhereThePicturesAre) {
    for (const DataCase& c : kDataCases) {
        const std::string root = root_ + "/" + std::to_string(&c - kDataCases);
        const std::string here = root + "/home/player";
        const std::string data = root + "/prefix/share/games/milfarne";
        fs::create_directories(here);
        fs::create_directories(root + "/prefix/games");
        if (c.picturesHere) fs::create_directories(here + "/画像");
        if (c.dataFolder) fs::create_directories(data);
        if (c.picturesThere) fs::create_directories(data + "/画像");
        ASSERT_EQ(chdir(here.c_str()), 0);

        const std::string exe = c.knowsOwnPath ? root + "/prefix/games/milfarne" : "";
        const WorkingFolder working = EnterDataFolder(exe, kDataFromExe);
        EXPECT_EQ(working.entered, c.enters) << c.what << ": " << working.note;
        EXPECT_EQ(WorkingFolderNow(), c.enters ? data : here) << c.what;
        EXPECT_FALSE(working.note.empty()) << c.what;
    }
}

TEST_F(RunFolders, OwnExecutableIsThisProgram) {
    EXPECT_EQ(fs::path(OwnExecutable()).filename(), "kit_files_tests");
}

struct StateCase {
    const char* what;
    const char* xdgStateHome;  // below the test's folder when it starts with '/'; null: unset
    int plantedMode;           // 0: no folder there yet, else an existing milfarne folder
    const char* expected;      // below the test's folder; "": no state folder
};

constexpr StateCase kStateCases[] = {
    {"XDG_STATE_HOME: a folder of the game's is made in it", "/state", 0, "/state/milfarne"},
    {"no XDG_STATE_HOME: ~/.local/state is used", nullptr, 0, "/home/.local/state/milfarne"},
    {"a relative XDG_STATE_HOME is ignored", "state", 0, "/home/.local/state/milfarne"},
    {"an existing private folder is used", "/state", 0700, "/state/milfarne"},
    {"a folder others can write into is refused", "/state", 0777, ""},
};

TEST_F(RunFolders, TheStateFolderIsPrivateAndWhereXdgSays) {
    for (const StateCase& c : kStateCases) {
        const std::string root = root_ + "/" + std::to_string(&c - kStateCases);
        fs::create_directories(root + "/home");
        ASSERT_EQ(chdir(root.c_str()), 0);
        setenv("HOME", (root + "/home").c_str(), 1);
        if (c.xdgStateHome == nullptr) {
            unsetenv("XDG_STATE_HOME");
        } else {
            const std::string value =
                c.xdgStateHome[0] == '/' ? root + c.xdgStateHome : c.xdgStateHome;
            setenv("XDG_STATE_HOME", value.c_str(), 1);
        }
        if (c.plantedMode != 0) {
            fs::create_directories(root + "/state/milfarne");
            chmod((root + "/state/milfarne").c_str(), c.plantedMode);
        }

        std::string reason;
        const HeldFolder folder = OpenStateFolder(reason);
        const std::string expected = c.expected[0] == '\0' ? "" : root + c.expected;
        EXPECT_EQ(folder.path, expected) << c.what << ": " << reason;
        EXPECT_EQ(folder.fd >= 0, !expected.empty()) << c.what;
        if (folder.fd < 0) {
            EXPECT_FALSE(reason.empty()) << c.what;
        } else {
            EXPECT_EQ(ModeOf(folder.path), 0700) << c.what;
            close(folder.fd);
        }
    }
}

TEST_F(RunFolders, TheLogStaysOnlyWhereTheGameWasStarted) {
    ASSERT_EQ(chdir(root_.c_str()), 0);
    setenv("XDG_STATE_HOME", (root_ + "/state").c_str(), 1);
    std::string reason;
    for (const bool entered : {false, true}) {
        const HeldFolder folder = OpenLogFolder(WorkingFolder{entered, ""}, reason);
        EXPECT_EQ(folder.path, entered ? root_ + "/state/milfarne" : ".") << reason;
        EXPECT_GE(folder.fd, 0) << reason;
        if (folder.fd >= 0) close(folder.fd);
    }
}

}  // namespace
