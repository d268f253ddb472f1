/*
 * Shows a title, a picture and a background that can differ for each control state. Setters store
 * values in maps keyed by state, and `lookUp` picks the one to show, falling back on simpler
 * states. The title lives in a label subview that `showCurrentTitle` fills and `layoutSubviews`
 * places beside the picture, while `drawRect` paints the background, picture and glow. A state
 * change must therefore refresh the label, the layout and the drawing together.
 */
#include "platform/ui/UIButton.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/graphics/CGContext.h"

namespace {

// The phone's look: a pressed picture is shaded a third darker; a disabled one drawn at half strength.
constexpr double kHighlightShade = 1.0 / 3;
constexpr double kDisabledAlpha = 0.5;
constexpr double kGlowRadius = 20;

}  // namespace

std::shared_ptr<UIButton> UIButton::buttonWithType(UIButtonType) {
    return std::make_shared<UIButton>();
}

UIButton::UIButton(const CGRect& frame) : UIControl(frame), titleLabel_(std::make_shared<UILabel>()) {
    titleLabel_->setBackgroundColor(std::nullopt);
    titleLabel_->setTextAlignment(UITextAlignmentCenter);
    titleLabel_->setTextColor(UIColor::whiteColor());
    titleLabel_->setShadowOffset(CGSizeZero);
    titleLabel_->setFont(UIFont::boldSystemFontOfSize(15));
    titleLabel_->setLineBreakMode(UILineBreakModeMiddleTruncation);
    // Hidden until there is a title; `imageRect` counts a hidden label as having no width.
    titleLabel_->setHidden(true);
}

template <class Value>
std::optional<Value> UIButton::lookUp(const std::map<UIControlState, Value>& values, UIControlState state) {
    // An exact entry wins even when it holds an empty title or a null picture, so such an entry
    // blocks the fallback. With values only for normal and highlighted, a selected and highlighted
    // button finds no exact entry and none for selected, then takes the highlighted one.
    if (auto own = values.find(state); own != values.end()) return own->second;
    // A combined state (selected and highlighted) falls back on its strongest single state first.
    for (UIControlState single :
         {UIControlStateDisabled, UIControlStateSelected, UIControlStateHighlighted}) {
        if (!(state & single)) continue;
        if (auto found = values.find(single); found != values.end()) return found->second;
    }
    if (auto normal = values.find(UIControlStateNormal); normal != values.end()) return normal->second;
    return std::nullopt;
}

void UIButton::setTitle(const std::string& title, UIControlState state) {
    titles_[state] = title;
    showCurrentTitle();
}

void UIButton::setTitleColor(const UIColor& color, UIControlState state) {
    titleColors_[state] = color;
    showCurrentTitle();
}

void UIButton::setTitleShadowColor(const UIColor& color, UIControlState state) {
    titleShadowColors_[state] = color;
    showCurrentTitle();
}

void UIButton::setBackgroundImage(std::shared_ptr<UIImage> image, UIControlState state) {
    backgroundImages_[state] = std::move(image);
    // The background fills the bounds whatever its size, so only a redraw is needed; a new picture
    // in `setImage` can also move the title.
    setNeedsDisplay();
}

void UIButton::setImage(std::shared_ptr<UIImage> image, UIControlState state) {
    images_[state] = std::move(image);
    setNeedsLayout();
    setNeedsDisplay();
}

std::optional<std::string> UIButton::titleForState(UIControlState state) const {
    return lookUp(titles_, state);
}

std::optional<UIColor> UIButton::titleColorForState(UIControlState state) const {
    return lookUp(titleColors_, state);
}

std::optional<UIColor> UIButton::titleShadowColorForState(UIControlState state) const {
    return lookUp(titleShadowColors_, state);
}

std::shared_ptr<UIImage> UIButton::backgroundImageForState(UIControlState state) const {
    return lookUp(backgroundImages_, state).value_or(nullptr);
}

std::shared_ptr<UIImage> UIButton::imageForState(UIControlState state) const {
    return lookUp(images_, state).value_or(nullptr);
}

std::string UIButton::currentTitle() const {
    return titleForState(state()).value_or("");
}

void UIButton::setShowsTouchWhenHighlighted(bool shows) {
    showsTouchWhenHighlighted_ = shows;
    setNeedsDisplay();
}

void UIButton::setAdjustsImageWhenHighlighted(bool adjusts) {
    adjustsImageWhenHighlighted_ = adjusts;
    setNeedsDisplay();
}

void UIButton::setAdjustsImageWhenDisabled(bool adjusts) {
    adjustsImageWhenDisabled_ = adjusts;
    setNeedsDisplay();
}

void UIButton::stateDidChange() {
    showCurrentTitle();
    setNeedsLayout();
    setNeedsDisplay();
}

// Works from the current state whichever state was just set, so setting a title for another state
// leaves the shown one alone. Without a colour the title is white; without a shadow colour the
// label gets none.
void UIButton::showCurrentTitle() {
    const UIControlState now = state();
    const std::string title = currentTitle();
    titleLabel_->setText(title);
    titleLabel_->setHidden(title.empty());
    titleLabel_->setTextColor(titleColorForState(now).value_or(UIColor::whiteColor()));
    titleLabel_->setShadowColor(titleShadowColorForState(now));
    setNeedsLayout();
}

