// The cost of one frame of the engine core: 1,000 nodes, each running a
// repeated sequence of actions, stepped frame by frame.

#include <benchmark/benchmark.h>

#include "engine/action/actions.h"
#include "engine/backend/headless_runner.h"

namespace act = eng::actions;

// Only stepping is timed; nothing is drawn.
static void BM_ThousandNodesWithRepeatedSequences(benchmark::State& state) {
    eng::HeadlessRunner runner({768, 1365});
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    scene->addChild(layer);
    eng::sharedStage().runScene(scene);
    for (int i = 0; i < 1000; ++i) {
        eng::Node* n = eng::Node::create();
        // A grid of 40 columns and 25 rows: node 85 stands at x = 5 * 19 = 95, y = 2 * 45 = 90.
        n->setPosition(float(i % 40) * 19, float(i / 40) * 45);
        layer->addChild(n);
        // The opening wait runs from 0 to 0.099 s, so the nodes do not all change action in the
        // same frame. The two moves cancel out and the scale ends at 1, so a node does not drift
        // however often the sequence repeats.
        n->runAction(act::forever(act::sequence({
            act::wait(0.001f * float(i % 100)),
            act::ease(act::moveBy(0.3f, {0, 20}), eng::Easing::QuadOut),
            act::scaleBy(0.1f, 1.5f),
            act::scaleTo(0.1f, 1),
            act::ease(act::moveBy(0.3f, {0, -20}), eng::Easing::BackOut),
            act::call([] {}),
        })));
    }
    for (auto _ : state) runner.stepFrames(1);
    state.counters["nodes"] = 1000;
    state.SetLabel("cost per frame");
}
BENCHMARK(BM_ThousandNodesWithRepeatedSequences)->Unit(benchmark::kMicrosecond);
