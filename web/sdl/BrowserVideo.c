/* SDL 1.2's video in a web page: the screen is a surface in memory that SDL draws into with its
   own blitters, the same arithmetic as on the desktop. An update marks the screen as new, and at
   the end of the browser's frame BrowserPresent puts the whole of it on the page's canvas once,
   however many passes the frame ran: the display shows one picture a frame anyway. Every pass
   that draws clears and draws the whole screen, so nothing reads a picture once it is shown,
   and the present turns it into the canvas's byte order where it lies. The page
   queues the pointer, keys and focus changes; they reach SDL when the game pumps its events, as
   the X11 driver delivers them on the desktop. */
#include <emscripten.h>

#include "SDL_config.h"
#include "SDL_video.h"
#include "../SDL_sysvideo.h"
#include "../SDL_pixels_c.h"
#include "../../events/SDL_events_c.h"

#define BROWSER_DRIVER_NAME "browser"
#define _THIS SDL_VideoDevice *this

enum { kBytesPerPixel = 4 };
enum PageEventKind { kPointerMoved = 1, kButton = 2, kKey = 3, kFocus = 4 };
enum { kPageEventFields = 4 };

struct SDL_PrivateVideoData {
	Uint32 *screen;  /* what SDL draws into: 0x00RRGGBB as on the desktop's X11 screen */
	int updated;     /* the screen has been drawn since it was last put on the canvas */
};

/* The oldest event the page has queued, as kind and three numbers; false when none waits. */
EM_JS(int, TakePageEvent, (int *fields), {
	const queue = Module.pageEvents;
	if (!queue || queue.length === 0) return 0;
	HEAP32.set(queue.shift(), fields >> 2);
	return 1;
});

