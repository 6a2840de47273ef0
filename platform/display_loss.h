// When the display goes away, the game ends as if its window were closed: the log and
// standard error say that the display was lost, and the exit code is 0.
#pragma once

// Once the video driver runs; driver is its name.
void WatchForLostDisplay(const char* driver);
