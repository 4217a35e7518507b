// How many steps a turn of the window's loop takes for the time it woke at.

#include "engine/stage/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kStep = 1.0 / 60;

// Times are in steps, not seconds; the test multiplies them by `kStep`. `steps` needs one entry
// per wake, since whole vectors are compared.
struct PacerCase {
    const char* what;
    std::vector<double> wakes;  // in steps after the restart at 0
    std::vector<int> steps;     // taken at each wake
    double nextDue;             // in steps, after the last wake
    long letGo;
};

class FramePacerTable : public ::testing::TestWithParam<PacerCase> {};

TEST_P(FramePacerTable, TakesTheStepsRealTimeAsks) {
    const PacerCase& c = GetParam();
    SCOPED_TRACE(c.what);
    eng::FramePacer pacer(kStep, 6);
    pacer.restart(0);
    std::vector<int> taken;
    // One pacer lives through all the wakes, so each result depends on the deadline the earlier
    // ones left. A wake owes one step for a deadline it has reached and one more for each whole
    // step beyond: with 2 due, waking at 4.5 takes 3 and leaves 5 due.
    for (double wake : c.wakes) taken.push_back(pacer.takeSteps(wake * kStep));
    EXPECT_EQ(taken, c.steps);
    EXPECT_NEAR(pacer.nextStepAt(), c.nextDue * kStep, 1e-9);
    EXPECT_EQ(pacer.stepsLetGo(), c.letGo);
}

// Past the ceiling the deadline leaves the grid and falls one step after the wake: at 7.5 with 1
// due, the next is 8.5, not 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacerTable,
    ::testing::Values(PacerCase{"on time, one step a turn", {0, 1, 2, 3}, {1, 1, 1, 1}, 4, 0},
                      PacerCase{"woken early: nothing yet", {0, 0.5, 0.99}, {1, 0, 0}, 1, 0},
                      PacerCase{"a little late each turn: deadlines keep their grid", {0.2, 1.3, 2.1}, {1, 1, 1}, 3, 0},
                      PacerCase{"one late turn catches up in whole steps", {0, 1, 4.5, 5}, {1, 1, 3, 1}, 6, 0},
                      PacerCase{"exactly at the ceiling", {0, 6.5}, {1, 6}, 7, 0},
                      PacerCase{"one past the ceiling: seven owed, six taken", {0, 7.5}, {1, 6}, 8.5, 1},
                      PacerCase{"past the ceiling the rest is let go", {0, 10.5}, {1, 6}, 11.5, 4},
                      PacerCase{"a long stall, then on time again", {0, 60, 60.5, 61, 62}, {1, 6, 0, 1, 1}, 63, 54},
                      PacerCase{"a clock that went back takes nothing", {0, 1, -5, 2}, {1, 1, 0, 1}, 3, 0},
                      PacerCase{"not a number takes nothing", {0, std::nan("")}, {1, 0}, 1, 0}));

TEST(FramePacer, TheCeilingIsAParameter) {
    eng::FramePacer one(kStep, 1);
    one.restart(10);
    // The deadline at 10 counts too, so six are owed: one taken, five let go.
    EXPECT_EQ(one.takeSteps(10 + 5 * kStep), 1);
    EXPECT_EQ(one.stepsLetGo(), 5);
    EXPECT_EQ(eng::FramePacer(kStep).takeSteps(100), eng::FramePacer::kDefaultMaxSteps);
}

}  // namespace
