/*
 * Exercises the geometry and the view tree of UIView, from frames and content modes through hit
 * testing and point conversion to the order of subviews, tags, windows and layout passes. Geometry
 * with many variants is table driven: a row holds the input and the expected rectangle or view,
 * and a loop feeds it through the view or a small scene. Results that pass through sines and
 * square roots are compared within 1e-9, whole-number ones exactly. The tests share a fixture that
 * resets the application after each one, because hit testing makes a window key and visible.
 */
#include "platform/ui/UIView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "platform/foundation/NamedException.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Compares the four numbers one by one with a tolerance, because a quarter turn is not exact in
// doubles: the cosine of pi / 2 comes out near 6e-17 rather than 0, and exact equality would fail.
// `what` ends up in the failure message, so that a case in a loop can be told from its neighbours.
void expectRectNear(const CGRect& actual, const CGRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9) << what;
}

class UIViewTest : public ::testing::Test {
protected:
    // Runs after a failed test as well, so a key window left by one test does not carry over into
    // the next.
    void TearDown() override { UIApplication::resetForTests(); }
};

struct FrameCase {
    const char* name;
    CGAffineTransform transform;
    CGRect expectedFrame;
};
// About 70.71, the distance from the middle of a 100 point square to a corner. Turned by 45
// degrees about (60, 70), the square reaches that far each way, so its frame starts near (-10.71,
// -0.71) and is about 141.42 wide. It must stay defined above the table that reads it, since the
// two are initialised in that order.
const double kHalfDiagonal = 50 * std::sqrt(2.0);
// Each expected frame is worked out around the fixed centre (60, 70). Double size gives half sides
// of 100, hence an origin of (60 - 100, 70 - 100) = (-40, -30). The flat case halves only the
// height: 70 - 25 = 45, while x stays at 10.
const FrameCase kFrameCases[] = {
    {"identity", CGAffineTransformIdentity, CGRectMake(10, 20, 100, 100)},
    {"quarter turn of a square", CGAffineTransformMakeRotation(kPi / 2), CGRectMake(10, 20, 100, 100)},
    {"eighth turn", CGAffineTransformMakeRotation(kPi / 4),
     CGRectMake(60 - kHalfDiagonal, 70 - kHalfDiagonal, 2 * kHalfDiagonal, 2 * kHalfDiagonal)},
    {"double size", CGAffineTransformMakeScale(2, 2), CGRectMake(-40, -30, 200, 200)},
    {"flat", CGAffineTransformMakeScale(1, 0.5), CGRectMake(10, 45, 100, 50)},
};

TEST_F(UIViewTest, TheFrameOfATransformedViewIsTheBoxAroundIt) {
    for (const auto& c : kFrameCases) {
        auto view = std::make_shared<UIView>(CGRectMake(10, 20, 100, 100));
        // Set after construction, so the rectangle given above has already fixed the centre and
        // the bounds while the transform was still the identity. From here on the frame is derived
        // from those two and the transform.
        view->setTransform(c.transform);
        expectRectNear(view->frame(), c.expectedFrame, c.name);
        EXPECT_EQ(view->center(), CGPointMake(60, 70)) << c.name << ": the centre stays";
        EXPECT_EQ(view->bounds(), CGRectMake(0, 0, 100, 100)) << c.name << ": the bounds stay";
    }
}

TEST_F(UIViewTest, FrameBoundsAndCentreFollowEachOther) {
    auto view = std::make_shared<UIView>(CGRectMake(10, 20, 100, 50));
    // The centre is the origin plus half the size: 10 + 100 / 2 = 60 and 20 + 50 / 2 = 45.
    EXPECT_EQ(view->center(), CGPointMake(60, 45));
    view->setCenter({0, 0});
    EXPECT_EQ(view->frame(), CGRectMake(-50, -25, 100, 50));
    view->setBounds(CGRectMake(0, 0, 20, 10));
    EXPECT_EQ(view->frame(), CGRectMake(-10, -5, 20, 10)) << "bounds grow and shrink about the centre";
    // Negative sizes run back from the given corner: x from 5 to 1 and y from 5 to -1. The frame
    // read back therefore starts at (1, -1) with the positive size 4 by 6.
    view->setFrame(CGRectMake(5, 5, -4, -6));
    EXPECT_EQ(view->frame(), CGRectMake(1, -1, 4, 6)) << "a frame with negative sizes covers the same area";
}

