/*
 * Shows and edits a single line of text. Typing and deleting both become a `TextEdit` that passes
 * through `edit`, where the delegate may refuse it before the text changes and the targets hear of
 * it. Taking and giving up focus follow the same pattern: ask, change, redraw, then report.
 * Setters only store a value and ask for a redraw, so text set from code goes past the delegate
 * and sends no event. `drawRect` works out the visible text and the caret anew from the stored
 * state each time.
 */
#include "platform/ui/UITextField.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/CGContext.h"
#include "platform/ui/UITouch.h"

namespace {

const UIColor kPlaceholderColor = UIColor::colorWithWhite(0.7, 1);
const UIColor kCaretColor = UIColor::colorWithRGB(66, 107, 242);
const UIColor kLineColor = UIColor::colorWithWhite(0.25, 1);
const UIColor kRoundedBorderColor = UIColor::colorWithWhite(0.55, 1);
const UIColor kBezelDark = UIColor::colorWithWhite(0.4, 1);
const UIColor kBezelLight = UIColor::colorWithWhite(0.8, 1);
constexpr double kRoundedRadius = 7;
constexpr double kCaretWidth = 2;

// One row of the table below, pairing a border style with the space kept on the left and again on
// the right.
struct BorderInset {
    UITextBorderStyle style;
    double horizontal;
};
// How far the text keeps from each side in each style.
constexpr BorderInset kBorderInsets[] = {
    {UITextBorderStyle::none, 0},
    {UITextBorderStyle::line, 3},
    {UITextBorderStyle::bezel, 4},
    {UITextBorderStyle::roundedRect, 8},
};

double horizontalInset(UITextBorderStyle style) {
    for (const auto& inset : kBorderInsets) {
        if (inset.style == style) return inset.horizontal;
    }
    // A style without a row in the table gets no inset.
    return 0;
}

// Only the end of a text too long for the field shows, so the last typed letters stay in sight.
std::string visibleEnd(const std::string& text, const UIFont& font, double width) {
    if (sizeWithFont(text, font).width <= width) return text;
    size_t start = 0;
    // Drops characters from the front until the rest fits, measuring the remainder again each
    // time. If even the last one is too wide, or `width` is negative, the result is empty.
    while (start < text.size() && sizeWithFont(std::string_view(text).substr(start), font).width > width) {
        ++start;
        while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) ++start;
    }
    return text.substr(start);
}

}  // namespace

UITextField::UITextField(const CGRect& frame) : UIControl(frame) {}

void UITextField::setText(const std::string& text) {
    text_ = text;
    setNeedsDisplay();
}

void UITextField::setPlaceholder(const std::string& placeholder) {
    placeholder_ = placeholder;
    setNeedsDisplay();
}

void UITextField::setBorderStyle(UITextBorderStyle style) {
    borderStyle_ = style;
    setNeedsDisplay();
}

void UITextField::setTextColor(const UIColor& color) {
    textColor_ = color;
    setNeedsDisplay();
}

void UITextField::setFont(const UIFont& font) {
    font_ = font;
    setNeedsDisplay();
}

void UITextField::setTextAlignment(UITextAlignment alignment) {
    textAlignment_ = alignment;
    setNeedsDisplay();
}

bool UITextField::becomeFirstResponder() {
    // A field that already has the focus answers at once, so a second tap neither asks the
    // delegate again nor repeats the begin events.
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    // The delegate's answer is optional, and one that gives no answer counts as consent.
    if (auto watcher = delegate(); watcher && !watcher->textFieldShouldBeginEditing(*this).value_or(true)) {
        return false;
    }
    if (!UIControl::becomeFirstResponder()) return false;
    setNeedsDisplay();
    // Reported only after the base class has accepted the focus, the delegate first and then the
    // targets.
    if (auto watcher = delegate()) watcher->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(UIControlEventEditingDidBegin);
    return true;
}

bool UITextField::resignFirstResponder() {
    // Without the focus there is no editing to end, so the delegate is not asked and the base
    // class gives the answer.
    if (!isFirstResponder()) return UIControl::resignFirstResponder();
    if (auto watcher = delegate(); watcher && !watcher->textFieldShouldEndEditing(*this).value_or(true)) {
        return false;
    }
    if (!UIControl::resignFirstResponder()) return false;
    setNeedsDisplay();
    if (auto watcher = delegate()) watcher->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(UIControlEventEditingDidEnd);
    return true;
}

void UITextField::insertText(const std::string& typed) {
    // Only a lone line break counts as the return key. Pasted text such as "a\nb" goes on and is
    // inserted as "a b".
    if (typed == "\n") {
        pressReturn();
        return;
    }
    // A one-line field keeps no line breaks from pasted text.
    std::string line = typed;
    std::replace(line.begin(), line.end(), '\n', ' ');
    edit(TextEdit::inserting(text_, line));
}

void UITextField::deleteBackward() {
    // Goes through `edit` like typing does, so the delegate can refuse a deletion too.
    edit(TextEdit::deletingBackward(text_));
}

