/*
 * Turns the effect recipes and the three scores into files: each sound is built in memory, encoded
 * to bytes and handed to one shared writer. Both entry points stop at the first failure and leave
 * the files already written in place. The directory must exist, since opening a file does not
 * create it.
 */
#include "tools/sound/Sounds.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "tools/sound/OggWriter.h"
#include "tools/sound/S3mWriter.h"
#include "tools/sound/Songs.h"
#include "tools/sound/SoundEffects.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing comes first so that the file is closed even after a short write; it also flushes, so
    // a late disk error counts as failure.
    return std::fclose(file) == 0 && written && !bytes.empty();
}

bool WriteModule(const std::string& path, const std::optional<sound::Module>& module) {
    if (!module) {
        std::fprintf(stderr, "%s: the score does not fill its patterns\n", path.c_str());
        return false;
    }
    return WriteFile(path, sound::EncodeS3m(*module));
}

}  // namespace

bool WriteSounds(const std::string& dir) {
    for (const sound::SoundEffect& effect : sound::SoundEffects()) {
        const sound::Signal signal = sound::Render(effect);
        if (!WriteFile(dir + "/" + effect.fileName, sound::EncodeOggVorbis(signal))) return false;
    }
    return true;
}

bool WriteMusic(const std::string& dir) {
    return WriteModule(dir + "/1980-Autonomus.s3m", sound::ComposeAutonomus()) &&
           WriteModule(dir + "/1981-DataJack.s3m", sound::ComposeDataJack()) &&
           WriteModule(dir + "/1984-Network.s3m", sound::ComposeNetwork());
}
