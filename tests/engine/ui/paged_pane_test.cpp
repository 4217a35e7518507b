// The paged view: swipes snap to a page, flicks turn one, code jumps, the
// dots follow, and buttons on the pages still click.

#include "engine/ui/paged_pane.h"

#include <gtest/gtest.h>

#include "engine/ui/push_button.h"
#include "tests/engine/ui/ui_fixture.h"

using eng::PagedPane;
using eng::Vec2;

// Three 600 x 400 pages; the view's bottom-left corner at (84, 300).
class UiPagedPane : public UiTest {
protected:
    static constexpr float kWidth = 600;
    // The view's centre: 84 + 600 / 2 and 300 + 400 / 2.
    static constexpr Vec2 kCentre{384, 500};

    void SetUp() override {
        UiTest::SetUp();
        pane = PagedPane::create({kWidth, 400});
        pane->setPosition(84, 300);
        for (int i = 0; i < 3; ++i) pane->addPage();
        layer->addChild(pane);
    }
    // The pages share one parent, the strip that slides; its x runs from 0 on the first page to
    // -1200 on the third.
    float x() const { return pane->page(0)->parent()->position().x; }
    // Lets the snap finish.
    void settle() { frames(long(PagedPane::kSnapSeconds * 60) + 1); }

    PagedPane* pane = nullptr;
    int clicks = 0;
};

TEST_F(UiPagedPane, PagesLieSideBySideTheViewsSize) {
    ASSERT_EQ(pane->pageCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pane->page(i)->contentSize(), (eng::Size{kWidth, 400}));
        EXPECT_EQ(pane->page(i)->position(), (Vec2{kWidth * float(i), 0}));
    }
    EXPECT_TRUE(pane->clipsChildren());
}

TEST_F(UiPagedPane, ASwipeSnapsToAPage) {
    // Speed and distance both count. -60 in 2 frames turns the page though it is a tenth of the
    // width, while -100 in 40 frames springs back; -400 in 60 frames is slow but past the half
    // width of 300.
    const struct {
        const char* what;
        float dx;
        int frames;
        size_t page;
    } cases[] = {
        {"quick long swipe left", -300, 5, 1},
        {"slow short drag snaps back", -100, 40, 0},
        {"quick short flick turns one page", -60, 2, 1},
        {"slow drag past the middle", -400, 60, 1},
        {"swipe right before the first page", 300, 5, 0},
    };
    for (const auto& c : cases) {
        pane->setCurrentPage(0);
        drag(kCentre, kCentre + Vec2{c.dx, 0}, c.frames);
        // The page has to be settled right after the drag, before the strip has had its time to
        // slide into place.
        EXPECT_EQ(pane->currentPage(), c.page) << c.what;
        settle();
        EXPECT_EQ(x(), -kWidth * float(c.page)) << c.what;
        EXPECT_EQ(pane->dots()->currentPage(), c.page) << c.what;
    }
}

TEST_F(UiPagedPane, AFlickBackTurnsToThePreviousPage) {
    pane->setCurrentPage(2);
    // 80 is far short of half a page, so it takes the speed of the drag to turn from page 2 back
    // to 1.
    drag(kCentre, kCentre + Vec2{80, 0}, 2);
    settle();
    EXPECT_EQ(pane->currentPage(), 1u);
    EXPECT_EQ(x(), -kWidth);
}

TEST_F(UiPagedPane, TheStripFollowsTheFingerWithinItsEnds) {
    runner().touchDown(kCentre);
    frames(1);
    runner().touchMove(kCentre + Vec2{-150, 0});
    frames(1);
    EXPECT_EQ(x(), -150);
    // Moves are measured from where the finger went down: 200 to the right would put the strip at
    // x 200, so it is held at 0.
    runner().touchMove(kCentre + Vec2{200, 0});
    frames(1);
    EXPECT_EQ(x(), 0) << "nothing before the first page";
    runner().touchUp(kCentre + Vec2{200, 0});
    settle();
}

TEST_F(UiPagedPane, SetCurrentPageJumpsAtOnce) {
    pane->setCurrentPage(2);
    EXPECT_EQ(pane->currentPage(), 2u);
    // No frame runs between the jump and these checks, so the call itself must move both the strip
    // and the dots.
    EXPECT_EQ(x(), -2 * kWidth);
    EXPECT_EQ(pane->dots()->currentPage(), 2u);
    pane->setCurrentPage(0);
    EXPECT_EQ(x(), 0);
}

TEST_F(UiPagedPane, AButtonOnTheSecondPageClicksOnceSwipedThere) {
    eng::PushButton* second = eng::PushButton::create("green.png");
    second->setPosition(300, 200);  // the view's centre, on page 2
    second->setOnClick([this](eng::PushButton*) { ++clicks; });
    pane->page(1)->addChild(second);
    // The button's world x is 384 + 600 = 984 for now, so this tap does not reach it.
    tap(kCentre);
    EXPECT_EQ(clicks, 0) << "page 1 shows";
    drag(kCentre, kCentre + Vec2{-300, 0}, 5);
    settle();
    ASSERT_EQ(pane->currentPage(), 1u);
    tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(x(), -kWidth) << "a tap does not move the pages";
    // A swipe that begins on the button turns the page and does not click.
    drag(kCentre, kCentre + Vec2{-300, 0}, 5);
    settle();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pane->currentPage(), 2u);
}

TEST_F(UiPagedPane, TheDotsShowTheCurrentPage) {
    pane->setCurrentPage(1);
    eng::PageDots* dots = pane->dots();
    ASSERT_EQ(dots->pageCount(), 3u);
    const std::string shot = snapshot();
    SDL_Color shown[3];
    for (size_t i = 0; i < 3; ++i) {
        // dotCentre() answers in the dots' own space, while worldPixel() takes world coordinates.
        const Vec2 at = dots->toWorldSpace(dots->dotCentre(i));
        shown[i] = worldPixel(shot, at.x, at.y);
    }
    EXPECT_EQ(shown[1].r, 255) << "the current dot is bright";
    EXPECT_GT(shown[0].r, 40) << "the others are dim, not gone";
    EXPECT_LT(shown[0].r, 160);
    // Neither page 0 nor page 2 is current, so their dots must be equally bright.
    EXPECT_EQ(shown[0].r, shown[2].r);
}
