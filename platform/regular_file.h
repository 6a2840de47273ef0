// Opening a picture for reading: only a regular file is opened, and opening never waits
// on a FIFO or a device. The path is UTF-8.
#pragma once

#include <cstdio>
#include <string>

// The open file, read from its start; nullptr with the reason otherwise.
FILE* OpenRegularFile(const std::string& path, std::string& reason);
