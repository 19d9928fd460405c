/*
 * Generates the whole picture set into two temporary folders and requires equal file names and
 * equal bytes, then checks that an unwritable folder is reported as failure.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tools/pictures/Pictures.h"

namespace {
namespace fs = std::filesystem;

// Owns a fresh folder and deletes it with its contents on destruction, which also happens when an
// ASSERT leaves the test early.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "glintrow-pictures-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so it needs the string's writable buffer.
        path = mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { fs::remove_all(path); }
    const fs::path& Path() const { return path; }

private:
    fs::path path;
};

std::string Contents(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

std::set<std::string> FileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

TEST(GenerationTest, WritesTheSameBytesEveryTime) {
    const TemporaryFolder first;
    const TemporaryFolder second;
    ASSERT_TRUE(WritePictures(first.Path().string()));
    ASSERT_TRUE(WritePictures(second.Path().string()));
    const std::set<std::string> names = FileNames(first.Path());
    EXPECT_EQ(names.size(), 17u);
    // Comparing the names first reports a file that only one run wrote; the loop walks the first
    // folder's names alone.
    EXPECT_EQ(names, FileNames(second.Path()));
    for (const std::string& name : names) {
        EXPECT_EQ(Contents(first.Path() / name), Contents(second.Path() / name)) << name;
    }
}

TEST(GenerationTest, FailsWhenTheFolderCannotBeWritten) {
    EXPECT_FALSE(WritePictures("/nonexistent-folder/for-glintrow"));
}
}  // namespace
