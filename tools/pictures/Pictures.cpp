#include "tools/pictures/Pictures.h"

bool WritePictures(const std::string&) { return true; }
