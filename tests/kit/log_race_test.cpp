// The state folder raced by another user. The player's XDG_STATE_HOME is a folder that
// others may write into; between the game's check of its folder there and its opening
// of Log.txt, another user renames that folder away and puts a link to a folder of the
// player's own in its place. The player's Log.txt there must stay as it was. Two real
// users are needed, so the test runs as root and skips otherwise.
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

TEST(LogRace, ALinkSwappedInAfterTheCheckIsNotFollowed) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to act as two users";
    char root[] = "/tmp/log_race_XXXXXX";
    ASSERT_NE(mkdtemp(root), nullptr);
    chmod(root, 0755);
    const std::string shared = std::string(root) + "/shared";  // open to everyone
    const std::string own = std::string(root) + "/own";        // the player's alone
    ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
    chmod(shared.c_str(), 0777);
    ASSERT_EQ(mkdir(own.c_str(), 0700), 0);
    std::ofstream(own + "/Log.txt") << "the player's own file\n";
    ASSERT_EQ(chown(own.c_str(), kPlayer, kPlayer), 0);
    ASSERT_EQ(chown((own + "/Log.txt").c_str(), kPlayer, kPlayer), 0);

    int checked[2];
    int go[2];
    ASSERT_EQ(pipe(checked), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t player = fork();
    if (player == 0) {
        if (!BecomeUser(kPlayer)) _exit(kChildFailed);
        setenv("XDG_STATE_HOME", shared.c_str(), 1);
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
        const std::string folder = shared + "/milfarne";
        if (rename(folder.c_str(), (shared + "/moved").c_str()) != 0) _exit(kChildFailed + 1);
        if (symlink(own.c_str(), folder.c_str()) != 0) _exit(kChildFailed + 2);
        _exit(0);
    }
    EXPECT_EQ(WaitFor(attacker), 0) << "the attacker could not swap the folder";
    ASSERT_EQ(write(go[1], &byte, 1), 1);
    EXPECT_EQ(WaitFor(player), 0);

    EXPECT_EQ(ReadFile(own + "/Log.txt"), "the player's own file\n");
    EXPECT_NE(ReadFile(shared + "/moved/Log.txt").find("the game's line"), std::string::npos)
        << "the log goes to the folder that was checked";
    fs::remove_all(root);
}

}  // namespace
