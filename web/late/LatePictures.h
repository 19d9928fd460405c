#pragma once

// Pictures loaded from a late file's stand-in (see LateFiles.h): the game keeps the surface it
// got at start-up, so when the file arrives SDL_image decodes it and its pixels and size move
// into that surface. The title screen draws none of them, and play waits for them. The
// game's picture loads, IMG_LoadTyped_RW, come here through the linker (--wrap).
