// SIGHUP turned into SIGTERM, which SDL turns into a quit event.
#include "platform/hang_up.h"

#include <csignal>

namespace {

struct sigaction hangUpBefore {};  // SIGHUP's handling before the kit took it over
bool hangUpTaken = false;

// raise() may be called from a signal handler.
void EndLikeTerminate(int /*signal*/) {
    raise(SIGTERM);
}

}  // namespace

// Only a SIGHUP left at its default is taken: one ignored on purpose (nohup) stays so.
void TakeHangUp() {
    struct sigaction current {};
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction ending {};
    ending.sa_handler = EndLikeTerminate;
    sigemptyset(&ending.sa_mask);
    hangUpBefore = current;
    hangUpTaken = sigaction(SIGHUP, &ending, nullptr) == 0;
}

void GiveBackHangUp() {
    if (hangUpTaken) sigaction(SIGHUP, &hangUpBefore, nullptr);
    hangUpTaken = false;
}
