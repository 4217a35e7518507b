#pragma once
// Persistent key/value settings: integers and texts by key, kept in one JSON
// object on disk, shared safely by several programs at once.
//
// Saving. Every save takes an advisory lock (flock on "<file>.lock"),
// re-reads the file, lays this store's changes over what it finds (keys
// changed elsewhere are kept; a key set with a merge combines both values),
// and replaces the file in one step: a new temporary file with a unique name
// beside it, fsync, rename. A kill at any moment leaves the old file or the
// new one. A failed save is reported once per cause; the values stay in
// memory, and the next save or saveUnsaved tries again.
//
// Loading. A value that is neither an integer nor a text (a number out of
// range of any size included) reads as the caller's fallback and is written
// back unchanged; the rest of the file loads. Only a file that does not parse as a JSON object is moved aside to
// "<file>.corrupt" (or ".corrupt.N"), and the store starts empty. A file that
// exists but cannot be read (no permission, an I/O error) is never moved or
// written: the store stays in memory only, with one warning; so is a file
// with no write permission for anyone (read-only progress). A file replaced
// by a save keeps its permissions.
//
// Not thread-safe; any number of stores, in any processes, may share a file.
//
//     eng::SettingsStore store(folder + "/" + eng::SettingsStore::kFileName);
//     int volume = store.getInt("volume", 80);
//     store.set({{"volume", 60}, {"player", std::string("Ada")}});  // one write

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/store/file_layer.h"

namespace eng {

class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.json";
    // Beside the file: "<file>.lock" is the lock (kept), "<file>.tmp-XXXXXX"
    // a save in progress (one left by a killed save is removed by the next).
    static constexpr const char* kLockSuffix = ".lock";
    static constexpr const char* kTemporaryInfix = ".tmp-";

    using Value = std::variant<int, std::string>;
    // What a save writes under a key this store changed: given the value the
    // file holds now (null when absent or of another kind) and the value set
    // here. Without one the value set here is written.
    using Merge = std::function<Value(const Value* inFile, const Value& mine)>;
    struct Change {
        std::string key;
        Value value;
        Merge merge = {};
    };

    // Loads filePath when it exists; a missing file means an empty store. An
    // empty filePath gives a memory-only store that never touches the disk.
    // Every file call goes through files (tests hand in a faulty layer).
    explicit SettingsStore(std::string filePath, FileLayer& files = FileLayer::posix());

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    SettingsStore(SettingsStore&&) = default;
    SettingsStore& operator=(SettingsStore&&) = default;

    // The integer stored under key; fallback when absent or of another kind.
    int getInt(const std::string& key, int fallback) const;
    // The text stored under key; fallback when absent or of another kind.
    std::string getString(const std::string& key, const std::string& fallback) const;
    // True when key holds a value of any kind.
    bool contains(const std::string& key) const;

    // Sets every value (replacing any value of any kind) and saves them all
    // in one write: the file then holds all of them or, after a failure or a
    // kill, none. After a save the store also holds what other programs
    // saved meanwhile. True when the file was written.
    bool set(const std::vector<Change>& changes);
    bool setInt(const std::string& key, int value) { return set({{key, value}}); }
    bool setString(const std::string& key, std::string value) { return set({{key, std::move(value)}}); }

    // True when a save failed and changes set here are not yet in the file.
    bool hasUnsaved() const { return writable_ && !unsaved_.empty(); }
    // Saves what failed saves left in memory: at once when the lock is free;
    // when another program holds it, waiting up to `wait` for it (saying so).
    // True when nothing is left unsaved.
    bool saveUnsaved(std::chrono::milliseconds wait);

    const std::string& path() const { return path_; }
    // False when the store is memory-only (no path, a file that cannot be
    // read, or a bad file that could not be moved aside); sets then never
    // touch the disk.
    bool isWritable() const { return writable_; }
    // How long set() waits for another program's lock before it fails
    // (5 s unless changed; 0: never waits).
    void setLockTimeout(std::chrono::milliseconds timeout) { lockTimeout_ = timeout; }

    // "$XDG_DATA_HOME/<program>" when XDG_DATA_HOME is an absolute path, else
    // "$HOME/.local/share/<program>"; empty when HOME is unset or empty too.
    static std::string defaultFolder(const std::string& program);

private:
    struct RawJson {
        std::string text;  // a value of another kind, kept to be written back as it was
    };
    using Stored = std::variant<int, std::string, RawJson>;
    using Values = std::map<std::string, Stored>;
    static constexpr const char* kLockBusy = "lock busy";  // the cause of a save that found the lock held
    enum class FileState { Missing, Read, Unreadable, Damaged };
    struct FileContents {
        FileState state = FileState::Missing;
        Values values;
        std::string problem;                  // why it is unreadable or damaged
        std::vector<std::string> otherKinds;  // keys whose values are neither integers nor texts
        mode_t mode = 0;                      // the permissions of a file read
    };
    // A file the player made read-only (no write permission for anyone) is
    // never replaced.
    static bool isReadOnly(const FileContents& contents);

    static std::optional<Value> asValue(const Stored& stored);
    static Stored toStored(const Value& value);
    void load();
    FileContents readFile() const;
    // Moves the damaged file to a free ".corrupt" name; an error text, empty on success.
    std::string setAside(const std::string& problem);
    // Under the lock: re-reads, merges the changed keys, replaces the file.
    // An error text (and its cause, to report each cause once), empty on success.
    std::string saveChanges(std::string& cause, std::chrono::milliseconds wait);
    // saveChanges, saying why it failed or that saving works again; true when saved.
    bool trySave(std::chrono::milliseconds wait, std::string& cause);
    // Writes a new file in place of the old one, with the old one's permissions (mode) when there was one.
    std::string replaceFile(const Values& values, std::optional<mode_t> mode, std::string& cause);
    std::string createFolders(const std::string& folder, std::string& cause);
    void removeLeftoverTemporaries(const std::string& folder);
    // Says why a save failed, once for each cause until a save succeeds.
    void reportSaveFailure(const std::string& cause, const std::string& failure);

    std::string path_;
    FileLayer* files_;
    Values values_;
    // Keys set here and not yet saved, each with its merge (maybe empty).
    std::map<std::string, Merge> unsaved_;
    std::set<std::string> reported_;  // causes of failed saves said since the last good one
    bool folderFlushReported_ = false;
    std::chrono::milliseconds lockTimeout_{5000};
    bool writable_ = true;
};

}  // namespace eng
