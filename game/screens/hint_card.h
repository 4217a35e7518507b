#pragma once
// Hint cards over a level that is about to start: one card for each thing
// in it the player has not met, with its picture and a few words. The level
// stands still until the last card is dismissed by a tap or a key; each
// dismissed card is recorded as seen.

#include <vector>

#include "engine/scene/layer.h"
#include "game/screens/hint_topics.h"

class LevelScreen;

namespace eng {
class SettingsStore;
}

class HintCard : public eng::Layer {
public:
    // Puts the cards over the level, in its scene, the first one showing;
    // null when there are none.
    static HintCard* open(LevelScreen* level, std::vector<const HintTopic*> topics, eng::SettingsStore& settings);
    // The pictures the cards show beyond the bubbles' sheets, decoded once
    // at loading, so that a card over a still level is drawn whole.
    static void preloadArt();

    // Records the card shown as seen and shows the next, or lets the level play.
    void dismiss();
    const HintTopic& shownTopic() const { return *topics_[shown_]; }

    void onEnter() override;

protected:
    HintCard(LevelScreen* level, std::vector<const HintTopic*> topics, eng::SettingsStore& settings)
        : level_(level), topics_(std::move(topics)), settings_(settings) {}
    bool init();

private:
    void showCard();

    // The level is this layer's sibling; it outlives the cards on the scene.
    LevelScreen* level_;
    std::vector<const HintTopic*> topics_;
    eng::SettingsStore& settings_;
    size_t shown_ = 0;
    eng::Node* card_ = nullptr;
};
