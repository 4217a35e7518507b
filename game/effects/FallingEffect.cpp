/*
 * Moves a sprite by simple stepwise physics. One of the two launch methods picks a random speed
 * and angle, launch() turns them into a velocity, and each call of fallingMotion() then advances
 * one step.
 */
#include "game/effects/FallingEffect.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/media/sprite_frame.h"

// Each length constant must match its table, as initialize() draws indices from 0 to length - 1.
const int SpeedArray[] = {15, 17, 19, 21, 23, 25};
const int speedArrayLength = 6;
const int angle[] = {60, 70, 80, 90, 100, 110};
const int angleLenght = 6;
const int angleCounters[] = {-8, -6, 0, 5, 7};
const int angleCountersLength = 5;

namespace {
const int kBonusSpeeds[] = {96, 85, 90, 95, 98, 93};
}

FallingEffect* FallingEffect::create(const std::string& fileName) {
    auto* f = new FallingEffect();
    f->setTextureFile(fileName);
    return f;
}

FallingEffect* FallingEffect::createWithFrameCache(const std::string& frameName) {
    eng::SpriteFrame* frame = eng::sharedSpriteFrames().frame(frameName);
    if (!frame) return nullptr;
    auto* f = new FallingEffect();
    f->setSpriteFrame(frame);
    return f;
}

void FallingEffect::launch() {
    const double radians = double(fallAngle) * 3.14159265358979323846 / 180.0;
    velocityX = float(double(fallSpeed) * std::cos(radians));
    velocityY = float(double(fallSpeed) * std::sin(radians));
}

void FallingEffect::initialize() {
    fallSpeed = float(SpeedArray[eng::randomInt(0, speedArrayLength - 1)]);
    fallAngle = float(angle[eng::randomInt(0, angleLenght - 1)]);
    angleStep = float(angleCounters[eng::randomInt(0, angleCountersLength - 1)]);
    launch();
}

void FallingEffect::customFalEffect() {
    motionCount = 0;
    fallSpeed = float(kBonusSpeeds[eng::randomInt(0, 5)]);
    fallAngle = float(eng::randomInt(80, 100));
    angleStep = 0;
    launch();
}

void FallingEffect::fallingMotion() {
    motionCount += 1;
    // Only the stored angle changes; the velocity is not worked out from it again.
    fallAngle += angleStep;
    // Moves first, then applies gravity. Launched at speed 90 and 90 degrees, the sprite rises
    // 16.2 in the first step; after 74 steps velocityY is about -0.58 and it starts to fall.
    setPosition(position() + eng::Vec2{velocityX, velocityY} * 0.18f);
    velocityY -= 1.224f;
}
