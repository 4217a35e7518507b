#pragma once
// The rules of every kind, one file each; rulesFor (kind_rules.cpp) picks
// among them.

#include "game/kinds/kind_rules.h"

extern const KindRules kColourRules;
extern const KindRules kSpelledRules;
extern const KindRules kFrozenRules;
extern const KindRules kCoveredRules;
extern const KindRules kStoneRules;
extern const KindRules kHiddenRules;
extern const KindRules kAnchorRules;
extern const KindRules kBombRules;
extern const KindRules kLazyRules;
extern const KindRules kGearRules;
extern const KindRules kGlassRules;
extern const KindRules kWoodRules;
extern const KindRules kCrackedWoodRules;
extern const KindRules kRowEliminatorRules;
extern const KindRules kCannonBombRules;
extern const KindRules kRainbowRules;
extern const KindRules kQuestionRules;
extern const KindRules kAbsorberRules;
extern const KindRules kBunnyCageRules;
extern const KindRules kBigCageRules;
extern const KindRules kReaperRules;
extern const KindRules kBaseRules;
// A power code no kind has: it leaves its cell and falls like the others.
extern const KindRules kUnknownPowerRules;
