#include "audio/SDLAudio.h"
// TODO(audio helper): replace this placeholder.
bool RepeatGuardBlocks(Uint32, Uint32) { return false; }
SDLAudio& SDLAudio::Instance() { static SDLAudio audio; return audio; }
void SDLAudio::Init() {}
void SDLAudio::AddMusicFile(const char*, const char*) {}
void SDLAudio::AddSoundFile(const char*, const char*) {}
void SDLAudio::PlaySound(const char*, float) {}
void SDLAudio::SetMusic(const char*) {}
void SDLAudio::SetGlobalVolume(float v) { volume = v; }
Mix_Chunk* SDLAudio::GetSound(std::string_view) const { return nullptr; }
Mix_Music* SDLAudio::GetMusic(std::string_view) const { return nullptr; }
