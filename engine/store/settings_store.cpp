/*
 * Keeps settings in an in-memory map and reconciles it with a JSON file that other programs may
 * change. Loading parses the file into values_; set records changes there and in unsaved_, then
 * trySave runs saveChanges, which takes the lock, re-reads the file, merges the unsaved keys over
 * it and has replaceFile swap in a new file. Failures travel back as a text, empty on success,
 * with a short cause that limits repeated logging. unsaved_ is emptied only after a successful
 * replacement, so a failed save can be repeated. Once writable_ is false, sets change memory
 * alone.
 */
#include "engine/store/settings_store.h"

#include <dirent.h>
#include <sys/file.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/base/log.h"
#include "engine/store/settings_json.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string errnoText(int error) { return std::generic_category().message(error); }

std::string inQuotes(const std::string& path) { return "'" + path + "'"; }

// Owns a descriptor of a layer so every early return closes it.
class Descriptor {
public:
    Descriptor(FileLayer& files, int fd) : files_(files), fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) files_.close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now so a failing close (which can report a lost write) is seen.
    bool close() { return files_.close(std::exchange(fd_, -1)) == 0; }

private:
    FileLayer& files_;
    int fd_;
};

// Writes all of bytes or returns false with errno set. A write may take only part: of 10000 bytes,
// a result of 4096 leaves done at 4096 and the next call offers the remaining 5904.
bool writeAll(FileLayer& files, int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = files.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A result of 0 sets no errno, and looping on it might never end, so it becomes an I/O
        // error the caller can report.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool readAll(FileLayer& files, int fd, std::string& out) {
    char buffer[8192];
    for (;;) {
        ssize_t n = files.read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
}

std::string folderOf(const std::string& filePath) {
    fs::path folder = fs::path(filePath).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// "'a', 'b' and 3 more": a hostile file may hold any number of keys.
std::string keyList(const std::vector<std::string>& keys) {
    constexpr size_t kShown = 5;
    std::string text;
    for (size_t i = 0; i < keys.size() && i < kShown; ++i) text += (i == 0 ? "" : ", ") + inQuotes(keys[i]);
    if (keys.size() > kShown) text += " and " + std::to_string(keys.size() - kShown) + " more";
    return text;
}

}  // namespace

// Empty for RawJson, the one kind callers can neither set nor get; a merge therefore sees such a
// value as absent.
std::optional<SettingsStore::Value> SettingsStore::asValue(const Stored& stored) {
    if (const int* number = std::get_if<int>(&stored)) return Value(*number);
    if (const std::string* text = std::get_if<std::string>(&stored)) return Value(*text);
    return std::nullopt;
}

SettingsStore::Stored SettingsStore::toStored(const Value& value) {
    return std::visit([](const auto& v) { return Stored(v); }, value);
}

// One write bit for owner, group or others is enough to count as writable: 0644 leaves 0200, 0444
// leaves 0. The mode of a missing file stays 0 and would pass as read-only, so callers test for
// FileState::Read first.
bool SettingsStore::isReadOnly(const FileContents& contents) {
    return (contents.mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

SettingsStore::SettingsStore(std::string filePath, FileLayer& files) : path_(std::move(filePath)), files_(&files) {
    load();
}

int SettingsStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : fallback;
}

bool SettingsStore::contains(const std::string& key) const { return values_.count(key) != 0; }

bool SettingsStore::set(const std::vector<Change>& changes) {
    for (const Change& change : changes) {
        // A key given twice in one call keeps its last value and last merge. The merge is stored
        // even when empty, as the entry itself marks the key as unsaved.
        values_[change.key] = toStored(change.value);
        unsaved_[change.key] = change.merge;
    }
    if (!writable_) return false;
    std::string cause;
    // Writes every key still in unsaved_, including those left by earlier failed saves.
    return trySave(lockTimeout_, cause);
}

bool SettingsStore::saveUnsaved(std::chrono::milliseconds wait) {
    if (!hasUnsaved()) return true;
    std::string cause;
    // The first try does not wait, so the message about waiting appears only when the lock was
    // found held. Any other cause would not go away by waiting for the lock.
    if (trySave(std::chrono::milliseconds(0), cause)) return true;
    if (cause != kLockBusy || wait <= std::chrono::milliseconds(0)) return false;
    logWarning("settings: waiting up to %lld s for another program to let go of '%s%s' to save the changes",
               static_cast<long long>(std::chrono::ceil<std::chrono::seconds>(wait).count()), path_.c_str(),
               kLockSuffix);
    return trySave(wait, cause);
}

bool SettingsStore::trySave(std::chrono::milliseconds wait, std::string& cause) {
    std::string failure = saveChanges(cause, wait);
    if (!failure.empty()) {
        reportSaveFailure(cause, failure);
        return false;
    }
    // reported_ is non-empty only if a failure was logged since the last good save, so ordinary
    // saves stay silent. Clearing it lets the same cause be logged again later.
    if (!reported_.empty()) {
        reported_.clear();
        logWarning("settings: saved '%s' again", path_.c_str());
    }
    return true;
}

std::string SettingsStore::defaultFolder(const std::string& program) {
    // XDG asks that relative values be ignored: they would follow the
    // working directory and scatter settings around.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return (fs::path(dataHome) / program).string();
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return (fs::path(home) / ".local/share" / program).string();
    return {};
}

// Sorts the file into one of four states and never changes it; load and saveChanges decide what
// follows. The state starts as Missing, so returning without setting it means there is no file.
SettingsStore::FileContents SettingsStore::readFile() const {
    FileContents contents;
    // Non-blocking, so a pipe put in place of the file cannot hang the game.
    Descriptor file(*files_, files_->open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) {
        int error = errno;
        // No file, or no folder yet (the first save makes it or says why not).
        if (error == ENOENT || error == ENOTDIR) return contents;
        contents.state = FileState::Unreadable;
        contents.problem = "cannot be opened (" + errnoText(error) + ")";
        return contents;
    }
    struct stat info {};
    // Asked of the open descriptor and not of the path, so the answer concerns the very file that
    // is read below.
    if (files_->fstat(file.get(), &info) != 0) {
        contents.state = FileState::Unreadable;
        contents.problem = "cannot be inspected (" + errnoText(errno) + ")";
        return contents;
    }
    if (!S_ISREG(info.st_mode)) {
        contents.state = FileState::Damaged;
        contents.problem = "is not a regular file";
        return contents;
    }
    contents.mode = info.st_mode & 07777;
    std::string text;
    if (!readAll(*files_, file.get(), text)) {
        contents.state = FileState::Unreadable;
        contents.problem = "cannot be read (" + errnoText(errno) + ")";
        return contents;
    }

    settings_json::Parsed parsed = settings_json::parseObject(text);
    if (!parsed.problem.empty()) {
        contents.state = FileState::Damaged;
        contents.problem = std::move(parsed.problem);
        return contents;
    }
    contents.state = FileState::Read;
    // Assigning through operator[] lets the last of two equal keys win.
    for (auto& [key, member] : parsed.members) {
        if (const int* number = std::get_if<int>(&member)) {
            contents.values[key] = *number;
        } else if (std::string* value = std::get_if<std::string>(&member)) {
            contents.values[key] = std::move(*value);
        } else {
            contents.values[key] = RawJson{std::move(std::get<settings_json::OtherValue>(member).json)};
            contents.otherKinds.push_back(std::move(key));
        }
    }
    return contents;
}

void SettingsStore::load() {
    if (path_.empty()) {
        writable_ = false;
        return;
    }
    FileContents contents = readFile();
    switch (contents.state) {
        case FileState::Missing: return;
        case FileState::Unreadable:
            // Whatever it holds may be the player's only copy: leave it be.
            writable_ = false;
            logWarning("settings: '%s' %s; it is left untouched and settings are kept in memory only", path_.c_str(),
                       contents.problem.c_str());
            return;
        case FileState::Read:
            values_ = std::move(contents.values);
            if (isReadOnly(contents)) {
                // The player's choice: the file stays as it is.
                writable_ = false;
                logWarning("settings: '%s' is read-only; it is left as it is and settings are kept in memory only",
                           path_.c_str());
            }
            if (!contents.otherKinds.empty())
                logWarning(
                    "settings: '%s' holds values that are neither integers nor texts under %s; those settings read "
                    "as their defaults",
                    path_.c_str(), keyList(contents.otherKinds).c_str());
            return;
        case FileState::Damaged: break;
    }
    // A save re-reads the file under the lock and moves it aside if it is
    // still damaged then, so another program mending it first is respected.
    std::string cause;
    // unsaved_ is empty here, so this save adds nothing of its own: it writes an empty object
    // after moving the file aside, or the other program's values if the file has been mended.
    std::string failure = saveChanges(cause, lockTimeout_);
    if (failure.empty()) return;
    values_.clear();
    // The second look tells failures apart. If the bad file is still there, the store gives up on
    // the disk; if it was moved aside and only writing the new file failed, writable_ stays true
    // and a later set tries again.
    if (readFile().state == FileState::Damaged) {
        // Still in place: never written over, so this run stays in memory.
        writable_ = false;
        logWarning("settings: cannot use '%s': %s; settings are kept in memory only", path_.c_str(), failure.c_str());
    } else {
        reportSaveFailure(cause, failure);
    }
}

// The name tried first ends in .corrupt, then .corrupt.1, .corrupt.2 and so on, so earlier damaged
// files are kept. Runs under the lock, which keeps two programs using this store from choosing the
// same free name.
std::string SettingsStore::setAside(const std::string& problem) {
    const std::string base = path_ + ".corrupt";
    std::string aside = base;
    for (unsigned n = 1;; ++n) {
        std::error_code ec;
        // symlink_status looks at the name itself, so even a link that leads nowhere counts as
        // taken. Not-found is tested before ec, because a missing name can set an error code too.
        fs::file_status status = fs::symlink_status(aside, ec);
        if (status.type() == fs::file_type::not_found) break;
        if (ec)
            return inQuotes(path_) + " " + problem + " and no free name beside it can be found (" + ec.message() + ")";
        aside = base + "." + std::to_string(n);
    }
    if (files_->rename(path_.c_str(), aside.c_str()) != 0)
        return inQuotes(path_) + " " + problem + " and cannot be moved to " + inQuotes(aside) + " (" +
               errnoText(errno) + ")";
    logWarning("settings: '%s' %s; moved it to '%s' and starting empty", path_.c_str(), problem.c_str(), aside.c_str());
    return {};
}

std::string SettingsStore::createFolders(const std::string& folder, std::string& cause) {
    // Each missing folder from the top down; one that appears meanwhile is fine.
    std::string made;
    for (const fs::path& part : fs::path(folder)) {
        made = made.empty() ? part.string() : (fs::path(made) / part).string();
        if (part == "/" || part.empty()) continue;
        if (files_->mkdir(made.c_str(), 0755) == 0) continue;
        int error = errno;
        struct stat info {};
        // stat follows links, so a link to a folder is accepted. Anything else holding the name is
        // reported as ENOTDIR, since "file exists" would not say what is in the way.
        if (error == EEXIST && ::stat(made.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
        if (error == EEXIST) error = ENOTDIR;
        cause = "mkdir " + std::to_string(error);
        return "cannot create folder " + inQuotes(made) + " (" + errnoText(error) + ")";
    }
    return {};
}

void SettingsStore::removeLeftoverTemporaries(const std::string& folder) {
    // Only called under the lock: every save in progress holds it, so a
    // temporary file seen now was left by a save that was killed.
    const std::string prefix = fs::path(path_).filename().string() + kTemporaryInfix;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    // Names are gathered first and removed after the folder is closed, because deleting entries
    // while readdir walks them makes it unspecified which ones it still returns.
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // The 6 matches the XXXXXX that replaceFile appends. For settings.json the prefix has 18
        // characters, so only names of 24 that start with it are removed.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            leftovers.push_back((fs::path(folder) / name).string());
    }
    ::closedir(dir);
    for (const std::string& leftover : leftovers) files_->unlink(leftover.c_str());
}

// Performs one whole save. The lock descriptor lives until the function returns, so reading,
// moving aside, merging and replacing all happen under one lock and every return releases it. On
// failure values_ and unsaved_ are unchanged.
std::string SettingsStore::saveChanges(std::string& cause, std::chrono::milliseconds wait) {
    const std::string folder = folderOf(path_);
    if (std::string failure = createFolders(folder, cause); !failure.empty()) return failure;

    // The lock file is never replaced or removed, so every program locks the
    // same file; O_NOFOLLOW keeps a link put in its place from being used.
    const std::string lockPath = path_ + kLockSuffix;
    const int lockFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int lockFd = files_->open(lockPath.c_str(), O_RDWR | O_CREAT | lockFlags, 0644);
    const int openError = errno;
    // Another user's lock file, in a folder both may write: a lock needs no
    // write access. When there is none to open, the first error says why.
    if (lockFd < 0 && openError == EACCES) lockFd = files_->open(lockPath.c_str(), O_RDONLY | lockFlags);
    Descriptor lock(*files_, lockFd);
    if (!lock.valid()) {
        cause = "lock open " + std::to_string(openError);
        return "cannot open the lock file " + inQuotes(lockPath) + " (" + errnoText(openError) + ")";
    }
    struct stat info {};
    if (files_->fstat(lock.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        cause = "lock kind";
        return "the lock file " + inQuotes(lockPath) + " is not a regular file";
    }
    // The lock is tried every 5 ms without blocking, as a blocking flock has no time limit. The
    // deadline is checked only after a failed try, so a wait of 0 still gets one attempt. The
    // steady clock is unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (files_->flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        if (error == EINTR) continue;
        if (error != EWOULDBLOCK) {
            cause = "lock " + std::to_string(error);
            return "cannot lock " + inQuotes(lockPath) + " (" + errnoText(error) + ")";
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            cause = kLockBusy;
            return "another program holds the lock " + inQuotes(lockPath);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    FileContents current = readFile();
    if (current.state == FileState::Unreadable) {
        // Writing now would throw away whatever the file holds.
        cause = "read " + current.problem;
        return inQuotes(path_) + " " + current.problem + " and is not overwritten";
    }
    if (current.state == FileState::Read && isReadOnly(current)) {
        cause = "read-only";
        return inQuotes(path_) + " is read-only and is not overwritten";
    }
    // Must come before replaceFile, whose rename would otherwise overwrite the damaged file.
    if (current.state == FileState::Damaged) {
        if (std::string failure = setAside(current.problem); !failure.empty()) {
            cause = "set aside";
            return failure;
        }
        current.values.clear();
    }

    // The file's values are the base, so keys this store did not change keep what other programs
    // saved, and a key they removed disappears from values_ as well.
    Values merged = std::move(current.values);
    for (const auto& [key, merge] : unsaved_) {
        const Value mine = asValue(values_.at(key)).value();  // only sets make unsaved keys
        if (!merge) {
            merged[key] = toStored(mine);
            continue;
        }
        auto inFile = merged.find(key);
        // The merge gets a pointer to a local copy, valid only during the call. With a merge that
        // keeps the larger number, 70 in the file and 50 here give 70, both in the file and in
        // values_.
        const std::optional<Value> stored = inFile == merged.end() ? std::nullopt : asValue(inFile->second);
        merged[key] = toStored(merge(stored ? &*stored : nullptr, mine));
    }

    removeLeftoverTemporaries(folder);
    // Only a file that was read passes on its permissions; after a missing or damaged one the new
    // file keeps those createUnique gave it.
    const std::optional<mode_t> mode = current.state == FileState::Read ? current.mode : std::optional<mode_t>();
    if (std::string failure = replaceFile(merged, mode, cause); !failure.empty()) return failure;
    // Reached only when the new file is in place. Had unsaved_ been cleared earlier, a failed save
    // would lose track of what to write.
    values_ = std::move(merged);
    unsaved_.clear();
    return {};
}

std::string SettingsStore::replaceFile(const Values& values, std::optional<mode_t> mode, std::string& cause) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : values) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        if (const int* number = std::get_if<int>(&value)) {
            writer.Int(*number);
        } else if (const std::string* text = std::get_if<std::string>(&value)) {
            writer.String(text->data(), static_cast<rapidjson::SizeType>(text->size()));
        } else {
            const std::string& raw = std::get<RawJson>(value).text;
            // RawValue copies the text as it stands, without checking or reformatting it, so a
            // number such as 1e400 survives each save.
            writer.RawValue(raw.data(), raw.size(), rapidjson::kObjectType);
        }
    }
    writer.EndObject();
    std::string bytes(buffer.GetString(), buffer.GetSize());
    bytes += '\n';

    // A new file of a unique name: nothing placed at a guessable name, a
    // link included, is ever opened or written through.
    std::string temporary = path_ + kTemporaryInfix + "XXXXXX";
    Descriptor file(*files_, files_->createUnique(temporary));
    if (!file.valid()) {
        int error = errno;
        cause = "create " + std::to_string(error);
        return "cannot create a temporary file beside it (" + errnoText(error) + ")";
    }
    const char* failedStep = nullptr;
    // The chain stops at the first failing step, and its order matters: flush and close come
    // before the rename, so the final name never refers to content whose write was reported as
    // failed.
    if (mode && files_->fchmod(file.get(), *mode) != 0) {
        failedStep = "chmod";
    } else if (!writeAll(*files_, file.get(), bytes)) {
        failedStep = "write";
    } else if (files_->fsync(file.get()) != 0) {
        failedStep = "flush";
    } else if (!file.close()) {
        failedStep = "close";
    } else if (files_->rename(temporary.c_str(), path_.c_str()) != 0) {
        failedStep = "rename";
    }
    if (failedStep) {
        // Taken before unlink, which may change errno.
        int error = errno;
        files_->unlink(temporary.c_str());
        cause = std::string(failedStep) + " " + std::to_string(error);
        return std::string("cannot ") + failedStep + " " + inQuotes(temporary) + " (" + errnoText(error) + ")";
    }

    // The rename is only durable once the folder entry itself is on disk; the
    // new file is in place either way, so this is worth a warning only.
    const std::string folder = folderOf(path_);
    Descriptor dir(*files_, files_->open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if ((!dir.valid() || files_->fsync(dir.get()) != 0) && !folderFlushReported_) {
        folderFlushReported_ = true;
        logWarning("settings: saved '%s' but cannot flush folder '%s' (%s)", path_.c_str(), folder.c_str(),
                   errnoText(errno).c_str());
    }
    return {};
}

void SettingsStore::reportSaveFailure(const std::string& cause, const std::string& failure) {
    // insert reports false for a cause already in the set, so a save retried many times logs it
    // once. A different cause, such as "lock kind" after "lock busy", is logged anew.
    if (!reported_.insert(cause).second) return;
    logWarning("settings: cannot save '%s': %s; the changes are kept in memory and saved later", path_.c_str(),
               failure.c_str());
}

}  // namespace eng
