/*
 * Passes each call straight on to the system. The leading :: (std:: for rename) matters: without
 * it a function would find its own member name and call itself.
 */
#include "engine/store/file_layer.h"

#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

namespace eng {

int FileLayer::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

// mkostemp writes the chosen name into the string's own buffer, its length unchanged. O_CLOEXEC
// keeps the descriptor from programs started later.
int FileLayer::createUnique(std::string& pathTemplate) { return ::mkostemp(pathTemplate.data(), O_CLOEXEC); }

ssize_t FileLayer::read(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }

ssize_t FileLayer::write(int fd, const void* bytes, size_t size) { return ::write(fd, bytes, size); }

int FileLayer::fsync(int fd) { return ::fsync(fd); }

int FileLayer::close(int fd) { return ::close(fd); }

int FileLayer::fstat(int fd, struct stat* info) { return ::fstat(fd, info); }

int FileLayer::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }

int FileLayer::flock(int fd, int operation) { return ::flock(fd, operation); }

int FileLayer::rename(const char* from, const char* to) { return std::rename(from, to); }

int FileLayer::unlink(const char* path) { return ::unlink(path); }

int FileLayer::mkdir(const char* path, mode_t mode) { return ::mkdir(path, mode); }

FileLayer& FileLayer::posix() {
    // Made on the first call and shared from then on; it holds no state.
    static FileLayer layer;
    return layer;
}

}  // namespace eng
