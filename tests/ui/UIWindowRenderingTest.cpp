// The window drawn into pictures: small scenes against committed references, and the cache of what
// views draw, which keeps frames where only animations move cheap.
#include <cairo.h>
#include <gtest/gtest.h>

#include <numbers>

#include "AnimationTestSupport.h"
#include "platform/animation/CABasicAnimation.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/graphics/UIStringDrawing.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"
#include "support/ReferenceImage.h"

namespace {

// Flat colours with antialiased edges, a turned square and one line of text: a new rasteriser or font
// library shades edges and glyphs a little differently; a view in the wrong place, a missing clip or a
// wrong opacity changes thousands of pixels.
constexpr ReferenceTolerance kSceneShades{24, 0.002};

// Channels run from 0 to 255 as cairo stores them, that is, with the colour already multiplied by
// alpha.
struct Pixel {
    int red, green, blue, alpha;
};

// Takes a place in points and scales it to pixels, so the same coordinates serve both renderings:
// (95, 95) is pixel (190, 190) at scale 2. The flush makes cairo finish pending drawing before its
// memory is read. Cairo keeps a pixel as one 32-bit word, which on a little-endian machine lies in
// memory as blue, green, red, alpha; hence the reversed indices. The point must lie inside the
// picture.
Pixel pixelAt(const UIImage& image, double x, double y) {
    cairo_surface_t* surface = image.cairoSurface();
    cairo_surface_flush(surface);
    const int px = static_cast<int>(x * image.scale()), py = static_cast<int>(y * image.scale());
    const unsigned char* p =
        cairo_image_surface_get_data(surface) + py * cairo_image_surface_get_stride(surface) + 4 * px;
    return {p[2], p[1], p[0], p[3]};
}

std::shared_ptr<UIView> box(const std::shared_ptr<UIView>& parent, CGRect frame, UIColor color) {
    auto view = std::make_shared<UIView>(frame);
    view->setBackgroundColor(color);
    parent->addSubview(view);
    return view;
}

// A view that draws its own content, as the game's list rows do.
class CardView : public UIView {
public:
    using UIView::UIView;
    std::string className() const override { return "CardView"; }
    // The counter lets tests tell a fresh drawing from a reused one. The card is inset by 2
    // points, so for a 280 by 80 view it measures 276 by 76 and its antialiased edge stays within
    // the view.
    void drawRect(const CGRect& rect) override {
        ++draws;
        CGContext* context = UIGraphicsGetCurrentContext();
        CGPath card;
        card.addRoundedRect(CGRectInset(rect, 2, 2), 10);
        context->setFillColor(UIColor::colorWithRGB(7, 103, 186));
        context->addPath(card);
        context->fillPath();
        // The fill colour is still the card's blue at this point, and the text would be lost on it
        // without the change to white.
        context->setFillColor(UIColor::whiteColor());
        drawAtPoint("Fernwhistle", CGPointMake(15, 25), UIFont::boldSystemFontOfSize(20));
    }
    int draws = 0;
};

class UIWindowRenderingTest : public ManualClockTest {
protected:
    // The base class goes first here and last in TearDown, so the manual clock is in place for as
    // long as the window is shown and the application is being reset.
    void SetUp() override {
        ManualClockTest::SetUp();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        UIApplication::resetForTests();
        ManualClockTest::TearDown();
    }

