#pragma once

#include <string>
#include <vector>

// Something other than a regular file, standing where a resource file should be.
struct OddFile {
    const char* kind;
    void (*place)(const std::string& path);  // puts it at path, where nothing is
};

// A FIFO, a directory, a symlink to a device (/dev/zero) and a Unix socket.
extern const std::vector<OddFile> kOddFiles;

// Removes whatever stands at path, a directory with its contents too.
void RemoveOddFile(const std::string& path);

// A load that waits for ever ends the test process after this long instead of hanging it.
constexpr unsigned kLoadDeadlineSeconds = 60;
