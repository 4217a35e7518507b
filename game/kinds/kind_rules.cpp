/*
 * Supplies the stock reactions that fill the kinds' tables, and picks the table for a given
 * bubble. A caller gets a table from rulesFor and calls through it; where a reaction returns a
 * bool, that tells the caller how to go on, such as letting the bubble fall as a body or queueing
 * it. The removal reactions work from the bubble's isPopped mark and the level's popQueue, which
 * removalUnderway reads together so that a bubble already on its way out is not taken out a second
 * time.
 */
#include "game/kinds/kind_rules.h"

#include <algorithm>

#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/bubble_pop.h"
#include "game/effects/cage_break.h"
#include "game/effects/effect_support.h"
#include "game/effects/shatter.h"
#include "game/kinds/all_kinds.h"

namespace kind_rules {

void dressesNot(LevelLayer&, Bubble&) {}

bool stopsShots(LevelLayer&, Bubble&) { return false; }

void hitNot(LevelLayer&, Bubble&) {}

bool touchedNot(LevelLayer&, Bubble&, Bubble&) { return false; }

bool pops(LevelLayer&, Bubble&) { return true; }

bool neighbourPoppedNot(LevelLayer&, Bubble&, Bubble&) { return false; }

void poppedNot(LevelLayer&, Bubble&) {}

bool fallsUnlessRemoved(LevelLayer& level, Bubble& self) {
    if (removalUnderway(level, self)) return false;
    effects::clearCell(&level, &self);
    return true;
}

void blastedNot(LevelLayer&, Bubble&) {}

bool handedOn(LevelLayer&, Bubble&) { return true; }

bool powerFalls(LevelLayer& level, Bubble& self) {
    // The cell is left alone only when the bubble is both triggered and popped. One triggered but
    // not yet popped loses its cell and returns true, even if it is queued, because
    // removalUnderway is false without the popped mark.
    if (!self.isTriggered || !self.isPopped) effects::clearCell(&level, &self);
    return !removalUnderway(level, self);
}

bool powerLeavesTheRow(LevelLayer& level, Bubble& self) {
    if (!self.isTriggered) leaveGrid(level, self);
    return false;
}

bool removalUnderway(const LevelLayer& level, const Bubble& b) {
    if (!b.isPopped) return false;
    // The queue is searched by address, so it must hold this very bubble; a popped bomb counts
    // without being queued.
    return b.kind == kind::Bomb || std::find(level.popQueue.begin(), level.popQueue.end(), &b) != level.popQueue.end();
}

void leaveGrid(LevelLayer& level, Bubble& b) {
    effects::clearCell(&level, &b);
    b.removeFromParent(true);
}

void bursts(LevelLayer&, Bubble& self) {
    // The mark alone does not make removalUnderway true: unless it is a bomb or queued, the bubble
    // can still be cut loose.
    self.isPopped = true;
    BubblePop::start(&self);
}

void shatters(LevelLayer&, Bubble& self) {
    self.isPopped = true;
    Shatter::start(&self, true);
}

bool shattersInTheRow(LevelLayer&, Bubble& self) {
    // Unlike shatters, this leaves isPopped as it was.
    Shatter::start(&self, true);
    return false;
}

bool shattersLoose(LevelLayer& level, Bubble& self) {
    if (removalUnderway(level, self)) return false;
    Shatter::start(&self, true);
    effects::clearCell(&level, &self);
    return false;
}

bool leavesTheRow(LevelLayer& level, Bubble& self) {
    leaveGrid(level, self);
    return false;
}

void breakCage(Bubble& cage) {
    cage.setSpriteFrame("blur.png");
    cage.setAnchor({0.5f, 0.5f});
    CageBreak::start(&cage);
}

}  // namespace kind_rules

const KindRules& rulesFor(const Bubble& b) {
    // Category wins over kind: a Covered bubble whose kind is Stone gets kCoveredRules. Look the
    // rules up again after a reaction, since some change the bubble: wood that cracks becomes
    // CrackedWood and then gets kCrackedWoodRules.
    switch (b.category) {
        case category::Colour: return kColourRules;
        case category::Spelled: return kSpelledRules;
        case category::Frozen: return kFrozenRules;
        case category::Covered: return kCoveredRules;
        default: break;
    }
    switch (b.kind) {
        case kind::Stone: return kStoneRules;
        case kind::Hidden: return kHiddenRules;
        case kind::Anchor: return kAnchorRules;
        case kind::Bomb: return kBombRules;
        case kind::Lazy: return kLazyRules;
        case kind::Gear: return kGearRules;
        case kind::Glass: return kGlassRules;
        case kind::Wood: return kWoodRules;
        case kind::CrackedWood: return kCrackedWoodRules;
        case kind::RowEliminator: return kRowEliminatorRules;
        case kind::CannonBomb: return kCannonBombRules;
        case kind::Rainbow: return kRainbowRules;
        case kind::Question: return kQuestionRules;
        case kind::Absorber: return kAbsorberRules;
        case kind::BunnyCage: return kBunnyCageRules;
        case kind::BigCage: return kBigCageRules;
        case kind::Reaper: return kReaperRules;
        case kind::Base: return kBaseRules;
        default: break;
    }
    // A code no kind has plays as its category does.
    return b.category == category::Power ? kUnknownPowerRules : kind_rules::kDefaults;
}
