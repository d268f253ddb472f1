#pragma once
// A rectangle of the screen in a tree of views: its place (frame, bounds, centre, transform), how it
// shows (alpha, hidden, clipping, content mode), its subviews in back-to-front order, and the touches
// it takes. The place and look live in the view's layer, which also runs its animations.
//
// Views are always held by std::shared_ptr: a superview holds its subviews, a subview does not hold its
// superview.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/CALayer.h"
#include "platform/foundation/TargetAction.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIColor.h"
#include "platform/ui/UIResponder.h"

class CGContext;
class UIWindow;

enum class UIViewContentMode {
    scaleToFill,
    scaleAspectFit,
    scaleAspectFill,
    redraw,
    center,
    top,
    bottom,
    left,
    right,
    topLeft,
    topRight,
    bottomLeft,
    bottomRight,
};

enum class UIViewAnimationCurve { easeInOut, easeIn, easeOut, linear };

// Where content of a size goes inside a view's bounds under a content mode.
CGRect UIViewContentModeRect(UIViewContentMode mode, CGSize content, const CGRect& bounds);

class UIView : public UIResponder {
public:
    explicit UIView(const CGRect& frame = CGRectZero);
    ~UIView() override;

    std::string className() const override { return "UIView"; }
    // What a person reads on the view: labels, buttons and text fields answer their text; other views
    // show none. The headless driver finds views by it.
    virtual std::string visibleText() const { return {}; }

    // Place. The frame is the box around the view in its superview, transform included; setting it on a
    // transformed view moves the view's centre there and keeps its size.
    virtual CGRect frame() const;
    virtual void setFrame(const CGRect& frame);
    CGRect bounds() const { return layer_->bounds(); }
    virtual void setBounds(const CGRect& bounds);
    CGPoint center() const { return layer_->position(); }
    void setCenter(CGPoint center);
    CGAffineTransform transform() const { return layer_->affineTransform(); }
    void setTransform(const CGAffineTransform& transform);

