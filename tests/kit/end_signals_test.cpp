// The signals that end the game, each tried in a child process: the first asks the
// game to end, the second ends it at once with exit code 0, a signal ignored on purpose
// stays ignored, and giving them back restores what was there.
#include "platform/end_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace {

// Child exit codes that tell where it got to.
constexpr int kFirstDidNotAsk = 10;
constexpr int kSecondDidNotEnd = 11;
constexpr int kIgnoredWasTaken = 12;
constexpr int kNotGivenBack = 13;
constexpr int kNoWakeFd = 14;
constexpr int kWokeTooSoon = 15;
constexpr int kDidNotWake = 16;
constexpr int kNotDrained = 17;

// Runs body in a child and gives its wait status.
template <typename Body>
int InChild(Body body) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

struct Case {
    const char* what;
    int signal;
};

constexpr Case kCases[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};

TEST(EndSignals, TheFirstAsksToEndTheSecondEndsAtOnce) {
    for (const Case& c : kCases) {
        const int status = InChild([&c] {
            signal(c.signal, SIG_DFL);
            TakeEndSignals();
            raise(c.signal);
            if (!EndRequested()) return kFirstDidNotAsk;
            raise(c.signal);
            return kSecondDidNotEnd;
        });
        ASSERT_TRUE(WIFEXITED(status)) << c.what << ": killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.what;
    }
}

TEST(EndSignals, AnIgnoredSignalStaysIgnoredAndAllAreGivenBack) {
    for (const Case& c : kCases) {
        const int status = InChild([&c] {
            signal(c.signal, SIG_IGN);
            TakeEndSignals();
            raise(c.signal);
            if (EndRequested()) return kIgnoredWasTaken;
            signal(c.signal, SIG_DFL);
            TakeEndSignals();
            GiveBackEndSignals();
            struct sigaction now {};
            sigaction(c.signal, nullptr, &now);
            return now.sa_handler == SIG_DFL ? 0 : kNotGivenBack;
        });
        ASSERT_TRUE(WIFEXITED(status)) << c.what;
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.what;
    }
}

// A wait at rest polls the wake-up descriptor beside the window system's: it becomes
// readable with the first signal, and is empty again once drained.
TEST(EndSignals, TheFirstWakesAWaitAtRest) {
    for (const Case& c : kCases) {
        const int status = InChild([&c] {
            signal(c.signal, SIG_DFL);
            TakeEndSignals();
            pollfd wake{EndSignalWakeFd(), POLLIN, 0};
            if (wake.fd < 0) return kNoWakeFd;
            if (poll(&wake, 1, 0) != 0) return kWokeTooSoon;
            raise(c.signal);
            if (poll(&wake, 1, 0) != 1) return kDidNotWake;
            DrainEndSignalWakeFd();
            if (poll(&wake, 1, 0) != 0) return kNotDrained;
            return 0;
        });
        ASSERT_TRUE(WIFEXITED(status)) << c.what;
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.what;
    }
}

}  // namespace
