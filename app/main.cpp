// Entry point: the game takes no arguments and no options.
#include "app/frame_loop.h"

int main() {
    return RunGame();
}
