/*
 * Runs a batch of games and returns their results in the order given. playAll forks one child per
 * game, up to the job limit; the child plays, sends its result as lines of text through a pipe and
 * exits. The parent polls the pipes, gathers each child's text until the pipe closes, then reaps
 * the child and decodes the text. A closing "end" line is the only sign of success, so a child
 * that dies early yields a default result.
 */
#include "tools/bot/game_pool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

namespace bot {

namespace {

// A running game: its index in the batch, the read end of its pipe, and the text received so far,
// which may take several reads.
struct Child {
    size_t game;
    int pipe;
    std::string text;
};

// {2, 0, 5} becomes "2,0,5"; an empty list becomes an empty text, which decodeResult reads back as
// no codes.
std::string joinCodes(const std::vector<int>& codes) {
    std::string out;
    for (size_t i = 0; i < codes.size(); ++i) out += (i ? "," : "") + std::to_string(codes[i]);
    return out;
}

// Runs in the child: plays, writes the result, and leaves without running
// the parent's exit handlers.
[[noreturn]] void playInChild(PlaySettings settings, int out) {
    // The process id keeps the folders of children running side by side apart. Ids are reused, so
    // whatever an earlier process left under the same name is removed first.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("quillmere-bot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    if (settings.dataDir.empty()) settings.dataDir = data.string();
    // The game's warnings and debug lines would drown the report.
    std::freopen("/dev/null", "w", stderr);
    const std::string text = encodeResult(playLevel(settings));
    size_t written = 0;
    // write() may take fewer bytes than offered, so the rest is sent again. If it fails, the text
    // lacks its "end" line and the parent discards the result.
    while (written < text.size()) {
        const ssize_t n = ::write(out, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += size_t(n);
    }
    ::close(out);
    std::filesystem::remove_all(data);
    ::_exit(0);
}

}  // namespace

// One "key value" pair per line, so no script or state line may contain a line break: its tail
// would be read as another key.
std::string encodeResult(const GameResult& r) {
    std::ostringstream out;
    out << "started " << r.started << "\nwon " << r.won << "\nshots " << r.shots << "\nmoves " << r.moves << "\nstars "
        << r.stars << "\nscore " << r.score << "\nframes " << r.frames << "\ncannon " << joinCodes(r.cannon) << "\n";
    for (const std::string& line : r.script) out << "line " << line << "\n";
    for (const std::string& line : r.states) out << "state " << line << "\n";
    out << "end\n";
    return out.str();
}

GameResult decodeResult(const std::string& text) {
    GameResult r;
    std::istringstream in(text);
    std::string line;
    bool complete = false;
    while (std::getline(in, line)) {
        // Splits at the first space only, so a value keeps its own spaces: "line shoot 1 2" gives
        // the script line "shoot 1 2".
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space), value = space == std::string::npos ? "" : line.substr(space + 1);
        if (key == "end")
            complete = true;
        else if (key == "line")
            r.script.push_back(value);
        else if (key == "state")
            r.states.push_back(value);
        else if (key == "cannon") {
            std::istringstream codes(value);
            std::string code;
            while (std::getline(codes, code, ','))
                if (!code.empty()) r.cannon.push_back(std::stoi(code));
        } else if (!value.empty()) {
            // Any other key with a value is read as a number, and std::stol throws on plain text.
            // A new key that holds text needs a branch of its own above.
            const long n = std::stol(value);
            if (key == "started")
                r.started = n != 0;
            else if (key == "won")
                r.won = n != 0;
            else if (key == "shots")
                r.shots = int(n);
            else if (key == "moves")
                r.moves = int(n);
            else if (key == "stars")
                r.stars = int(n);
            else if (key == "score")
                r.score = int(n);
            else if (key == "frames")
                r.frames = n;
        }
    }
    if (!complete) return {};
    return r;
}

std::vector<GameResult> playAll(const std::vector<PlaySettings>& games, int jobs) {
    std::vector<GameResult> results(games.size());
    if (jobs == 0) {
        // In this process, one after another: for a debugger.
        for (size_t i = 0; i < games.size(); ++i) {
            PlaySettings s = games[i];
            const std::filesystem::path data = std::filesystem::temp_directory_path() / "quillmere-bot-inline";
            std::filesystem::create_directories(data);
            if (s.dataDir.empty()) s.dataDir = data.string();
            results[i] = playLevel(s);
            // Clears the progress saved by this game before the next one starts.
            std::filesystem::remove_all(data);
        }
        return results;
    }
    std::map<pid_t, Child> running;
    size_t next = 0;
    // Empties the output buffers before forking, so that no child inherits pending text and prints
    // it a second time.
    std::fflush(nullptr);
    while (next < games.size() || !running.empty()) {
        while (next < games.size() && int(running.size()) < std::max(1, jobs)) {
            int fds[2];
            // Out of pipes or processes, the loop goes on with the children it has and tries again
            // after the next poll. If none is running, playAll stops and the unplayed games keep
            // default results.
            if (::pipe(fds) != 0) break;
            // The parent closes its write end straight after the fork. Otherwise the pipe would
            // never report its end, and children forked later would hold it open too.
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                playInChild(games[next], fds[1]);
            }
            ::close(fds[1]);
            if (pid < 0) {
                ::close(fds[0]);
                break;
            }
            running[pid] = {next, fds[0], {}};
            ++next;
        }
        if (running.empty()) break;
        // Rebuilt every round because children come and go; watch[i] belongs to the process
        // owners[i].
        std::vector<pollfd> watch;
        std::vector<pid_t> owners;
        for (const auto& [pid, child] : running) {
            watch.push_back({child.pipe, POLLIN, 0});
            owners.push_back(pid);
        }
        // Waits without a time limit; a wait broken off by a signal is simply started again.
        if (::poll(watch.data(), watch.size(), -1) < 0) continue;
        for (size_t i = 0; i < watch.size(); ++i) {
            // A closed pipe may report only POLLHUP, without POLLIN, so that also has to lead to
            // the read that finds the end.
            if (!(watch[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Child& child = running[owners[i]];
            char buffer[8192];
            const ssize_t n = ::read(child.pipe, buffer, sizeof buffer);
            // Text is drained while the child still runs. Waiting for its exit first could hang,
            // with the child blocked on a full pipe.
            if (n > 0) {
                child.text.append(buffer, size_t(n));
                continue;
            }
            // The child closed its end: it has finished.
            ::close(child.pipe);
            int status = 0;
            ::waitpid(owners[i], &status, 0);
            results[child.game] = decodeResult(child.text);
            // Erasing is fine inside this loop, which walks watch and owners and not the map;
            // child must not be used afterwards.
            running.erase(owners[i]);
        }
    }
    return results;
}

}  // namespace bot
