#include <cstdio>
#include <cstring>
#include <string>

#include "tools/pictures/AppIcons.h"
#include "tools/pictures/Pictures.h"
#include "tools/sound/Sounds.h"

// Writes every picture, module and sample the game loads into the folder given; with --icons,
// writes the desktop's icon theme folder (hicolor) into it instead.
int main(int argc, char** argv) {
    const bool icons = argc == 3 && std::strcmp(argv[1], "--icons") == 0;
    if (argc != 2 && !icons) {
        std::fprintf(stderr, "usage: %s RESOURCES_DIR\n       %s --icons ICONS_DIR\n", argv[0],
                     argv[0]);
        return 2;
    }
    if (icons) return WriteAppIcons(argv[2]) ? 0 : 1;
    const std::string dir = argv[1];
    const bool ok = WritePictures(dir) && WriteSounds(dir) && WriteMusic(dir);
    return ok ? 0 : 1;
}
