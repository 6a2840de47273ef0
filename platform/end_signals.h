// Ending on a signal. SIGTERM, SIGINT and SIGHUP, each taken only while it is left at
// its default (a signal ignored on purpose, as by nohup, stays ignored), ask the frame
// loop to end, so that the kit shuts down in order and the game exits 0. Whatever holds
// that shutdown up, a second such signal ends the program at once, with exit code 0.
// SIGCONT is only noted. That is POSIX (posix/end_signals_posix.cpp); Windows sends a
// windowed game none of these.
#pragma once

void TakeEndSignals();
void GiveBackEndSignals();

// True once one of the signals arrived.
bool EndRequested();

// A descriptor that becomes readable when one of the signals arrives, so that a wait on the
// window system can be woken by it; -1 where there is none.
int EndSignalWakeFd();
// Empties it after a wake-up.
void DrainEndSignalWakeFd();

// SIGCONT, taken with the others: true once after the process was stopped (SIGSTOP,
// Ctrl+Z) and goes on again, so that the time stopped is not counted as running.
bool ContinuedSinceAsked();
