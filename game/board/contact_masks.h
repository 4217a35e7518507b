#pragma once
// The contact-test masks of the game's physics bodies. The contact handler
// tells bodies apart by these values, so each stands for one kind of body;
// every body keeps the engine's default category, so any non-zero mask
// hears every contact.

#include <cstdint>

namespace contact_mask {

inline constexpr uint32_t PortalBase = 0;  // the portal's outline: hears nothing
inline constexpr uint32_t SideWall = 1;
inline constexpr uint32_t TopWall = 2;  // only the rotating level has one

// The five portal sensors, left to right along the bottom.
inline constexpr uint32_t PortalFarLeft = 80;
inline constexpr uint32_t PortalLeft = 32;
inline constexpr uint32_t PortalMiddle = 48;
inline constexpr uint32_t PortalRight = 64;
inline constexpr uint32_t PortalFarRight = 96;

inline constexpr uint32_t FallingBubble = 256;
inline constexpr uint32_t Shot = 272;

// The shot's collision mask. Every body keeps the engine's default category
// (all bits), so the shot still collides with every body.
inline constexpr uint32_t ShotCollision = 1;

}  // namespace contact_mask
