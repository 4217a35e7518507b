#pragma once
// Saves again, on later frames, what a failed save of the shared settings
// left in memory (another program held the lock, the disk was full): every
// kFramesBetweenRetries frames, never waiting for the lock.

#include <cstdint>

namespace eng {

constexpr uint64_t kFramesBetweenRetries = 15;

// Called by the loop after each frame, with the stage's frame count.
void retryUnsavedSettings(uint64_t frame);

}  // namespace eng
