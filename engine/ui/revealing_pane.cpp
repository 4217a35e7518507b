/*
 * Finds the pane around a node by climbing its parents, skipping the node itself.
 */
#include "engine/ui/revealing_pane.h"

namespace eng {

RevealingPane* enclosingPane(const Node* node) {
    for (Node* p = node->parent(); p; p = p->parent())
        if (auto* pane = dynamic_cast<RevealingPane*>(p)) return pane;
    return nullptr;
}

}  // namespace eng
