// The handler only notes the signal; the kit's message handling reads the note. The
// second signal is handled within the handler, with async-signal-safe calls only.
#include "platform/end_signals.h"

#include <unistd.h>

#include <array>
#include <csignal>

#include "platform/kit_log.h"

namespace {

constexpr std::array<int, 3> kEndSignals = {SIGTERM, SIGINT, SIGHUP};

struct Taken {
    bool taken = false;
    struct sigaction before {};
};

std::array<Taken, kEndSignals.size()> taken;
volatile sig_atomic_t endSignals = 0;  // end signals received

void OnEndSignal(int /*signal*/) {
    if (endSignals == 0) {
        endSignals = 1;
        return;
    }
    LogFromSignalHandler("a second signal to end: ending at once\n");
    _exit(0);
}

}  // namespace

void TakeEndSignals() {
    endSignals = 0;
    for (size_t i = 0; i < kEndSignals.size(); ++i) {
        struct sigaction current {};
        if (taken[i].taken || sigaction(kEndSignals[i], nullptr, &current) != 0 ||
            current.sa_handler != SIG_DFL) {
            continue;
        }
        struct sigaction ending {};
        ending.sa_handler = OnEndSignal;
        sigemptyset(&ending.sa_mask);
        taken[i].before = current;
        taken[i].taken = sigaction(kEndSignals[i], &ending, nullptr) == 0;
    }
}

void GiveBackEndSignals() {
    for (size_t i = 0; i < kEndSignals.size(); ++i) {
        if (taken[i].taken) sigaction(kEndSignals[i], &taken[i].before, nullptr);
        taken[i].taken = false;
    }
}

bool EndRequested() {
    return endSignals != 0;
}
