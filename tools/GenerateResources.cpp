#include <cstdio>
#include <string>

#include "tools/pictures/Pictures.h"
#include "tools/sound/Sounds.h"

// Writes every picture, module and sample the game loads into the folder given.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RESOURCES_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const bool ok = WritePictures(dir) && WriteSounds(dir) && WriteMusic(dir);
    return ok ? 0 : 1;
}
