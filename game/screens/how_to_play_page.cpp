/*
 * Builds the how to play screen from a paged pane with three drawn panels, a back button and a key
 * listener. Each page gets a panel from addPanel, which one of the fill functions then covers with
 * pictures, aim dots and text placed in the panel's own coordinates. Because the panel carries the
 * scale, a low screen shrinks a whole page together without changing any position. The button and
 * the back key both end in goBack, which asks the stored function for the scene to return to.
 */
#include "game/screens/how_to_play_page.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/stage/stage.h"
#include "engine/ui/paged_pane.h"
#include "game/board/bubble.h"
#include "game/screens/back_button.h"
#include "game/screens/goal_pictures.h"
#include "game/screens/screen_layout.h"

namespace act = eng::actions;

namespace {

constexpr const char* kFont = "Panel/newFont/targetpanel.fnt";
constexpr const char* kPanel = "Panel/howtoplay.png";
// How high a level type's goal picture stands on its page.
constexpr float kLevelPictureHeight = 150;

// The position is relative to the panel, measured from its bottom left, so a larger y is higher on
// the page.
void addText(eng::Node* panel, const char* text, eng::Vec2 at) {
    eng::Label* label = eng::Label::create(text, kFont, eng::TextAlign::Center);
    label->setPosition(at);
    panel->addChild(label, 2);
}

eng::Sprite* addFrame(eng::Node* panel, const std::string& frame, eng::Vec2 at, float scale = 1.0f) {
    eng::Sprite* sprite = eng::Sprite::fromFrameName(frame);
    sprite->setPosition(at);
    sprite->setScale(scale);
    panel->addChild(sprite, 2);
    return sprite;
}

// A colour bubble's picture, as the grid draws colour `colour`.
std::string colourBubble(int colour) { return Bubble::frameName(colour, category::Colour); }

// Aim dots from `from` along `points`, pulsing one after another as the
// level's aim line does.
void addDots(eng::Node* panel, const std::vector<eng::Vec2>& points) {
    // Dot i waits i tenths of a second, grows and shrinks for two tenths, then waits out the rest.
    // With four dots, dot 1 takes 0.1 + 0.2 + 0.3 and dot 3 takes 0.3 + 0.2 + 0.1, both 0.6
    // seconds. The equal length keeps the pulse running along the line in order on every repeat;
    // changing one wait without the other would let the dots drift apart.
    for (size_t i = 0; i < points.size(); ++i) {
        eng::Sprite* dot = eng::Sprite::fromFile("particle.png");
        dot->setPosition(points[i]);
        panel->addChild(dot, 2);
        dot->runAction(
            act::forever(act::sequence({act::wait(float(i) * 0.1f), act::scaleBy(0.1f, 3), act::scaleTo(0.1f, 1),
                                        act::wait(float(points.size() - i) * 0.1f)})));
    }
}

// Evenly spaced points on the segment, ends excluded.
std::vector<eng::Vec2> between(eng::Vec2 a, eng::Vec2 b, int count) {
    std::vector<eng::Vec2> points;
    for (int i = 1; i <= count; ++i) {
        // Dividing by count + 1 leaves both ends free: a count of 4 gives 0.2, 0.4, 0.6 and 0.8 of
        // the way. The dots thus do not cover the cannon or the target drawn at the ends.
        const float t = float(i) / float(count + 1);
        points.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    return points;
}

// Returns the panel so that the caller can fill it. The page must already have its size, as the
// panel is centred by it, 20 lower than the middle.
eng::Node* addPanel(eng::Node* page, const char* title, float scale) {
    eng::Sprite* panel = eng::Sprite::fromFile(kPanel);
    panel->setScale(scale);
    panel->setPosition(page->contentSize().width / 2, page->contentSize().height / 2 - 20);
    page->addChild(panel);
    eng::Label* caption = eng::Label::create(title, kFont, eng::TextAlign::Center);
    // As large as the ribbon holds.
    caption->setScale(std::min(1.3f, 360 / std::max(1.0f, caption->contentSize().width)));
    caption->setPosition(panel->contentSize().width / 2, panel->contentSize().height - 52);
    panel->addChild(caption, 2);
    return panel;
}

// Three lessons stacked from top to bottom: aiming, bouncing and swapping. Sideways positions are
// mostly offsets from the panel's middle, while heights are fixed for this panel picture, so a
// panel of another height needs them set anew.
void fillAimingPage(eng::Node* panel) {
    const float w = panel->contentSize().width;
    // Aiming: the cannon and its line straight to a bubble.
    addFrame(panel, colourBubble(2), {w / 2 + 120, 780});
    addFrame(panel, "cannon-new.png", {w / 2, 665}, 0.6f);
    // The line starts 10 above the cannon's position and ends at the bubble's centre, so moving
    // either picture means changing the matching point here.
    addDots(panel, between({w / 2, 675}, {w / 2 + 120, 780}, 4));
    addText(panel, "Press above the cannon and drag,\nor point with the mouse, to aim.\nLet go or click to fire.",
            {w / 2, 560});
    // Bouncing: the line meets the side and goes on.
    const eng::Vec2 cannon{w / 2 + 60, 350}, wall{70, 410}, target{w / 2 - 60, 460};
    addFrame(panel, "cannon-new.png", cannon, 0.6f);
    addFrame(panel, colourBubble(4), target);
    // The bounce is two straight runs that share the wall point. As between leaves out the ends,
    // no dot sits on the wall itself and none is drawn twice there.
    addDots(panel, between(cannon, wall, 4));
    addDots(panel, between(wall, target, 3));
    addText(panel, "Shots bounce off the walls:\naim at a side to get round\nthe bubbles in the way.", {w / 2, 255});
    // Swapping the cannon's two bubbles.
    addFrame(panel, colourBubble(1), {w / 2 - 50, 150});
    addFrame(panel, colourBubble(5), {w / 2 + 50, 150});
    addText(panel, "Tap the cannon, or press Tab,\nto swap its two bubbles.", {w / 2, 70});
}

void fillStarsPage(eng::Node* panel) {
    const float w = panel->contentSize().width;
    // k - 1 places the stars 150 left of the middle, on it and 150 right of it, with the pictures
    // star0 to star2 in that order.
    for (int k = 0; k < 3; ++k)
        addFrame(panel, "Panel/star" + std::to_string(k) + ".png", {w / 2 + float(k - 1) * 150, 700});
    addText(panel,
            "Every bubble you pop or drop\nfills the score bar at the top.\nPass its first mark for one\nstar, the "
            "second for two\nand the third for three.",
            {w / 2, 470});
    addText(
        panel,
        "Bubbles that fall score again\nin the portals below, the middle\none most. Win the level to\nkeep your stars.",
        {w / 2, 210});
}

// Each level type's goal, as its intro shows it, beside a few words.
void fillLevelsPage(eng::Node* panel) {
    const float w = panel->contentSize().width;
    const struct {
        int type;
        const char* text;
        float y;
    } goals[] = {
        {1, "Clear the top: pop the top\nrow's bubbles until the\ncounter reaches its goal.", 700},
        {2, "Free the bunnies: cut\nevery caged bunny loose\nfrom the bubbles above.", 470},
        {3, "The turning board: clear\nevery bubble around the\nmiddle one it turns on.", 240},
    };
    for (const auto& goal : goals) {
        eng::Node* picture = goalPicture(goal.type);
        // Scales what goalPicture already set, so the turning board keeps its extra 1.2 and ends
        // at about 0.95, where the other two end at about 0.79.
        picture->setScale(picture->scale() * kLevelPictureHeight / kGoalPictureHeight);
        picture->setPosition(125, goal.y);
        panel->addChild(picture, 2);
        addText(panel, goal.text, {w / 2 + 80, goal.y});
    }
    addText(panel, "Win before your shots run out!", {w / 2, 80});
}

}  // namespace

// The function is kept and called only on leaving, so the scene to return to is made afresh at
// that moment. It must not be empty, since calling an empty std::function throws.
eng::Scene* HowToPlayPage::createScene(GameContext& context, std::function<eng::Scene*()> back) {
    eng::Scene* scene = eng::Scene::create();
    auto* layer = new HowToPlayPage(context, std::move(back));
    if (layer->init()) scene->addChild(layer);
    return scene;
}

bool HowToPlayPage::init() {
    const ScreenFrame& f = context_.frame;
    addBackground(this, f, "bg1.jpg", -98);
    pages_ = eng::PagedPane::create(f.visibleSize);
    pages_->setPosition(f.visibleOrigin);
    addChild(pages_);
    // The panel leaves room for the back button above it and the page dots below.
    const float scale = std::min(1.0f, (f.visibleSize.height - 200) / 900);
    // A full panel needs 1100 of visible height; at 920 the scale is 720 / 900, or 0.8. The pages
    // are added in the order in which the player turns them.
    fillAimingPage(addPanel(pages_->addPage(), "Aim and fire", scale));
    fillStarsPage(addPanel(pages_->addPage(), "Stars", scale));
    fillLevelsPage(addPanel(pages_->addPage(), "Kinds of level", scale));

    // Added to the screen and not to a page, so it stays in place while the pages turn.
    addBackButton(this, f, [this] { goBack(); });

    eng::KeyListener* keys = eng::KeyListener::create();
    // Left and right turn the pages, which hold no control for the focus to reach.
    keys->onKeyPressed = [this](eng::KeyCode key, eng::InputEvent& event) {
        // Keys other than these two are left alone, without stopping the event, so other listeners
        // can still use them.
        if (key != eng::KeyCode::AimLeft && key != eng::KeyCode::AimRight) return;
        event.stopPropagation();
        const float notch = eng::PagedPane::kWheelNotch;
        // A key press is handed on as one notch of the wheel, positive for left and negative for
        // right, so keys and wheel share the pane's own rule for turning.
        pages_->turnByWheel(key == eng::KeyCode::AimLeft ? notch : -notch);
    };
    keys->onKeyReleased = [this](eng::KeyCode key, eng::InputEvent& event) {
        if (key != eng::KeyCode::Back) return;
        event.stopPropagation();
        goBack();
    };
    eng::sharedInput().addKeyListener(keys, this);
    return true;
}

// A second press during the fade is ignored; otherwise it would build another scene and start a
// second replacement on top of the first.
void HowToPlayPage::goBack() {
    if (eng::sharedStage().isInTransition()) return;
    eng::sharedStage().replaceScene(back_(), {eng::TransitionKind::Fade, 0.3f});
}
