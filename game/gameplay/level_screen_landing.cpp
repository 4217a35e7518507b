// What a landed shot does that both level variants share: its group is
// queued to pop, and its touch acts on the special bubbles beside it, each
// as its kind's rules say (game/kinds/).

#include "game/board/bubble.h"
#include "game/gameplay/level_screen.h"
#include "game/kinds/kind_rules.h"

std::vector<Bubble*> LevelScreen::queueMatchingGroup(Bubble* shot) {
    std::vector<Bubble*> group = findConnected(shot, true, true);
    std::vector<Bubble*> popping;
    for (Bubble* b : group)
        if (rulesFor(*b).matched(*this, *b)) popping.push_back(b);
    popQueue.insert(popQueue.begin(), popping.begin(), popping.end());
    return group;
}

void LevelScreen::touchNeighbours(Bubble* shot) {
    for (Bubble* n : neighbourBubbles(shot->cell()))
        if (n && rulesFor(*n).touched(*this, *n, *shot)) return;
}

void LevelScreen::dressBubble(Bubble& b) { rulesFor(b).dress(*this, b); }

void LevelScreen::blastBubble(Bubble& b) { rulesFor(b).blasted(*this, b); }

bool LevelScreen::strikeBubble(Bubble& b) { return rulesFor(b).struck(*this, b); }
