#pragma once
// The file calls the settings store makes, one virtual function per call, so
// a test can hand the store a layer that fails or stops at any step of a
// save. Every function behaves as the POSIX call of its name: -1 (or a null
// result) and errno on failure.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace eng {

class FileLayer {
public:
    virtual ~FileLayer() = default;

    virtual int open(const char* path, int flags, mode_t mode = 0);
    // Creates a new file with a unique name and opens it for writing. The
    // last six characters of pathTemplate must be "XXXXXX"; they are replaced
    // by the name chosen. The file is made with O_CREAT | O_EXCL, so nothing
    // already there, a link included, is ever opened (mkostemp).
    virtual int createUnique(std::string& pathTemplate);
    virtual ssize_t read(int fd, void* buffer, size_t size);
    virtual ssize_t write(int fd, const void* bytes, size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int fstat(int fd, struct stat* info);
    virtual int fchmod(int fd, mode_t mode);
    // An advisory lock over the whole file (flock: LOCK_EX, LOCK_NB, LOCK_UN).
    virtual int flock(int fd, int operation);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
    virtual int mkdir(const char* path, mode_t mode);

    // The real calls; one layer serves every store.
    static FileLayer& posix();
};

}  // namespace eng
