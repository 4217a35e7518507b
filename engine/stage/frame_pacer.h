#pragma once
// How many whole steps of the stage real time asks for, in the forms that
// run against a real clock (the window). Each turn of the loop takes every
// step that has fallen due and then draws once, so a late turn skips time
// instead of slowing the game. Past the ceiling the rest of the late time is
// let go: after a stall (a debugger, a swapped-out process) the game goes on
// from now rather than racing through what it missed.
//
//     FramePacer pacer(1.0 / 60, 6);
//     pacer.restart(now());
//     for (;;) {
//         for (int n = pacer.takeSteps(now()); n > 0; --n) stage.advanceFrame(1.0f / 60);
//         draw();
//         waitUntil(pacer.nextStepAt());
//     }
//
// Times are seconds on any steady clock; the pacer never reads one itself.

namespace eng {

class FramePacer {
public:
    static constexpr int kDefaultMaxSteps = 6;

    explicit FramePacer(double stepSeconds, int maxSteps = kDefaultMaxSteps);

    // The first step falls due at `now`, and one every step after it.
    void restart(double now);
    // Steps due by `now`, 0 to the ceiling, counted as taken. When more are
    // due, the ceiling is taken and the next step falls due one step after now.
    int takeSteps(double now);
    // When the next step falls due.
    double nextStepAt() const;
    double stepSeconds() const { return step_; }
    // Steps' worth of time let go past the ceiling since the pacer was made.
    long stepsLetGo() const { return letGo_; }

private:
    double step_;
    int maxSteps_;
    double origin_ = 0;  // the grid of deadlines: origin_ + n steps
    long counted_ = 0;   // steps taken since origin_
    long letGo_ = 0;
};

}  // namespace eng
