// The kit's log and its single-copy lock against what a clumsy or hostile setup leaves
// in their place: a FIFO, a link or a folder named Log.txt; XDG_RUNTIME_DIR missing, a
// file, open to others or relative, and no private place at all. No display is needed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/instance_lock.h"
#include "platform/kit_log.h"

namespace {

// Returns the whole file as text. When the path cannot be opened nothing is inserted and the
// result is empty, so a check on a missing log fails instead of throwing.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// mkdtemp rewrites the XXXXXX in place, which is why the template is a writable array and not a
// literal. It makes a folder only the user can enter and returns an empty string on failure, which
// each test asserts against.
std::string FreshFolder() {
    char folder[] = "/tmp/kit_files_XXXXXX";
    if (mkdtemp(folder) == nullptr) return {};
    return folder;
}

// Turns a LockResult into text so a failing EXPECT_STREQ prints a readable name. "?" only comes
// from a value outside the three listed results.
const char* Name(LockResult result) {
    switch (result) {
        case LockResult::Acquired:
            return "Acquired";
        case LockResult::HeldElsewhere:
            return "HeldElsewhere";
        case LockResult::Unavailable:
            return "Unavailable";
    }
    return "?";
}

// lstat looks at the entry itself without opening it, so checking a FIFO never waits for a writer,
// and a link to a FIFO does not count.
bool IsFifo(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// One setup of Log.txt: plant shapes the working folder before the log opens, start picks rewrite
// or append, and holds gives the verdict while filling got for the failure message.
struct LogCase {
    const char* what;
    std::function<void(const std::string& folder)> plant;
    LogStart start;
    // Checked after one line was logged; folder is the working folder.
    std::function<bool(const std::string& folder, std::string& got)> holds;
};

// The temporary stream is flushed and closed at the end of the statement, so the old line is on
// disk before the log is opened.
void WriteOldLog(const std::string& folder) {
    std::ofstream(folder + "/Log.txt") << "old line\n";
}

const LogCase kLogCases[] = {
    {"no Log.txt: it is made and written", [](const std::string&) {}, LogStart::Rewrite,
     [](const std::string& folder, std::string& got) {
         got = ReadFile(folder + "/Log.txt");
         // The logged text must appear with a line end after it, not merely as a prefix of
         // something else.
         return got.find("the line\n") != std::string::npos;
     }},
    {"an old Log.txt is rewritten", WriteOldLog, LogStart::Rewrite,
     [](const std::string& folder, std::string& got) {
         got = ReadFile(folder + "/Log.txt");
         // With Rewrite the earlier content is gone and only the new line remains.
         return got.find("old line") == std::string::npos && got.find("the line") != got.npos;
     }},
    {"an old Log.txt is appended to when another copy may write it", WriteOldLog, LogStart::Append,
     [](const std::string& folder, std::string& got) {
         got = ReadFile(folder + "/Log.txt");
         // rfind at position 0 checks that the file still starts with the old line, so the new
         // line was added after it rather than replacing it.
         return got.rfind("old line\n", 0) == 0 && got.find("the line") != got.npos;
     }},
    {"a FIFO without a reader is left alone and does not hold the start",
     [](const std::string& folder) { mkfifo((folder + "/Log.txt").c_str(), 0644); },
     LogStart::Rewrite,
     [](const std::string& folder, std::string& got) {
         got = IsFifo(folder + "/Log.txt") ? "a FIFO" : "no FIFO";
         // Passing needs the FIFO still in place, and the loop reaching this check at all shows
         // that opening the log did not wait for a reader.
         return IsFifo(folder + "/Log.txt");
     }},
    {"a link to a file elsewhere is not followed",
     [](const std::string& folder) {
         WriteOldLog(folder);
         // The old log moves to target, then Log.txt becomes a relative link to it. The check
         // below passes only if target still holds exactly its old line.
         rename((folder + "/Log.txt").c_str(), (folder + "/target").c_str());
         symlink("target", (folder + "/Log.txt").c_str());
     },
     LogStart::Rewrite,
     [](const std::string& folder, std::string& got) {
         got = ReadFile(folder + "/target");
         return got == "old line\n";
     }},
    {"a folder named Log.txt is left alone",
     [](const std::string& folder) { mkdir((folder + "/Log.txt").c_str(), 0700); },
     LogStart::Rewrite,
     [](const std::string& folder, std::string& got) {
         // lstat, so a link to a folder would not pass as a folder.
         struct stat info {};
         got = lstat((folder + "/Log.txt").c_str(), &info) == 0 && S_ISDIR(info.st_mode)
                   ? "a folder"
                   : "no folder";
         return got == "a folder";
     }},
};

TEST(KitLog, WritesOnlyARegularFile) {
    for (const LogCase& c : kLogCases) {
        const std::string folder = FreshFolder();
        ASSERT_FALSE(folder.empty());
        // Each case gets its own working folder, and the planted paths and the checks all sit
        // there.
        ASSERT_EQ(chdir(folder.c_str()), 0);
        c.plant(folder);
        OpenKitLog(c.start);
        KitLog("the line");
        CloseKitLog();
        std::string got;
        EXPECT_TRUE(c.holds(folder, got)) << c.what << "\n  got: " << got;
        // The folder is removed while it is still the working folder. The next case changes into a
        // new one before using any path.
        std::filesystem::remove_all(folder);
    }
}

// A FIFO with a reader waiting on it gets nothing: the log is not a pipe to anyone.
TEST(KitLog, AFifoWithAReaderGetsNothing) {
    const std::string folder = FreshFolder();
    ASSERT_EQ(chdir(folder.c_str()), 0);
    ASSERT_EQ(mkfifo("Log.txt", 0644), 0);
    // O_NONBLOCK is needed because a blocking read-only open of a FIFO waits for a writer. With
    // this reader present, a writer's open would succeed, so the test checks that the log still
    // declines it.
    const int reader = open("Log.txt", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    OpenKitLog(LogStart::Rewrite);
    KitLog("the line");
    CloseKitLog();
    char buffer[64];
    // 0 (no writer left) or -1 (nothing to read) both mean nothing arrived. Only a positive count
    // means the line went into the pipe.
    EXPECT_LE(read(reader, buffer, sizeof buffer), 0);
    close(reader);
    std::filesystem::remove_all(folder);
}

// Where the lock goes for each state of XDG_RUNTIME_DIR, HOME, XDG_CACHE_HOME and TMPDIR.
struct LockCase {
    const char* what;
    // Sets the environment up inside folder; returns the folder the lock must be in,
    // or empty when there must be no lock.
    std::function<std::string(const std::string& folder)> plant;
};

// Points HOME at a fresh private folder and returns the prefix the lock path must start with. The
// .cache folder itself is not made here.
std::string UseCache(const std::string& folder) {
    setenv("HOME", (folder + "/home").c_str(), 1);
    mkdir((folder + "/home").c_str(), 0700);
    return folder + "/home/.cache/";
}

const LockCase kLockCases[] = {
    {"a private XDG_RUNTIME_DIR holds it",
     [](const std::string& folder) {
         UseCache(folder);
         mkdir((folder + "/run").c_str(), 0700);
         setenv("XDG_RUNTIME_DIR", (folder + "/run").c_str(), 1);
         return folder + "/run/";
     }},
    {"XDG_RUNTIME_DIR unset: the cache folder",
     [](const std::string& folder) { return UseCache(folder); }},
    {"XDG_RUNTIME_DIR missing: the cache folder",
     [](const std::string& folder) {
         // A path that does not exist.
         setenv("XDG_RUNTIME_DIR", (folder + "/gone").c_str(), 1);
         return UseCache(folder);
     }},
    {"XDG_RUNTIME_DIR a file: the cache folder",
     [](const std::string& folder) {
         std::ofstream(folder + "/file") << "x";
         setenv("XDG_RUNTIME_DIR", (folder + "/file").c_str(), 1);
         return UseCache(folder);
     }},
    {"XDG_RUNTIME_DIR open to everyone: the cache folder",
     [](const std::string& folder) {
         mkdir((folder + "/open").c_str(), 0700);
         // chmod after mkdir, because the umask may strip bits from the mode given to mkdir.
         chmod((folder + "/open").c_str(), 0777);
         setenv("XDG_RUNTIME_DIR", (folder + "/open").c_str(), 1);
         return UseCache(folder);
     }},
    {"XDG_RUNTIME_DIR relative: the cache folder",
     [](const std::string& folder) {
         setenv("XDG_RUNTIME_DIR", "run", 1);
         return UseCache(folder);
     }},
    {"XDG_CACHE_HOME before HOME",
     [](const std::string& folder) {
         UseCache(folder);
         setenv("XDG_CACHE_HOME", (folder + "/cache").c_str(), 1);
         return folder + "/cache/";
     }},
    {"no runtime folder and no HOME: the user's folder in the temporary folder",
     [](const std::string& folder) {
         setenv("XDG_RUNTIME_DIR", (folder + "/gone").c_str(), 1);
         // HOME was unset by the loop, so only TMPDIR is left. The expected folder is named with
         // the effective uid, as the code reads it.
         return folder + "/tmp/milfarne-" + std::to_string(geteuid()) + "/";
     }},
    {"no runtime folder and a file in place of the cache folder: the temporary folder",
     [](const std::string& folder) {
         UseCache(folder);
         // A regular file now stands where the cache folder would be.
         std::ofstream(folder + "/home/.cache") << "x";
         return folder + "/tmp/milfarne-" + std::to_string(geteuid()) + "/";
     }},
    {"the user's temporary folder open to others: no lock",
     [](const std::string& folder) {
         const std::string planted = folder + "/tmp/milfarne-" + std::to_string(geteuid());
         mkdir(planted.c_str(), 0700);
         // The user's temporary folder already exists and others may write into it.
         chmod(planted.c_str(), 0777);
         return std::string();
     }},
    {"no runtime folder, no HOME, TMPDIR a file: no lock",
     [](const std::string& folder) {
         std::ofstream(folder + "/file") << "x";
         // HOME is unset and TMPDIR is not a folder, so no candidate is left.
         setenv("TMPDIR", (folder + "/file").c_str(), 1);
         return std::string();
     }},
};

TEST(InstanceLock, FallsBackToThePrivateCacheFolder) {
    for (const LockCase& c : kLockCases) {
        const std::string folder = FreshFolder();
        ASSERT_FALSE(folder.empty());
        // Each case starts from a clean environment, since the previous case's setenv calls would
        // otherwise carry over.
        unsetenv("XDG_RUNTIME_DIR");
        unsetenv("XDG_CACHE_HOME");
        unsetenv("HOME");
        // A temporary folder of the test's own, never the machine's /tmp.
        mkdir((folder + "/tmp").c_str(), 0700);
        setenv("TMPDIR", (folder + "/tmp").c_str(), 1);
        const std::string expected = c.plant(folder);

        std::string reason;
        const LockResult first = AcquireInstanceLock(reason);
        if (expected.empty()) {
            EXPECT_STREQ(Name(first), "Unavailable") << c.what << ": " << reason;
        } else {
            EXPECT_STREQ(Name(first), "Acquired") << c.what << ": " << reason;
            // On success reason carries the lock's path. A match at position 0 means it starts
            // with the expected folder.
            EXPECT_EQ(reason.rfind(expected, 0), 0u)
                << c.what << ": the lock is " << reason << ", not in " << expected;
            std::string secondReason;
            // While the first lock is held, a second attempt must report it as held.
            EXPECT_STREQ(Name(AcquireInstanceLock(secondReason)), "HeldElsewhere")
                << c.what << ": a second copy: " << secondReason;
        }
        // Released in every case, even when acquiring failed, before its folder is removed.
        ReleaseInstanceLock();
        std::filesystem::remove_all(folder);
    }
    // Otherwise TMPDIR would point at a folder that no longer exists for any test that follows.
    unsetenv("TMPDIR");
}

}  // namespace
