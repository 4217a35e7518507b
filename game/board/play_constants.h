#pragma once
// The numbers a level plays by, named once. The replays pin each of them:
// changing one changes play.

#include "engine/base/geometry.h"

// Angle conversions as play has always rounded them (the two are not
// exactly each other's inverse; both are kept as they are).
inline constexpr float kDegreesPerRadian = 57.29578f;
inline constexpr float kRadiansPerDegree = 0.0174533f;

// The level's physics world pulls falling bubbles down this hard.
inline constexpr eng::Vec2 kGravity{0, -700};

// A shot moves its speed times this many seconds each frame.
inline constexpr float kShotStepSeconds = 0.014f;

// Points for a bubble that bursts in the grid, and for a bonus bubble thrown
// for a move left over when the target is reached.
inline constexpr int kPopPoints = 20;
inline constexpr int kBonusPoints = 200;

// Points a falling bubble earns in each of the five portals along the
// bottom: the middle one most, the outer ones least.
inline constexpr int kOuterPortalPoints = 100;
inline constexpr int kInnerPortalPoints = 300;
inline constexpr int kMiddlePortalPoints = 500;
