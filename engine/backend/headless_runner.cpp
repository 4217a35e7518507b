#include "engine/backend/headless_runner.h"

#include <cmath>

#include "engine/base/clock.h"

namespace eng {

HeadlessRunner::HeadlessRunner(Size screen) : screen_(screen) {
    GameClock::useVirtualTime(true);
    Stage::shared().setViewHost(this);
    Stage::shared().setFrameSize(screen_);
    Stage::shared().startLoop();
}

HeadlessRunner::~HeadlessRunner() {
    Stage::shared().shutdown();
    Stage::shared().setViewHost(nullptr);
}

void HeadlessRunner::launch(AppHooks& hooks) { hooks.launched(); }

void HeadlessRunner::stepFrames(long frames) {
    for (long i = 0; i < frames; ++i)
        if (Stage::shared().isLoopRunning()) Stage::shared().advanceFrame(kFrameSeconds);
}

void HeadlessRunner::stepSeconds(double seconds) {
    stepFrames(static_cast<long>(std::ceil(seconds / kFrameSeconds - 1e-6)));
}

Size HeadlessRunner::openView(const std::string&) { return screen_; }

}  // namespace eng
