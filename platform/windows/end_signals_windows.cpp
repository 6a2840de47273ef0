// A windowed game on Windows gets none of the end signals: closing its window is the way
// out, and a process stopped and resumed is not told of it.
#include "platform/end_signals.h"

void TakeEndSignals() {}

void GiveBackEndSignals() {}

bool EndRequested() {
    return false;
}

bool ContinuedSinceAsked() {
    return false;
}

int EndSignalWakeFd() {
    return -1;
}

void DrainEndSignalWakeFd() {}