// The expected rectangle is in the coordinates of the bounds, so its y includes their offset of
// 10. Aspect fit takes the smaller of 100 / 50 = 2 and 100 / 20 = 5, which gives 100 by 40 with 30
// points free above: y = 10 + 30 = 40. Aspect fill takes the larger, giving 250 by 100 and x =
// (100 - 250) / 2 = -75.
struct ContentModeCase {
    UIViewContentMode mode;
    CGRect expected;
};
// A 50 by 20 picture in a 100 by 100 view whose bounds start at (0, 10).
const ContentModeCase kContentModeCases[] = {
    {UIViewContentMode::scaleToFill, CGRectMake(0, 10, 100, 100)},
    {UIViewContentMode::redraw, CGRectMake(0, 10, 100, 100)},
    {UIViewContentMode::scaleAspectFit, CGRectMake(0, 40, 100, 40)},
    {UIViewContentMode::scaleAspectFill, CGRectMake(-75, 10, 250, 100)},
    {UIViewContentMode::center, CGRectMake(25, 50, 50, 20)},
    {UIViewContentMode::top, CGRectMake(25, 10, 50, 20)},  // keeps its size, centred across the top
    {UIViewContentMode::bottom, CGRectMake(25, 90, 50, 20)},
    {UIViewContentMode::left, CGRectMake(0, 50, 50, 20)},
    {UIViewContentMode::right, CGRectMake(50, 50, 50, 20)},
    {UIViewContentMode::topLeft, CGRectMake(0, 10, 50, 20)},
    {UIViewContentMode::bottomRight, CGRectMake(50, 90, 50, 20)},
};

TEST_F(UIViewTest, ContentModesPlaceContentInTheBounds) {
    for (const auto& c : kContentModeCases) {
        expectRectNear(UIViewContentModeRect(c.mode, CGSizeMake(50, 20), CGRectMake(0, 10, 100, 100)),
                       c.expected, "mode " + std::to_string(static_cast<int>(c.mode)));
    }
}

// A scene for hit testing: names each view, so that a case reads as "this point hits that view".
class HitTestScene {
public:
    // Builds the tree from back to front, so the order of the calls is part of the scene: H1 and
    // H2 share one frame, and only the later addition puts H2 on top. Frames of nested views are
    // relative to their parent, so A1 covers 50 to 150 in the window and only its first 50 points
    // lie inside A.
    HitTestScene() {
        window->makeKeyAndVisible();
        auto a = add(window, "A", CGRectMake(0, 0, 100, 100));
        add(a, "A1 sticking out of A", CGRectMake(50, 50, 100, 100));
        add(window, "B", CGRectMake(200, 0, 100, 100))->setHidden(true);
        add(window, "C", CGRectMake(200, 200, 100, 100))->setAlpha(0);
        auto d = add(window, "D", CGRectMake(0, 200, 100, 100));
        d->setUserInteractionEnabled(false);
        add(d, "D1", CGRectMake(0, 0, 50, 50));
        // The centre is (150, 350). After the quarter turn the 100 by 20 strip covers x from 140
        // to 160 and y from 300 to 400, so (150, 305) hits it and (110, 350), inside the frame as
        // given, does not.
        auto rotated = add(window, "E rotated", CGRectMake(100, 340, 100, 20));
        rotated->setTransform(CGAffineTransformMakeRotation(kPi / 2));
        // F and G bracket the opacity at which a view stops taking touches: 0.005 is too little,
        // 0.01 is still enough.
        add(window, "F", CGRectMake(0, 400, 50, 50))->setAlpha(0.005);
        add(window, "G", CGRectMake(50, 400, 50, 50))->setAlpha(0.01);
        auto clipped = add(window, "K clips", CGRectMake(200, 400, 50, 50));
        clipped->setClipsToBounds(true);
        add(clipped, "K1", CGRectMake(25, 25, 50, 50));
        add(window, "H1", CGRectMake(250, 300, 50, 50));
        add(window, "H2", CGRectMake(250, 300, 50, 50));
    }

    // Remembers the name under the view's address. The map does not keep the view alive; the
    // parent's list of subviews does, which is why callers may drop the returned pointer. It is
    // returned so that a property can be set in the same statement.
    std::shared_ptr<UIView> add(const std::shared_ptr<UIView>& parent, const std::string& name,
                                CGRect frame) {
        auto view = std::make_shared<UIView>(frame);
        parent->addSubview(view);
        names[view.get()] = name;
        return view;
    }

