// The power bubbles without a reaction of their own beyond their category's:
// the cannon bomb, and power codes no kind has. Cut loose they leave their
// cell and fall; lightning takes them from its row without setting them off.

#include "game/kinds/all_kinds.h"

namespace {

KindRules powerBubble() {
    KindRules r = kind_rules::kDefaults;
    r.cutLoose = kind_rules::powerFalls;
    r.struck = kind_rules::powerLeavesTheRow;
    return r;
}

}  // namespace

const KindRules kCannonBombRules = powerBubble();
const KindRules kUnknownPowerRules = powerBubble();
