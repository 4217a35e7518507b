#pragma once
// The game's resource files: one file system for the whole process, rooted at
// the resource folder the program was started with.

#include <string>

#include "engine/media/file_system.h"

namespace eng {

FileSystem& sharedFiles();
// Starts over with this resource root and no appended search paths.
void setSharedResourceRoot(const std::string& root);

}  // namespace eng
