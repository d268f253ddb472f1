#pragma once
// A view that shows a part of a larger content: its subviews are laid out over `contentSize` and the
// part that shows starts at `contentOffset`, which is the origin of the view's bounds. A finger
// dragged over it moves the content, never past its edges.
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIView.h"

struct UIEdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    friend bool operator==(const UIEdgeInsets&, const UIEdgeInsets&) = default;
};
inline UIEdgeInsets UIEdgeInsetsMake(double top, double left, double bottom, double right) {
    return {top, left, bottom, right};
}
inline constexpr UIEdgeInsets UIEdgeInsetsZero{};

class UIScrollView;

// Every call is optional.
class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;
    // After every change of the offset, by code, by an animation step or by a finger.
    virtual void scrollViewDidScroll(UIScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewWillBeginDragging(UIScrollView& scrollView) { (void)scrollView; }
    // The content stops where the finger left it, so `willDecelerate` is always NO.
    virtual void scrollViewDidEndDragging(UIScrollView& scrollView, bool willDecelerate) {
        (void)scrollView;
        (void)willDecelerate;
    }
    // Once an animated `setContentOffset` has arrived.
    virtual void scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) { (void)scrollView; }
};

class UIScrollView : public UIView {
public:
    // How long an animated change of the offset takes.
    static constexpr double kScrollAnimationDuration = 0.3;
    // How far a finger moves before the touch counts as a drag rather than a tap.
    static constexpr double kDragThreshold = 5;

    explicit UIScrollView(const CGRect& frame = CGRectZero);
    ~UIScrollView() override;

    std::string className() const override { return "UIScrollView"; }

    CGSize contentSize() const { return contentSize_; }
    void setContentSize(CGSize size);
    CGPoint contentOffset() const { return bounds().origin; }
    // Set by code the offset is taken as given, even past the content's edges; animated, it moves there
    // over a short ease-out, telling the delegate of every step and of the arrival.
    virtual void setContentOffset(CGPoint offset);
    void setContentOffset(CGPoint offset, bool animated);
    // Extra room around the content that dragging may show.
    UIEdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(UIEdgeInsets inset) { contentInset_ = inset; }

    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }
    bool showsVerticalScrollIndicator() const { return showsVerticalScrollIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVerticalScrollIndicator_ = shows; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalScrollIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalScrollIndicator_ = shows; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }

    // Not held.
    std::shared_ptr<UIScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UIScrollViewDelegate>& delegate) { delegate_ = delegate; }

    // A finger is down on the view, and whether it has moved far enough to drag the content. A subclass
    // that takes taps (a table) asks `isDragging` in its touchesEnded before passing the touch on here.
    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }

    // The offsets dragging can reach: from the top-left inset to where the content's far edges (and
    // insets) meet the view's, or the top-left when the content is smaller than the view.
    CGPoint smallestContentOffset() const;
    CGPoint largestContentOffset() const;

    // Whether there is more content than shows, in either direction: only then does a finger drag it.
    bool canScroll() const;
    // A touch that began on a control inside and then moved like a drag: from here the scroll view has
    // it, counted from where it began.
    void takeOverTouch(const std::shared_ptr<UITouch>& touch, CGPoint startInWindow, UIEvent* event);

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

private:
    void moveContentTo(CGPoint offset);
    void stopScrollAnimation();
    void stepScrollAnimation();
    CGPoint clampedOffset(CGPoint offset) const;
    void endTouch();

    CGSize contentSize_ = CGSizeZero;
    UIEdgeInsets contentInset_;
    bool scrollsToTop_ = true;
    bool showsVerticalScrollIndicator_ = true;
    bool showsHorizontalScrollIndicator_ = true;
    bool bounces_ = true;
    bool scrollEnabled_ = true;
    std::weak_ptr<UIScrollViewDelegate> delegate_;

    bool tracking_ = false;
    bool dragging_ = false;
    CGPoint touchStart_;
    CGPoint offsetAtTouchStart_;

    std::shared_ptr<Timer> animationTimer_;
    double animationStart_ = 0;
    CGPoint animationFrom_;
    CGPoint animationTo_;
};
