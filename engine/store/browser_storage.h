#pragma once
// Stored settings in a browser. There the settings folder is a folder of
// emscripten's IDBFS: a file system in memory that the page loads from
// IndexedDB before main starts and writes back there after every save
// (app/web/progress.js). The store saves into it exactly as on a disk; the
// file layer here only tells the page when a save has landed.

#include <functional>
#include <utility>

#include "engine/store/file_layer.h"

namespace eng {

// The calls of another layer, plus a call to `landed` after every rename
// that succeeds: a settings save is complete once its temporary file is
// renamed over the settings file (a damaged file moved aside is a rename
// too). A save that fails or stops before its rename calls nothing.
class PersistingFileLayer : public FileLayer {
public:
    explicit PersistingFileLayer(std::function<void()> landed, FileLayer& files = FileLayer::posix())
        : landed_(std::move(landed)), files_(files) {}

    int open(const char* path, int flags, mode_t mode) override { return files_.open(path, flags, mode); }
    int createUnique(std::string& pathTemplate) override { return files_.createUnique(pathTemplate); }
    ssize_t read(int fd, void* buffer, size_t size) override { return files_.read(fd, buffer, size); }
    ssize_t write(int fd, const void* bytes, size_t size) override { return files_.write(fd, bytes, size); }
    int fsync(int fd) override { return files_.fsync(fd); }
    int close(int fd) override { return files_.close(fd); }
    int fstat(int fd, struct stat* info) override { return files_.fstat(fd, info); }
    int fchmod(int fd, mode_t mode) override { return files_.fchmod(fd, mode); }
    int flock(int fd, int operation) override { return files_.flock(fd, operation); }
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override { return files_.unlink(path); }
    int mkdir(const char* path, mode_t mode) override { return files_.mkdir(path, mode); }

private:
    std::function<void()> landed_;
    FileLayer& files_;
};

// The layer the shared settings are written through on this platform:
// FileLayer::posix() natively; in a browser, a PersistingFileLayer that asks
// the page to write the folder back to IndexedDB after each save.
FileLayer& settingsFileLayer();

}  // namespace eng
