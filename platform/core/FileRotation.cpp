/*
 * Shifts a file's numbered old copies up by one through renames whose errors are never read, so a
 * failed step does not stop the next.
 */
#include "platform/core/FileRotation.h"

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

std::string OldFile(const std::string& path, int n) { return path + "." + std::to_string(n); }

}  // namespace

void RotateFiles(const std::string& path, int oldFiles) {
    std::error_code ec;
    std::filesystem::remove(OldFile(path, oldFiles), ec);
    // Highest number first, so no rename overwrites a copy still to be moved: with oldFiles 3, .2
    // becomes .3, then .1 becomes .2.
    for (int n = oldFiles - 1; n >= 1; --n) std::filesystem::rename(OldFile(path, n), OldFile(path, n + 1), ec);
    std::filesystem::rename(path, OldFile(path, 1), ec);
}

}  // namespace engine
