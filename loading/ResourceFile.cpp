#include "loading/ResourceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {
// The text SDL_RWFromFile leaves when it cannot open a file.
void SetOpenError(const std::string& path) {
    SDL_SetError("Couldn't open %s", path.c_str());
}

// Found without opening the file: false, with the error text set, for anything but a regular
// file (through any symlinks).
bool IsRegularFile(const std::string& path) {
    struct stat status = {};
    if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return true;
    SetOpenError(path);
    return false;
}
}  // namespace

std::string ResourcePath(const char* name) {
    std::string path(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

SDL_RWops* OpenRegularFile(const std::string& path) {
    // Looked at before the open, so that no device is ever opened; and the open itself never
    // waits, should a FIFO have taken the file's place in between: the descriptor says what
    // was opened.
    if (!IsRegularFile(path)) return nullptr;
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat status = {};
    if (descriptor < 0 || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        fcntl(descriptor, F_SETFL, O_RDONLY) != 0) {
        if (descriptor >= 0) close(descriptor);
        SetOpenError(path);
        return nullptr;
    }
    std::FILE* file = fdopen(descriptor, "rb");
    if (file == nullptr) {
        close(descriptor);
        SetOpenError(path);
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFP(file, /*autoclose=*/SDL_TRUE);
    if (stream == nullptr) std::fclose(file);  // SDL has said why
    return stream;
}
