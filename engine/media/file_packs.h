#pragma once
// Resource files that come after the program has started: the browser's page
// downloads most of them in packs while the game already runs. The list of
// packs names every file still to come, so a screen can wait for the packs
// it needs instead of reading a file that is not there yet. Without a list
// (the desktop, headless runs) every file is present from the start and
// every pack counts as arrived.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

enum class PackState { Waiting, Fetching, Arrived, Failed };

struct FilePack {
    std::string name;
    // Where the page fetches it from, relative to the page.
    std::string address;
    // Names under the resource root.
    std::vector<std::string> files;
    PackState state = PackState::Waiting;
    bool queued = false;
};

class FilePacks {
public:
    // Starts a pack's download; the owner answers with arrived() or failed().
    using Fetcher = std::function<void(const FilePack& pack)>;

    // The packs' list as the page's build writes it:
    // {"aliases": [[name, same file's name], ...],
    //  "packs": [{"name": ..., "address": ..., "files": [[name, bytes], ...]}, ...]},
    // the packs in the order they are wanted. False, and no packs, when it
    // cannot be read.
    bool readList(std::string_view json);
    // Names the first download holds under another name, byte for byte the same.
    const std::vector<std::pair<std::string, std::string>>& aliases() const { return aliases_; }
    void setFetcher(Fetcher fetcher) { fetcher_ = std::move(fetcher); }

    // Arrived for a pack not on the list.
    PackState state(const std::string& pack) const;
    bool arrived(const std::vector<std::string>& packs) const;
    // The pack that brings this file, or nullopt when it is present already.
    std::optional<std::string> packBringing(const std::string& file) const;

    // Downloads every waiting pack, one after the other, in the list's order.
    void fetchAll();
    // Downloads it now, beside any other download (a failed one again);
    // nothing when it has arrived or is coming.
    void fetchNow(const std::string& pack);

    // Called back once the pack has arrived: at once when it has (or is not
    // on the list), else after the download, in the order asked.
    void whenArrived(const std::string& pack, std::function<void()> then);

    // The download's outcome, from the fetcher's owner.
    void markArrived(const std::string& pack);
    void markFailed(const std::string& pack);

private:
    FilePack* find(const std::string& pack);
    const FilePack* find(const std::string& pack) const;
    void start(FilePack& pack);
    void startNextQueued();

    struct Waiter {
        std::string pack;
        std::function<void()> then;
    };
    std::vector<FilePack> packs_;
    std::vector<std::pair<std::string, std::string>> aliases_;
    std::vector<Waiter> waiters_;
    Fetcher fetcher_;
};

FilePacks& sharedPacks();

}  // namespace eng
