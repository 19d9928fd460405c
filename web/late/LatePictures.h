#pragma once

// Pictures loaded from a late file's stand-in (see LateFiles.h): the game keeps the surface it
// got at start-up, so when the file arrives SDL_image decodes it again into that surface. The
// game's picture loads, IMG_LoadTyped_RW, come here through the linker (--wrap).
