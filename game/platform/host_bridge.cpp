/*
 * Keeps the process's one host bridge in a function-local static, so it is built on first use,
 * whatever order other statics initialise in.
 */
#include "game/platform/host_bridge.h"

#include <utility>

#include "game/platform/recording_host_bridge.h"

namespace {
std::unique_ptr<HostBridge>& instance() {
    static std::unique_ptr<HostBridge> bridge = std::make_unique<RecordingHostBridge>();
    return bridge;
}
}  // namespace

HostBridge& hostBridge() { return *instance(); }

void setHostBridge(std::unique_ptr<HostBridge> bridge) {
    if (!bridge) bridge = std::make_unique<RecordingHostBridge>();
    // The old bridge dies here, so references taken earlier from hostBridge() dangle.
    instance() = std::move(bridge);
}
