#pragma once
// Screens that need files still downloading (the browser's resource packs,
// eng::FilePacks) open once those have arrived. Until then a card over the
// screen says the game is loading; when a download fails it says so and a
// tap tries again. Where every file is present, the screen opens at once.

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Node;
}

// The pack of the art and sounds of play, from the planet map on.
inline constexpr const char* kPlayPack = "play";

// The packs a level needs: the art of play and the one bringing its file.
std::vector<std::string> packsForLevel(int level);

// The words of the wait shown on `screen`, empty when none is.
std::string packWaitWords(const eng::Node* screen);

// Calls open() once every pack has arrived; a wait shows on `screen`. A
// second call while one waits on the same screen is dropped (a tap again).
void openWithPacks(eng::Node* screen, const std::vector<std::string>& packs, std::function<void()> open);
