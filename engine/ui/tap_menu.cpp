#include "engine/ui/tap_menu.h"

#include "engine/input/event_dispatcher.h"
#include "engine/ui/touch_reach.h"

namespace eng {

// --- TapItem -------------------------------------------------------------------

TapItem::TapItem(const std::string& normalImage, const std::string& pressedImage, Callback onTap)
    : ImageControl(normalImage, pressedImage, {}), onTap_(std::move(onTap)) {}

TapItem* TapItem::create(const std::string& normalImage, const std::string& pressedImage, Callback onTap) {
    return new TapItem(normalImage, pressedImage, std::move(onTap));
}

void TapItem::activate() {
    // Kept alive and copied: the callback may remove the item or replace itself.
    Ref<TapItem> keep(this);
    Callback callback = onTap_;
    if (callback) callback(this);
}

bool TapItem::acceptsFocus() const { return isEnabled() && dynamic_cast<const TapMenu*>(parent()); }

// --- TapMenu -------------------------------------------------------------------

TapMenu::TapMenu() {
    TouchListener* listener = TouchListener::create();
    listener->swallowsTouches = true;
    listener->onBegan = [this](const Touch& t, InputEvent&) { return touchBegan(t); };
    listener->onMoved = [this](const Touch& t, InputEvent&) { touchMoved(t); };
    listener->onEnded = [this](const Touch& t, InputEvent&) { touchEnded(t); };
    listener->onCancelled = [this](const Touch&, InputEvent&) { letGo(); };
    listener->onHover = [this](const Vec2* point) { return hover(point ? itemAt(*point) : nullptr); };
    sharedInput().addTouchListener(listener, this);
}

TapMenu* TapMenu::create() { return new TapMenu(); }

TapMenu* TapMenu::create(std::initializer_list<TapItem*> items) {
    TapMenu* menu = create();
    for (TapItem* item : items) menu->addChild(item);
    return menu;
}

TapItem* TapMenu::itemAt(Vec2 worldPoint) const {
    const std::vector<Node*>& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<TapItem*>(*it);
        if (item && item->isEnabled() && reachesAt(item, worldPoint)) return item;
    }
    return nullptr;
}

TapItem* TapMenu::heldItem() const {
    TapItem* item = held_.get();
    return item && item->parent() == this && item->isEnabled() ? item : nullptr;
}

bool TapMenu::touchBegan(const Touch& touch) {
    // One finger at a time: the listener only hears of the touches it claims.
    if (held_) return false;
    TapItem* item = itemAt(touch.location);
    if (!item) return false;
    held_ = item;
    item->setPressed(true);
    return true;
}

void TapMenu::touchMoved(const Touch& touch) {
    if (TapItem* item = heldItem()) item->setPressed(itemAt(touch.location) == item);
}

void TapMenu::touchEnded(const Touch& touch) {
    TapItem* item = heldItem();
    const bool tapped = item && itemAt(touch.location) == item;
    Ref<TapItem> keep = held_;  // letting go drops the menu's hold on it
    letGo();
    if (tapped) item->activate();
}

void TapMenu::onExit() {
    // The end of a touch comes to no listener off the stage: let go now, or
    // the menu would wait for it when it is back.
    letGo();
    hover(nullptr);
    Node::onExit();
}

bool TapMenu::hover(TapItem* lit) {
    for (Node* child : children())
        if (auto* item = dynamic_cast<TapItem*>(child)) item->setHovered(item == lit);
    return lit != nullptr;
}

void TapMenu::letGo() {
    if (held_) held_->setPressed(false);
    held_ = {};
}

}  // namespace eng
