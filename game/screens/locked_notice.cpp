/*
 * Words the messages for locked levels and planets, and plays the answer to a press on one: a
 * sound, a shake of the lock, and a message on the page that removes itself after about two
 * seconds.
 */
#include "game/screens/locked_notice.h"

#include "engine/action/actions.h"
#include "engine/scene/label.h"
#include "game/platform/screen_frame.h"
#include "game/platform/sound_player.h"

namespace act = eng::actions;

namespace {
constexpr const char* kMessageName = "lockedMessage";
constexpr int kOnTop = 60;
// Above the level page's dots and clear of the map's lowest planet's centre.
constexpr float kMessageHeight = 150;
}  // namespace

std::string levelLockText(int level) {
    return "Win level " + std::to_string(level - 1) + " to open level " + std::to_string(level);
}

std::string planetLockText(int planet) {
    return "Finish planet " + std::to_string(planet - 1) + " to open planet " + std::to_string(planet);
}

void answerLocked(eng::Node* page, eng::Node* lock, const std::string& message, const ScreenFrame& frame,
                  SoundPlayer& sounds) {
    sounds.play(Sound::StoneHit);

    // A second press starts the shake afresh rather than adding to it.
    lock->stopAllActions();
    // The turns below are relative, so without this a shake cut short would leave the lock tilted
    // for good.
    lock->setRotation(0);
    // The turns add up to zero (12 - 24 + 20 - 14 + 6), so the lock ends upright after 0.33
    // seconds.
    lock->runAction(act::sequence({act::rotateBy(0.05f, 12), act::rotateBy(0.1f, -24), act::rotateBy(0.1f, 20),
                                   act::rotateBy(0.08f, -14), act::rotateBy(0.05f, 6)}));

    page->removeChildByName(kMessageName);
    eng::Label* text = eng::Label::create(message, "Panel/newFont/targetpanel.fnt", eng::TextAlign::Center);
    text->setPosition(frame.bottomMid.x, frame.bottomMid.y + kMessageHeight);
    page->addChild(text, kOnTop, kMessageName);
    text->runAction(act::sequence({act::wait(1.8f), act::fadeOut(0.4f), act::removeSelf()}));
}
