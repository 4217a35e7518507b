// An anchor holds the grid up as the top row does: the rotating level's
// pivot. It has no reaction of its own: cut loose it falls, and lightning
// hands it on to the pop queue.

#include "game/kinds/all_kinds.h"

const KindRules kAnchorRules = kind_rules::kDefaults;