    // The window is not in the map and gets its own answer, so "window" means that no view at the
    // point took the touch, and "none" that the point missed the window too.
    std::string hit(CGPoint point) {
        auto view = window->hitTest(point, nullptr);
        if (!view) return "none";
        if (view == window) return "window";
        return names[view.get()];
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::map<const UIView*, std::string> names;
};

struct HitCase {
    CGPoint point;
    const char* expected;
};
const HitCase kHitCases[] = {
    {{10, 10}, "A"},           {{60, 60}, "A1 sticking out of A"},
    {{120, 120}, "window"},  // inside A1 but outside A, which does not take the touch
    {{99.9, 40}, "A"},         {{100, 40}, "window"},   // the right edge belongs to the neighbour
    {{250, 50}, "window"},                              // B is hidden
    {{250, 250}, "window"},                             // C is transparent
    {{10, 210}, "window"},                              // D takes no touches, nor does D1 inside it
    {{150, 305}, "E rotated"}, {{110, 350}, "window"},  // where E would be if it were not turned
    {{10, 410}, "window"},                              // F is almost transparent
    {{60, 410}, "G"},          {{240, 440}, "K1"},
    {{260, 460}, "window"},  // K1 sticks out of K, which clips it
    {{260, 310}, "H2"},      // the later of two siblings lies on top
    {{-1, 10}, "none"},
};

TEST_F(UIViewTest, HitTestingFindsTheFrontmostViewThatTakesTouches) {
    HitTestScene scene;
    for (const auto& c : kHitCases) {
        EXPECT_EQ(scene.hit(c.point), c.expected) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(UIViewTest, PointsConvertThroughTransformedAndScrolledParents) {
    auto window = std::make_shared<UIWindow>();
    auto parent = std::make_shared<UIView>(CGRectMake(110, 190, 100, 100));
    // The scale is the same both ways, so it makes no difference whether the turn or the doubling
    // comes first.
    parent->setTransform(CGAffineTransformRotate(CGAffineTransformMakeScale(2, 2), kPi / 2));
    auto child = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
    window->addSubview(parent);
    parent->addSubview(child);

    // (5, 5) is 45 points up and left of the parent's centre; doubled and turned a quarter clockwise it
    // lies 90 right and 90 up of the centre (160, 240).
    const CGPoint inWindow = child->convertPointToView({5, 5}, nullptr);
    EXPECT_NEAR(inWindow.x, 250, 1e-9);
    EXPECT_NEAR(inWindow.y, 150, 1e-9);
    // The conversion above passed a null destination and got window coordinates. This one names
    // the window and must undo the same path, through the parent's inverse transform.
    const CGPoint back = child->convertPointFromView(inWindow, window.get());
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 5, 1e-9);
    // The corners (0, 0) and (10, 10) of the child land on (260, 140) and (240, 160). The turn
    // swaps which corner is leftmost, so the box has to be taken anew from the converted corners:
    // origin (240, 140), size 20 by 20.
    expectRectNear(child->convertRectToView(child->bounds(), window.get()), CGRectMake(240, 140, 20, 20),
                   "the child's box in the window");

    auto sibling = std::make_shared<UIView>(CGRectMake(200, 100, 100, 100));
    window->addSubview(sibling);
    // The two views share only the window, so the point goes up to (250, 150) and down again by
    // the sibling's origin: (250 - 200, 150 - 100) = (50, 50).
    const CGPoint inSibling = child->convertPointToView({5, 5}, sibling.get());
    EXPECT_NEAR(inSibling.x, 50, 1e-9);
    EXPECT_NEAR(inSibling.y, 50, 1e-9);

    // A parent whose bounds start lower shows its content moved up, as a scrolled list does.
    auto scrolled = std::make_shared<UIView>(CGRectMake(0, 0, 320, 100));
    scrolled->setBounds(CGRectMake(0, 50, 320, 100));
    auto row = std::make_shared<UIView>(CGRectMake(0, 60, 320, 20));
    window->addSubview(scrolled);
    scrolled->addSubview(row);
    EXPECT_EQ(row->convertPointToView({0, 0}, window.get()), CGPointMake(0, 10));
}

// Names of the subviews, back to front.
std::string order(const std::shared_ptr<UIView>& parent) {
    std::string names;
    // Tag 0 becomes 'a' and tag 4 becomes 'e', so a whole order can be compared as one short
    // string.
    for (const auto& subview : parent->subviews()) names += static_cast<char>('a' + subview->tag());
    return names;
}

TEST_F(UIViewTest, SubviewsKeepTheirOrderFromBackToFront) {
    auto parent = std::make_shared<UIView>();
    std::vector<std::shared_ptr<UIView>> views;
    for (int i = 0; i < 5; ++i) {
        views.push_back(std::make_shared<UIView>());
        views.back()->setTag(i);
    }
    parent->addSubview(views[0]);
    parent->addSubview(views[1]);
    parent->insertSubviewAtIndex(views[2], 0);
    EXPECT_EQ(order(parent), "cab");
    // Each insertion goes directly beside the view it names: d below b turns "cab" into "cadb",
    // then e above c gives "ceadb".
    parent->insertSubviewBelowSubview(views[3], views[1].get());
    parent->insertSubviewAboveSubview(views[4], views[2].get());
    EXPECT_EQ(order(parent), "ceadb");
    parent->bringSubviewToFront(views[2].get());
    parent->sendSubviewToBack(views[1].get());
    EXPECT_EQ(order(parent), "beadc");
    parent->addSubview(views[4]);
    EXPECT_EQ(order(parent), "badce") << "adding a subview again brings it to the front";
    // b already lies at the back of the same parent. Taking it out moves e from index 4 to 3, so
    // the new place only comes out right if it is counted after the removal.
    parent->insertSubviewAboveSubview(views[1], views[4].get());
    EXPECT_EQ(order(parent), "adceb");

    auto other = std::make_shared<UIView>();
    other->addSubview(views[0]);
    EXPECT_EQ(order(parent), "dceb") << "a view has one superview";
    EXPECT_EQ(views[0]->superview(), other);
    views[3]->removeFromSuperview();
    EXPECT_EQ(order(parent), "ceb");
    EXPECT_EQ(views[3]->superview(), nullptr);
    EXPECT_TRUE(views[4]->isDescendantOfView(parent.get()));
    EXPECT_FALSE(views[3]->isDescendantOfView(parent.get()));
}

TEST_F(UIViewTest, AViewCannotBeAddedInsideItself) {
    auto outer = std::make_shared<UIView>(), inner = std::make_shared<UIView>(),
         sibling = std::make_shared<UIView>();
    outer->addSubview(inner);
    outer->addSubview(sibling);
    EXPECT_THROW(inner->addSubview(outer), NamedException);
    EXPECT_THROW(inner->insertSubviewAtIndex(inner, 0), NamedException);
    EXPECT_THROW(inner->insertSubviewAboveSubview(outer, nullptr), NamedException);
    // Compares the whole list, because a refusal that came after detaching inner would have lost
    // or reordered it. The extra parentheses keep the macro from splitting the braces at the
    // comma.
    EXPECT_EQ(outer->subviews(), (std::vector<std::shared_ptr<UIView>>{inner, sibling})) << "nothing moved";
    EXPECT_EQ(outer->superview(), nullptr);
}

TEST_F(UIViewTest, ViewWithTagSearchesTheViewItselfThenDepthFirst) {
    auto root = std::make_shared<UIView>();
    auto first = std::make_shared<UIView>(), deep = std::make_shared<UIView>(),
         second = std::make_shared<UIView>();
    root->addSubview(first);
    first->addSubview(deep);
    root->addSubview(second);
    deep->setTag(500);
    second->setTag(500);
    // Both deep and second carry the tag. Searching level by level would meet second first; depth
    // first goes down through first and finds deep.
    EXPECT_EQ(root->viewWithTag(500), deep);
    EXPECT_EQ(root->viewWithTag(0), root);
    EXPECT_EQ(root->viewWithTag(7), nullptr);
}

TEST_F(UIViewTest, AViewKnowsItsWindowOnlyWhileInOne) {
    auto window = std::make_shared<UIWindow>();
    auto view = std::make_shared<UIView>(), inner = std::make_shared<UIView>();
    view->addSubview(inner);
    EXPECT_EQ(inner->window(), nullptr);
    window->addSubview(view);
    // Only the outer view was added to the window. The inner one gains its window through its
    // superview, and loses it again when the outer view leaves.
    EXPECT_EQ(inner->window(), window);
    view->removeFromSuperview();
    EXPECT_EQ(inner->window(), nullptr);
}

class LayingOutView : public UIView {
public:
    using UIView::UIView;
    // Counts the passes. The test for empty subviews keeps a later pass from adding another child,
    // and the child itself does not build, so the nesting ends at one level.
    void layoutSubviews() override {
        ++layouts;
        // Layout may build subviews; they are laid out in the same pass.
        if (buildsChild && subviews().empty()) addSubview(std::make_shared<LayingOutView>());
    }
    bool buildsChild = false;
    int layouts = 0;
};

TEST_F(UIViewTest, LayoutRunsOncePerRequestAndAfterAChangeOfSize) {
    auto view = std::make_shared<LayingOutView>(CGRectMake(0, 0, 10, 10));
    view->buildsChild = true;
    view->layoutIfNeeded();
    view->layoutIfNeeded();
    // The second call finds nothing pending. Adding the child during the first pass did not leave
    // the parent asking for another one either.
    EXPECT_EQ(view->layouts, 1);
    auto built = std::static_pointer_cast<LayingOutView>(view->subviews().at(0));
    EXPECT_EQ(built->layouts, 1);
    view->setCenter({50, 50});
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 1) << "moving is no reason to lay out again";
    // The width goes from 10 to 20, so the size of the bounds changes, which the move above did
    // not do.
    view->setFrame(CGRectMake(0, 0, 20, 10));
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 2);
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 3);
}

}  // namespace
