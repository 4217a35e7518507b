/*
 * Owns the one FileSystem, made on first use with root "."; setSharedResourceRoot replaces it,
 * which ends references taken earlier.
 */
#include "engine/media/shared_files.h"

#include <memory>

namespace eng {
namespace {
std::unique_ptr<FileSystem>& instance() {
    static std::unique_ptr<FileSystem> files = std::make_unique<FileSystem>(".");
    return files;
}
}  // namespace

FileSystem& sharedFiles() { return *instance(); }

void setSharedResourceRoot(const std::string& root) { instance() = std::make_unique<FileSystem>(root); }

}  // namespace eng
