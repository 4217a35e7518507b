// A reaper turns the ring of bubbles two cells out from it after every shot
// (effects/reaper_turn); only a shot of its covers' colour breaks its cage
// (covered.cpp). Cut loose, it falls.

#include "game/kinds/all_kinds.h"

const KindRules kReaperRules = kind_rules::kDefaults;
