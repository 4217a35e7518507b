#include "game/screens/back_button.h"

#include "game/platform/screen_frame.h"

namespace {
// Clear of the screen's corner, so that a rounded phone screen shows it whole.
constexpr float kMargin = 24;
// Above everything a page scrolls or pages beneath it.
constexpr int kOnTop = 50;
}  // namespace

eng::PushButton* addBackButton(eng::Node* page, const ScreenFrame& frame, std::function<void()> goBack) {
    eng::PushButton* button = eng::PushButton::create("backbutton.png");
    button->setSwallowsTouches(true);
    button->setName("backButton");
    const eng::Size size = button->contentSize();
    button->setPosition(frame.topLeft.x + kMargin + size.width / 2, frame.topLeft.y - kMargin - size.height / 2);
    button->setOnClick([goBack = std::move(goBack)](eng::PushButton*) { goBack(); });
    page->addChild(button, kOnTop);
    return button;
}
