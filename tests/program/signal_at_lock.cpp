// Preloaded into the game by the fault table: SIGTERM arrives while the game takes its
// single-copy lock, the first thing it does at its start, as when a player or a session
// manager ends a game that is still starting. Sent once, at the first flock().
#include <dlfcn.h>

#include <csignal>

extern "C" int flock(int fd, int operation) {
    using Flock = int (*)(int, int);
    static const auto real = reinterpret_cast<Flock>(dlsym(RTLD_NEXT, "flock"));
    static bool sent = false;
    if (!sent) {
        sent = true;
        raise(SIGTERM);
    }
    return real(fd, operation);
}
