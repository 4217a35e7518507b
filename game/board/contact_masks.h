#pragma once
// The contact-test masks of the game's physics bodies. The contact handler
// tells bodies apart by these values, so each stands for one kind of body;
// every body keeps the engine's default category, so any non-zero mask
// hears every contact.

#include <cstdint>

namespace contact_mask {

enum Mask : uint32_t {
    PortalBase = 0,  // the portal's outline: hears nothing
    SideWall = 1,
    TopWall = 2,  // only the rotating level has one

    // The five portal sensors, left to right along the bottom.
    PortalFarLeft = 80,
    PortalLeft = 32,
    PortalMiddle = 48,
    PortalRight = 64,
    PortalFarRight = 96,

    FallingBubble = 256,
    Shot = 272,

    // The shot's collision mask. Every body keeps the engine's default category
    // (all bits), so the shot still collides with every body.
    ShotCollision = 1,
};

}  // namespace contact_mask
