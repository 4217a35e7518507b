/*
 * Draws node trees, and during a scene change combines two of them. drawTree flattens a tree into
 * a list with collect, sorts it by global z-order and draws each entry under its own clip.
 * drawStage picks the trees, transforms and black overlays for the kind of change and its
 * progress. Later calls cover earlier ones, so the order of calls within each case is part of the
 * look.
 */
#include "engine/stage/frame_drawer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/stage/stage.h"

namespace eng {
namespace {

// One node with all it inherits from its ancestors already worked out, because sorting separates
// it from them.
struct Item {
    const Node* node;
    DrawState state;
    float globalZ;
    std::optional<Rect> clip;
};

std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
    // No clip yet means no limit, so b applies whole.
    if (!a) return b;
    float x0 = std::max(a->minX(), b.minX()), y0 = std::max(a->minY(), b.minY());
    float x1 = std::min(a->maxX(), b.maxX()), y1 = std::min(a->maxY(), b.maxY());
    // Rectangles that do not meet give zero size, not a negative one: 0..10 and 20..30 give x0 =
    // 20 and width 0. The result is still a clip, unlike nullopt, which lets everything through.
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Children with a negative z-order go behind their parent. Opacity and
// colour multiply down the tree; a global z-order carries to the subtree.
void collect(const Node* n, const DrawState& parent, float globalZ, const std::optional<Rect>& clip,
             std::vector<Item>& out) {
    // Returning here hides the whole subtree, not just this node.
    if (!n->isVisible()) return;
    DrawState s;
    s.world = parent.world * n->localTransform();
    s.opacity = parent.opacity * (float(n->opacity()) / 255.0f);
    const Color3 c = n->color();
    // Integer division rounds down, but 255 * 255 / 255 is exactly 255, so white parents leave a
    // colour unchanged at any depth.
    s.color = {uint8_t(parent.color.r * c.r / 255), uint8_t(parent.color.g * c.g / 255),
               uint8_t(parent.color.b * c.b / 255)};
    // Zero means inherit, so a child of a node at 5 cannot ask for 0; it gets 5.
    const float z = n->globalZOrder() != 0 ? n->globalZOrder() : globalZ;
    std::optional<Rect> childClip = clip;
    if (n->clipsChildren()) {
        const Size cs = n->contentSize();
        childClip = intersect(clip, s.world.applyRect({0, 0, cs.width, cs.height}));
    }
    const std::vector<Node*>& kids = n->children();
    size_t i = 0;
    // Stops at the first child that is not negative, so it relies on the children being sorted by
    // local z-order. A negative one further on would land in front of the parent.
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) collect(kids[i], s, z, childClip, out);
    // Takes clip, not childClip: a clipping node limits its children but not its own drawing.
    out.push_back({n, s, z, clip});
    for (; i < kids.size(); ++i) collect(kids[i], s, z, childClip, out);
}

void overlay(Canvas& canvas, Color4 color) {
    const Size win = sharedStage().visibleSize();
    const CanvasVertex corners[4] = {{{0, 0}, {}, color},
                                     {{win.width, 0}, {}, color},
                                     {{0, win.height}, {}, color},
                                     {{win.width, win.height}, {}, color}};
    canvas.drawQuad(nullptr, corners, BlendMode::Normal);
}

// Rounds to nearest after limiting the range, so 0.5 gives 128 and values outside 0 to 1 do not
// wrap.
uint8_t alpha(float f) { return uint8_t(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void drawTree(Canvas& canvas, Node* root, const Affine& before, float opacity) {
    if (!root) return;
    std::vector<Item> items;
    DrawState top;
    top.world = before;
    top.opacity = opacity;
    collect(root, top, 0, std::nullopt, items);
    // Has to be stable: nodes with equal global z-order, often the whole tree, must keep the order
    // collect gave them.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.globalZ < b.globalZ; });
    // Points into items, which must not grow or move during the loop. Null stands for no clip, the
    // state the canvas is expected to be in on entry.
    const Rect* clip = nullptr;
    for (const Item& item : items) {
        const Rect* want = item.clip ? &*item.clip : nullptr;
        // Compares by value as well as by pointer, since each item holds its own copy and siblings
        // under one clipping node have equal rectangles at different addresses.
        if (want != clip && !(want && clip && *want == *clip)) {
            canvas.setClip(want);
            clip = want;
        }
        item.node->draw(canvas, item.state);
    }
    // Leaves the canvas unclipped for the next tree or overlay, which would otherwise be cut to
    // the last item's rectangle.
    if (clip) canvas.setClip(nullptr);
}

void drawStage(Canvas& canvas) {
    const Stage& stage = sharedStage();
    const TransitionState t = stage.transitionState();
    if (!t.outgoing) {
        drawTree(canvas, t.incoming, Affine::identity(), 1);
        return;
    }
    const Size win = stage.visibleSize();
    const float p = t.progress;
    switch (t.kind) {
        case TransitionKind::Cut: drawTree(canvas, t.incoming, Affine::identity(), 1); break;
        case TransitionKind::Fade:
            // Out to black over the first half, in from black over the second.
            if (p < 0.5f) {
                drawTree(canvas, t.outgoing, Affine::identity(), 1);
                // Reaches full black as p nears 0.5, where the other branch starts at alpha(1) =
                // 255, so the swap of scenes is hidden. At p = 0.25 the black is at 128.
                overlay(canvas, {0, 0, 0, alpha(p * 2)});
            } else {
                drawTree(canvas, t.incoming, Affine::identity(), 1);
                overlay(canvas, {0, 0, 0, alpha((1 - p) * 2)});
            }
            break;
        case TransitionKind::MoveInFromLeft:
        case TransitionKind::MoveInFromRight:
        case TransitionKind::MoveInFromBottom: {
            // Matters only for the sideways moves; the bottom case below does not use it.
            const float left = t.kind == TransitionKind::MoveInFromLeft ? -1.0f : 1.0f;
            const Vec2 from =
                t.kind == TransitionKind::MoveInFromBottom ? Vec2{0, -win.height} : Vec2{left * win.width, 0};
            // The offset shrinks to zero as p reaches 1. From the left with a width of 800, p =
            // 0.25 puts the new scene at -600.
            const Vec2 at = from * (1 - p);
            drawTree(canvas, t.outgoing, Affine::identity(), 1);
            drawTree(canvas, t.incoming, Affine::translation(at.x, at.y), 1);
            break;
        }
        case TransitionKind::PageTurn: {
            // The old page swings about its left edge like a leaf of a book,
            // darkening as it turns edge-on; the new page lies beneath.
            drawTree(canvas, t.incoming, Affine::identity(), 1);
            // Drawn before the leaf so that it darkens only the new page, from 115 at the start
            // down to nothing.
            overlay(canvas, {0, 0, 0, alpha(0.45f * (1 - p))});
            // The leaf's width as a share of the page: 1 at p = 0, about 0.71 at p = 0.5 and 0 at
            // p = 1.
            const double turn = std::cos(p * 3.14159265358979 / 2);
            // Close to edge-on the leaf is too thin to see, so it is left out.
            if (turn > 0.01) {
                // At p = 0 every term with 1 - turn vanishes, so the old page starts exactly in
                // its flat place without a jump.
                const Affine leaf = Affine{turn, 0, 0.12 * (1 - turn), 1, 0, -0.06 * (1 - turn) * win.height};
                drawTree(canvas, t.outgoing, leaf, 1);
                // Shade the leaf itself as it turns away from the light.
                const Color4 shade{0, 0, 0, alpha(0.6f * p)};
                // The corners go through the same transform as the old page, so the shade covers
                // the leaf and not the new page beside it.
                const CanvasVertex corners[4] = {{leaf.apply({0, 0}), {}, shade},
                                                 {leaf.apply({win.width, 0}), {}, shade},
                                                 {leaf.apply({0, win.height}), {}, shade},
                                                 {leaf.apply({win.width, win.height}), {}, shade}};
                canvas.drawQuad(nullptr, corners, BlendMode::Normal);
            }
            break;
        }
    }
}

}  // namespace eng
