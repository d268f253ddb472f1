/*
 * Joins the application, the view tree and the screen. Rendering lays the tree out, paints it and
 * then notes the layer change count, which needsDisplay compares later. The single-finger calls
 * wrap their touch in an event for sendEvent, which finds a view for a new touch by hit testing
 * and then calls the views, grouped by view and phase. The finger is remembered from beginTouch
 * until it ends or is cancelled. Typed text skips hit testing and goes to the first responder.
 */
#include "platform/ui/UIWindow.h"

#include <cairo.h>

#include <cmath>
#include <map>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITouch.h"

UIWindow::UIWindow(const CGRect& frame) : UIView(frame) {
    auto application = UIApplication::sharedApplication();
    // Kept weakly, so a window does not keep the application alive; later uses check that it is
    // still there.
    application_ = application;
    // The application gets a bare pointer, which the destructor has to take back.
    application->addWindow(this);
    // A window is hidden until it is made visible.
    setHidden(true);
}

UIWindow::~UIWindow() {
    if (auto application = application_.lock()) application->removeWindow(this);
}

// Null once the application is gone, which ends the responder chain at the window.
std::shared_ptr<UIResponder> UIWindow::nextResponder() const {
    return application_.lock();
}

void UIWindow::makeKeyAndVisible() {
    setHidden(false);
    if (auto application = application_.lock()) application->makeKey(this);
}

bool UIWindow::isKeyWindow() const {
    auto application = application_.lock();
    return application && application->keyWindow().get() == this;
}

void UIWindow::renderScreen(CGContext& context) {
    layoutIfNeeded();
    const CGRect screen = frame();
    context.saveGState();
    context.setFillColor(UIColor::blackColor());
    // Filled from the screen's corner, not the window's: a 320 by 460 frame at (0, 20) has maxY
    // 480, so the strip above the window turns black too.
    context.fillRect(CGRectMake(0, 0, screen.maxX(), screen.maxY()));
    // renderInContext leaves out a view's own placement, so the window's position and bounds
    // origin are applied here.
    context.translateCTM(screen.origin.x, screen.origin.y);
    context.translateCTM(-bounds().origin.x, -bounds().origin.y);
    renderInContext(context);
    context.restoreGState();
    context.saveGState();
    context.setFillColor(UIColor::blackColor());
    // Painted last, to cover views that reach under the status bar. The restore above has brought
    // back screen coordinates.
    context.fillRect(CGRectMake(0, 0, screen.maxX(), UIScreen::mainScreen().applicationFrame().minY()));
    context.restoreGState();
    // Counted after drawing: what layout and drawing changed themselves is in this picture already.
    renderedChanges_ = CALayer::changeCount();
    rendered_ = true;
}

