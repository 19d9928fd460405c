/*
 * Names the real user's session folder in XDG_RUNTIME_DIR when the variable is unset and the
 * folder qualifies.
 */
#include "desktop/RuntimeDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {
constexpr const char* kVariable = "XDG_RUNTIME_DIR";
constexpr const char* kSessionFolders = "/run/user/";
constexpr mode_t kOwnerOnly = 0700;  // as the XDG Base Directory rules require of it
}  // namespace

void UseSessionRuntimeDirectory() {
    if (std::getenv(kVariable) != nullptr) return;
    const std::string folder = kSessionFolders + std::to_string(getuid());
    struct stat status = {};
    // lstat does not follow links, so a symlink in the folder's place fails S_ISDIR and the
    // environment stays unchanged.
    if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != getuid() || (status.st_mode & 0777) != kOwnerOnly) {
        return;
    }
    setenv(kVariable, folder.c_str(), /*overwrite=*/0);
}
