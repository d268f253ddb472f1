#pragma once
// Measuring and drawing strings. Both go through one laid-out text, so what is measured is exactly what
// is drawn. Sizes are in points, rounded up to whole points; texts are UTF-8. Drawing uses the current
// context's fill colour and draws nothing when there is no current context.
#include <string_view>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIFont.h"

enum UILineBreakMode {
    UILineBreakModeWordWrap,
    UILineBreakModeCharacterWrap,
    UILineBreakModeClip,
    UILineBreakModeHeadTruncation,
    UILineBreakModeTailTruncation,
    UILineBreakModeMiddleTruncation,
};

enum UITextAlignment { UITextAlignmentLeft, UITextAlignmentCenter, UITextAlignmentRight };

// One line, however long; line breaks in the text count as spaces.
CGSize sizeWithFont(std::string_view text, const UIFont& font);
// One line no wider than `width`, cut short by the mode.
CGSize sizeWithFont(std::string_view text, const UIFont& font, double forWidth,
                    UILineBreakMode lineBreakMode);
// Lines wrapped into the width; only the lines that fit the height are kept (always the first one), and a
// truncating mode marks the cut with an ellipsis.
CGSize sizeWithFont(std::string_view text, const UIFont& font, CGSize constrainedToSize,
                    UILineBreakMode lineBreakMode = UILineBreakModeWordWrap);

// Each returns the size it drew, as measured by the matching sizeWithFont.
CGSize drawAtPoint(std::string_view text, CGPoint point, const UIFont& font);
CGSize drawAtPoint(std::string_view text, CGPoint point, double forWidth, const UIFont& font,
                   UILineBreakMode lineBreakMode);
CGSize drawInRect(std::string_view text, const CGRect& rect, const UIFont& font,
                  UILineBreakMode lineBreakMode = UILineBreakModeWordWrap,
                  UITextAlignment alignment = UITextAlignmentLeft);
