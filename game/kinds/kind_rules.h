#pragma once
// What each kind of bubble does when the game acts on it: one set of rules a
// kind, each in a file of its own in this folder (bomb.cpp, wood.cpp, ...),
// found by rulesFor. The board, the effects and the level variants ask the
// rules instead of testing kinds themselves; a new special bubble is a new
// file here and a line in kind_rules.cpp.
//
// Every reaction is set for every kind (the defaults below do nothing, or
// do what a plain colour bubble does), so callers never test for null.

class Bubble;
class LevelLayer;

struct KindRules {
    // Its look beyond its picture, when the board is built.
    void (*dress)(LevelLayer& level, Bubble& self);
    // A shot in flight comes close to it; true when the shot flies on past.
    bool (*shotPasses)(LevelLayer& level, Bubble& self);
    // A shot runs into it, before the shot takes its cell.
    void (*hit)(LevelLayer& level, Bubble& self);
    // A landed shot lies beside it (the shot did not pop). True when no other
    // neighbour of the shot reacts after it.
    bool (*touched)(LevelLayer& level, Bubble& self, Bubble& shot);
    // It is part of a shot's matching group; true when it goes to the pop queue.
    bool (*matched)(LevelLayer& level, Bubble& self);
    // A colour bubble beside it pops; true when it reacted (the popping
    // bubble's other neighbours then do not).
    bool (*neighbourPopped)(LevelLayer& level, Bubble& self, Bubble& popping);
    // Its turn in the pop queue.
    void (*popped)(LevelLayer& level, Bubble& self);
    // Nothing holds it up any more; true when it then falls out of the grid
    // as a body.
    bool (*cutLoose)(LevelLayer& level, Bubble& self);
    // A bomb goes off beside it.
    void (*blasted)(LevelLayer& level, Bubble& self);
    // A row eliminator's lightning crosses its row; true when it is handed on
    // to the pop queue instead.
    bool (*struck)(LevelLayer& level, Bubble& self);
};

// The rules of the bubble's kind; its category decides for colours, spelled,
// frozen and covered cells, its kind code for the rest.
const KindRules& rulesFor(const Bubble& b);

// The reactions a kind leaves as they are.
namespace kind_rules {

void dressesNot(LevelLayer& level, Bubble& self);
bool stopsShots(LevelLayer& level, Bubble& self);
void hitNot(LevelLayer& level, Bubble& self);
bool touchedNot(LevelLayer& level, Bubble& self, Bubble& shot);
bool pops(LevelLayer& level, Bubble& self);
bool neighbourPoppedNot(LevelLayer& level, Bubble& self, Bubble& popping);
void poppedNot(LevelLayer& level, Bubble& self);
// Falls like a colour bubble, unless its removal is under way already.
bool fallsUnlessRemoved(LevelLayer& level, Bubble& self);
void blastedNot(LevelLayer& level, Bubble& self);
// Stays in the row and is handed on to the pop queue.
bool handedOn(LevelLayer& level, Bubble& self);
// A power bubble cut loose: leaves its cell (unless it has gone off), then falls.
bool powerFalls(LevelLayer& level, Bubble& self);
// A power bubble under lightning: leaves the grid unless it has gone off.
bool powerLeavesTheRow(LevelLayer& level, Bubble& self);

// Reactions several kinds share.
// Marked popped, it bursts (a colour bubble's burst).
void bursts(LevelLayer& level, Bubble& self);
// Marked popped, it shatters into pieces and leaves the grid.
void shatters(LevelLayer& level, Bubble& self);
// It shatters where it is and stays out of the pop queue.
bool shattersInTheRow(LevelLayer& level, Bubble& self);
// Cut loose, it shatters instead of falling.
bool shattersLoose(LevelLayer& level, Bubble& self);
// It leaves the grid unseen and stays out of the pop queue.
bool leavesTheRow(LevelLayer& level, Bubble& self);

// A popped bubble still in the grid whose removal is underway: it waits in
// the pop queue, or it is a bomb playing its explosion. Any other popped mark
// (wood a bomb cracked, a kind the pop timer passes over) holds nothing up.
bool removalUnderway(const LevelLayer& level, const Bubble& b);
// Empties its cell and takes it off the board.
void leaveGrid(LevelLayer& level, Bubble& b);
// A cage opens: its picture blurs about its centre and its blast plays.
void breakCage(Bubble& cage);

inline constexpr KindRules kDefaults{dressesNot, stopsShots,         hitNot,     touchedNot, pops, neighbourPoppedNot,
                                     poppedNot,  fallsUnlessRemoved, blastedNot, handedOn};

}  // namespace kind_rules
