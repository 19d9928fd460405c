#pragma once

#include <SDL.h>

#include <string>

// Resource file names are written with the backslash as folder separator, as the game's
// resource tables list them; this maps them to the separator of the platform we run on.
std::string ResourcePath(const char* name);

// The regular file at path opened once for reading, as an SDL stream that closes it; every
// loader reads the picture, font, module or sample from it. Only regular files are loaded.
// Anything else in a resource's place is taken as a missing file: a FIFO would hold the open
// until some writer came, and a device or a directory holds no picture or sound. Nothing in
// its place can make the open wait, no device is opened, and what is read is the file that was
// checked. Null, with SDL's error text set as SDL_RWFromFile sets it for a file it cannot
// open, when there is no regular file there.
SDL_RWops* OpenRegularFile(const std::string& path);