    // Every kind of thing the renderer must honour, in one screen.
    void buildScene() {
        // Starts 20 points down, so places in the window are 20 more in y than the frames below:
        // the clipping box at (20, 20) covers y from 40 to 120 on the screen.
        auto content = box(window, CGRectMake(0, 20, 320, 460), UIColor::colorWithRGB(230, 230, 230));
        box(window, CGRectMake(0, 0, 320, 30), UIColor::redColor());  // its top lies under the status bar
        auto clipping = box(content, CGRectMake(20, 20, 80, 80), UIColor::redColor());
        clipping->setClipsToBounds(true);
        // In the window this child starts at (60, 80) and would reach (140, 160), but its parent
        // ends at (100, 120). So (95, 95) is blue and (130, 130) shows the grey content behind.
        box(clipping, CGRectMake(40, 40, 80, 80), UIColor::blueColor());
        auto overflowing = box(content, CGRectMake(120, 20, 60, 60), UIColor::greenColor());
        // Covers (150, 70) to (210, 130) in the window, past its parent's corner at (180, 100);
        // (200, 110) lies in the part outside.
        box(overflowing, CGRectMake(30, 30, 60, 60), UIColor::colorWithRGB(255, 220, 0));
        box(content, CGRectMake(220, 20, 60, 60), UIColor::colorWithRGB(120, 40, 160))
            ->setTransform(CGAffineTransformMakeRotation(std::numbers::pi / 4));
        auto translucent = box(content, CGRectMake(20, 140, 120, 60), UIColor::blackColor());
        translucent->setAlpha(0.5);
        box(translucent, CGRectMake(10, 10, 40, 40), UIColor::whiteColor());
        box(content, CGRectMake(160, 140, 60, 60), UIColor::colorWithRGB(255, 140, 0))->setHidden(true);
        card = std::make_shared<CardView>(CGRectMake(20, 220, 280, 80));
        // Without a background, whatever drawRect leaves untouched, such as the card's corners,
        // shows the grey behind it.
        card->setBackgroundColor(std::nullopt);
        content->addSubview(card);
        box(content, CGRectMake(200, 330, 40, 40), UIColor::colorWithRGB(0, 128, 128))
            ->setTransform(CGAffineTransformMakeScale(1.5, 1.5));
        moving = box(content, CGRectMake(30, 350, 60, 60), UIColor::colorWithRGB(255, 0, 255));
        // The box's centre starts at x = 60 and heads for 160. Halfway it is at 110, so the box
        // covers 80 to 140 instead of 30 to 90. That is why the test looks at x = 35 and x = 135,
        // each of which lies in only one of the two places.
        auto slide = CABasicAnimation::animationWithKeyPath("position.x");
        slide->setToValue(160.0);
        slide->setDuration(1);
        moving->layer()->addAnimation(slide, "slide");
        advance(0.5);  // halfway: the box shows 50 points right of its place
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::shared_ptr<CardView> card;
    std::shared_ptr<UIView> moving;
};

TEST_F(UIWindowRenderingTest, DrawsTheSceneAsTheScreenShowsIt) {
    buildScene();
    for (double scale : {1.0, 2.0}) {
        auto image = window->renderImage(scale);
        // Fatal, unlike the checks after it, because pixels read from a picture of the wrong size
        // would say nothing useful.
        ASSERT_EQ(image->pixelWidth(), static_cast<int>(320 * scale));
        const std::string name = scale == 1 ? "ui/references/scene.png" : "ui/references/scene@2x.png";
        EXPECT_TRUE(matchesReferenceImage(image->cairoSurface(), name, kSceneShades));

        // The points that tell the rules apart, for a readable failure.
        EXPECT_EQ(pixelAt(*image, 160, 10).red, 0) << "the status bar covers what lies under it";
        // Here the red box overlaps the content, which starts at y = 20. Red shows because the box
        // was added later and so lies on top.
        EXPECT_EQ(pixelAt(*image, 160, 25).red, 255);
        EXPECT_EQ(pixelAt(*image, 130, 130).red, 230) << "the clipped child stops at its parent's edge";
        EXPECT_EQ(pixelAt(*image, 95, 95).blue, 255);
        EXPECT_EQ(pixelAt(*image, 200, 110).green, 220) << "an unclipped child shows outside its parent";
        // White at half over black at half over grey 230, view by view: (230 / 2) / 2 + 255 / 2.
        EXPECT_NEAR(pixelAt(*image, 50, 180).red, 185, 2) << "opacity multiplies into the subviews";
        EXPECT_EQ(pixelAt(*image, 190, 190).red, 230) << "a hidden view shows nothing";
        EXPECT_EQ(pixelAt(*image, 35, 400).blue, 230) << "the animated box has left its place";
        EXPECT_EQ(pixelAt(*image, 135, 400).blue, 255) << "and shows where its animation has it now";
    }
}

TEST_F(UIWindowRenderingTest, ViewsDrawOnlyWhenAskedOrResizedNotWhenTheyMoveOrAnimate) {
    auto view = std::make_shared<CardView>(CGRectMake(20, 40, 200, 60));
    window->addSubview(view);
    window->renderImage();
    window->renderImage();
    // The second frame reuses the picture made for the first.
    EXPECT_EQ(view->draws, 1);

    view->setCenter({150, 200});
    view->setAlpha(0.5);
    view->setTransform(CGAffineTransformMakeRotation(0.3));
    auto spin = CABasicAnimation::animationWithKeyPath("transform.rotation");
    spin->setToValue(3.0);
    view->layer()->addAnimation(spin, "spin");
    // Five frames while the view is moved, faded, turned and animated. All of that changes how the
    // finished picture is placed, not what is in it, so the count must stay at 1.
    for (int frame = 0; frame < 5; ++frame) {
        advance(0.05);
        window->renderImage();
    }
    EXPECT_EQ(view->draws, 1);

    view->setNeedsDisplay();
    window->renderImage();
    EXPECT_EQ(view->draws, 2);
    // The width goes from 200 to 100. drawRect fills whatever rectangle it is given, so a picture
    // made for the old size cannot stand in for the new one.
    view->setBounds(CGRectMake(0, 0, 100, 60));
    window->renderImage();
    EXPECT_EQ(view->draws, 3);
    window->renderImage(2);
    EXPECT_EQ(view->draws, 4) << "a sharper screen needs a sharper picture";
}

TEST_F(UIWindowRenderingTest, TheWindowKnowsWhenThereIsSomethingNewToShow) {
    auto view = box(window, CGRectMake(0, 20, 100, 100), UIColor::whiteColor());
    EXPECT_TRUE(window->needsDisplay());
    window->renderImage();
    EXPECT_FALSE(window->needsDisplay());
    view->setCenter({60, 80});
    EXPECT_TRUE(window->needsDisplay());
    window->renderImage();

    auto fade = CABasicAnimation::animationWithKeyPath("opacity");
    fade->setToValue(0.0);
    fade->setDuration(0.5);
    view->layer()->addAnimation(fade, "fade");
    window->renderImage();
    // Nothing has been changed since the last rendering, so the running animation alone has to
    // keep the window asking for frames.
    EXPECT_TRUE(window->needsDisplay()) << "every frame of a running animation looks different";
    // This brings the fade to the end of its half second. One more frame shows the final state,
    // and only after that does the window come to rest.
    advance(0.5);
    window->renderImage();
    EXPECT_FALSE(window->needsDisplay());
    view->setBackgroundColor(UIColor::blackColor());
    EXPECT_TRUE(window->needsDisplay());
}

// Draws the base content, then a box only once it has something to say, as the toast does.
class DrawsWhenItHasAMessage : public UIView {
public:
    using UIView::UIView;
    // Returning early leaves the view's picture without any green. The test depends on this: a
    // view whose first drawing gave nothing must still be drawn again when asked.
    void drawRect(const CGRect& rect) override {
        UIView::drawRect(rect);
        if (!hasMessage) return;
        UIGraphicsGetCurrentContext()->setFillColor(UIColor::greenColor());
        UIGraphicsGetCurrentContext()->fillRect(rect);
    }
    bool hasMessage = false;
};

TEST_F(UIWindowRenderingTest, AViewThatDrewNothingShowsWhatItDrawsOnceAskedAgain) {
    auto toast = std::make_shared<DrawsWhenItHasAMessage>(CGRectMake(20, 210, 280, 140));
    window->addSubview(toast);
    EXPECT_EQ(pixelAt(*window->renderImage(), 100, 250).green, 0);
    toast->hasMessage = true;
    toast->setNeedsDisplay();
    EXPECT_EQ(pixelAt(*window->renderImage(), 100, 250).green, 255);
    // The way back matters as well: the green of the previous drawing must be gone, not merely
    // left uncovered by the new one.
    toast->hasMessage = false;
    toast->setNeedsDisplay();
    EXPECT_EQ(pixelAt(*window->renderImage(), 100, 250).green, 0);
}

// A strip that makes its buttons the first time it draws, as the scrolling tab bar does.
class BuildsWhileDrawing : public UIView {
public:
    using UIView::UIView;
    // Needs a shared pointer to itself, since box adds to a shared parent. The check for empty
    // subviews keeps later drawings from adding a second button.
    void drawRect(const CGRect&) override {
        if (subviews().empty()) box(sharedView(), CGRectMake(10, 5, 30, 30), UIColor::blueColor());
    }
};

TEST_F(UIWindowRenderingTest, SubviewsAddedWhileDrawingShowInTheSameFrame) {
    auto strip = std::make_shared<BuildsWhileDrawing>(CGRectMake(0, 100, 320, 40));
    window->addSubview(strip);
    auto image = window->renderImage();
    EXPECT_EQ(strip->subviews().size(), 1u);
    // The button covers (10, 105) to (40, 135) in the window. It can only be in this picture if
    // the subviews are read after the strip has drawn itself.
    EXPECT_EQ(pixelAt(*image, 20, 120).blue, 255);
    EXPECT_EQ(pixelAt(*image, 60, 120).blue, 0) << "the strip itself drew nothing";
}

}  // namespace
