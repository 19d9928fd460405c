#pragma once

#include <SDL.h>

#include <string>

// The game's files that reach the page after its first frame (see web/page/split_resources.py).
// Until it is in place, a late file is a stand-in that loads as the file would (a picture of one
// black pixel of its kind; a sound of zeros): the game's start-up loads it as on the desktop, and
// what was made of it is made again from the real file when it arrives. /late-files names them,
// one line each: "DATA_FILE SIZE PATH", and for a song the spans of its samples that the page
// unpacks.
namespace LateFiles {

// Whether the file at `path` ("Resources/x" or "/Resources/x") is a stand-in still.
bool Pending(const char* path);

// The path of the late file that `source` reads, while it is a stand-in; empty for any other
// stream. The game opens its files itself and hands their streams to the libraries.
std::string PendingPathOf(SDL_RWops* source);

// `work` runs each time a late file has arrived, after those registered before it; registering
// it again changes nothing.
void WhenArrived(void (*work)());

}  // namespace LateFiles

extern "C" {
// The page calls it once it has written the late file of line `line` of /late-files (from 0)
// in place of its stand-in.
void LateFileArrived(int line);
}
