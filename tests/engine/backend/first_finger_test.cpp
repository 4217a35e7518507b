// The finger a touch screen gives the game: the first one down, alone, until
// every finger has lifted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/first_finger.h"

namespace {

// One finger event and whether the game is to hear of it.
struct FingerStep {
    char kind;  // 'd' down, 'm' moved, 'u' up
    // An identifier, not an index: the sequences use numbers such as 7 and 9 with no finger 0.
    int finger;
    bool heard;
};

// Feeds one sequence to a fresh FirstFinger and checks each answer. State builds up from step to
// step, so one wrong answer can make later ones fail too; the step number in the message shows
// where it began.
void play(const std::string& name, const std::vector<FingerStep>& steps) {
    eng::FirstFinger fingers;
    for (size_t i = 0; i < steps.size(); ++i) {
        const FingerStep& s = steps[i];
        // Any kind other than 'd' or 'm' counts as a lift.
        const bool heard = s.kind == 'd'   ? fingers.down(s.finger)
                           : s.kind == 'm' ? fingers.moved(s.finger)
                                           : fingers.up(s.finger);
        EXPECT_EQ(heard, s.heard) << name << ", step " << i << ": " << s.kind << " of finger " << s.finger;
    }
}

TEST(FirstFinger, OnlyTheFingerThatTouchedAloneIsHeard) {
    // Finger 8 is heard although 7 came first: once all fingers are up, the next one down becomes
    // the first.
    play("one finger", {{'d', 7, true}, {'m', 7, true}, {'u', 7, true}, {'d', 8, true}, {'u', 8, true}});
    play("a second finger joins and leaves",
         {{'d', 1, true}, {'d', 2, false}, {'m', 2, false}, {'u', 2, false}, {'m', 1, true}, {'u', 1, true}});
    // Finger 2 is still down when 3 arrives, so 3 stays unheard. Only after both have lifted is
    // the glass empty, and 4 is heard.
    play("the first lifts while the second stays: nothing more until both are up", {{'d', 1, true},
                                                                                    {'d', 2, false},
                                                                                    {'u', 1, true},
                                                                                    {'m', 2, false},
                                                                                    {'d', 3, false},
                                                                                    {'m', 3, false},
                                                                                    {'u', 3, false},
                                                                                    {'u', 2, false},
                                                                                    {'d', 4, true},
                                                                                    {'u', 4, true}});
    // The second down must not be counted, or one lift would leave the finger held.
    play("a finger down twice counts once",
         {{'d', 5, true}, {'d', 5, false}, {'u', 5, true}, {'u', 5, false}, {'m', 5, false}});
    play("an unknown finger lifting changes nothing",
         {{'u', 9, false}, {'d', 1, true}, {'u', 9, false}, {'u', 1, true}});
}

TEST(FirstFinger, FollowingEndsWithTheFirstFinger) {
    eng::FirstFinger fingers;
    EXPECT_FALSE(fingers.following());
    fingers.down(1);
    fingers.down(2);
    EXPECT_TRUE(fingers.following());
    // Finger 2 still touches, yet following ends: it does not pass to the finger that remains.
    fingers.up(1);
    EXPECT_FALSE(fingers.following());
}

}  // namespace
