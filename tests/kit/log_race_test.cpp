// The state folder raced by another user. Two real users are needed, so the tests run as
// root and skip otherwise.
// - The player's XDG_STATE_HOME is a folder that others may write into, with no sticky
//   bit: another user could swap the game's folder there for another of the player's
//   between the check and the use, so the game refuses the base and writes no log there.
// - With the sticky bit, as /tmp has, the other user cannot move the game's folder: the
//   swap fails, and the log goes to the folder that was checked.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/kit_log.h"
#include "platform/run_folders.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kPlayer = 61001;  // uids of their own, with no account needed
constexpr uid_t kAttacker = 61002;
constexpr int kChildFailed = 20;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool BecomeUser(uid_t uid) {
    return setgroups(0, nullptr) == 0 && setgid(uid) == 0 && setuid(uid) == 0;
}

int WaitFor(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A base of the given mode, open to everyone, holding a folder of the player's own with a
// Log.txt of its own.
struct SharedBase {
    std::string root;
    std::string shared;
    std::string own;

    explicit SharedBase(mode_t mode) {
        char made[] = "/tmp/log_race_XXXXXX";
        if (mkdtemp(made) == nullptr) return;
        root = made;
        chmod(root.c_str(), 0755);
        shared = root + "/shared";
        own = shared + "/own";
        mkdir(shared.c_str(), 0700);
        chmod(shared.c_str(), mode);
        mkdir(own.c_str(), 0700);
        std::ofstream(own + "/Log.txt") << "the player's own file\n";
        if (chown(own.c_str(), kPlayer, kPlayer) != 0 ||
            chown((own + "/Log.txt").c_str(), kPlayer, kPlayer) != 0) {
            root.clear();
        }
    }
    ~SharedBase() {
        if (!root.empty()) fs::remove_all(root);
    }
};

// OpenStateFolder as the player, in a child with the environment set by `settle`:
// whether it refused the folder, and the reason it gave.
struct Refusal {
    int childStatus = -1;  // 0 when the child got as far as answering
    bool refused = false;
    std::string reason;
};

template <typename Settle>
Refusal OpenStateFolderAsPlayer(Settle settle) {
    Refusal refusal;
    int result[2];
    if (pipe(result) != 0) return refusal;
    const pid_t player = fork();
    if (player == 0) {
        if (!BecomeUser(kPlayer)) _exit(kChildFailed);
        settle();
        std::string reason;
        const HeldFolder folder = OpenStateFolder(reason);
        const char answer = folder.fd < 0 ? 'r' : 'o';
        if (write(result[1], &answer, 1) != 1) _exit(kChildFailed + 1);
        if (write(result[1], reason.data(), reason.size()) < 0) _exit(kChildFailed + 1);
        _exit(0);
    }
    close(result[1]);
    refusal.childStatus = WaitFor(player);
    char text[512] = {};
    const ssize_t got = read(result[0], text, sizeof text - 1);
    close(result[0]);
    if (got > 0) {
        refusal.refused = text[0] == 'r';
        refusal.reason = text + 1;
    }
    return refusal;
}

TEST(LogRace, ABaseOthersMayWriteIntoIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to act as two users";
    const SharedBase base(0777);
    ASSERT_FALSE(base.root.empty());
    const Refusal refusal =
        OpenStateFolderAsPlayer([&base] { setenv("XDG_STATE_HOME", base.shared.c_str(), 1); });
    EXPECT_EQ(refusal.childStatus, 0);
    EXPECT_TRUE(refusal.refused) << "the open base was taken";
    EXPECT_EQ(refusal.reason,
              base.shared + ": other users may write into it (no sticky bit), so it is unsafe");
    EXPECT_FALSE(fs::exists(base.shared + "/milfarne")) << "nothing is made in an unsafe base";
    EXPECT_EQ(ReadFile(base.own + "/Log.txt"), "the player's own file\n");
}

TEST(LogRace, InAStickyBaseTheFolderCannotBeSwapped) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to act as two users";
    const SharedBase base(01777);
    ASSERT_FALSE(base.root.empty());
    int checked[2];
    int go[2];
    ASSERT_EQ(pipe(checked), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t player = fork();
    if (player == 0) {
        if (!BecomeUser(kPlayer)) _exit(kChildFailed);
        setenv("XDG_STATE_HOME", base.shared.c_str(), 1);
        std::string reason;
        const HeldFolder folder = OpenStateFolder(reason);
        if (folder.fd < 0) _exit(kChildFailed + 1);
        char byte = 0;
        if (write(checked[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) _exit(kChildFailed + 2);
        OpenKitLogIn(LogStart::Rewrite, folder.fd);
        KitLog("the game's line");
        CloseKitLog();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(checked[0], &byte, 1), 1);
    const pid_t attacker = fork();
    if (attacker == 0) {
        if (!BecomeUser(kAttacker)) _exit(kChildFailed);
        const std::string folder = base.shared + "/milfarne";
        // Both ways of swapping: the game's folder moved away, or another of the player's
        // moved in over it. The sticky bit stops each.
        const bool moved = rename(folder.c_str(), (base.shared + "/moved").c_str()) == 0 ||
                           rename(base.own.c_str(), folder.c_str()) == 0;
        _exit(moved ? kChildFailed + 1 : 0);
    }
    EXPECT_EQ(WaitFor(attacker), 0) << "the attacker could move a folder of the player's";
    ASSERT_EQ(write(go[1], &byte, 1), 1);
    EXPECT_EQ(WaitFor(player), 0);

    EXPECT_EQ(ReadFile(base.own + "/Log.txt"), "the player's own file\n");
    EXPECT_NE(ReadFile(base.shared + "/milfarne/Log.txt").find("the game's line"),
              std::string::npos)
        << "the log goes to the folder that was checked";
}

// A folder that cannot be made is reported with the making's own reason, not with the
// "no such file" of the open after it: here a home the player may not write into.
TEST(LogRace, AStateFolderThatCannotBeMadeSaysWhy) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to act as another user";
    char made[] = "/tmp/log_home_XXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    const std::string home = made;
    chmod(home.c_str(), 0555);  // root's, and read-only to the player
    const Refusal refusal = OpenStateFolderAsPlayer([&home] {
        unsetenv("XDG_STATE_HOME");
        setenv("HOME", home.c_str(), 1);
    });
    EXPECT_EQ(refusal.childStatus, 0);
    EXPECT_TRUE(refusal.refused);
    EXPECT_EQ(refusal.reason, home + "/.local: cannot be made: Permission denied");
    fs::remove_all(home);
}

}  // namespace
