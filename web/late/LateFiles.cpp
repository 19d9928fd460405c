#include "LateFiles.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr const char* kListFile = "/late-files";
constexpr int kLongestName = 255;
// A line may go on with the spans of a song's packed samples: those are the page's.
constexpr const char* kLineFormat = "%255s %ld %255s%*[^\n]";
constexpr int kLongestPath = 4096;

// The path of the page's file open as `descriptor`, into `path`; false for none.
// The JavaScript inside keeps its own layout.
// clang-format off
EM_JS(bool, DescriptorPath, (int descriptor, char* path, int size), {
    const stream = FS.getStream(descriptor);
    if (!stream || !stream.path) return false;
    stringToUTF8(stream.path, path, size);
    return true;
});
// clang-format on

// A stream SDL made of a FILE* reads with SDL's own stdio reader.
bool ReadsAFile(const SDL_RWops* source) {
    static const auto stdioRead = [] {
        SDL_RWops* probe = SDL_RWFromFP(stdin, SDL_FALSE);
        const auto read = probe != nullptr ? probe->read : nullptr;
        SDL_FreeRW(probe);
        return read;
    }();
    return source != nullptr && source->read == stdioRead;
}

// The late files by their line in the list, each path without a leading '/'.
const std::vector<std::string>& Listed() {
    static const std::vector<std::string>* const listed = [] {
        auto* paths = new std::vector<std::string>();
        std::FILE* list = std::fopen(kListFile, "r");
        if (list == nullptr) return paths;  // a page without late files
        char dataFile[kLongestName + 1];
        char path[kLongestName + 1];
        long size = 0;
        while (std::fscanf(list, kLineFormat, dataFile, &size, path) == 3) paths->push_back(path);
        std::fclose(list);
        return paths;
    }();
    return *listed;
}

// The late files not in place yet; a file leaves when it has arrived.
std::set<std::string>& Waiting() {
    static std::set<std::string> waiting(Listed().begin(), Listed().end());
    return waiting;
}

std::vector<void (*)()>& ArrivalWork() {
    static std::vector<void (*)()> work;
    return work;
}
}  // namespace

namespace LateFiles {
bool Pending(const char* path) {
    if (path == nullptr) return false;
    if (path[0] == '/') ++path;
    return Waiting().count(path) != 0;
}

std::string PendingPathOf(SDL_RWops* source) {
    char path[kLongestPath] = "";
    if (!ReadsAFile(source) ||
        !DescriptorPath(fileno(source->hidden.stdio.fp), path, sizeof path) || !Pending(path)) {
        return {};
    }
    return path;
}

void WhenArrived(void (*work)()) {
    auto& arrivalWork = ArrivalWork();
    if (std::find(arrivalWork.begin(), arrivalWork.end(), work) == arrivalWork.end()) {
        arrivalWork.push_back(work);
    }
}
}  // namespace LateFiles

extern "C" EMSCRIPTEN_KEEPALIVE void LateFileArrived(int line) {
    if (line < 0 || line >= static_cast<int>(Listed().size())) return;
    Waiting().erase(Listed()[line]);
    for (void (*work)() : ArrivalWork()) work();
}
