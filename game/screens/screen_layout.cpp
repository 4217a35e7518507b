/*
 * Builds the backgrounds, labels, buttons and input listeners that screens have in common. The
 * helpers that add a sprite, label or button place it, attach it to the node passed in and return
 * it for further changes. A text button gets its words through addMenuText, as a child label in
 * the button's own coordinates. addModalVeil and onBackKey register listeners with the shared
 * input, tied to the layer they are given.
 */
#include "game/screens/screen_layout.h"

#include "engine/input/event_dispatcher.h"
#include "engine/scene/color_layer.h"

#include <algorithm>

#include "game/platform/screen_frame.h"
#include "game/screens/panel_caption.h"

eng::Sprite* addBackground(eng::Node* layer, const ScreenFrame& frame, const std::string& file, int z) {
    eng::Sprite* background = eng::Sprite::fromFile(file);
    background->setScale(frame.coverScale(background));
    layer->addChild(background, z);
    background->setPositionFraction({0.5f, 0.5f});
    return background;
}

std::string numberText(int value) { return std::to_string(value); }

// Puts a comma before a digit when the digits still to come, itself included, are a multiple of
// three. For -123456 the sign is copied first, and the test i > first keeps a comma from following
// it: the result is -123,456.
std::string groupedNumber(int value) {
    const std::string digits = std::to_string(value);
    const size_t first = value < 0 ? 1u : 0u;
    std::string text = digits.substr(0, first);
    for (size_t i = first; i < digits.size(); ++i) {
        if (i > first && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

void placeLevelNumber(eng::Label* number, eng::Vec2 at) {
    // Half the drawn width, scale included, reaches left towards the caption. If kRight + kGap
    // were 200 and the number 80 wide, its centre would go no further left than 240.
    const float halfWidth = number->contentSize().width * number->scaleX() / 2;
    number->setPosition(std::max(at.x, panel_caption::kRight + panel_caption::kGap + halfWidth), at.y);
}

eng::Label* addMenuText(eng::Node* parent, const std::string& text, eng::Vec2 at, int z) {
    eng::Label* label = eng::Label::create(text, kMenuTextFont, eng::TextAlign::Center);
    label->setPosition(at);
    parent->addChild(label, z);
    return label;
}

eng::PushButton* addTextButton(eng::Node* parent, const std::string& text, const std::string& name, eng::Vec2 at,
                               eng::PushButton::Callback onClick) {
    eng::PushButton* button = eng::PushButton::create("Panel/button/wide.png");
    button->setSwallowsTouches(true);
    button->setPosition(at);
    button->setOnClick(std::move(onClick));
    parent->addChild(button, 2, name);
    const eng::Size face = button->contentSize();
    // A little above the middle: the face's shadow takes the bottom pixels.
    addMenuText(button, text, {face.width / 2, face.height / 2 + 3});
    return button;
}

eng::TouchListener* addModalVeil(eng::Node* layer) {
    layer->addChild(eng::ColorLayer::create({0, 0, 0, 150}), 0, "veil");
    eng::TouchListener* touches = eng::TouchListener::create();
    touches->isModal = true;
    eng::sharedInput().addTouchListener(touches, layer);
    return touches;
}

void onBackKey(eng::Node* layer, std::function<void()> back) {
    eng::KeyListener* keys = eng::KeyListener::create();
    keys->onKeyReleased = [back = std::move(back)](eng::KeyCode key, eng::InputEvent& event) {
        // Other keys leave before stopPropagation, so they still reach other listeners.
        if (key != eng::KeyCode::Back) return;
        event.stopPropagation();
        back();
    };
    eng::sharedInput().addKeyListener(keys, layer);
}
