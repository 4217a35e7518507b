/*
 * Flattens a node tree into drawing order: a recursive walk lists the nodes, then a sort by
 * inherited global z-order regroups them.
 */
#include "engine/scene/draw_order.h"

#include <algorithm>

namespace eng {
namespace {

void visit(Node* node, bool includeHidden, std::vector<Node*>& out) {
    // Skips the whole subtree, visible children included.
    if (!includeHidden && !node->isVisible()) return;
    const std::vector<Node*>& kids = node->children();
    size_t i = 0;
    // Relies on children sorted by local z-order: with -1, 0, 2 the first goes before the node,
    // the others after it.
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) visit(kids[i], includeHidden, out);
    out.push_back(node);
    for (; i < kids.size(); ++i) visit(kids[i], includeHidden, out);
}

}  // namespace

std::vector<Node*> drawOrder(Node* root, bool includeHidden) {
    std::vector<Node*> out;
    if (!root) return out;
    visit(root, includeHidden, out);
    // A node without a global z-order of its own draws with its nearest
    // ancestor's, so a whole subtree moves with it.
    std::vector<std::pair<float, Node*>> keyed;
    keyed.reserve(out.size());
    for (Node* n : out) {
        float z = 0;
        for (const Node* p = n; p; p = p->parent()) {
            if (p->globalZOrder() != 0) {
                z = p->globalZOrder();
                break;
            }
            // The root's own value counts, its ancestors' do not.
            if (p == root) break;
        }
        keyed.emplace_back(z, n);
    }
    // Stable, so equal keys keep the walk's order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
    return out;
}

}  // namespace eng
