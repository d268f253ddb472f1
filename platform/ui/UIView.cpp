/*
 * Holds a view's geometry in its layer and its children in an array ordered from back to front,
 * and derives frames, hit tests and coordinate conversions from the two. The geometry and alpha
 * setters read a starting value, change the layer, then hand that value to animateChange. Changes
 * of parent go through attach and detachSubview, which keep the array and the child's weak
 * superview link in step. Layout and hit tests walk down the tree, while conversions walk up it
 * and multiply transforms.
 */
#include "platform/ui/UIView.h"

#include <algorithm>

#include "platform/foundation/NamedException.h"
#include "platform/ui/UIViewBacking.h"
#include "platform/ui/UIWindow.h"

UIView::UIView(const CGRect& frame) {
    layer_->setBounds(CGRectMake(0, 0, frame.size.width, frame.size.height));
    // The midpoint fits an anchor at the layer's centre: frame (10, 20, 100, 40) gives bounds of
    // 100 by 40 and position (60, 40).
    layer_->setPosition(CGPointMake(frame.midX(), frame.midY()));
}

UIView::~UIView() {
    // The subviews outlive us only if someone else holds them; they no longer have a superview.
    for (auto& subview : subviews_) subview->superview_.reset();
}

// --- place ---

CGRect UIView::frame() const {
    const CGRect bounds = layer_->bounds();
    const CGPoint anchor = layer_->anchorPoint();
    // The box is laid out around the anchor so that the transform turns and scales about that
    // point. With a centre anchor, 100 by 40 at position (60, 40) starts as (-50, -20, 100, 40)
    // and ends as (10, 20, 100, 40); a quarter turn gives (40, -10, 40, 100). The bounds' origin
    // plays no part, so scrolling does not move the frame.
    const CGRect aroundAnchor = CGRectMake(-anchor.x * bounds.size.width, -anchor.y * bounds.size.height,
                                           bounds.size.width, bounds.size.height);
    const CGRect box = CGRectApplyAffineTransform(aroundAnchor, layer_->affineTransform());
    return CGRectOffset(box, layer_->position().x, layer_->position().y);
}

void UIView::setFrame(const CGRect& frame) {
    const CGRect standard = CGRectStandardize(frame);
    if (layer_->affineTransform().isIdentity()) {
        // The origin is kept, so a scrolled view stays scrolled when its frame changes.
        CGRect bounds = layer_->bounds();
        bounds.size = standard.size;
        setBounds(bounds);
        const CGPoint anchor = layer_->anchorPoint();
        setCenter(CGPointMake(standard.origin.x + anchor.x * standard.size.width,
                              standard.origin.y + anchor.y * standard.size.height));
    } else {
        // Under a transform the frame is only the box around the view, so its size does not give
        // the bounds' size: the view moves and keeps its bounds.
        setCenter(CGPointMake(standard.midX(), standard.midY()));
    }
}

void UIView::setBounds(const CGRect& bounds) {
    const CGRect old = layer_->bounds();
    if (old == bounds) return;
    // Has to be read before the layer takes the new value, as do the starting values in the
    // setters below.
    const CAValue before = valueAnimationStartsFrom("bounds");
    layer_->setBounds(bounds);
    // A change of origin alone asks for neither drawing nor layout here.
    if (old.size != bounds.size) {
        setNeedsDisplay();
        setNeedsLayout();
    }
    animateChange("bounds", before);
}

void UIView::setCenter(CGPoint center) {
    if (layer_->position() == center) return;
    const CAValue before = valueAnimationStartsFrom("position");
    layer_->setPosition(center);
    animateChange("position", before);
}

void UIView::setTransform(const CGAffineTransform& transform) {
    if (layer_->affineTransform() == transform) return;
    const CAValue before = valueAnimationStartsFrom("transform");
    layer_->setAffineTransform(transform);
    animateChange("transform", before);
}

void UIView::setAlpha(double alpha) {
    // Clamped before the comparison, so setting 1.5 on an opaque view counts as no change.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (layer_->opacity() == alpha) return;
    const CAValue before = valueAnimationStartsFrom("opacity");
    layer_->setOpacity(alpha);
    animateChange("opacity", before);
}

void UIView::setBackgroundColor(std::optional<UIColor> color) {
    if (backgroundColor_ == color) return;
    backgroundColor_ = color;
    // The colour is kept in the view and not in the layer, so the change has to be announced here;
    // the next two setters do the same.
    CALayer::markChanged();
}

