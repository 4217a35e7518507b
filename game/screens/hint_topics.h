#pragma once
// What a level can hold that a new player has not met: each special bubble
// and each level type is a topic with its own hint card, shown once. Which
// cards have been seen is kept in the settings store, one key a topic.

#include <string>
#include <vector>

#include "game/board/level_file.h"

namespace eng {
class SettingsStore;
}

struct HintTopic {
    // Names the card on the state line and in tests.
    const char* id;
    const char* title;
    // One or two short sentences, broken into lines that fit the card.
    const char* text;
    // The bubble the card shows, drawn as the level draws it; kind::Empty
    // for a level type's card, which shows its goal as the intro does.
    int pictureKind;
    // The level type whose card this is; 0 for a bubble's card.
    int levelType;
};

// Every topic, level types first.
const std::vector<HintTopic>& allHintTopics();
// The topics a level holds, level type first, each once, in the order of
// allHintTopics.
std::vector<const HintTopic*> topicsOf(const LevelFile& level);
// Those of the level's topics whose card has not been seen.
std::vector<const HintTopic*> unseenTopicsOf(const LevelFile& level, const eng::SettingsStore& settings);
void markHintSeen(eng::SettingsStore& settings, const HintTopic& topic);
// Every card shows again, once each ("Show hints again").
void resetHints(eng::SettingsStore& settings);
