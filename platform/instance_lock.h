// One copy of the game at a time: on Linux an flock on a file in a private per-user folder
// (posix/instance_lock_posix.cpp), on Windows a named mutex
// (windows/instance_lock_windows.cpp). The system drops the lock when the process ends,
// however it ends.
#pragma once

#include <string>

enum class LockResult { Acquired, HeldElsewhere, Unavailable };

// Takes the lock; reason says why on HeldElsewhere or Unavailable.
LockResult AcquireInstanceLock(std::string& reason);
void ReleaseInstanceLock();
