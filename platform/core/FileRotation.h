#pragma once

#include <string>

namespace engine {

// Moves a full file aside to make room for a new one: FILE.(oldFiles-1)
// becomes FILE.oldFiles (the old one of that name goes), ..., FILE becomes
// FILE.1. The caller then starts FILE afresh. A missing file is skipped.
void RotateFiles(const std::string& path, int oldFiles);

}  // namespace engine
