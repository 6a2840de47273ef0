// The handler only notes the signal; the kit's message handling reads the note. The
// second signal is handled within the handler, with async-signal-safe calls only.
#include "platform/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

#include "platform/kit_log.h"

namespace {

// SIGCONT is only noted for ContinuedSinceAsked; the other three count as requests to end.
constexpr std::array<int, 4> kTakenSignals = {SIGTERM, SIGINT, SIGHUP, SIGCONT};

// Whether this slot's signal is handled here, and the action to put back in GiveBackEndSignals.
struct Taken {
    bool taken = false;
    struct sigaction before {};
};

std::array<Taken, kTakenSignals.size()> taken;
volatile sig_atomic_t endSignals = 0;  // end signals received
volatile sig_atomic_t continued = 0;   // SIGCONT since last asked
int wakePipe[2] = {-1, -1};            // written by the handler, read by a wait at rest

void OnSignal(int signal) {
    if (signal == SIGCONT) {
        continued = 1;
        return;
    }
    // Only the first end signal is noted, with one byte to wake a rest; errno is kept because
    // write may change it under the interrupted code.
    if (endSignals == 0) {
        endSignals = 1;
        if (wakePipe[1] >= 0) {
            const int saved = errno;
            const char byte = 1;
            [[maybe_unused]] const ssize_t written = write(wakePipe[1], &byte, 1);
            errno = saved;
        }
        return;
    }
    // Any later end signal exits at once without returning to the game.
    LogFromSignalHandler("a second signal to end: ending at once\n");
    _exit(0);
}

}  // namespace

void TakeEndSignals() {
    endSignals = 0;
    continued = 0;
    // The pipe is made once and kept; it is non-blocking so the handler's write and the drain
    // never wait. Without it the ending is still noted, only no rest is woken.
    if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        wakePipe[0] = wakePipe[1] = -1;
    }
    for (size_t i = 0; i < kTakenSignals.size(); ++i) {
        struct sigaction current {};
        // Only a signal still at its default is taken: one that is ignored or already handled
        // elsewhere is left alone, and a repeated call skips slots already taken.
        if (taken[i].taken || sigaction(kTakenSignals[i], nullptr, &current) != 0 ||
            current.sa_handler != SIG_DFL) {
            continue;
        }
        struct sigaction ending {};
        ending.sa_handler = OnSignal;
        sigemptyset(&ending.sa_mask);
        taken[i].before = current;
        // Marked taken only when sigaction succeeded, so GiveBackEndSignals restores only what was
        // changed.
        taken[i].taken = sigaction(kTakenSignals[i], &ending, nullptr) == 0;
    }
}

void GiveBackEndSignals() {
    for (size_t i = 0; i < kTakenSignals.size(); ++i) {
        if (taken[i].taken) sigaction(kTakenSignals[i], &taken[i].before, nullptr);
        taken[i].taken = false;
    }
}

bool EndRequested() {
    return endSignals != 0;
}

int EndSignalWakeFd() {
    return wakePipe[0];
}

void DrainEndSignalWakeFd() {
    char bytes[16];
    if (wakePipe[0] < 0) return;
    // Reads until the non-blocking pipe is empty, so a later rest is not woken by an old byte.
    while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
    }
}

// Reading the note clears it: two calls after one SIGCONT give true, then false.
bool ContinuedSinceAsked() {
    if (continued == 0) return false;
    continued = 0;
    return true;
}
