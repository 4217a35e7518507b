/*
 * Shows hint cards one at a time over a level and holds the level still meanwhile. Opening puts
 * the layer beside the level under the same parent; entering the scene pauses the level, and a tap
 * or key release leads to dismiss. That records the topic on show, then either builds the next
 * card or resumes the level and removes the layer. The index of the shown topic drives it all, so
 * it must stay below the number of topics whenever a card is drawn.
 */
#include "game/screens/hint_card.h"

#include <algorithm>

#include "engine/input/event_dispatcher.h"
#include "engine/media/bitmap_font.h"
#include "engine/media/texture.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/stage/stage.h"
#include "game/board/bubble.h"
#include "game/gameplay/level_screen.h"
#include "game/screens/goal_pictures.h"
#include "game/screens/screen_layout.h"

namespace {

constexpr const char* kPanel = "Panel/hintcard.png";
constexpr const char* kFont = "Panel/newFont/targetpanel.fnt";
// The largest side of a card's picture; big bubbles are drawn smaller to fit.
constexpr float kPictureSize = 150;
// The widest a title may be to stay on the ribbon.
constexpr float kTitleWidth = 360;

// The topic's bubble, made and dressed as the level makes and dresses its
// own, or a level type's goal as its intro shows it.
eng::Node* topicPicture(LevelScreen& level, const HintTopic& topic) {
    if (topic.pictureKind == kind::Empty) {
        eng::Node* goal = goalPicture(topic.levelType);
        // Multiplies the picture's own scale instead of replacing it, because the turning board's
        // picture comes already enlarged to 1.2. That one ends at 1.2 * 150 / 190, about 0.95, the
        // others at about 0.79.
        goal->setScale(goal->scale() * kPictureSize / kGoalPictureHeight);
        return goal;
    }
    Bubble* bubble = Bubble::create();
    bubble->setCellAndKind(0, 0, topic.pictureKind);
    bubble->setSpriteFrame(Bubble::frameName(bubble->kind % kind::kPerCategory, bubble->category));
    level.dressBubble(*bubble);
    const eng::Size size = bubble->contentSize();
    const float side = std::max(size.width, size.height);
    // Small bubbles grow at most twofold and large ones shrink to fit: a side of 60 gives 2, a
    // side of 300 gives 0.5. A bubble without a size keeps scale 1, which avoids dividing by zero.
    bubble->setScale(side > 0 ? std::min(2.0f, kPictureSize / side) : 1.0f);
    return bubble;
}

}  // namespace

HintCard* HintCard::open(LevelScreen* level, std::vector<const HintTopic*> topics, eng::SettingsStore& settings) {
    // The level must already be in a scene, since the cards are added to its parent. An empty list
    // is a normal case, so callers need not test for it first.
    if (!level || !level->parent() || topics.empty()) return nullptr;
    auto* cards = new HintCard(level, std::move(topics), settings);
    if (!cards->init()) {
        delete cards;
        return nullptr;
    }
    level->parent()->addChild(cards, 100, "hintCard");
    return cards;
}

void HintCard::preloadArt() {
    eng::sharedTextures().preload(kPanel);
    if (const eng::BitmapFont* f = eng::sharedFonts().get(kFont); f && f->texture())
        eng::sharedTextures().preload(f->texture()->name());
}

bool HintCard::init() {
    eng::TouchListener* touches = addModalVeil(this);
    touches->onBegan = [](const eng::Touch&, eng::InputEvent&) { return true; };
    touches->onEnded = [this](const eng::Touch&, eng::InputEvent&) {
        // A tap or key while the level fades in was meant for the page before.
        if (!eng::sharedStage().isInTransition()) dismiss();
    };
    eng::KeyListener* keys = eng::KeyListener::create();
    keys->onKeyReleased = [this](eng::KeyCode, eng::InputEvent& event) {
        // Stopped before the transition test, so a key released during the fade is swallowed too
        // and does not reach the level.
        event.stopPropagation();
        if (!eng::sharedStage().isInTransition()) dismiss();
    };
    eng::sharedInput().addKeyListener(keys, this);
    showCard();
    return true;
}

void HintCard::onEnter() {
    eng::Layer::onEnter();
    // After the level's own onEnter, so that what it starts there stands still too.
    level_->setPaused(true);
}

void HintCard::showCard() {
    // Removing the old panel takes its title, picture and texts with it, as they are its children.
    // There is none before the first card.
    if (card_) card_->removeFromParent();
    const HintTopic& topic = shownTopic();
    eng::Sprite* panel = eng::Sprite::fromFile(kPanel);
    panel->setPosition(level_->frame.center);
    addChild(panel, 1, "hintPanel");
    card_ = panel;
    const float w = panel->contentSize().width, h = panel->contentSize().height;

    eng::Label* title = eng::Label::create(topic.title, kFont, eng::TextAlign::Center);
    // A title 400 wide is drawn at 0.9, one 200 wide at the full 1.3. The inner maximum keeps an
    // empty title from dividing by zero.
    title->setScale(std::min(1.3f, kTitleWidth / std::max(1.0f, title->contentSize().width)));
    title->setPosition(w / 2, h - 52);
    panel->addChild(title, 2, "hintTitle");
    eng::Node* picture = topicPicture(*level_, topic);
    picture->setPosition(w / 2, h - 210);
    panel->addChild(picture, 2, "hintPicture");
    eng::Label* text = eng::Label::create(topic.text, kFont, eng::TextAlign::Center);
    text->setPosition(w / 2, 225);
    panel->addChild(text, 2, "hintText");
    const bool last = shown_ + 1 == topics_.size();
    eng::Label* goOn =
        eng::Label::create(last ? "Tap to play" : "Tap for the next hint", kFont, eng::TextAlign::Center);
    goOn->setScale(0.8f);
    goOn->setOpacity(200);
    goOn->setPosition(w / 2, 70);
    panel->addChild(goOn, 2, "hintGoOn");
}

// The topic is recorded before the index moves, because shownTopic reads that index. With two
// topics the first call moves it to 1 and shows the second card; the second call moves it to 2 and
// lets the level play. Cards never dismissed stay unseen.
void HintCard::dismiss() {
    markHintSeen(settings_, shownTopic());
    if (++shown_ < topics_.size()) {
        showCard();
        return;
    }
    level_->setPaused(false);
    removeFromParent();
}