CGRect UIButton::imageRect() const {
    const auto picture = currentImage();
    const CGSize size = picture ? picture->size() : CGSizeZero;
    const CGRect shown = bounds();
    const double titleWidth = titleLabel_->isHidden() ? 0 : titleLabel_->sizeThatFits(shown.size).width;
    // Picture and title are centred as one group. In bounds of 100 by 40, a 20 by 20 picture and a
    // title 40 wide start at 50 - 60 / 2 = 20. A group wider than the button starts at its left
    // edge instead.
    const double left = std::floor(shown.midX() - (size.width + titleWidth) / 2);
    return CGRectMake(std::max(shown.minX(), left), std::floor(shown.midY() - size.height / 2), size.width,
                      size.height);
}

CGRect UIButton::titleRect() const {
    // Without a picture this rect has no width but still starts where the group does, so a lone
    // title is centred too: 60 wide in 100, it runs from 20 to 80.
    const CGRect picture = imageRect();
    const CGRect shown = bounds();
    const double room = std::max(0.0, shown.maxX() - picture.maxX());
    const CGSize text = titleLabel_->sizeThatFits(CGSizeMake(room, shown.size.height));
    // A title wider than the room beside the picture is cut to that room, and the label then
    // shortens it in the middle.
    return CGRectMake(picture.maxX(), std::floor(shown.midY() - text.height / 2), std::min(room, text.width),
                      text.height);
}

void UIButton::layoutSubviews() {
    // Joined here rather than when made: a view can only be given subviews once something holds it.
    if (!titleLabel_->superview()) addSubview(titleLabel_);
    titleLabel_->setFrame(titleRect());
}

// Takes the same map the picture was looked up in, so background and picture are judged
// separately. Only an entry for the exact state stops the dimming: a selected and highlighted
// button showing its selected picture by fallback is still darkened.
UIButton::Dimming UIButton::dimmingFor(
    const std::map<UIControlState, std::shared_ptr<UIImage>>& pictures) const {
    const UIControlState now = state();
    // A state with its own picture shows it as it is.
    if (now != UIControlStateNormal && pictures.count(now)) return Dimming::none;
    if (!isEnabled() && adjustsImageWhenDisabled_) return Dimming::paler;
    if (isHighlighted() && adjustsImageWhenHighlighted_) return Dimming::darker;
    return Dimming::none;
}

void UIButton::drawPicture(const UIImage& picture, const CGRect& rect, Dimming dimming) {
    CGContext* context = UIGraphicsGetCurrentContext();
    if (dimming == Dimming::paler) {
        context->drawImageInRect(picture, rect, kDisabledAlpha);
        return;
    }
    if (dimming == Dimming::none) {
        context->drawImageInRect(picture, rect);
        return;
    }
    // Shade only where the picture has ink, so a round picture does not turn into a dark square.
    cairo_t* cairo = context->cairo();
    // The group gives the picture an empty surface of its own. Drawn directly, the shade would
    // also darken the background already painted beneath it.
    cairo_push_group(cairo);
    context->drawImageInRect(picture, rect);
    cairo_set_operator(cairo, CAIRO_OPERATOR_ATOP);
    // Black at one third leaves two thirds of each colour: an opaque 0.9 becomes 0.6.
    cairo_set_source_rgba(cairo, 0, 0, 0, kHighlightShade);
    cairo_paint(cairo);
    cairo_pop_group_to_source(cairo);
    cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);
    // Lays the shaded picture over the background, which still shows where the picture is clear.
    cairo_paint(cairo);
}

void UIButton::drawGlow() {
    cairo_t* cairo = UIGraphicsGetCurrentContext()->cairo();
    const CGRect shown = bounds();
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(shown.midX(), shown.midY(), 0, shown.midX(), shown.midY(), kGlowRadius);
    // White fades from 0.9 at the centre to 0.5 at 10 units and to nothing at 20, so the circle
    // has no hard rim.
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 0.5, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_save(cairo);
    cairo_set_source(cairo, glow);
    cairo_arc(cairo, shown.midX(), shown.midY(), kGlowRadius, 0, 2 * M_PI);
    cairo_fill(cairo);
    cairo_restore(cairo);
    cairo_pattern_destroy(glow);
}

void UIButton::drawRect(const CGRect&) {
    // `drawPicture` and `drawGlow` use the current context without testing it, so this check has
    // to come first.
    if (!UIGraphicsGetCurrentContext()) return;
    if (auto background = currentBackgroundImage()) {
        drawPicture(*background, bounds(), dimmingFor(backgroundImages_));
    }
    if (auto picture = currentImage()) drawPicture(*picture, imageRect(), dimmingFor(images_));
    // The glow comes last, so it lies over both pictures.
    if (showsTouchWhenHighlighted_ && isHighlighted()) drawGlow();
}
