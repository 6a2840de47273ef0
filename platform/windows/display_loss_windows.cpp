// Windows' own display does not go away under a running game as an X server can: there
// is nothing to watch.
#include "platform/display_loss.h"

void WatchForLostDisplay(const char* /*driver*/) {}