void UITextField::edit(const TextEdit& change) {
    // An edit without effect stops here, before the delegate is asked or an event is sent.
    if (change.changesNothing()) return;
    // Asked while `text_` still holds the old text, so the delegate can weigh the range and the
    // replacement against it.
    if (auto watcher = delegate();
        watcher &&
        !watcher->shouldChangeCharactersInRange(*this, change.range, change.replacement).value_or(true)) {
        return;
    }
    change.applyTo(text_);
    setNeedsDisplay();
    sendActionsForControlEvents(UIControlEventEditingChanged);
}

void UITextField::pressReturn() {
    // The delegate may drop the last owner of the field while it handles the return, so this
    // pointer keeps the field alive until the events are sent. It requires the field to be owned
    // by a shared pointer.
    const auto keepAlive = shared_from_this();
    if (auto watcher = delegate(); watcher && !watcher->textFieldShouldReturn(*this).value_or(true)) return;
    sendActionsForControlEvents(UIControlEventEditingDidEndOnExit);
}

void UITextField::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    // Worked out before the base class handles the end of the touch, since that ends the tracking
    // this test relies on. A finger lifted outside the field does not start editing.
    const bool pressed =
        isTracking() && !touches.empty() && pointInside(touches.front()->locationInView(this), event);
    UIControl::touchesEnded(touches, event);
    if (pressed) becomeFirstResponder();
}

CGRect UITextField::textRectForBounds(const CGRect& bounds) const {
    const double inset = horizontalInset(borderStyle_);
    const double line = font_.lineHeight();
    // With a 200 by 31 field, a rounded border and a line height of 18, the text starts at x 8 and
    // y floor(6.5) = 6 and is 184 wide. A line taller than the field gives a negative offset and
    // sticks out at both ends.
    return CGRectMake(bounds.origin.x + inset, bounds.origin.y + std::floor((bounds.size.height - line) / 2),
                      std::max(0.0, bounds.size.width - 2 * inset), line);
}

void UITextField::drawBorder(const CGRect& rect) {
    CGContext* context = UIGraphicsGetCurrentContext();
    switch (borderStyle_) {
        case UITextBorderStyle::none:
            return;
        case UITextBorderStyle::line:
            context->setStrokeColor(kLineColor);
            context->setLineWidth(1);
            // A stroke lies half on each side of its path, so moving the path in by 0.5 keeps the
            // whole 1 wide line inside the field.
            context->strokeRect(CGRectInset(rect, 0.5, 0.5));
            return;
        case UITextBorderStyle::bezel:
            // Sunk into the screen: dark along the top and left, light along the bottom and right.
            context->setFillColor(UIColor::whiteColor());
            context->fillRect(rect);
            context->setFillColor(kBezelLight);
            context->fillRect(CGRectMake(rect.minX(), rect.maxY() - 1, rect.width(), 1));
            context->fillRect(CGRectMake(rect.maxX() - 1, rect.minY(), 1, rect.height()));
            // The dark edges are painted after the light ones, so they win in the top right and
            // bottom left corners where the two meet.
            context->setFillColor(kBezelDark);
            context->fillRect(CGRectMake(rect.minX(), rect.minY(), rect.width(), 2));
            context->fillRect(CGRectMake(rect.minX(), rect.minY(), 1, rect.height()));
            return;
        case UITextBorderStyle::roundedRect: {
            CGPath outline;
            outline.addRoundedRect(CGRectInset(rect, 0.5, 0.5), kRoundedRadius);
            context->setFillColor(UIColor::whiteColor());
            context->setStrokeColor(kRoundedBorderColor);
            context->setLineWidth(1);
            context->addPath(outline);
            context->drawPath(kCGPathFillStroke);
            return;
        }
    }
}

void UITextField::drawRect(const CGRect&) {
    CGContext* context = UIGraphicsGetCurrentContext();
    // Also covers `drawBorder`, which uses the current context without a check of its own.
    if (!context) return;
    const CGRect shown = bounds();
    drawBorder(shown);
    const CGRect textRect = textRectForBounds(shown);
    const bool editing = isFirstResponder();
    // The placeholder depends only on the text being empty, so it stays beside the caret until
    // something is typed.
    if (text_.empty() && !placeholder_.empty()) {
        context->setFillColor(kPlaceholderColor);
        drawInRect(placeholder_, textRect, font_, UILineBreakModeTailTruncation, textAlignment_);
    }
    // While editing, the width of the caret is held back so that it has room after a long text.
    const std::string visible = visibleEnd(text_, font_, textRect.width() - (editing ? kCaretWidth : 0));
    context->setFillColor(isEnabled() ? textColor_ : kPlaceholderColor);
    const CGSize drawn = drawInRect(visible, textRect, font_, UILineBreakModeClip, textAlignment_);
    if (!editing) return;
    // Drawing returns only the size, so the left edge of the text is worked out again here and has
    // to follow the same alignment.
    const double alignedLeft = textAlignment_ == UITextAlignmentLeft     ? textRect.minX()
                               : textAlignment_ == UITextAlignmentCenter ? textRect.midX() - drawn.width / 2
                                                                         : textRect.maxX() - drawn.width;
    context->setFillColor(kCaretColor);
    // The caret follows the text but stays inside the text area. With an area from 8 to 192,
    // right-aligned text ends at 192 and the caret is held at 190.
    context->fillRect(CGRectMake(std::min(alignedLeft + drawn.width, textRect.maxX() - kCaretWidth),
                                 textRect.minY(), kCaretWidth, textRect.height()));
}
