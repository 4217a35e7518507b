/*
 * Tracks download packs and the callbacks waiting on them. Once readList has filled the table, a
 * pack goes from Waiting to Fetching and then to Arrived or Failed. Control leaves through the
 * fetcher and comes back through markArrived or markFailed, which also start the next queued pack.
 * The fetcher must be set before the first fetch, since a pack is marked Fetching even without one
 * and then holds up the queue.
 */
#include "engine/media/file_packs.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace eng {

bool FilePacks::readList(std::string_view json) {
    packs_.clear();
    aliases_.clear();
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("packs") || !doc["packs"].IsArray()) return false;
    // Aliases and packs are gathered in locals and moved in only at the end, so an early return
    // leaves both member lists empty, not half filled.
    std::vector<std::pair<std::string, std::string>> aliases;
    if (doc.HasMember("aliases")) {
        if (!doc["aliases"].IsArray()) return false;
        for (const auto& alias : doc["aliases"].GetArray()) {
            if (!alias.IsArray() || alias.Size() != 2 || !alias[0].IsString() || !alias[1].IsString()) return false;
            aliases.emplace_back(alias[0].GetString(), alias[1].GetString());
        }
    }
    std::vector<FilePack> read;
    for (const auto& entry : doc["packs"].GetArray()) {
        if (!entry.IsObject() || !entry.HasMember("name") || !entry["name"].IsString() || !entry.HasMember("address") ||
            !entry["address"].IsString() || !entry.HasMember("files") || !entry["files"].IsArray())
            return false;
        FilePack pack;
        pack.name = entry["name"].GetString();
        pack.address = entry["address"].GetString();
        for (const auto& file : entry["files"].GetArray()) {
            if (!file.IsArray() || file.Size() != 2 || !file[0].IsString()) return false;
            pack.files.emplace_back(file[0].GetString());
        }
        read.push_back(std::move(pack));
    }
    packs_ = std::move(read);
    aliases_ = std::move(aliases);
    return true;
}

// The pointer leads into packs_ and holds only until readList next replaces the list.
FilePack* FilePacks::find(const std::string& pack) {
    auto it = std::find_if(packs_.begin(), packs_.end(), [&](const FilePack& p) { return p.name == pack; });
    return it == packs_.end() ? nullptr : &*it;
}

const FilePack* FilePacks::find(const std::string& pack) const { return const_cast<FilePacks*>(this)->find(pack); }

PackState FilePacks::state(const std::string& pack) const {
    const FilePack* found = find(pack);
    return found ? found->state : PackState::Arrived;
}

bool FilePacks::arrived(const std::vector<std::string>& packs) const {
    return std::all_of(packs.begin(), packs.end(),
                       [this](const std::string& p) { return state(p) == PackState::Arrived; });
}

// A Failed pack is still named here, as its files have not come.
std::optional<std::string> FilePacks::packBringing(const std::string& file) const {
    for (const FilePack& pack : packs_) {
        if (pack.state == PackState::Arrived) continue;
        if (std::find(pack.files.begin(), pack.files.end(), file) != pack.files.end()) return pack.name;
    }
    return std::nullopt;
}

void FilePacks::start(FilePack& pack) {
    // The state changes before the fetcher runs, so a fetcher that answers at once with
    // markArrived does not have its result overwritten.
    pack.state = PackState::Fetching;
    pack.queued = false;
    if (fetcher_) fetcher_(pack);
}

void FilePacks::startNextQueued() {
    // One download at a time, so the first wanted arrives first.
    if (std::any_of(packs_.begin(), packs_.end(), [](const FilePack& p) { return p.state == PackState::Fetching; }))
        return;
    // With A fetching and B and C queued, fetchNow(C) runs C beside A; B then starts only when
    // both have finished.
    for (FilePack& pack : packs_) {
        if (pack.queued && pack.state == PackState::Waiting) {
            start(pack);
            return;
        }
    }
}

// Failed packs are not queued again; only fetchNow retries them.
void FilePacks::fetchAll() {
    for (FilePack& pack : packs_)
        if (pack.state == PackState::Waiting) pack.queued = true;
    startNextQueued();
}

void FilePacks::fetchNow(const std::string& pack) {
    FilePack* found = find(pack);
    if (found && (found->state == PackState::Waiting || found->state == PackState::Failed)) start(*found);
}

void FilePacks::whenArrived(const std::string& pack, std::function<void()> then) {
    if (state(pack) == PackState::Arrived) {
        then();
        return;
    }
    // The waiter outlives a failed download and runs if a later retry arrives.
    waiters_.push_back({pack, std::move(then)});
}

void FilePacks::markArrived(const std::string& pack) {
    FilePack* found = find(pack);
    if (!found) return;
    found->state = PackState::Arrived;
    found->queued = false;
    // A waiter may ask for more; the ones due are taken out first.
    std::vector<Waiter> due;
    // Stable, so callbacks keep the order they were asked in: waiters A1, B1, A2 become B1 | A1,
    // A2 when A arrives.
    auto split =
        std::stable_partition(waiters_.begin(), waiters_.end(), [&](const Waiter& w) { return w.pack != pack; });
    std::move(split, waiters_.end(), std::back_inserter(due));
    waiters_.erase(split, waiters_.end());
    // Runs before the next queued download starts, so a pack that a waiter fetches goes ahead of
    // the queue.
    for (Waiter& waiter : due) waiter.then();
    startNextQueued();
}

void FilePacks::markFailed(const std::string& pack) {
    FilePack* found = find(pack);
    if (!found) return;
    found->state = PackState::Failed;
    found->queued = false;
    startNextQueued();
}

FilePacks& sharedPacks() {
    static FilePacks packs;
    return packs;
}

}  // namespace eng
