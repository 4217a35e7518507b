#pragma once
// The effects that keep a level's board busy while they play, counted by
// kind. An effect takes a hold when it starts; the hold lowers its count
// once, when it is released or when it goes, so that no way an effect ends
// can leave the count raised. The level's end check and the tools' idle
// check read the counts.

#include <array>
#include <memory>

enum class RunningEffect {
    ScorePopup,  // points floating over the grid
    Burst,       // a grid bubble playing its burst
    FinalSpark,  // the lightning of a reached target
    Backdrop,    // the darkening behind bombs, lightning and the final spark
};

class RunningEffects {
    static constexpr size_t kEffectCount = size_t(RunningEffect::Backdrop) + 1;
    using Counts = std::array<int, kEffectCount>;

public:
    class Hold {
    public:
        Hold() = default;
        Hold(Hold&& other) noexcept;
        Hold& operator=(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold() { release(); }

        // Lowers the count; a hold released already does nothing.
        void release();
        bool isHeld() const { return counts_ != nullptr; }

    private:
        friend class RunningEffects;
        Hold(std::shared_ptr<Counts> counts, RunningEffect effect);

        std::shared_ptr<Counts> counts_;
        RunningEffect effect_ = RunningEffect::ScorePopup;
    };

    RunningEffects();

    // Raises the effect's count until the hold is released.
    Hold start(RunningEffect effect);
    int count(RunningEffect effect) const;
    bool isRunning(RunningEffect effect) const { return count(effect) > 0; }
    bool isAnyRunning() const;

private:
    // Shared with the holds: an effect's node may outlive the level it ran on.
    std::shared_ptr<Counts> counts_;
};
