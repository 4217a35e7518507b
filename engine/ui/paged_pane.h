#pragma once
// Pages side by side, one shown at a time. Each page is a container node the
// size of the view; the pane cuts its children to that size. A finger drags
// the pages sideways; letting go snaps to the nearest page, or, after a
// quick flick, to the next page in the flick's direction however short it
// was. Dots near the bottom show which page is current. Buttons on the pages
// hand their touches on, so a press that becomes a drag turns pages and a
// plain tap still clicks.

#include <cstddef>
#include <vector>

#include "engine/ui/drag_tracker.h"
#include "engine/ui/page_dots.h"
#include "engine/ui/revealing_pane.h"
#include "engine/ui/touch_reach.h"

namespace eng {

class PagedPane : public Node, public DragSurface, public RevealingPane {
public:
    // Release speed (units per second) above which a drag turns a page.
    static constexpr float kFlickSpeed = 600.0f;
    static constexpr float kSnapSeconds = 0.25f;
    // Height of the dots' centre above the bottom edge.
    static constexpr float kDotsHeight = 28.0f;

    static PagedPane* create(Size viewSize);

    // Adds an empty page after the last and returns it.
    Node* addPage();
    size_t pageCount() const { return pages_.size(); }
    Node* page(size_t index) const;
    // The page shown, or the one the pane is snapping to.
    size_t currentPage() const { return current_; }
    // Shows this page at once.
    void setCurrentPage(size_t index);
    PageDots* dots() const { return dots_.get(); }
    // Resizes the view and every page.
    void setContentSize(Size viewSize) override;

    // Turns the page as a wheel does: a turn of `amount` units (plus: away
    // from the player, back to the previous page; minus: on to the next),
    // summed with the turns before it until it makes half a notch of
    // kWheelNotch. False while a finger drags the pages.
    static constexpr float kWheelNotch = 120.0f;
    bool turnByWheel(float amount);

    // Turns to the page holding this descendant, as a flick would.
    void reveal(const Node& descendant) override;
    // The index of the page holding it.
    size_t partOf(const Node& descendant) const override;

    void followChildTouch(TouchPhase phase, const Touch& touch) override;
    void update(float seconds) override;
    void onEnter() override;
    void onExit() override;

protected:
    explicit PagedPane(Size viewSize);

private:
    struct Snap {
        float from = 0;
        float elapsed = 0;
    };

    float offset() const { return strip_->position().x; }
    float offsetOf(size_t index) const { return -float(index) * contentSize().width; }
    // The strip's x, kept between the first and the last page.
    void placeStrip(float x);
    void layoutPages();
    size_t pageAfterRelease(float speed) const;
    void snapTo(size_t index);
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch, bool flickable);

    Ref<Node> strip_;
    std::vector<Ref<Node>> pages_;
    Ref<PageDots> dots_;
    DragTracker drag_{DragAxis::Horizontal};
    size_t current_ = 0;
    bool snapping_ = false;
    Snap snap_;
    float wheelTurned_ = 0;  // towards the next page turn
};

}  // namespace eng
