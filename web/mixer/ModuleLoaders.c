/* The game's songs are all Scream Tracker 3 modules: of libmikmod's loaders, which SDL_mixer
   registers all of, the page registers and links that one only (the linker hands SDL_mixer's
   call to MikMod_RegisterAllLoaders here, --wrap). On the desktop, where every loader is
   registered, the S3M loader is the one that takes the game's songs, so they load the same. */
#include <mikmod.h>

void __wrap_MikMod_RegisterAllLoaders(void);

void __wrap_MikMod_RegisterAllLoaders(void) {
    MikMod_RegisterLoader(&load_s3m);
}
