/*
 * Counts running effects in one array shared by the tracker and its holds. Making a hold through
 * start raises a count, and release lowers it again. A null counts_ marks a hold with nothing to
 * give back, which is how moved-from and released holds avoid lowering a count twice.
 */
#include "game/board/running_effects.h"

#include <algorithm>
#include <utility>

RunningEffects::Hold::Hold(std::shared_ptr<Counts> counts, RunningEffect effect)
    : counts_(std::move(counts)), effect_(effect) {
    (*counts_)[size_t(effect_)] += 1;
}

RunningEffects::Hold::Hold(Hold&& other) noexcept
    : counts_(std::exchange(other.counts_, nullptr)), effect_(other.effect_) {}

RunningEffects::Hold& RunningEffects::Hold::operator=(Hold&& other) noexcept {
    if (this == &other) return *this;
    // The hold's own count goes down before it takes over the other's; overwriting the pointer
    // first would leave that count raised.
    release();
    counts_ = std::exchange(other.counts_, nullptr);
    effect_ = other.effect_;
    return *this;
}

void RunningEffects::Hold::release() {
    if (!counts_) return;
    (*counts_)[size_t(effect_)] -= 1;
    counts_.reset();
}

RunningEffects::RunningEffects() : counts_(std::make_shared<Counts>()) {}

RunningEffects::Hold RunningEffects::start(RunningEffect effect) { return Hold(counts_, effect); }

int RunningEffects::count(RunningEffect effect) const { return (*counts_)[size_t(effect)]; }

bool RunningEffects::isAnyRunning() const {
    return std::any_of(counts_->begin(), counts_->end(), [](int n) { return n > 0; });
}
