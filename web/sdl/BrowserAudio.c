/* SDL 1.2's audio in a web page. The game's mixer runs on the page's thread, not the audio
   thread: the page (audio.js) keeps a few buffers ahead of its audio worklet, and each buffer it
   asks for runs the mixer's callback for one buffer of the size the game opened, silence first as
   SDL's mixing thread does, so the samples are those of the desktop. Everything of the game runs
   on the page's one thread, so locking the audio has nothing to do. */
#include <emscripten.h>

#include "SDL_config.h"
#include "SDL_audio.h"
#include "../SDL_audio_c.h"
#include "../SDL_sysaudio.h"

#define BROWSER_DRIVER_NAME "browser"
#define _THIS SDL_AudioDevice *_this

struct SDL_PrivateAudioData {
	const SDL_AudioSpec *opened;  /* the game's sound as SDL opened it: its callback, its size */
	Uint8 *buffer;
};

static SDL_AudioDevice *openDevice = NULL;

EM_JS(void, OpenPageAudio, (int rate, int channels, int frames), {
	Module.openAudio(rate, channels, frames);
});

EM_JS(void, ClosePageAudio, (void), { Module.closeAudio(); });

/* One buffer of the game's sound, 16-bit little-endian, interleaved; null while none is open. */
EMSCRIPTEN_KEEPALIVE const Uint8 *BrowserAudioFill(void)
{
	SDL_AudioDevice *audio = openDevice;
	const SDL_AudioSpec *sound;
	if (audio == NULL || !audio->enabled) return NULL;
	sound = audio->hidden->opened;
	SDL_memset(audio->hidden->buffer, sound->silence, sound->size);
	if (!audio->paused) sound->callback(sound->userdata, audio->hidden->buffer, (int)sound->size);
	return audio->hidden->buffer;
}

static int BROWSER_OpenAudio(_THIS, SDL_AudioSpec *wanted)
{
	/* The page plays 16-bit samples in one or two channels; SDL_mixer mixes to what it is given. */
	wanted->format = AUDIO_S16LSB;
	if (wanted->channels > 2) wanted->channels = 2;
	SDL_CalculateAudioSpec(wanted);
	_this->hidden->buffer = SDL_malloc(wanted->size);
	if (_this->hidden->buffer == NULL) {
		SDL_OutOfMemory();
		return -1;
	}
	_this->hidden->opened = wanted; /* SDL's own record of the device's format, kept while open */
	openDevice = _this;
	OpenPageAudio(wanted->freq, wanted->channels, wanted->samples);
	return 1; /* the page calls for the sound: SDL starts no thread */
}

static void BROWSER_CloseAudio(_THIS)
{
	ClosePageAudio();
	openDevice = NULL;
	SDL_free(_this->hidden->buffer);
	_this->hidden->buffer = NULL;
}

static void BROWSER_Nothing(_THIS) {}
static Uint8 *BROWSER_GetAudioBuf(_THIS) { return _this->hidden->buffer; }

static int BROWSER_Available(void) { return 1; }

static void BROWSER_DeleteDevice(SDL_AudioDevice *device)
{
	SDL_free(device->hidden);
	SDL_free(device);
}

static SDL_AudioDevice *BROWSER_CreateDevice(int index)
{
	SDL_AudioDevice *device = SDL_calloc(1, sizeof *device);
	if (device != NULL) device->hidden = SDL_calloc(1, sizeof *device->hidden);
	if (device == NULL || device->hidden == NULL) {
		SDL_free(device);
		SDL_OutOfMemory();
		return NULL;
	}
	device->OpenAudio = BROWSER_OpenAudio;
	device->WaitAudio = BROWSER_Nothing;
	device->PlayAudio = BROWSER_Nothing;
	device->GetAudioBuf = BROWSER_GetAudioBuf;
	device->CloseAudio = BROWSER_CloseAudio;
	device->LockAudio = BROWSER_Nothing;
	device->UnlockAudio = BROWSER_Nothing;
	device->free = BROWSER_DeleteDevice;
	return device;
}

/* SDL keeps a slot for its dummy driver; this driver takes it. */
AudioBootStrap DUMMYAUD_bootstrap = {
	BROWSER_DRIVER_NAME, "SDL on a web page's audio graph", BROWSER_Available, BROWSER_CreateDevice
};
