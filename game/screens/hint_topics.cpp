/*
 * Decides which hint cards a level calls for and remembers which have been seen. One fixed table
 * holds the topics; a level's cells and type are matched against it, and the result is then
 * filtered by the settings. Callers receive pointers into that table, not copies. A topic's id is
 * part of its settings key, so changing an id makes its card count as unseen again.
 */
#include "game/screens/hint_topics.h"

#include <algorithm>

#include "engine/store/settings_store.h"
#include "game/board/bubble_kind.h"

namespace {

// A level type's card, which shows the goal's picture.
constexpr int kNoBubble = kind::Empty;

// The kind a cell's code is explained as: wood cracked or not is one card,
// and so are all colours of a spelled or frozen bubble.
int explainedKind(int code) {
    if (code == kind::CrackedWood) return kind::Wood;
    // The range runs from Spelled up to, but not including, Spelled + kPerCategory. A code of
    // Spelled + 2 therefore becomes plain Spelled, the value the table's entry holds; without this
    // step only the first code of the range would find its card.
    if (code >= kind::Spelled && code < kind::Spelled + kind::kPerCategory) return kind::Spelled;
    if (code >= kind::Frozen && code < kind::Frozen + kind::kPerCategory) return kind::Frozen;
    // Other codes stand for themselves. One that no topic lists simply matches nothing later.
    return code;
}

// The settings key that records the topic's card as seen.
std::string seenKey(const HintTopic& topic) { return std::string("hintSeen.") + topic.id; }

}  // namespace

const std::vector<HintTopic>& allHintTopics() {
    // Built on the first call and constant from then on, so pointers to its elements stay valid
    // for the rest of the run. The order here is the order in which a level's cards appear, and a
    // bubble's entry must name the kind that explainedKind returns, or its card is never chosen.
    static const std::vector<HintTopic> kTopics = {
        {"clearTop", "Clear the top",
         "Pop the bubbles of the top row.\nEach cleared cell counts, and\nthe goal is a new number from\n7 to 10 each "
         "time you play.",
         kNoBubble, 1},
        {"freeBunny", "Free the bunnies",
         "Bunnies are stuck in bubbles.\nCut them loose from above to\nset them free. Free them all\nto win.",
         kNoBubble, 2},
        {"turningBoard", "The turning board",
         "The board hangs on its middle\nbubble and turns as you hit it.\nClear every bubble around the\nmiddle one to "
         "win.",
         kNoBubble, 3},
        {"stone", "Stone", "Stones never pop. Cut away\nthe bubbles holding them up\nand they crumble.", kind::Stone,
         0},
        {"hidden", "Mystery bubble", "It hides its colour until a\nshot lands beside it.", kind::Hidden, 0},
        {"anchor", "Anchor", "It holds up the bubbles that\nhang from it, as the top row does.", kind::Anchor, 0},
        {"bomb", "Bomb", "Hit it, or cut it loose, and\nit blows up the bubbles\naround it.", kind::Bomb, 0},
        {"lazy", "Lazy bubble",
         "A shot that lands beside it\nturns lazy too. Five lazy ones\ntogether swell and vanish.", kind::Lazy, 0},
        {"gear", "Gear", "After every shot it turns the\nring of bubbles around it.", kind::Gear, 0},
        {"glass", "Glass", "A shot flying close shatters\nit and flies on. Glass never\nfalls.", kind::Glass, 0},
        {"wood", "Wood", "The first shot that touches it\ncracks it; the next one\nbreaks it.", kind::Wood, 0},
        {"rowEliminator", "Lightning", "A shot landing beside it sets\nit off, and lightning clears\nits whole row.",
         kind::RowEliminator, 0},
        {"rainbow", "Rainbow", "It takes the colour of a shot\nlanding beside it and fills the\nempty cells around it.",
         kind::Rainbow, 0},
        {"question", "Question bubble", "It takes the colour of a\nbubble that pops beside it.", kind::Question, 0},
        {"absorber", "Absorber", "It swallows your shots.\nThe third one bursts it.", kind::Absorber, 0},
        {"bigCage", "Big cage", "Too big to pop. Cut it loose\nfrom above and it breaks open.", kind::BigCage, 0},
        {"reaper", "Reaper",
         "Land a shot of its cage's\ncolour beside the cage to\nbreak it. Free every reaper\nto win.", kind::Reaper, 0},
        {"base", "Base", "It fills four cells. Cut it\nloose from above to free it.", kind::Base, 0},
        {"spelled", "Spell bubble", "It counts as the colour it\nshows, but takes a new colour\nafter every shot.",
         kind::Spelled, 0},
        {"frozen", "Frozen bubble", "A match thaws it into a plain\nbubble of its colour; match\nit again to pop it.",
         kind::Frozen, 0},
    };
    return kTopics;
}

std::vector<const HintTopic*> topicsOf(const LevelFile& level) {
    std::vector<int> kinds;
    // Repeated kinds may stay in the list, as it is only searched for whether a kind is present.
    for (int code : level.cells) kinds.push_back(explainedKind(code));
    const auto holds = [&kinds](int k) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); };
    std::vector<const HintTopic*> topics;
    // Walking the table and not the cells gives each topic at most once, in table order, however
    // many cells hold its bubble.
    for (const HintTopic& topic : allHintTopics()) {
        if (topic.levelType != 0) {
            // With reapers a level of type 1 counts freed reapers, which the
            // reaper's card tells.
            const bool countsReapers = topic.levelType == 1 && holds(kind::Reaper);
            // A type 1 level with a reaper gets the reaper's card without "Clear the top"; a type
            // 2 level with one gets both "Free the bunnies" and the reaper's card.
            if (topic.levelType == level.type && !countsReapers) topics.push_back(&topic);
            // Level type topics carry kind::Empty as their picture, so falling through to the test
            // below could match them against empty cells.
            continue;
        }
        // The turning board's card shows and tells its pivot, the anchor.
        if (topic.pictureKind == kind::Anchor && level.type == 3) continue;
        if (holds(topic.pictureKind)) topics.push_back(&topic);
    }
    return topics;
}

// A key that was never written reads as 0, the same as one that resetHints has put back, so both
// count as unseen.
std::vector<const HintTopic*> unseenTopicsOf(const LevelFile& level, const eng::SettingsStore& settings) {
    std::vector<const HintTopic*> unseen;
    for (const HintTopic* topic : topicsOf(level))
        if (settings.getInt(seenKey(*topic), 0) == 0) unseen.push_back(topic);
    return unseen;
}

void markHintSeen(eng::SettingsStore& settings, const HintTopic& topic) { settings.setInt(seenKey(topic), 1); }

void resetHints(eng::SettingsStore& settings) {
    std::vector<eng::SettingsStore::Change> changes;
    // Only keys already stored are set back to 0, since a missing one counts as unseen anyway. The
    // changes are gathered and handed over in one call, and none is made when there is nothing to
    // reset.
    for (const HintTopic& topic : allHintTopics())
        if (settings.contains(seenKey(topic))) changes.push_back({seenKey(topic), 0});
    if (!changes.empty()) settings.set(changes);
}
