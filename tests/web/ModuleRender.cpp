// Renders the start of a module through libmikmod with the settings SDL_mixer plays the game's
// music with, and writes the 16-bit stereo samples to a file. Built for the desktop and for the
// browser, so that the two renders can be compared byte for byte.
// Usage: module_render MODULE SECONDS OUTPUT
#include <mikmod.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
constexpr int kRateHz = 22050;           // the game's mixer rate
constexpr int kBytesPerFrame = 4;        // 16-bit stereo
constexpr int kMixerBufferFrames = 512;  // one SDL_mixer callback of the game's
constexpr int kMaxChannels = 64;         // as SDL_mixer loads modules
constexpr int kGameMusicVolume = 102;    // the game's music volume, out of 128

// SDL_mixer's MOD_init, for 16-bit stereo output.
bool StartMikMod() {
    md_mode = DMODE_16BITS | DMODE_STEREO | DMODE_HQMIXER | DMODE_SOFT_MUSIC | DMODE_SURROUND;
    md_mixfreq = kRateHz;
    md_device = 0;
    md_volume = 96;
    md_musicvolume = 128;
    md_sndfxvolume = 128;
    md_pansep = 128;
    md_reverb = 0;
    MikMod_RegisterDriver(&drv_nos);
    MikMod_RegisterAllLoaders();
    return MikMod_Init(const_cast<CHAR*>("")) == 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s MODULE SECONDS OUTPUT\n", argv[0]);
        return 2;
    }
    if (!StartMikMod()) {
        std::fprintf(stderr, "MikMod_Init: %s\n", MikMod_strerror(MikMod_errno));
        return 1;
    }
    MODULE* module = Player_Load(argv[1], kMaxChannels, 0);
    if (module == nullptr) {
        std::fprintf(stderr, "%s: %s\n", argv[1], MikMod_strerror(MikMod_errno));
        return 1;
    }
    Player_Start(module);
    Player_SetVolume(kGameMusicVolume);

    std::FILE* output = std::fopen(argv[3], "wb");
    if (output == nullptr) {
        std::perror(argv[3]);
        return 1;
    }
    std::vector<SBYTE> buffer(kMixerBufferFrames * kBytesPerFrame);
    const long buffers = std::atol(argv[2]) * kRateHz / kMixerBufferFrames;
    for (long i = 0; i < buffers; ++i) {
        VC_WriteBytes(buffer.data(), static_cast<ULONG>(buffer.size()));
        std::fwrite(buffer.data(), 1, buffer.size(), output);
    }
    std::fclose(output);
    Player_Stop();
    Player_Free(module);
    MikMod_Exit();
    return 0;
}
