/*
 * Puts things other than regular files at a path, so that loaders can be tried on them. Tests walk
 * kOddFiles, call place on a free path, and clear it with RemoveOddFile before the next kind.
 */
#include "tests/support/OddFile.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace {
void PlaceFifo(const std::string& path) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
}

void PlaceDirectory(const std::string& path) {
    ASSERT_TRUE(std::filesystem::create_directory(path)) << path;
}

void PlaceDevice(const std::string& path) {
    ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0) << path;
}

// The socket's file stays after its descriptor is closed.
void PlaceSocket(const std::string& path) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The path and its closing zero must fit the fixed array, hence less than, not equal.
    ASSERT_LT(path.size(), sizeof address.sun_path) << path;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    const int bound = bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Closed before the check, so a failed bind leaks no descriptor.
    close(descriptor);
    ASSERT_EQ(bound, 0) << path;
}
}  // namespace

const std::vector<OddFile> kOddFiles = {
    {"FIFO", PlaceFifo},
    {"directory", PlaceDirectory},
    {"device", PlaceDevice},
    {"socket", PlaceSocket},
};

// An absent path is no error, and a symlink is removed without touching its target.
void RemoveOddFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