void UIView::setClipsToBounds(bool clips) {
    if (clipsToBounds_ == clips) return;
    clipsToBounds_ = clips;
    CALayer::markChanged();
}

void UIView::setContentMode(UIViewContentMode mode) {
    if (contentMode_ == mode) return;
    contentMode_ = mode;
    CALayer::markChanged();
}

CGRect UIViewContentModeRect(UIViewContentMode mode, CGSize content, const CGRect& bounds) {
    // Negative when the content is larger than the bounds: content 140 wide centred in 100 has -40
    // to spare and starts at -20, overhanging equally on both sides.
    const double spareX = bounds.size.width - content.width, spareY = bounds.size.height - content.height;
    auto placed = [&](double fractionX, double fractionY) {
        return CGRectMake(bounds.origin.x + spareX * fractionX, bounds.origin.y + spareY * fractionY,
                          content.width, content.height);
    };
    switch (mode) {
        case UIViewContentMode::scaleToFill:
        case UIViewContentMode::redraw:
            return bounds;
        case UIViewContentMode::scaleAspectFit:
        case UIViewContentMode::scaleAspectFill: {
            // Empty content has no proportions to keep and would divide by zero below.
            if (content.width <= 0 || content.height <= 0) return bounds;
            const double sx = bounds.size.width / content.width, sy = bounds.size.height / content.height;
            // Content of 200 by 100 in bounds of 100 by 100 gives 0.5 and 1: fitting takes 0.5 and
            // leaves bands above and below, filling takes 1 and overhangs by 50 on the left and
            // right.
            const double s = mode == UIViewContentMode::scaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
            const CGSize size = CGSizeMake(content.width * s, content.height * s);
            return CGRectMake(bounds.midX() - size.width / 2, bounds.midY() - size.height / 2, size.width,
                              size.height);
        }
        case UIViewContentMode::center:
            return placed(0.5, 0.5);
        case UIViewContentMode::top:
            return placed(0.5, 0);
        case UIViewContentMode::bottom:
            return placed(0.5, 1);
        case UIViewContentMode::left:
            return placed(0, 0.5);
        case UIViewContentMode::right:
            return placed(1, 0.5);
        case UIViewContentMode::topLeft:
            return placed(0, 0);
        case UIViewContentMode::topRight:
            return placed(1, 0);
        case UIViewContentMode::bottomLeft:
            return placed(0, 1);
        case UIViewContentMode::bottomRight:
            return placed(1, 1);
    }
    return bounds;
}

// --- the tree ---

std::shared_ptr<UIWindow> UIView::window() const {
    // The walk starts at the view itself, so a window is its own window.
    for (const UIView* view = this; view; view = view->superview_.lock().get()) {
        if (auto* window = dynamic_cast<const UIWindow*>(view)) {
            return std::static_pointer_cast<UIWindow>(const_cast<UIWindow*>(window)->shared_from_this());
        }
    }
    return nullptr;
}

void UIView::attach(const std::shared_ptr<UIView>& view, size_t index) {
    if (!view) return;
    // A view inside itself would make the tree a loop that every walk of it would follow for ever.
    if (isDescendantOfView(view.get())) {
        throw NamedException("NSInvalidArgumentException", "a view cannot be added inside itself");
    }
    // Held here while it leaves its old place, which may be the last other reference to it.
    std::shared_ptr<UIView> keep = view;
    auto old = view->superview();
    if (old) old->detachSubview(view.get());
    // Limited only after the view has left its old place, because a move within the same parent
    // shortens the array: in [a, b, c], adding a again at 3 becomes 2 and gives [b, c, a].
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    // shared_from_this needs a shared_ptr that already owns this view, so subviews cannot be added
    // in a constructor.
    view->superview_ = std::static_pointer_cast<UIView>(shared_from_this());
    CALayer::markChanged();
    // Moving a view within the same parent is not reported as an addition.
    if (old.get() != this) didAddSubview(view);
}

void UIView::detachSubview(const UIView* view) {
    auto found = std::find_if(subviews_.begin(), subviews_.end(),
                              [&](const std::shared_ptr<UIView>& subview) { return subview.get() == view; });
    if (found == subviews_.end()) return;
    (*found)->superview_.reset();
    // The superview link is reset first, since erasing may destroy the view and leaves the
    // iterator invalid.
    subviews_.erase(found);
    CALayer::markChanged();
}

void UIView::addSubview(const std::shared_ptr<UIView>& view) {
    attach(view, subviews_.size());
}

