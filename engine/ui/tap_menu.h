#pragma once
// Menus of tappable images. A tap item shows an image and calls back when
// tapped: the finger went down on it and came up on it. A menu holds tap
// items as its children and owns the one touch listener (swallowing) that
// finds the item under a finger. Items are placed in the menu's space and
// hit in their own, so menus work inside scaled or moved parents.

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/input/input_events.h"
#include "engine/ui/image_control.h"

namespace eng {

class TapItem : public ImageControl {
public:
    using Callback = std::function<void(TapItem* sender)>;

    // The pressed image may be empty (the normal one then grows when pressed).
    static TapItem* create(const std::string& normalImage, const std::string& pressedImage, Callback onTap);
    // Calls the callback as a tap would.
    void activate();
    // Only an item of a menu answers: the menu finds it under a finger.
    bool acceptsFocus() const override;
    void activateByKey() override { activate(); }

protected:
    TapItem(const std::string& normalImage, const std::string& pressedImage, Callback onTap);

private:
    friend class TapMenu;
    Callback onTap_;
};

class TapMenu : public Node {
public:
    static TapMenu* create();
    // A menu holding these items, in this order.
    static TapMenu* create(std::initializer_list<TapItem*> items);

    // The enabled item seen under a world point, the top-most first; or null.
    TapItem* itemAt(Vec2 worldPoint) const;

    void onExit() override;

protected:
    TapMenu();

private:
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void letGo();
    // Lights up this item (or none) and puts the others out; true when one is lit.
    bool hover(TapItem* lit);
    // The pressed item, while it is still one of this menu's enabled items.
    TapItem* heldItem() const;

    Ref<TapItem> held_;
};

}  // namespace eng
