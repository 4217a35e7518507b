/*
 * Holds back a screen change until the file packs it needs have arrived. openWithPacks either runs
 * the given function at once, or fetches the packs and lays a card over the screen; the card's
 * timer checks the packs, animates the words and runs the function on arrival. After a failure the
 * card stays and a tap fetches again. packsForLevel gives the list for a level, and packWaitWords
 * reads the card's words back by node name.
 */
#include "game/screens/pack_wait.h"

#include <algorithm>
#include <memory>

#include "engine/media/file_packs.h"
#include "engine/scene/color_layer.h"
#include "engine/scene/layer.h"
#include "game/board/level_file.h"
#include "game/screens/screen_layout.h"

namespace {

constexpr const char* kCardName = "packWait";
constexpr const char* kWordsName = "words";
constexpr float kDotEvery = 0.4f;
constexpr float kBandHeight = 240;
const char* const kLoading[] = {"Loading", "Loading .", "Loading . .", "Loading . . ."};
constexpr const char* kFailed = "The game's files could not\nbe downloaded.\nTap to try again.";

bool anyFailed(const std::vector<std::string>& packs) {
    return std::any_of(packs.begin(), packs.end(),
                       [](const std::string& p) { return eng::sharedPacks().state(p) == eng::PackState::Failed; });
}

void fetch(const std::vector<std::string>& packs) {
    for (const std::string& pack : packs) eng::sharedPacks().fetchNow(pack);
}

}  // namespace

std::vector<std::string> packsForLevel(int level) {
    std::vector<std::string> packs = {kPlayPack};
    // When no pack is named for the level's file, the play pack alone is waited for.
    if (auto bringing = eng::sharedPacks().packBringing(LevelFile::pathOf(level))) packs.push_back(*bringing);
    return packs;
}

std::string packWaitWords(const eng::Node* screen) {
    const eng::Node* card = screen->childByName(kCardName);
    const auto* words = card ? dynamic_cast<const eng::Label*>(card->childByName(kWordsName)) : nullptr;
    return words ? words->string() : std::string();
}

void openWithPacks(eng::Node* screen, const std::vector<std::string>& packs, std::function<void()> open) {
    if (eng::sharedPacks().arrived(packs)) {
        open();
        return;
    }
    // One card at a time: a further press while waiting is dropped, and the function given first
    // is the one that runs.
    if (screen->childByName(kCardName)) return;
    fetch(packs);
    eng::Layer* card = eng::Layer::create();
    screen->addChild(card, 100, kCardName);
    eng::TouchListener* touches = addModalVeil(card);
    const eng::Size size = card->contentSize();
    // A darker band across the middle, so the words read over any screen.
    eng::ColorLayer* band = eng::ColorLayer::create({0, 0, 0, 170});
    band->setContentSize({size.width, kBandHeight});
    band->setPosition(0, (size.height - kBandHeight) / 2);
    card->addChild(band, 1);
    eng::Label* words = addMenuText(card, kLoading[0], {size.width / 2, size.height / 2});
    words->setName(kWordsName);
    // Claims the touch, so that its end reaches onEnded below.
    touches->onBegan = [](const eng::Touch&, eng::InputEvent&) { return true; };
    touches->onEnded = [packs, words](const eng::Touch&, eng::InputEvent&) {
        if (!anyFailed(packs)) return;
        fetch(packs);
        words->setString(kLoading[0]);
    };
    // Shared because the timer's closure is not mutable and so can't change a number it holds by
    // value.
    auto waited = std::make_shared<float>(0);
    // Every frame, so the screen opens in the frame its packs arrived.
    card->callEvery(
        [card, packs, words, waited, open = std::move(open)](float seconds) {
            if (eng::sharedPacks().arrived(packs)) {
                // The card goes with this timer: what it calls is kept first.
                auto then = open;
                card->removeFromParent();
                then();
                return;
            }
            if (anyFailed(packs)) {
                words->setString(kFailed);
                return;
            }
            *waited += seconds;
            // The words change every 0.4 seconds and start over after 1.6: at 1.0 the index is 2,
            // at 1.7 it is 4 % 4 = 0.
            words->setString(kLoading[int(*waited / kDotEvery) % 4]);
        },
        0, "wait");
}
