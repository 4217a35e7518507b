#pragma once
// Plays many games side by side. Every game runs in a child process of its
// own, forked from a parent that never starts the engine, so each one starts
// from the same clean state as a fresh quillmere program (which is what makes
// its script replay exactly), and a crash costs only that game.

#include <vector>

#include "tools/bot/level_player.h"

namespace bot {

// Plays every game, at most `jobs` at a time; results in the order given.
// A game whose child fails comes back with started = false. With `jobs` 0
// the games are played in this process instead, one after another (for a
// debugger; only the first game then starts from a clean state).
std::vector<GameResult> playAll(const std::vector<PlaySettings>& games, int jobs);

// The text form a child sends its result back in, and its reading.
std::string encodeResult(const GameResult& result);
GameResult decodeResult(const std::string& text);

}  // namespace bot
