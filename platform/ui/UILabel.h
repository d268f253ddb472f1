#pragma once
// A view that shows a text: in one font and colour (another while highlighted), with an optional
// shadow, aligned left, centred or right, on one line or several, cut by a line-break mode, and on one
// line shrunk down to a minimum size when asked to fit its width. It is measured and drawn by the same
// text functions, so what `sizeThatFits` gives is what is drawn.
#include <optional>
#include <string>

#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIStringDrawing.h"
#include "platform/ui/UIView.h"

class UILabel : public UIView {
public:
    explicit UILabel(const CGRect& frame = CGRectZero);

    std::string className() const override { return "UILabel"; }
    std::string visibleText() const override { return text_; }

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color);
    // None draws highlighted text in the text colour.
    const std::optional<UIColor>& highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<UIColor> color);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // None draws no shadow.
    const std::optional<UIColor>& shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<UIColor> color);
    CGSize shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(CGSize offset);
    UITextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(UITextAlignment alignment);
    // 0 means as many lines as the height holds.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    UILineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(UILineBreakMode mode);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double size);

    // The font the text is drawn in: the label's, or a smaller one that fits the width when shrinking
    // is asked for (never below the minimum size; a minimum of 0 or above the font keeps the font).
    UIFont fontForDrawing() const;
    // Where the text goes: as wide as the bounds, as high as its lines, centred vertically.
    CGRect textRectForBounds(const CGRect& bounds) const;
    // The size of the text as drawn, within `size` (the label's lines and line-break mode apply).
    CGSize sizeThatFits(CGSize size) const;

    void drawRect(const CGRect& rect) override;

private:
    // The height that the label's lines may take within `height`.
    double heightForLines(const UIFont& font, double height) const;
    const UIColor& colorForDrawing() const;

    std::string text_;
    UIFont font_ = UIFont::systemFontOfSize(17);
    UIColor textColor_ = UIColor::blackColor();
    std::optional<UIColor> highlightedTextColor_;
    std::optional<UIColor> shadowColor_;
    CGSize shadowOffset_ = CGSizeMake(0, -1);
    UITextAlignment textAlignment_ = UITextAlignmentLeft;
    int numberOfLines_ = 1;
    UILineBreakMode lineBreakMode_ = UILineBreakModeTailTruncation;
    bool adjustsFontSizeToFitWidth_ = false;
    double minimumFontSize_ = 0;
    bool highlighted_ = false;
};
