// What a frame of the screen costs: a full redraw of a busy window (every view draws again), a frame in
// which only animations moved (every picture cached), and evaluating an animation step by step.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/animation/CAAnimationGroup.h"
#include "platform/animation/CABasicAnimation.h"
#include "platform/animation/CAKeyframeAnimation.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/graphics/UIStringDrawing.h"
#include "platform/ui/UIWindow.h"

namespace {

// A list row as the game's rows are: two lines of text and a picture, all drawn in one go.
class RowView : public UIView {
public:
    RowView(const CGRect& frame, int number, std::shared_ptr<UIImage> icon)
        : UIView(frame), title_("Posse member " + std::to_string(number)), icon_(std::move(icon)) {}
    void drawRect(const CGRect&) override {
        // Drawing goes to whichever context is current, so this works only while a renderer has
        // set one up for the view.
        CGContext* context = UIGraphicsGetCurrentContext();
        context->drawImageInRect(*icon_, CGRectMake(5, 5, 35, 35));
        context->setFillColor(UIColor::blackColor());
        drawAtPoint(title_, CGPointMake(48, 4), UIFont::boldSystemFontOfSize(15));
        context->setFillColor(UIColor::darkGrayColor());
        drawAtPoint("Level 12  Attack 40  Defence 35", CGPointMake(48, 24), UIFont::systemFontOfSize(12));
    }

private:
    std::string title_;
    std::shared_ptr<UIImage> icon_;
};

// A caption drawn by its view, as the labels will be.
class TextView : public UIView {
public:
    TextView(const CGRect& frame, std::string text) : UIView(frame), text_(std::move(text)) {}
    void drawRect(const CGRect& rect) override {
        UIGraphicsGetCurrentContext()->setFillColor(UIColor::whiteColor());
        drawInRect(text_, rect, UIFont::systemFontOfSize(11), UILineBreakModeTailTruncation,
                   UITextAlignmentCenter);
    }

private:
    std::string text_;
};

// Draws its picture stretched to the whole rect, so a 28-point icon in a 20-point cell is scaled
// down at each redraw.
class PictureView : public UIView {
public:
    PictureView(const CGRect& frame, std::shared_ptr<UIImage> picture)
        : UIView(frame), picture_(std::move(picture)) {}
    void drawRect(const CGRect& rect) override {
        UIGraphicsGetCurrentContext()->drawImageInRect(*picture_, rect);
    }

private:
    std::shared_ptr<UIImage> picture_;
};

// Makes a square, opaque test picture of horizontal 4-point bands. Size 28 gives 7 bands; size 50
// gives 13, the last starting at 48 and running past the edge.
std::shared_ptr<UIImage> makePicture(int size) {
    UIGraphicsBeginImageContext(CGSizeMake(size, size), 1);
    CGContext* context = UIGraphicsGetCurrentContext();
    for (int band = 0; band < size; band += 4) {
        // The remainder is taken before the sum, so red stays within 40 to 239 and blue within 51
        // to 200 for any size. Band 48 gives red 40 + 144 = 184 and blue 200 - 96 = 104.
        context->setFillColor(UIColor::colorWithRGB(40 + band * 3 % 200, 120, 200 - band * 2 % 150));
        context->fillRect(CGRectMake(0, band, size, 4));
    }
    // The image has to be taken while its context is still current, so this comes before the
    // context is ended.
    auto picture = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return picture;
}

// 200 views: a heads-up strip of 40 captions, a grid of 60 pictures and 60 coloured boxes, and a list
// of 10 rows, each row with three small badges.
struct BusyScreen {
    BusyScreen() {
        // The run loop is shared by the whole process. It is tied to this thread and put on a
        // manual clock before any view exists, so time moves only when a benchmark moves it.
        RunLoop::main().bindToCurrentThread();
        RunLoop::main().useManualClock();
        window->makeKeyAndVisible();
        // Server pictures are 50 points; icons show them smaller, rows at 35 points.
        auto picture = makePicture(50), icon = makePicture(28);
        auto content = add(window, std::make_shared<UIView>(CGRectMake(0, 20, 320, 460)),
                           UIColor::colorWithRed(0.9, 0.9, 0.9, 1));
        // Eight captions across and five down, each 40 by 12, fill the full 320-point width and
        // end at y = 60, just above the grid that starts at 62.
        for (int i = 0; i < 40; ++i) {
            auto caption = std::make_shared<TextView>(CGRectMake((i % 8) * 40, (i / 8) * 12, 40, 12),
                                                      std::to_string(i * 137));
            add(content, caption, UIColor::colorWithRed(0.2, 0.3, 0.5, 1));
        }
        for (int i = 0; i < 60; ++i) {
            // Twelve columns and five rows. Cell 59 is column 11, row 4, so it sits at x = 290, y
            // = 150 and still fits the width.
            const CGRect cell = CGRectMake((i % 12) * 26 + 4, 62 + (i / 12) * 22, 20, 20);
            if (i % 2 == 0) {
                add(content, std::make_shared<PictureView>(cell, icon), std::nullopt);
            } else {
                add(content, std::make_shared<UIView>(cell),
                    UIColor::colorWithRed(0.1 * (i % 10), 0.5, 0.3, 1));
            }
            // The view just added is the last subview, whichever branch made it, so `moving`
            // alternates between pictures and plain boxes.
            moving.push_back(content->subviews().back());
        }
        for (int i = 0; i < 60; ++i) {
            add(content, std::make_shared<UIView>(CGRectMake((i % 20) * 16, 176 + (i / 20) * 8, 14, 6)),
                UIColor::colorWithRed(0.8, 0.2, 0.1, 1));
        }
        // Ten rows of 26 points from y = 200 end at 460, the exact height of the content view.
        for (int row = 0; row < 10; ++row) {
            auto cell =
                add(content, std::make_shared<RowView>(CGRectMake(0, 200 + row * 26, 320, 26), row, picture),
                    UIColor::whiteColor());
            for (int badge = 0; badge < 3; ++badge) {
                add(cell, std::make_shared<UIView>(CGRectMake(250 + badge * 20, 6, 14, 14)),
                    UIColor::colorWithRed(0.1, 0.6, 0.1, 1));
            }
            rows.push_back(cell);
        }
        surfaces[0] = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 320, 480);
        surfaces[1] = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960);
    }
    ~BusyScreen() {
        for (auto* surface : surfaces) cairo_surface_destroy(surface);
    }

    // Every view below the window goes through here, which keeps the counter right: 1 content view
    // + 40 + 60 + 60 + 10 + 30 badges = 201, the window itself not counted.
    std::shared_ptr<UIView> add(const std::shared_ptr<UIView>& parent, std::shared_ptr<UIView> view,
                                std::optional<UIColor> color) {
        view->setBackgroundColor(color);
        parent->addSubview(view);
        ++viewCount;
        // Picks out views that draw content of their own by their dynamic type. In the Itanium C++
        // ABI, used by GCC and Clang, a global UIView is named "6UIView", and the subclasses above
        // end differently. That leaves 40 captions, 30 pictures and 10 rows, 80 in all. A new
        // drawing class must not have a mangled name with that ending.
        if (!std::string_view(typeid(*view).name()).ends_with("6UIView")) drawers.push_back(view);
        return view;
    }

    void redrawDrawingViews() {
        for (const auto& view : drawers) view->setNeedsDisplay();
    }

    // Marks the view and then its whole subtree, since marking a parent is not relied on to mark
    // its children. Plain coloured boxes are marked too, unlike in `redrawDrawingViews`.
    void redrawEverything(const std::shared_ptr<UIView>& view) {
        view->setNeedsDisplay();
        for (const auto& subview : view->subviews()) redrawEverything(subview);
    }

    void render(double scale) {
        // Scale 1 takes the 320 by 480 surface and scale 2 the 640 by 960 one, so both show the
        // same 320 by 480 points. Other scales have no surface of a matching size.
        CGContext context(surfaces[scale > 1 ? 1 : 0], scale);
        window->renderScreen(context);
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::vector<std::shared_ptr<UIView>> moving;
    std::vector<std::shared_ptr<UIView>> rows;
    std::vector<std::shared_ptr<UIView>> drawers;
    // Owned by this struct: made last in the constructor and destroyed in the destructor. Index 0
    // is for scale 1, index 1 for scale 2.
    cairo_surface_t* surfaces[2];
    int viewCount = 0;
};