void UIView::insertSubviewAtIndex(const std::shared_ptr<UIView>& view, size_t index) {
    attach(view, index);
}

namespace {

// Returns the array's size when the view is not there; the callers test for that.
size_t indexOf(const std::vector<std::shared_ptr<UIView>>& views, const UIView* view) {
    auto found =
        std::find_if(views.begin(), views.end(), [&](const auto& subview) { return subview.get() == view; });
    return static_cast<size_t>(found - views.begin());
}

}  // namespace

void UIView::insertSubviewBelowSubview(const std::shared_ptr<UIView>& view, const UIView* sibling) {
    if (view.get() == sibling) return;
    std::shared_ptr<UIView> keep = view;
    // Taken out before the sibling is looked up, so that the index counts the array without it. In
    // [a, b, c], moving c below b leaves [a, b], finds b at 1 and gives [a, c, b].
    if (view && view->superview_.lock().get() == this) detachSubview(view.get());
    const size_t index = indexOf(subviews_, sibling);
    // Without the sibling the view goes to the back.
    attach(keep, index == subviews_.size() ? 0 : index);
}

void UIView::insertSubviewAboveSubview(const std::shared_ptr<UIView>& view, const UIView* sibling) {
    if (view.get() == sibling) return;
    std::shared_ptr<UIView> keep = view;
    if (view && view->superview_.lock().get() == this) detachSubview(view.get());
    const size_t index = indexOf(subviews_, sibling);
    // Without the sibling the view goes to the front.
    attach(keep, index == subviews_.size() ? subviews_.size() : index + 1);
}

void UIView::bringSubviewToFront(const UIView* view) {
    const size_t index = indexOf(subviews_, view);
    if (index == subviews_.size()) return;
    // Rotating keeps the others in order: index 1 of [a, b, c, d] gives [a, c, d, b].
    std::rotate(subviews_.begin() + static_cast<std::ptrdiff_t>(index),
                subviews_.begin() + static_cast<std::ptrdiff_t>(index) + 1, subviews_.end());
    CALayer::markChanged();
}

void UIView::sendSubviewToBack(const UIView* view) {
    const size_t index = indexOf(subviews_, view);
    if (index == subviews_.size()) return;
    // Index 2 of [a, b, c, d] gives [c, a, b, d].
    std::rotate(subviews_.begin(), subviews_.begin() + static_cast<std::ptrdiff_t>(index),
                subviews_.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    CALayer::markChanged();
}

void UIView::removeFromSuperview() {
    if (auto superview = superview_.lock()) {
        // The parent may hold the last reference, and erasing it would destroy this view while its
        // own method is running.
        std::shared_ptr<UIView> keep = sharedView();
        superview->detachSubview(this);
    }
}

// A view counts as its own descendant, which is how attach also refuses to add a view to itself. A
// null argument gives false.
bool UIView::isDescendantOfView(const UIView* view) const {
    for (const UIView* ancestor = this; ancestor; ancestor = ancestor->superview_.lock().get()) {
        if (ancestor == view) return true;
    }
    return false;
}

// Searches depth first, the view itself before its subviews and those from back to front, so the
// first match wins when tags repeat.
std::shared_ptr<UIView> UIView::viewWithTag(int tag) {
    if (tag_ == tag) return sharedView();
    for (const auto& subview : subviews_) {
        if (auto found = subview->viewWithTag(tag)) return found;
    }
    return nullptr;
}

// --- drawing and layout ---

void UIView::setNeedsDisplay() {
    layer_->setNeedsDisplay();
}

void UIView::drawRect(const CGRect&) {
    reachedBaseDrawRect_ = true;
}

void UIView::setNeedsLayout() {
    needsLayout_ = true;
    CALayer::markChanged();
}

void UIView::layoutIfNeeded() {
    if (needsLayout_) {
        // Cleared before the call, so a setNeedsLayout made during layoutSubviews stays set for
        // the next pass.
        needsLayout_ = false;
        layoutSubviews();
    }
    // A copy: layout may add or remove subviews.
    const std::vector<std::shared_ptr<UIView>> subviews = subviews_;
    // Goes down even when this view needed nothing, since a subview carries its own flag.
    for (const auto& subview : subviews) subview->layoutIfNeeded();
}

// --- touches ---

std::shared_ptr<UIView> UIView::hitTest(CGPoint point, UIEvent* event) {
    // Any of these hides the whole subtree from touches, not just this view.
    if (isHidden() || !userInteractionEnabled_ || alpha() < 0.01) return nullptr;
    // A subview gets no touches where it sticks out of its parent, even if it can be seen there.
    if (!pointInside(point, event)) return nullptr;
    // A copy: a subview's hit test may change the tree.
    const std::vector<std::shared_ptr<UIView>> subviews = subviews_;
    // From the front backwards, so of two overlapping subviews the upper one gets the touch.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        const CGPoint inSubview =
            CGPointApplyAffineTransform(point, CGAffineTransformInvert((*it)->transformToSuperview()));
        if (auto hit = (*it)->hitTest(inSubview, event)) return hit;
    }
    return sharedView();
}

