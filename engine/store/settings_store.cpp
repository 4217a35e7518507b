#include "engine/store/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/base/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string errnoText(int error) { return std::generic_category().message(error); }

// Owns a POSIX descriptor so every early return closes it.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now so a failing close (which can report a lost write) is seen.
    bool close() {
        int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool readAll(int fd, std::string& out) {
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
}

fs::path folderOf(const std::string& filePath) {
    fs::path folder = fs::path(filePath).parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Writes bytes to target through a temporary file beside it, so readers see
// the old file or the new one and nothing in between. Returns an error text,
// empty on success.
std::string replaceFileAtomically(const std::string& target, const std::string& bytes) {
    fs::path folder = folderOf(target);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create folder '" + folder.string() + "': " + ec.message();

    // A fixed name, so a temporary file left by a torn write is reused and
    // then renamed away rather than piling up.
    std::string temporary = target + ".tmp";
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!file.valid()) {
        int error = errno;
        return "cannot open '" + temporary + "': " + errnoText(error);
    }

    const char* failedStep = nullptr;
    if (!writeAll(file.get(), bytes)) {
        failedStep = "write";
    } else if (::fsync(file.get()) != 0) {
        failedStep = "flush";
    } else if (!file.close()) {
        failedStep = "close";
    } else if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        failedStep = "rename";
    }
    if (failedStep) {
        int error = errno;
        ::unlink(temporary.c_str());
        return std::string("cannot ") + failedStep + " '" + temporary + "' onto '" + target + "': " + errnoText(error);
    }

    // The rename is only durable once the folder entry itself is on disk; the
    // new file is in place either way, so this is worth a warning only.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid() || ::fsync(dir.get()) != 0) {
        int error = errno;
        logWarning("settings: saved '%s' but cannot flush folder '%s' (%s)", target.c_str(), folder.c_str(),
                   errnoText(error).c_str());
    }
    return {};
}

// First of "<path>.corrupt", "<path>.corrupt.1", ... that names nothing;
// empty when the folder cannot be inspected.
std::string freeCorruptName(const std::string& filePath) {
    const std::string base = filePath + ".corrupt";
    std::string candidate = base;
    for (unsigned n = 1;; ++n) {
        std::error_code ec;
        fs::file_status status = fs::symlink_status(candidate, ec);
        if (status.type() == fs::file_type::not_found) return candidate;
        if (ec) return {};
        candidate = base + "." + std::to_string(n);
    }
}

}  // namespace

SettingsStore::SettingsStore(std::string filePath) : path_(std::move(filePath)) { load(); }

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

void SettingsStore::setInt(const std::string& key, int value) {
    values_[key] = value;
    save();
}

void SettingsStore::setString(const std::string& key, std::string value) {
    values_[key] = std::move(value);
    save();
}

bool SettingsStore::contains(const std::string& key) const { return values_.count(key) != 0; }

std::string SettingsStore::defaultFolder() {
    // XDG asks that relative values be ignored: they would follow the
    // working directory and scatter settings around.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return (fs::path(dataHome) / "quillmere").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return (fs::path(home) / ".local/share/quillmere").string();
    return {};
}

void SettingsStore::load() {
    if (path_.empty()) {
        writable_ = false;
        return;
    }
    std::error_code ec;
    fs::file_status status = fs::status(path_, ec);
    if (status.type() == fs::file_type::not_found) return;
    if (ec) {
        setAside("cannot be inspected (" + ec.message() + ")");
        return;
    }
    // Checked before opening: a folder cannot be read and a pipe would block.
    if (status.type() != fs::file_type::regular) {
        setAside("is not a regular file");
        return;
    }

    std::string text;
    int readError = 0;
    {
        FileDescriptor file(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
        if (!file.valid() || !readAll(file.get(), text)) readError = errno;
    }
    if (readError != 0) {
        setAside("cannot be read (" + errnoText(readError) + ")");
        return;
    }

    rapidjson::Document document;
    // Iterative: a file nested absurdly deep costs heap, not stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        setAside(std::string("is not valid JSON (") + rapidjson::GetParseError_En(document.GetParseError()) +
                 " at byte " + std::to_string(document.GetErrorOffset()) + ")");
        return;
    }
    if (!document.IsObject()) {
        setAside("does not hold a JSON object");
        return;
    }
    for (const auto& member : document.GetObject()) {
        std::string key(member.name.GetString(), member.name.GetStringLength());
        if (member.value.IsInt()) {
            values_[key] = member.value.GetInt();
        } else if (member.value.IsString()) {
            values_[key] = std::string(member.value.GetString(), member.value.GetStringLength());
        } else {
            setAside("holds a value under '" + key + "' that is neither an integer nor a text");
            return;
        }
    }
}

void SettingsStore::setAside(const std::string& reason) {
    values_.clear();
    std::string aside = freeCorruptName(path_);
    if (aside.empty() || std::rename(path_.c_str(), aside.c_str()) != 0) {
        std::string why = aside.empty() ? "cannot find a free name" : errnoText(errno);
        std::string wanted = aside.empty() ? path_ + ".corrupt" : aside;
        writable_ = false;
        logWarning("settings: '%s' %s and cannot be moved to '%s' (%s); settings stay in memory only", path_.c_str(),
                   reason.c_str(), wanted.c_str(), why.c_str());
        return;
    }
    logWarning("settings: '%s' %s; moved it to '%s' and starting empty", path_.c_str(), reason.c_str(), aside.c_str());
    save();
}

void SettingsStore::save() const {
    if (!writable_) return;
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : values_) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        if (const int* number = std::get_if<int>(&value)) {
            writer.Int(*number);
        } else {
            const std::string& text = std::get<std::string>(value);
            writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
        }
    }
    writer.EndObject();
    std::string bytes(buffer.GetString(), buffer.GetSize());
    bytes += '\n';

    std::string failure = replaceFileAtomically(path_, bytes);
    if (!failure.empty()) logWarning("settings: %s; the change is kept in memory only", failure.c_str());
}

}  // namespace eng