EM_JS(void, PutOnCanvas, (const Uint8 *rgba, int width, int height), {
	Module.putScreen(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

EM_JS(void, SetPageTitle, (const char *title), { document.title = UTF8ToString(title); });

static void DeliverPageEvent(const int *event)
{
	switch (event[0]) {
	case kPointerMoved:
		SDL_PrivateMouseMotion(0, 0, (Sint16)event[1], (Sint16)event[2]);
		break;
	case kButton:
		/* The press lands where the pointer is, as with X11. */
		SDL_PrivateMouseButton(event[1] ? SDL_PRESSED : SDL_RELEASED, (Uint8)event[2], 0, 0);
		break;
	case kKey: {
		SDL_keysym key;
		SDL_memset(&key, 0, sizeof key);
		key.sym = (SDLKey)event[2];
		SDL_PrivateKeyboard(event[1] ? SDL_PRESSED : SDL_RELEASED, &key);
		break;
	}
	case kFocus:
		SDL_PrivateAppActive((Uint8)event[1], (Uint8)event[2]);
		break;
	default:
		break;
	}
}

static void BROWSER_PumpEvents(_THIS)
{
	int event[kPageEventFields];
	while (TakePageEvent(event)) DeliverPageEvent(event);
}

static void BROWSER_InitOSKeymap(_THIS) {}

static int BROWSER_VideoInit(_THIS, SDL_PixelFormat *format)
{
	format->BitsPerPixel = 32;
	format->BytesPerPixel = kBytesPerPixel;
	return 0;
}

static SDL_Rect **BROWSER_ListModes(_THIS, SDL_PixelFormat *format, Uint32 flags)
{
	return (SDL_Rect **)-1; /* any size */
}

static void FreeScreen(_THIS)
{
	SDL_free(this->hidden->screen);
	this->hidden->screen = NULL;
}

/* Any depth asked for, the screen is 32-bit with the X11 desktop's masks: the game's colours and
   its fast blits take the same roads as there. */
static SDL_Surface *BROWSER_SetVideoMode(_THIS, SDL_Surface *current, int width, int height,
                                         int bpp, Uint32 flags)
{
	const size_t pixels = (size_t)width * height;
	FreeScreen(this);
	this->hidden->screen = SDL_calloc(pixels, kBytesPerPixel);
	if (this->hidden->screen == NULL) {
		SDL_OutOfMemory();
		return NULL;
	}
	if (!SDL_ReallocFormat(current, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0)) {
		FreeScreen(this);
		return NULL;
	}
	current->flags = SDL_SWSURFACE;
	current->w = width;
	current->h = height;
	current->pitch = (Uint16)(width * kBytesPerPixel);
	current->pixels = this->hidden->screen;
	return current;
}

/* The game always updates the whole screen: any update marks all of it to go out. */
static void BROWSER_UpdateRects(_THIS, int numrects, SDL_Rect *rects)
{
	this->hidden->updated = 1;
}

/* 0x00RRGGBB to the canvas's bytes R, G, B, A: as a little-endian word, 0xFFBBGGRR. */
static Uint32 CanvasPixel(Uint32 p)
{
	return 0xFF000000u | (p & 0x0000FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
}

/* Called by the page's main loop at the end of each browser frame. */
EMSCRIPTEN_KEEPALIVE void BrowserPresent(void)
{
	SDL_VideoDevice *video = current_video;
	Uint32 *pixel;
	int i, count;
	if (video == NULL || video->screen == NULL || !video->hidden->updated) return;
	pixel = video->hidden->screen;
	count = video->screen->w * video->screen->h;
	for (i = 0; i < count; ++i) pixel[i] = CanvasPixel(pixel[i]);
	video->hidden->updated = 0;
	PutOnCanvas((const Uint8 *)pixel, video->screen->w, video->screen->h);
}

static int BROWSER_SetColors(_THIS, int first, int count, SDL_Color *colours) { return 1; }

static void BROWSER_SetCaption(_THIS, const char *title, const char *icon)
{
	SetPageTitle(title);
}

static void BROWSER_VideoQuit(_THIS)
{
	/* SDL frees the screen surface but not its pixels, which are ours. */
	if (this->screen != NULL) this->screen->pixels = NULL;
	FreeScreen(this);
}

static int BROWSER_AllocHWSurface(_THIS, SDL_Surface *surface) { return -1; }
static void BROWSER_FreeHWSurface(_THIS, SDL_Surface *surface) {}
static int BROWSER_LockHWSurface(_THIS, SDL_Surface *surface) { return 0; }
static void BROWSER_UnlockHWSurface(_THIS, SDL_Surface *surface) {}

static int BROWSER_Available(void) { return 1; }

static void BROWSER_DeleteDevice(SDL_VideoDevice *device)
{
	SDL_free(device->hidden);
	SDL_free(device);
}

static SDL_VideoDevice *BROWSER_CreateDevice(int index)
{
	SDL_VideoDevice *device = SDL_calloc(1, sizeof *device);
	if (device != NULL) device->hidden = SDL_calloc(1, sizeof *device->hidden);
	if (device == NULL || device->hidden == NULL) {
		SDL_free(device);
		SDL_OutOfMemory();
		return NULL;
	}
	device->VideoInit = BROWSER_VideoInit;
	device->ListModes = BROWSER_ListModes;
	device->SetVideoMode = BROWSER_SetVideoMode;
	device->SetColors = BROWSER_SetColors;
	device->UpdateRects = BROWSER_UpdateRects;
	device->VideoQuit = BROWSER_VideoQuit;
	device->AllocHWSurface = BROWSER_AllocHWSurface;
	device->LockHWSurface = BROWSER_LockHWSurface;
	device->UnlockHWSurface = BROWSER_UnlockHWSurface;
	device->FreeHWSurface = BROWSER_FreeHWSurface;
	device->SetCaption = BROWSER_SetCaption;
	device->InitOSKeymap = BROWSER_InitOSKeymap;
	device->PumpEvents = BROWSER_PumpEvents;
	device->free = BROWSER_DeleteDevice;
	return device;
}

/* SDL keeps a slot for its dummy driver; this driver takes it. */
VideoBootStrap DUMMY_bootstrap = {
	BROWSER_DRIVER_NAME, "SDL on a web page's canvas", BROWSER_Available, BROWSER_CreateDevice
};
