#include "LateFiles.h"

#include <emscripten.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {
constexpr const char* kListFile = "/late-files";
constexpr int kLongestName = 255;
constexpr const char* kLineFormat = "%255s %ld %255s";

// Each late file's data file number, by the file's path without a leading '/'; a file leaves
// when its data file has arrived.
std::map<std::string, int>& Waiting() {
    static std::map<std::string, int>* const waiting = [] {
        auto* files = new std::map<std::string, int>();
        std::FILE* list = std::fopen(kListFile, "r");
        if (list == nullptr) return files;  // a page without late files
        std::vector<std::string> dataFiles;
        char dataFile[kLongestName + 1];
        char path[kLongestName + 1];
        long size = 0;
        while (std::fscanf(list, kLineFormat, dataFile, &size, path) == 3) {
            if (dataFiles.empty() || dataFiles.back() != dataFile) dataFiles.push_back(dataFile);
            files->emplace(path, static_cast<int>(dataFiles.size()) - 1);
        }
        std::fclose(list);
        return files;
    }();
    return *waiting;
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

void WhenArrived(void (*work)()) {
    ArrivalWork().push_back(work);
}
}  // namespace LateFiles

extern "C" EMSCRIPTEN_KEEPALIVE void LateFilesArrived(int dataFile) {
    auto& waiting = Waiting();
    for (auto file = waiting.begin(); file != waiting.end();) {
        file = file->second == dataFile ? waiting.erase(file) : std::next(file);
    }
    for (void (*work)() : ArrivalWork()) work();
}
