/*
 * Gives a sprite a random launch and then moves it along a falling path. A launch turns speed and
 * angle into a velocity, and each step applies that velocity and then gravity. Launch first: an
 * unlaunched sprite starts from zero velocity and just drops.
 */
#include "game/effects/falling_sprite.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/media/sprite_frame.h"

namespace {

// A broken piece's launch speed, angle (degrees) and spin (degrees a step), drawn at random.
const int kPieceSpeeds[] = {15, 17, 19, 21, 23, 25};
const int kPieceAngles[] = {60, 70, 80, 90, 100, 110};
const int kPieceSpins[] = {-8, -6, 0, 5, 7};
const int kBonusSpeeds[] = {96, 85, 90, 95, 98, 93};

// N is taken from the table itself, so tables can grow without a separate length.
template <size_t N>
int anyOf(const int (&table)[N]) {
    return table[eng::randomInt(0, int(N) - 1)];
}

}  // namespace

FallingSprite* FallingSprite::create(const std::string& fileName) {
    auto* f = new FallingSprite();
    f->setTextureFile(fileName);
    return f;
}

FallingSprite* FallingSprite::fromFrame(const std::string& frameName) {
    eng::SpriteFrame* frame = eng::sharedSpriteFrames().frame(frameName);
    if (!frame) return nullptr;
    auto* f = new FallingSprite();
    f->setSpriteFrame(frame);
    return f;
}

// Angles are counted from the x axis: speed 15 at 90 degrees gives about 0 across and 15 up.
void FallingSprite::launch() {
    const double radians = double(fallAngle) * 3.14159265358979323846 / 180.0;
    velocityX = float(double(fallSpeed) * std::cos(radians));
    velocityY = float(double(fallSpeed) * std::sin(radians));
}

void FallingSprite::initialize() {
    fallSpeed = float(anyOf(kPieceSpeeds));
    fallAngle = float(anyOf(kPieceAngles));
    angleStep = float(anyOf(kPieceSpins));
    launch();
}

void FallingSprite::launchAsBonus() {
    motionCount = 0;
    fallSpeed = float(anyOf(kBonusSpeeds));
    fallAngle = float(eng::randomInt(80, 100));
    angleStep = 0;
    launch();
}

// A start of 15 up moves 2.7 in the first step and leaves 13.776; the speed turns downward at the
// 13th step. The changing angle does not bend the path, as the velocity is not worked out again.
void FallingSprite::step() {
    motionCount += 1;
    fallAngle += angleStep;
    setPosition(position() + eng::Vec2{velocityX, velocityY} * 0.18f);
    velocityY -= 1.224f;
}
