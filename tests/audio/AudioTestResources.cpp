/*
 * Sets up audio for tests without the game's real assets. The two tables name what the game should
 * load; ScratchResources writes one short generated tone under each of those file names in a
 * temporary folder, and InitAudioIn then starts the audio service with that folder as working
 * directory and hands back its log. The folder has to exist before InitAudioIn is called, and it
 * lasts as long as its ScratchResources object.
 */
#include "tests/audio/AudioTestResources.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "audio/SDLAudio.h"
#include "loading/ResourceFile.h"
#include "tests/support/TestSupport.h"

// The order counts as well as the names: the test of the Init log expects the lines in the order
// of these tables.
const std::vector<ExpectedResource> kExpectedMusic = {
    {"Music1", "Resources\\1980-Autonomus.s3m"},
    {"Music2", "Resources\\1981-DataJack.s3m"},
    {"Music3", "Resources\\1984-Network.s3m"},
};

const std::vector<ExpectedResource> kExpectedSounds = {
    {"BadMove", "Resources\\bad2.ogg"},
    {"Click", "Resources\\click2.ogg"},
    {"Combo2", "Resources\\combo22.ogg"},
    {"Combo3", "Resources\\combo32.ogg"},
    {"Combo4", "Resources\\combo42.ogg"},
    {"Combo5", "Resources\\combo52.ogg"},
    {"Combo6", "Resources\\combo62.ogg"},
    {"Combo7", "Resources\\combo72.ogg"},
    {"Excellent", "Resources\\excellent1.ogg"},
    {"Explode", "Resources\\explode2.ogg"},
    {"GameOver", "Resources\\gameover1.ogg"},
    {"GemOnGem", "Resources\\gemongem2.ogg"},
    {"Go", "Resources\\go1.ogg"},
    {"Goodbye", "Resources\\goodbye1.ogg"},
    {"GotSet", "Resources\\gotset2.ogg"},
    {"GotSetBig", "Resources\\gotsetbig2.ogg"},
    {"LevelUp", "Resources\\levelup1.ogg"},
    {"MenuClick", "Resources\\menuclick.ogg"},
    {"Select", "Resources\\Select.ogg"},
    {"Sidebar", "Resources\\sidebarclick2.ogg"},
    {"Warning", "Resources\\warning1.ogg"},
    {"Welcome", "Resources\\welcome1.ogg"},
    {"Whirlpool", "Resources\\whirlpool1.ogg"},
};

namespace {
constexpr Uint16 kPcmFormat = 1;
constexpr Uint16 kMonoChannels = 1;
constexpr Uint16 kBytesPerFrame = 2;  // one 16-bit channel
constexpr Uint32 kFmtChunkBytes = 16;
// 4 bytes for "WAVE", 8 + 16 for the fmt chunk and 8 for the data chunk's header make 36. The RIFF
// tag and its size field are not part of the count.
constexpr Uint32 kRiffHeaderBytes = 36;  // "WAVE", the fmt chunk and the data chunk's header

// Puts out the lowest byte first, whatever the byte order of the machine: 22050 is 0x5622, so four
// bytes come out as 22 56 00 00.
void WriteLittleEndian(std::ofstream& out, Uint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}
}  // namespace

void WriteToneWav(const std::filesystem::path& file) {
    // 3307 frames of 2 bytes make 6614 bytes. Both size fields depend on this number, so it must
    // match what the loop below writes.
    const Uint32 dataBytes = kToneFrames * kBytesPerFrame;
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    WriteLittleEndian(out, kRiffHeaderBytes + dataBytes, 4);
    out << "WAVEfmt ";
    WriteLittleEndian(out, kFmtChunkBytes, 4);
    WriteLittleEndian(out, kPcmFormat, 2);
    WriteLittleEndian(out, kMonoChannels, 2);
    WriteLittleEndian(out, kToneRateHz, 4);
    WriteLittleEndian(out, kToneRateHz * kBytesPerFrame, 4);
    WriteLittleEndian(out, kBytesPerFrame, 2);
    WriteLittleEndian(out, 16, 2);  // bits per sample
    out << "data";
    WriteLittleEndian(out, dataBytes, 4);
    for (int frame = 0; frame < kToneFrames; ++frame) {
        const double phase = 2 * M_PI * kToneHz * frame / kToneRateHz;
        const auto sample = static_cast<Sint16>(std::lround(kToneAmplitude * std::sin(phase)));
        // The cast keeps the bits of a negative sample, so -1 is written as FF FF.
        WriteLittleEndian(out, static_cast<Uint16>(sample), 2);
    }
}

ScratchResources::ScratchResources() {
    // mkdtemp replaces the six X's in place, so the name must be in a writable string; afterwards
    // it holds the real folder.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "glintrow-audio-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
    folder = pattern;
    // Opening a file for writing does not create its folder, so this must come before the tones.
    std::filesystem::create_directory(folder / "Resources");
    for (const auto* table : {&kExpectedMusic, &kExpectedSounds}) {
        for (const ExpectedResource& entry : *table) {
            WriteToneWav(folder / ResourcePath(entry.fileName));
        }
    }
}

ScratchResources::~ScratchResources() {
    std::error_code ignored;
    // With an error code passed in, a failed removal is ignored instead of throwing out of the
    // destructor.
    std::filesystem::remove_all(folder, ignored);
}

std::string InitAudioIn(const std::filesystem::path& folder) {
    // Tests never reach for a real sound card unless the environment names a driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The working directory belongs to the whole process, so it is put back after Init for the
    // code that runs later.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const std::string log = CaptureLog([] { SDLAudio::Instance().Init(); });
    std::filesystem::current_path(previous);
    return log;
}
