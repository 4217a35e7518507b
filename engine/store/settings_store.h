#pragma once
// Persistent key/value settings: integers and texts by key, kept in one JSON
// object on disk. Every change rewrites the whole file atomically (temporary
// file, fsync, rename), so a crash or power cut leaves either the old file or
// the new one, never a torn one. A corrupt or unreadable file is moved aside
// to "<name>.corrupt" (or ".corrupt.N") and the store starts empty; if it
// cannot be moved aside the store stays in memory only and never writes over
// it. Not thread-safe; one store per file.

#include <map>
#include <string>
#include <variant>

namespace eng {

class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.json";

    // Loads filePath when it exists; a missing file means an empty store. An
    // empty filePath gives a memory-only store that never touches the disk.
    explicit SettingsStore(std::string filePath);

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    SettingsStore(SettingsStore&&) = default;
    SettingsStore& operator=(SettingsStore&&) = default;

    // The integer stored under key; fallback when absent or stored as text.
    int getInt(const std::string& key, int fallback) const;
    // The text stored under key; fallback when absent or stored as integer.
    std::string getString(const std::string& key, const std::string& fallback) const;

    // Stores the value (replacing any value of either type) and rewrites the
    // file. A failed write logs a warning; the value stays in memory.
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, std::string value);

    // True when key holds a value of either type.
    bool contains(const std::string& key) const;

    const std::string& path() const { return path_; }
    // False when the store is memory-only (no path, or a bad file that could
    // not be moved aside); sets then never touch the disk.
    bool isWritable() const { return writable_; }

    // "$XDG_DATA_HOME/quillmere" when XDG_DATA_HOME is an absolute path, else
    // "$HOME/.local/share/quillmere"; empty when HOME is unset or empty too.
    static std::string defaultFolder();

private:
    using Value = std::variant<int, std::string>;

    void load();
    void setAside(const std::string& reason);
    void save() const;

    std::string path_;
    std::map<std::string, Value> values_;
    bool writable_ = true;
};

}  // namespace eng
