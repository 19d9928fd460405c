/*
 * Runs the sound and music generators again into a scratch folder and compares each listed file
 * with the built resource, byte for byte. It passes only while generation is deterministic.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/assets/sound/SoundTestSupport.h"
#include "tools/sound/Sounds.h"

namespace {

// A folder of its own under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder()
        : path(std::filesystem::temp_directory_path() /
               ("glintrow-sound-" + std::to_string(getpid()))) {
        // The process id in the name keeps test processes running at the same time apart.
        std::filesystem::create_directories(path);
    }
    // Runs on an early return from a failed ASSERT too.
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path path;
};

TEST(SoundGeneration, MakesTheVeryBytesTheBuildMade) {
    ScratchFolder again;
    ASSERT_TRUE(WriteSounds(again.path.string()));
    ASSERT_TRUE(WriteMusic(again.path.string()));
    std::vector<std::string> files = kSoundFiles;
    files.insert(files.end(), kMusicFiles.begin(), kMusicFiles.end());
    for (const std::string& file : files) {
        const std::vector<unsigned char> built = ReadBytes(ResourceFile(file));
        // Two empty results would compare equal, so an empty built file must fail first.
        ASSERT_FALSE(built.empty()) << file;
        EXPECT_TRUE(built == ReadBytes(again.path / file)) << file << " differs";
    }
}

}  // namespace