void BM_FullRedraw(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0));
    BusyScreen screen;
    // One untimed frame first, so that work done only for the first frame stays out of the
    // measurement.
    screen.render(scale);
    for (auto _ : state) {
        screen.redrawEverything(screen.window);
        screen.render(scale);
    }
    state.counters["views"] = screen.viewCount;
}
// The arguments are the screen scales that the benchmark reads with `state.range(0)`.
BENCHMARK(BM_FullRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Only the views with content of their own draw again, as when a screen fills with new data.
void BM_RedrawOfDrawingViews(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0));
    BusyScreen screen;
    screen.render(scale);
    for (auto _ : state) {
        screen.redrawDrawingViews();
        screen.render(scale);
    }
    state.counters["drawing views"] = static_cast<double>(screen.drawers.size());
}
BENCHMARK(BM_RedrawOfDrawingViews)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_AnimationOnlyFrame(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0));
    BusyScreen screen;
    // Twenty boxes slide and the list rows fade, as a screen does while a battle plays.
    for (size_t i = 0; i < 20; ++i) {
        auto slide = CABasicAnimation::animationWithKeyPath("position.x");
        slide->setByValue(100.0);
        // At 1/60 second a frame, 1,000 seconds last for 60,000 frames, so the slides are still
        // running during a long measurement.
        slide->setDuration(1000);
        screen.moving[i]->layer()->addAnimation(slide, "slide");
    }
    for (const auto& row : screen.rows) {
        auto fade = CABasicAnimation::animationWithKeyPath("opacity");
        fade->setToValue(0.5);
        fade->setDuration(1000);
        row->layer()->addAnimation(fade, "fade");
    }
    // Draws every view once before timing. Nothing in the loop marks a view for display, so later
    // frames differ only by what the animations change.
    screen.render(scale);
    for (auto _ : state) {
        RunLoop::main().advance(1.0 / 60);
        screen.render(scale);
    }
}
BENCHMARK(BM_AnimationOnlyFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A walking step as the home screen's pet takes it: a wobble and a path in a group, read 1,000 times.
void BM_ThousandAnimationSteps(benchmark::State& state) {
    RunLoop::main().bindToCurrentThread();
    RunLoop::main().useManualClock();
    auto layer = CALayer::layer();
    auto wobble = CAKeyframeAnimation::animationWithKeyPath("transform.rotation");
    // The wobble starts and ends at 0 and swings pi / 16, or 11.25 degrees, to each side.
    wobble->setValues({0.0, -std::numbers::pi / 16, 0.0, std::numbers::pi / 16, 0.0});
    wobble->setDuration(0.3);
    CGPath path;
    path.moveToPoint(100, 100);
    path.addCurveToPoint(200, 100, 150, 20, 250, 60);
    auto step = CAKeyframeAnimation::animationWithKeyPath("position");
    step->setPath(path);
    step->setDuration(0.3);
    auto group = CAAnimationGroup::animation();
    group->setAnimations({wobble, step});
    group->setDuration(0.3);
    group->setTimingFunction(CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionEaseInEaseOut));
    // Together with the fill mode this keeps the group on the layer and its end values in force,
    // so reading at the very edges of the run does not fall back to the layer's own position.
    group->setRemovedOnCompletion(false);
    group->setFillMode(CAFillMode::both);
    layer->addAnimation(group, "moving");
    // Each pass sets the clock back to this moment. The last of its 1,000 steps is at 999 * 0.0003
    // = 0.2997 seconds, just inside the 0.3 second group.
    const double start = CACurrentMediaTime();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < 1000; ++i) {
            // The clock is read by the layer; step it without firing timers, as frames would.
            RunLoop::main().useManualClock(start + i * 0.0003);
            sum += layer->presentationLayer().position.x;
        }
        // Makes the sum count as used, so the compiler cannot drop the reads being timed.
        benchmark::DoNotOptimize(sum);
    }
    // The run loop outlives this function, so its manual clock is cleared for whatever runs next.
    RunLoop::main().reset();
}
// One iteration is 1,000 reads, so the microseconds reported equal nanoseconds per read.
BENCHMARK(BM_ThousandAnimationSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