    // Look.
    double alpha() const { return layer_->opacity(); }
    void setAlpha(double alpha);
    bool isHidden() const { return layer_->isHidden(); }
    void setHidden(bool hidden) { layer_->setHidden(hidden); }
    // None (the default) shows what lies behind.
    const std::optional<UIColor>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<UIColor> color);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    UIViewContentMode contentMode() const { return contentMode_; }
    void setContentMode(UIViewContentMode mode);
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::shared_ptr<CALayer>& layer() const { return layer_; }

    // The tree.
    std::shared_ptr<UIView> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    // The window the view is in, nullptr when it is in none.
    std::shared_ptr<UIWindow> window() const;
    // Adding a view that is already a subview here moves it to the front. Adding the view itself or one
    // of its ancestors throws NSInvalidArgumentException and changes nothing.
    void addSubview(const std::shared_ptr<UIView>& view);
    void insertSubviewAtIndex(const std::shared_ptr<UIView>& view, size_t index);
    void insertSubviewBelowSubview(const std::shared_ptr<UIView>& view, const UIView* sibling);
    void insertSubviewAboveSubview(const std::shared_ptr<UIView>& view, const UIView* sibling);
    void bringSubviewToFront(const UIView* view);
    void sendSubviewToBack(const UIView* view);
    void removeFromSuperview();
    bool isDescendantOfView(const UIView* view) const;
    // Told when a view joins the subviews (not when one already here moves to the front).
    virtual void didAddSubview(const std::shared_ptr<UIView>& subview) { (void)subview; }
    // This view or the first of its descendants, depth first, with the tag.
    std::shared_ptr<UIView> viewWithTag(int tag);

    // Drawing and layout. `drawRect` draws the view's own content with the current context; the window
    // keeps what it drew and asks again only after `setNeedsDisplay` or a change of size.
    virtual void setNeedsDisplay();
    virtual void drawRect(const CGRect& rect);
    void setNeedsLayout();
    virtual void layoutSubviews() {}
    void layoutIfNeeded();
    bool needsLayout() const { return needsLayout_; }

    // Touches. Hidden views, views with alpha below 0.01 and views that take no interaction are passed
    // over, with their subviews.
    virtual std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event);
    virtual bool pointInside(CGPoint point, UIEvent* event);

    // Coordinates of another view; nullptr means the window's.
    CGPoint convertPointToView(CGPoint point, const UIView* view) const;
    CGPoint convertPointFromView(CGPoint point, const UIView* view) const;
    CGRect convertRectToView(const CGRect& rect, const UIView* view) const;
    CGRect convertRectFromView(const CGRect& rect, const UIView* view) const;

    // The responder after a view: the object that manages it (a view controller), else its superview.
    std::shared_ptr<UIResponder> nextResponder() const override;
    void setViewDelegate(const std::shared_ptr<UIResponder>& manager) { viewDelegate_ = manager; }
    std::shared_ptr<UIResponder> viewDelegate() const { return viewDelegate_.lock(); }

    // Animation blocks: between begin and commit, changes of alpha, centre, frame, bounds and transform
    // take effect at once in the model and are shown as animations from where the view was. Blocks nest;
    // an inner block starts with the settings of the one around it.
    static void beginAnimations(const std::string& animationId, void* context);
    static void commitAnimations();
    static void setAnimationDuration(double duration);
    static void setAnimationDelay(double delay);
    static void setAnimationCurve(UIViewAnimationCurve curve);
    static void setAnimationBeginsFromCurrentState(bool fromCurrentState);
    // The delegate's will-start and did-stop calls: (animation id, context) and (animation id, finished,
    // context). A block whose animations were all interrupted reports finished NO.
    static void setAnimationWillStartSelector(TargetAction<const std::string&, void*> willStart);
    static void setAnimationDidStopSelector(TargetAction<const std::string&, bool, void*> didStop);
    // Part of the application's reset for tests.
    static void discardAnimationBlocksForTests();

    // Draws the view and its subviews as the screen shows them now (presentation values of running
    // animations included) into the context, in the view's own coordinates.
    void renderInContext(CGContext& context);

protected:
    std::shared_ptr<UIView> sharedView() { return std::static_pointer_cast<UIView>(shared_from_this()); }

private:
    friend class UIWindow;
    // The picture drawRect made last, kept between frames.
    struct Backing;

    void attach(const std::shared_ptr<UIView>& view, size_t index);
    void detachSubview(const UIView* view);
    // Points of this view's bounds into its superview's bounds.
    CGAffineTransform transformToSuperview() const;
    CGAffineTransform transformToRoot(const UIView** root) const;
    CGAffineTransform transformToView(const UIView* view) const;
    // Under an open animation block, turns the change of a key path into an animation from `before`.
    void animateChange(const char* keyPath, const CAValue& before);
    CAValue valueAnimationStartsFrom(const char* keyPath) const;
    // Rendering, one view at a time.
    void renderAsSubview(CGContext& context);
    void renderShown(CGContext& context, const CALayerState& shown);

    void renderOwnContent(CGContext& context, const CALayerState& shown);
    void redrawBacking(double scale);

    std::shared_ptr<CALayer> layer_ = CALayer::layer();
    std::weak_ptr<UIView> superview_;
    std::vector<std::shared_ptr<UIView>> subviews_;
    std::weak_ptr<UIResponder> viewDelegate_;
    std::optional<UIColor> backgroundColor_;
    bool opaque_ = true;
    bool clipsToBounds_ = false;
    bool userInteractionEnabled_ = true;
    bool needsLayout_ = true;
    // Set by the base drawRect: a view that reached it may have drawn nothing of its own.
    bool reachedBaseDrawRect_ = false;
    UIViewContentMode contentMode_ = UIViewContentMode::scaleToFill;
    int tag_ = 0;
    std::unique_ptr<Backing> backing_;
};
