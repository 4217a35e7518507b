#include "engine/backend/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace eng {
namespace {

// An SDL stream that appends to a byte vector, so the encoder never meets
// the file and every failure of the file shows up in one place.
size_t appendBytes(SDL_RWops* ops, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(ops->hidden.unknown.data1);
    const auto* from = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), from, from + size * count);
    return count;
}

int closeStream(SDL_RWops* ops) {
    SDL_FreeRW(ops);
    return 0;
}

bool encodePng(SDL_Surface* pixels, std::vector<unsigned char>& bytes, std::string& error) {
    SDL_RWops* ops = SDL_AllocRW();
    if (!ops) {
        error = SDL_GetError();
        return false;
    }
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->write = appendBytes;
    ops->close = closeStream;
    ops->hidden.unknown.data1 = &bytes;
    // Closed here: SDL_image leaves the stream open when the encoder refuses
    // the pixels (a 0-pixel surface), even when asked to close it.
    const bool saved = IMG_SavePNG_RW(pixels, ops, 0) == 0 && !bytes.empty();
    if (!saved) error = IMG_GetError();
    SDL_RWclose(ops);
    return saved;
}

bool writeAll(int fd, const std::vector<unsigned char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

}  // namespace

bool writePngFile(SDL_Surface* pixels, const std::string& path, std::string& error) {
    std::vector<unsigned char> bytes;
    if (!encodePng(pixels, bytes, error)) return false;

    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // A file system may take the bytes and refuse the blocks only at fsync.
    bool written = writeAll(fd, bytes) && (!regular || ::fsync(fd) == 0);
    int saved = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        saved = errno;
    }
    if (written) return true;
    error = std::strerror(saved);
    // Leave no half picture behind; a device or pipe is not ours to remove.
    struct stat link {};
    if (regular && ::lstat(path.c_str(), &link) == 0 && S_ISREG(link.st_mode)) ::unlink(path.c_str());
    return false;
}

}  // namespace eng
