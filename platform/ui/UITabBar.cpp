/*
 * Draws equal slots side by side, one per item, and turns a touch that ends in a slot into a call
 * of the owner's tap action. The bar does not select by itself: the owner answers through
 * setSelectedIndex, which stores the index and asks for a redraw. Drawing and touch handling both
 * use slotRect, so they agree on where an item lies. Items get a callback with which they can ask
 * for a redraw too.
 */
#include "platform/ui/UITabBar.h"

#include <cairo.h>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/CGPath.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIStringDrawing.h"
#include "platform/ui/UIBarDrawing.h"
#include "platform/ui/UITouch.h"

namespace {

constexpr double kIconSize = 30;

const UIColor kSelectedTint = UIColor::colorWithRGB(120, 190, 255);
const UIColor kUnselectedTint = UIColor::colorWithWhite(0.55, 1);

// The picture's shape, filled with the tint: the bar shows icons by their outline, not their colours.
void drawTinted(CGContext& context, const UIImage& image, const CGRect& rect, const UIColor& tint) {
    cairo_t* cr = context.cairo();
    // Drawn in a group of its own, so the operator below sees only the picture and not the gloss
    // already on the bar. Popping the group also restores the former operator.
    cairo_push_group(cr);
    context.drawImageInRect(image, rect);
    // IN keeps the tint only as far as the picture covers: a pixel of alpha 0.5 under an opaque
    // tint comes out as the tint at 0.5.
    cairo_set_operator(cr, CAIRO_OPERATOR_IN);
    cairo_set_source_rgba(cr, tint.red, tint.green, tint.blue, tint.alpha);
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// The badge is fixed at its top right corner and grows to the left. Text 5 wide would need 17
// points and is raised to 20, a circle; text 30 wide gives 42. The red shape lies 2 points inside
// the white one, which leaves a white rim.
void drawBadge(CGContext& context, const std::string& text, double right, double top) {
    const UIFont font = UIFont::boldSystemFontOfSize(13);
    const CGSize size = sizeWithFont(text, font);
    const double height = 20, width = std::max(height, size.width + 12);
    const CGRect badge = CGRectMake(right - width, top, width, height);
    CGPath outline;
    outline.addRoundedRect(badge, height / 2);
    context.setFillColor(UIColor::whiteColor());
    context.addPath(outline);
    context.fillPath();
    CGPath inner;
    inner.addRoundedRect(CGRectInset(badge, 2, 2), height / 2 - 2);
    context.setFillColor(UIColor::colorWithRGB(220, 20, 20));
    context.addPath(inner);
    context.fillPath();
    context.setFillColor(UIColor::whiteColor());
    drawInRect(text, CGRectMake(badge.origin.x, top + (height - size.height) / 2, width, size.height), font,
               UILineBreakModeClip, UITextAlignmentCenter);
}

}  // namespace

UITabBar::UITabBar(const CGRect& frame) : UIView(frame) {}

void UITabBar::setItems(std::vector<std::shared_ptr<UITabBarItem>> items) {
    // Items that are dropped must stop redrawing this bar; those that stay get a new callback
    // below.
    for (const auto& item : items_) item->itemChanged = nullptr;
    items_ = std::move(items);
    for (const auto& item : items_) {
        // Weak, because the bar holds the items and a strong reference back would keep both alive.
        item->itemChanged = [weak = std::weak_ptr(sharedView())] {
            if (auto held = weak.lock()) held->setNeedsDisplay();
        };
    }
    setNeedsDisplay();
}

void UITabBar::setSelectedIndex(size_t index) {
    selected_ = index;
    setNeedsDisplay();
}

CGRect UITabBar::slotRect(size_t index) const {
    // Five items on a 320 point bar get 64 each, so slot 2 starts at 128. Without items the width
    // is 0 instead of a division by zero.
    const double width = items_.empty() ? 0 : bounds().size.width / static_cast<double>(items_.size());
    return CGRectMake(width * static_cast<double>(index), 0, width, bounds().size.height);
}

void UITabBar::drawRect(const CGRect&) {
    CGContext& context = *UIGraphicsGetCurrentContext();
    drawGloss(context, bounds(), UIColor::colorWithWhite(0.2, 1), UIColor::colorWithWhite(0, 1));
    for (size_t index = 0; index < items_.size(); ++index) drawItem(index);
}

void UITabBar::drawItem(size_t index) {
    CGContext& context = *UIGraphicsGetCurrentContext();
    const UITabBarItem& item = *items_[index];
    const CGRect slot = slotRect(index);
    const bool selected = index == selected_;
    if (selected) {
        CGPath glow;
        glow.addRoundedRect(CGRectInset(slot, 2, 2), 4);
        context.setFillColor(UIColor::colorWithWhite(1, 0.15));
        context.addPath(glow);
        context.fillPath();
    }
    const UIColor tint = selected ? kSelectedTint : kUnselectedTint;
    if (item.image())
        drawTinted(context, *item.image(), CGRectMake(slot.midX() - kIconSize / 2, 3, kIconSize, kIconSize),
                   tint);
    context.setFillColor(selected ? UIColor::whiteColor() : kUnselectedTint);
    drawInRect(item.title(), CGRectMake(slot.origin.x, 34, slot.size.width, 14),
               UIFont::boldSystemFontOfSize(10), UILineBreakModeTailTruncation, UITextAlignmentCenter);
    // Drawn last, so it lies over the picture.
    if (item.badgeValue()) drawBadge(context, *item.badgeValue(), slot.maxX() - 4, 1);
}

void UITabBar::touchesEnded(const UITouchSet& touches, UIEvent*) {
    if (touches.empty() || !tapped_) return;
    const CGPoint point = touches.front()->locationInView(this);
    for (size_t index = 0; index < items_.size(); ++index) {
        // A touch that ended outside the slots calls nothing.
        if (slotRect(index).contains(point)) return tapped_(index);
    }
}