// The picture runs from the screen's corner to the frame's far corner: a 320 by 480 window at the
// origin gives 640 by 960 pixels at scale 2. Fractions round up so that no edge is cut off.
std::shared_ptr<UIImage> UIWindow::renderImage(double scale) {
    const CGRect screen = frame();
    const int width = static_cast<int>(std::ceil(screen.maxX() * scale));
    const int height = static_cast<int>(std::ceil(screen.maxY() * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    {
        // The block ends the context's life before the surface is made into a picture.
        CGContext context(surface, scale);
        renderScreen(context);
    }
    return UIImage::imageWithSurface(surface, scale);
}

// The change count belongs to all layers together, not to this window, so a change outside its
// tree also makes this true.
bool UIWindow::needsDisplay() const {
    return !rendered_ || CALayer::changeCount() != renderedChanges_ || CALayer::runningAnimationCount() > 0;
}

void UIWindow::sendEvent(UIEvent& event) {
    // Hit testing first, so that a view's hit test may look at the whole event.
    for (const auto& touch : event.allTouches()) {
        // A touch that already has a view keeps it, even after the finger has left that view. One
        // that hits nothing stays without a view and is passed over below.
        if (touch->phase() == UITouchPhase::began && !touch->view()) {
            touch->setView(hitTest(touch->locationInView(nullptr), &event));
        }
    }
    // Each view hears of its own touches, one call per phase.
    std::map<std::pair<UIView*, UITouchPhase>, UITouchSet> byViewAndPhase;
    // The map sorts by pointer value, so this list keeps the order in which the groups first
    // appear in the event. If touches A and C begin on one view and B on another, in the order A,
    // B, C, the calls get {A, C} and then {B}.
    std::vector<std::pair<UIView*, UITouchPhase>> order;
    for (const auto& touch : event.allTouches()) {
        if (!touch->view()) continue;
        const auto key = std::make_pair(touch->view().get(), touch->phase());
        auto& touches = byViewAndPhase[key];
        if (touches.empty()) order.push_back(key);
        touches.push_back(touch);
    }
    for (const auto& key : order) {
        const UITouchSet& touches = byViewAndPhase[key];
        // Held while it handles the touch, even if it leaves the tree meanwhile.
        const std::shared_ptr<UIView> view = touches.front()->view();
        switch (key.second) {
            case UITouchPhase::began:
                view->touchesBegan(touches, &event);
                break;
            case UITouchPhase::moved:
            // A resting finger is reported through the same call as a moving one.
            case UITouchPhase::stationary:
                view->touchesMoved(touches, &event);
                break;
            case UITouchPhase::ended:
                view->touchesEnded(touches, &event);
                break;
            case UITouchPhase::cancelled:
                view->touchesCancelled(touches, &event);
                break;
        }
    }
}

std::shared_ptr<UITouch> UIWindow::beginTouch(CGPoint location, int tapCount) {
    // A finger still down from before is cancelled: one finger can only be in one place.
    if (finger_) cancelTouch();
    // shared_from_this throws unless a shared_ptr owns the window, so a window on the stack cannot
    // take touches this way.
    finger_ = std::make_shared<UITouch>(std::static_pointer_cast<UIWindow>(shared_from_this()), location,
                                        tapCount, RunLoop::main().now());
    UIEvent event({finger_}, finger_->timestamp());
    sendEvent(event);
    return finger_;
}

void UIWindow::deliver(const std::shared_ptr<UITouch>& touch, UITouchPhase phase, CGPoint location) {
    // Moved first, because the event below takes its time from the touch.
    touch->moveTo(location, phase, RunLoop::main().now());
    UIEvent event({touch}, touch->timestamp());
    sendEvent(event);
}

void UIWindow::moveTouch(CGPoint location) {
    if (finger_) deliver(finger_, UITouchPhase::moved, location);
}

void UIWindow::endTouch(CGPoint location) {
    if (!finger_) return;
    // Emptied before delivery, so a handler may begin a new touch without this one being cancelled
    // as well. The local pointer keeps the touch alive meanwhile.
    auto touch = std::move(finger_);
    deliver(touch, UITouchPhase::ended, location);
}

void UIWindow::cancelTouch() {
    if (!finger_) return;
    auto touch = std::move(finger_);
    // A cancel brings no location of its own, so the touch's last one is used again.
    deliver(touch, UITouchPhase::cancelled, touch->locationInView(nullptr));
}

void UIWindow::sendText(const std::string& text) {
    // Without a first responder the text is dropped.
    if (auto responder = UIResponder::currentFirstResponder()) responder->insertText(text);
}

void UIWindow::sendDeleteBackward() {
    if (auto responder = UIResponder::currentFirstResponder()) responder->deleteBackward();
}

void UIWindow::didAddSubview(const std::shared_ptr<UIView>& subview) {
    // The cast gives null for a view whose delegate is missing or is no controller, and nobody is
    // told.
    if (auto controller = std::dynamic_pointer_cast<UIViewController>(subview->viewDelegate()))
        controller->viewWasAddedToWindow();
}
