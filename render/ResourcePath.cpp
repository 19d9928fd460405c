/*
 * Replaces every backslash in a copy of the non-null name.
 */
#include "render/ResourcePath.h"

#include <algorithm>

std::string ResourcePath(const char* name) {
    std::string path(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}
