// Without X11 the kit knows no way to reach another program's window.
#include "platform/running_copy.h"

void NameWindowClass() {}

bool BringRunningCopyForward(std::string& what) {
    what = "no way to reach its window here";
    return false;
}