bool UIView::pointInside(CGPoint point, UIEvent*) {
    return bounds().contains(point);
}

std::shared_ptr<UIResponder> UIView::nextResponder() const {
    // The object in viewDelegate_ comes before the superview, which is then not returned from
    // here.
    if (auto manager = viewDelegate_.lock()) return manager;
    return superview_.lock();
}

// --- coordinates ---

CGAffineTransform UIView::transformToSuperview() const {
    const CGRect bounds = layer_->bounds();
    const CGPoint anchor = layer_->anchorPoint();
    // Subtracting the bounds' origin is what makes scrolling move the subviews. With a centre
    // anchor, bounds (0, 100, 320, 480) and position (160, 240), the point (10, 150) becomes
    // (-150, -190) around the anchor and (10, 50) in the superview.
    const CGAffineTransform toAnchor =
        CGAffineTransformMakeTranslation(-(bounds.origin.x + anchor.x * bounds.size.width),
                                         -(bounds.origin.y + anchor.y * bounds.size.height));
    const CGAffineTransform placed = CGAffineTransformConcat(toAnchor, layer_->affineTransform());
    return CGAffineTransformConcat(
        placed, CGAffineTransformMakeTranslation(layer_->position().x, layer_->position().y));
}

CGAffineTransform UIView::transformToRoot(const UIView** root) const {
    CGAffineTransform total = CGAffineTransformIdentity;
    const UIView* view = this;
    for (auto superview = superview_.lock(); superview; superview = superview->superview_.lock()) {
        // The step nearest the view is applied first. The top view's own transform is left out, so
        // a view without a superview gets the identity and is its own root.
        total = CGAffineTransformConcat(total, view->transformToSuperview());
        view = superview.get();
    }
    *root = view;
    return total;
}

// From this view's coordinates into `view`'s; nullptr is the coordinates of the top of our tree (the
// window's). Views of different trees meet in the screen's coordinates, where each top view has its frame.
CGAffineTransform UIView::transformToView(const UIView* view) const {
    const UIView* root = nullptr;
    CGAffineTransform toRoot = transformToRoot(&root);
    if (!view) return toRoot;
    const UIView* otherRoot = nullptr;
    CGAffineTransform otherToRoot = view->transformToRoot(&otherRoot);
    // With a shared root this step would cancel out, so it is skipped.
    if (root != otherRoot) {
        toRoot = CGAffineTransformConcat(toRoot, root->transformToSuperview());
        otherToRoot = CGAffineTransformConcat(otherToRoot, otherRoot->transformToSuperview());
    }
    // Up from this view, then down into the other by the inverse. If this view's origin is at x 30
    // in the root and the other's at 10, then x 5 becomes 35 and then 25.
    return CGAffineTransformConcat(toRoot, CGAffineTransformInvert(otherToRoot));
}

CGPoint UIView::convertPointToView(CGPoint point, const UIView* view) const {
    return CGPointApplyAffineTransform(point, transformToView(view));
}

CGPoint UIView::convertPointFromView(CGPoint point, const UIView* view) const {
    // transformToView(nullptr) leads from this view to the top of its tree, so its inverse brings
    // a point down from there.
    if (!view) return CGPointApplyAffineTransform(point, CGAffineTransformInvert(transformToView(nullptr)));
    return view->convertPointToView(point, this);
}

CGRect UIView::convertRectToView(const CGRect& rect, const UIView* view) const {
    // Under a rotation the result is the upright box around the turned rectangle, so converting
    // there and back can give a larger one.
    return CGRectApplyAffineTransform(rect, transformToView(view));
}

CGRect UIView::convertRectFromView(const CGRect& rect, const UIView* view) const {
    if (!view) return CGRectApplyAffineTransform(rect, CGAffineTransformInvert(transformToView(nullptr)));
    return view->convertRectToView(rect, this);
}
