#pragma once
// What the level generator makes of each level: its type, its colours, the
// size of its grid and the special kinds it holds, rising with the planet
// and with the level's place on it. Each planet brings kinds of its own:
//   1  plain colours, then frozen, bombs, lazy bubbles, gears, reapers, bunny cages
//   2  stones, wood and glass
//   3  hidden bubbles, spelled bubbles and rainbows
//   4  row eliminators, question bubbles and big cages
//   5  absorbers and bases
//   6  everything, with more colours

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace levels {

// One special kind and how many of it a level holds.
struct KindCount {
    int kind;   // a kind code; kind::Spelled or kind::Frozen stand for spelled or frozen colours
    int count;  // for a grid of sixty bubbles; the generator scales it to the grid's size
};

struct LevelRecipe {
    int number = 1;
    int planet = 1;        // 1..6
    int place = 0;         // 0..59 on the planet
    int type = 1;          // 1 clear the top, 2 free the bunnies, 3 rotating
    bool reapers = false;  // type 1 counted in reapers
    int colours = 3;
    int rows = 6;             // type 1 and 2: rows of bubbles; type 3: the blob's radius
    double clustering = 0.6;  // chance a cell takes a neighbour's colour
    double holes = 0;         // share of inner cells left empty
    int targets = 0;          // cages (type 2) or reapers
    std::vector<KindCount> specials;
    double difficulty = 0;  // 0..1 across the whole game
    int ease = 0;           // steps taken off the planet's demands (see recipeFor)
};

// The most ease a level can be given.
constexpr int kMostEase = 3;

// The recipe of a level, 1..360. Each step of `ease` takes something off:
// a colour, a row, a target, one of each special kind; big cages and bases
// give way to bunny cages, and the kinds of earlier planets stay away.
LevelRecipe recipeFor(int number, int ease = 0);
// The cage kinds a free-the-bunny level of this recipe may hold.
std::vector<int> cageKindsFor(const LevelRecipe& recipe);
// The ease given to levels the bot found too hard at first: level number to
// ease, as lines of "level<TAB>ease" under a header line. Levels not listed
// have none.
using EaseTable = std::map<int, int>;
std::string formatEaseTable(const EaseTable& table);
std::variant<EaseTable, std::string> parseEaseTable(const std::string& text);

// The share of games the noisy bot should win on this level: high on the
// first planet, lower further on, easing again at each planet's start and
// every tenth level.
double plannedWinRate(int number);

}  // namespace levels
