/*
 * Keeps a scroll view's content as tall as its wrapped text and turns typing into edits at the end
 * of that text. Changes of text, font or frame go through fitContentToText, which measures, sets
 * the content size and asks for a redraw. Typing and deleting share edit, which asks the delegate,
 * changes the text, fits and scrolls, then reports. drawRect paints the text and, while the view
 * is first responder, a caret.
 */
#include "platform/ui/UITextView.h"

#include <algorithm>

#include "platform/graphics/CGContext.h"
#include "platform/ui/UITouch.h"

namespace {

const UIColor kCaretColor = UIColor::colorWithRGB(66, 107, 242);
constexpr double kCaretWidth = 2;
// Far more than any text view's text: the measure of its whole height.
constexpr double kUnlimitedHeight = 1e7;

}  // namespace

UITextView::UITextView(const CGRect& frame) : UIScrollView(frame) {
    setBackgroundColor(UIColor::whiteColor());
    fitContentToText();
}

// The object is stored twice: here under its own type for the editing calls, and in the base class
// for the scrolling ones.
void UITextView::setDelegate(const std::shared_ptr<UITextViewDelegate>& delegate) {
    delegate_ = delegate;
    UIScrollView::setDelegate(delegate);
}

void UITextView::setText(const std::string& text) {
    text_ = text;
    fitContentToText();
}

void UITextView::setFont(const UIFont& font) {
    font_ = font;
    fitContentToText();
}

void UITextView::setTextColor(const UIColor& color) {
    textColor_ = color;
    setNeedsDisplay();
}

void UITextView::setTextAlignment(UITextAlignment alignment) {
    textAlignment_ = alignment;
    // Alignment moves lines sideways without changing how they wrap, so the content size stays and
    // a redraw is enough.
    setNeedsDisplay();
}

void UITextView::setEditable(bool editable) {
    editable_ = editable;
    // The delegate may refuse this and leave the view first responder; edit still drops the
    // typing, because editable_ is already false.
    if (!editable) resignFirstResponder();
}

void UITextView::setFrame(const CGRect& frame) {
    UIScrollView::setFrame(frame);
    // A new width wraps the text differently, so its height has to be measured again.
    fitContentToText();
}

bool UITextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    if (auto watcher = delegate(); watcher && !watcher->textViewShouldBeginEditing(*this).value_or(true)) {
        return false;
    }
    if (!UIScrollView::becomeFirstResponder()) return false;
    setNeedsDisplay();
    // Locked afresh, since the calls above may have replaced or released the delegate.
    if (auto watcher = delegate()) watcher->textViewDidBeginEditing(*this);
    return true;
}

bool UITextView::resignFirstResponder() {
    if (!isFirstResponder()) return UIScrollView::resignFirstResponder();
    if (auto watcher = delegate(); watcher && !watcher->textViewShouldEndEditing(*this).value_or(true)) {
        return false;
    }
    if (!UIScrollView::resignFirstResponder()) return false;
    setNeedsDisplay();
    if (auto watcher = delegate()) watcher->textViewDidEndEditing(*this);
    return true;
}

void UITextView::insertText(const std::string& typed) {
    edit(TextEdit::inserting(text_, typed));
}

void UITextView::deleteBackward() {
    edit(TextEdit::deletingBackward(text_));
}

void UITextView::edit(const TextEdit& change) {
    if (!editable_ || change.changesNothing()) return;
    // A delegate may drop the last other reference to this view during its calls; this one keeps
    // the members below valid until edit returns.
    const auto keepAlive = shared_from_this();
    if (auto watcher = delegate();
        watcher &&
        !watcher->shouldChangeTextInRange(*this, change.range, change.replacement).value_or(true)) {
        return;
    }
    change.applyTo(text_);
    // The content size has to grow before scrollToEnd looks for the new end.
    fitContentToText();
    scrollToEnd();
    if (auto watcher = delegate()) watcher->textViewDidChange(*this);
}

void UITextView::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    // Read before the base class handles the end of the touch, which may reset it. A finger that
    // was scrolling does not start editing.
    const bool tapped = !isDragging();
    UIScrollView::touchesEnded(touches, event);
    if (tapped && editable_) becomeFirstResponder();
}

void UITextView::fitContentToText() {
    // A view 320 wide leaves 304 for the text, and one narrower than 16 leaves 0 rather than a
    // negative width. An empty text still counts as one line, which gives the caret its room.
    const double width = std::max(0.0, bounds().size.width - 2 * kTextInset);
    const double textHeight = text_.empty()
                                  ? font_.lineHeight()
                                  : sizeWithFont(text_, font_, CGSizeMake(width, kUnlimitedHeight)).height;
    setContentSize(CGSizeMake(bounds().size.width, textHeight + 2 * kTextInset));
    setNeedsDisplay();
}

void UITextView::scrollToEnd() {
    const CGPoint end = largestContentOffset();
    // Moves down only: an offset already at or past the end is left alone.
    if (contentOffset().y < end.y) setContentOffset(CGPointMake(contentOffset().x, end.y));
}

// Scrolling moves the bounds, not the size: the text is drawn again for the part now in sight.
void UITextView::layoutSubviews() {
    setNeedsDisplay();
}

void UITextView::drawRect(const CGRect&) {
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context) return;
    const CGSize content = contentSize();
    const CGRect textRect = CGRectMake(kTextInset, kTextInset, std::max(0.0, content.width - 2 * kTextInset),
                                       std::max(0.0, content.height - 2 * kTextInset));
    context->setFillColor(textColor_);
    const CGSize drawn = drawInRect(text_, textRect, font_, UILineBreakModeWordWrap, textAlignment_);
    if (!isFirstResponder()) return;
    // The caret sits after the last line's text: measure that line on its own.
    const size_t lastBreak = text_.rfind('\n');
    // After a final line break this is an empty view, so the caret goes to the left edge of the
    // text.
    const std::string_view lastLine = lastBreak == std::string::npos
                                          ? std::string_view(text_)
                                          : std::string_view(text_).substr(lastBreak + 1);
    const double lineHeight = font_.lineHeight();
    // drawn.height covers all the lines, so the last one starts a line height above its bottom: 45
    // drawn from 8 with lines of 15 puts the caret at 38.
    const double caretTop = text_.empty() ? textRect.minY() : textRect.minY() + drawn.height - lineHeight;
    const double caretX = textRect.minX() + std::min(sizeWithFont(lastLine, font_).width, textRect.width());
    context->setFillColor(kCaretColor);
    context->fillRect(CGRectMake(caretX, caretTop, kCaretWidth, lineHeight));
}
