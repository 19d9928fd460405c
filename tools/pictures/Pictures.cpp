/*
 * Runs the picture writers in turn; the first failure ends the chain, so later writers are not
 * called.
 */
#include "tools/pictures/Pictures.h"

#include "tools/pictures/PictureWriters.h"

bool WritePictures(const std::string& dir) {
    return WriteTitleScreen(dir) && WriteWindowImage(dir) && WriteTileSheet(dir) &&
           WriteSelectionCursor(dir) && WriteJewelSheet(dir) && WriteDialogBox(dir) &&
           WriteButtonOverlays(dir) && WritePointers(dir) && WriteWindowIcon(dir);
}
