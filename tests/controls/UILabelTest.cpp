// Labels drawn with the text functions: the ink lands where the label measured its text, and a long
// one-line text shrinks to its width, never below the minimum size.
#include "platform/ui/UILabel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ControlsTestSupport.h"

namespace {

// Far wider than 200 points at size 20, so a one-line label has to shrink it.
const char* const kLongName = "Sir Reginald Featherbottom the Third";

std::shared_ptr<UILabel> labelOf(const char* text, CGRect frame) {
    auto label = std::make_shared<UILabel>(frame);
    label->setText(text);
    return label;
}

// The size is checked as a range, since the exact fit depends on the font's metrics. Equal bounds
// demand one exact size.
struct ShrinkCase {
    const char* what;
    double minimumFontSize;
    int numberOfLines;
    double expectedSizeAtMost;
    double expectedSizeAtLeast;
};
// Shrinking needs one line and a minimum above zero. In the second row the text would still be too
// wide at 14, but the minimum wins. Zero lines means wrapping, which leaves the font at 20.
const ShrinkCase kShrinkCases[] = {
    {"shrinks until the text fits", 8, 1, 12, 9},
    {"stops at the minimum size", 14, 1, 14, 14},
    {"a wrapping label keeps its font", 8, 0, 20, 20},
    {"no minimum keeps the font", 0, 1, 20, 20},
};

TEST(UILabel, ShrinksOneLineOfTextToItsWidthDownToTheMinimum) {
    for (const auto& c : kShrinkCases) {
        auto label = labelOf(kLongName, CGRectMake(0, 0, 200, 30));
        label->setFont(UIFont::boldSystemFontOfSize(20));
        label->setAdjustsFontSizeToFitWidth(true);
        label->setMinimumFontSize(c.minimumFontSize);
        label->setNumberOfLines(c.numberOfLines);
        const double size = label->fontForDrawing().pointSize();
        EXPECT_LE(size, c.expectedSizeAtMost) << c.what;
        EXPECT_GE(size, c.expectedSizeAtLeast) << c.what;
        // Just the first row ends at a size that fits. There the text must fit in 200 points and
        // must no longer fit one point larger, so the label can't shrink further than it needs to.
        if (c.expectedSizeAtMost < 14) {
            EXPECT_LE(sizeWithFont(kLongName, label->fontForDrawing()).width, 200) << c.what;
            EXPECT_GT(sizeWithFont(kLongName, label->fontForDrawing().fontWithSize(size + 1)).width, 200)
                << c.what;
        }
    }
}

struct AlignmentCase {
    UITextAlignment alignment;
    double expectedLeft;  // of the ink, give or take the glyphs' side bearings
};

TEST(UILabel, DrawsItsTextWhereItMeasuredItAlignedAndCentredVertically) {
    const double width = 240, height = 50;
    auto label = labelOf("Hello pet", CGRectMake(0, 0, width, height));
    label->setFont(UIFont::systemFontOfSize(18));
    const double textWidth = sizeWithFont("Hello pet", label->font()).width;
    // The left edge follows from the measured width: a text 80 wide in the 240 wide label would
    // start at 0, 80 or 160.
    const AlignmentCase cases[] = {
        {UITextAlignmentLeft, 0},
        {UITextAlignmentCenter, (width - textWidth) / 2},
        {UITextAlignmentRight, width - textWidth},
    };
    for (const auto& c : cases) {
        label->setTextAlignment(c.alignment);
        const CGRect ink = inkBox(*pictureOf(*label));
        EXPECT_NEAR(ink.minX(), c.expectedLeft, 3) << c.alignment;
        EXPECT_NEAR(ink.width(), textWidth, 4) << c.alignment;
        // Vertically the ink has to stay inside the rectangle the label reports, and that
        // rectangle is centred in the 50 point height.
        const CGRect textRect = label->textRectForBounds(label->bounds());
        EXPECT_GE(ink.minY(), textRect.minY()) << c.alignment;
        EXPECT_LE(ink.maxY(), textRect.maxY()) << c.alignment;
        EXPECT_NEAR(textRect.midY(), height / 2, 1) << c.alignment;
    }
}

TEST(UILabel, KeepsToItsNumberOfLines) {
    auto label = labelOf("one two three four five six seven eight nine ten", CGRectMake(0, 0, 80, 200));
    const double line = label->font().lineHeight();
    struct {
        int lines;
        double expectedHeight;
    } cases[] = {{1, line}, {2, 2 * line}, {0, 0}};
    for (const auto& c : cases) {
        label->setNumberOfLines(c.lines);
        const double height = label->textRectForBounds(label->bounds()).size.height;
        // Zero lifts the limit, so its expectedHeight is not used. Ten words in 80 points wrap to
        // more than three lines.
        if (c.lines == 0) {
            EXPECT_GT(height, 3 * line);
        } else {
            EXPECT_NEAR(height, c.expectedHeight, 1) << c.lines;
        }
    }
}

TEST(UILabel, HighlightedTextTakesTheHighlightedColourAndTheShadowFollowsTheOffset) {
    // A single upright stroke, so the middle of the ink box falls on solid glyph colour and not in
    // a gap.
    auto label = labelOf("I", CGRectMake(0, 0, 40, 40));
    label->setFont(UIFont::boldSystemFontOfSize(30));
    label->setTextAlignment(UITextAlignmentCenter);
    label->setHighlightedTextColor(UIColor::blueColor());
    label->setHighlighted(true);
    const auto picture = pictureOf(*label);
    const CGRect ink = inkBox(*picture);
    const Pixel middle = pixelAt(*picture, int(ink.midX()), int(ink.midY()));
    EXPECT_EQ(middle, (Pixel{0, 0, 255, 255}));

    label->setHighlighted(false);
    label->setShadowColor(UIColor::redColor());
    // A positive height moves the shadow down. The text covers the shadow except for the lowest 4
    // points, so the ink ends 4 lower than before and its last row is pure red. The earlier ink
    // box serves as the measure because just the colour has changed since.
    label->setShadowOffset(CGSizeMake(0, 4));
    const auto shadowed = pictureOf(*label);
    const CGRect shadowedInk = inkBox(*shadowed);
    EXPECT_NEAR(shadowedInk.maxY(), ink.maxY() + 4, 1);
    EXPECT_EQ(pixelAt(*shadowed, int(shadowedInk.midX()), int(shadowedInk.maxY() - 1)),
              (Pixel{255, 0, 0, 255}));
}

}  // namespace
