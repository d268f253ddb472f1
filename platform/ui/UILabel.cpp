/*
 * Measures and draws one text inside a view's bounds. The setters store a value and ask for a
 * redraw, so the font fit and the text's place are worked out afresh from the current properties
 * at each draw or measurement. Drawing takes its font from fontForDrawing and its rectangle from
 * textRectForBounds, which in turn rests on sizeThatFits, and paints shadow and text there.
 */
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/CGContext.h"

namespace {

// Shrinking goes down a point at a time, as the phone's labels do.
constexpr double kShrinkStep = 1;

}  // namespace

UILabel::UILabel(const CGRect& frame) : UIView(frame) {
    // The phone's labels start opaque white, like most of its views' content.
    setBackgroundColor(UIColor::whiteColor());
    setUserInteractionEnabled(false);
}

void UILabel::setText(const std::string& text) {
    if (text_ == text) return;
    text_ = text;
    setNeedsDisplay();
}

void UILabel::setFont(const UIFont& font) {
    font_ = font;
    setNeedsDisplay();
}

void UILabel::setTextColor(const UIColor& color) {
    textColor_ = color;
    setNeedsDisplay();
}

void UILabel::setHighlightedTextColor(std::optional<UIColor> color) {
    highlightedTextColor_ = color;
    setNeedsDisplay();
}

void UILabel::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    setNeedsDisplay();
}

void UILabel::setShadowColor(std::optional<UIColor> color) {
    shadowColor_ = color;
    setNeedsDisplay();
}

void UILabel::setShadowOffset(CGSize offset) {
    shadowOffset_ = offset;
    setNeedsDisplay();
}

void UILabel::setTextAlignment(UITextAlignment alignment) {
    textAlignment_ = alignment;
    setNeedsDisplay();
}

void UILabel::setNumberOfLines(int lines) {
    // A negative count becomes 0, which lifts the line limit.
    numberOfLines_ = std::max(0, lines);
    setNeedsDisplay();
}

void UILabel::setLineBreakMode(UILineBreakMode mode) {
    lineBreakMode_ = mode;
    setNeedsDisplay();
}

void UILabel::setAdjustsFontSizeToFitWidth(bool adjusts) {
    adjustsFontSizeToFitWidth_ = adjusts;
    setNeedsDisplay();
}

void UILabel::setMinimumFontSize(double size) {
    minimumFontSize_ = size;
    setNeedsDisplay();
}

// Tries sizes from the label's own font downwards until the unwrapped text fits the bounds' width.
// Each step is clamped to the minimum, which also ends the loop: 17 with a minimum of 14.5 goes
// 16, 15, 14.5 and stops there even if the text is still too wide.
UIFont UILabel::fontForDrawing() const {
    // Only a one-line label shrinks: a wrapping one fits its width by its line breaks.
    if (!adjustsFontSizeToFitWidth_ || numberOfLines_ != 1 || minimumFontSize_ <= 0) return font_;
    const double width = bounds().size.width;
    UIFont font = font_;
    while (sizeWithFont(text_, font).width > width && font.pointSize() > minimumFontSize_) {
        font = font.fontWithSize(std::max(minimumFontSize_, font.pointSize() - kShrinkStep));
    }
    return font;
}

double UILabel::heightForLines(const UIFont& font, double height) const {
    if (numberOfLines_ == 0) return height;
    // Two lines of 20 take 40 out of 100, but only 30 when just 30 are there.
    return std::min(height, numberOfLines_ * font.lineHeight());
}

CGSize UILabel::sizeThatFits(CGSize size) const {
    if (text_.empty()) return CGSizeZero;
    const UIFont font = fontForDrawing();
    // One line is bounded by width alone; the height in size plays no part.
    if (numberOfLines_ == 1) return sizeWithFont(text_, font, size.width, lineBreakMode_);
    // At least one line, however low the room: a label always shows its first line.
    const double height = std::max(font.lineHeight(), heightForLines(font, size.height));
    return sizeWithFont(text_, font, CGSizeMake(size.width, height), lineBreakMode_);
}

CGRect UILabel::textRectForBounds(const CGRect& bounds) const {
    const CGSize text = sizeThatFits(bounds.size);
    // Rounded down so the offset is a whole number: a text 21 high in 44 starts 11 down, not 11.5.
    // A text higher than the bounds gets a negative offset.
    return CGRectMake(bounds.origin.x, bounds.origin.y + std::floor((bounds.size.height - text.height) / 2),
                      bounds.size.width, text.height);
}

const UIColor& UILabel::colorForDrawing() const {
    if (highlighted_ && highlightedTextColor_) return *highlightedTextColor_;
    return textColor_;
}

void UILabel::drawRect(const CGRect&) {
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context || text_.empty()) return;
    const UIFont font = fontForDrawing();
    const CGRect textRect = textRectForBounds(bounds());
    // The shadow goes first so that the text covers it.
    if (shadowColor_) {
        context->setFillColor(*shadowColor_);
        drawInRect(text_, CGRectOffset(textRect, shadowOffset_.width, shadowOffset_.height), font,
                   lineBreakMode_, textAlignment_);
    }
    context->setFillColor(colorForDrawing());
    drawInRect(text_, textRect, font, lineBreakMode_, textAlignment_);
}
