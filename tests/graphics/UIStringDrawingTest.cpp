/*
 * Checks that text measuring and text drawing agree, by drawing into an offscreen image and
 * finding where the ink landed. drawText runs a drawing call inside an image context and returns
 * both the size that call reported and the box inkedBox found; the tests compare these with
 * sizeWithFont. Around this core are tests for line limits, truncation, alignment, odd input and
 * the graphics state text must leave alone. The last tests cover font names and the font
 * configuration variable, which belongs to the whole process and is put back afterwards.
 */
#include "platform/graphics/UIStringDrawing.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"

namespace {

// Wider than the narrow limits of 60 to 160 points used below, so it has to wrap or be cut there.
const std::string kSentence = "The quick brown fox jumps over the lazy dog";
// A hundred characters, as long as the longest rows of the lists.
const std::string kHundred =
    "Your pet found a rusty sword in the old mill and traded it for a shiny shield at the market today.";

// The box around every inked pixel, in points; nothing when nothing was drawn.
std::optional<CGRect> inkedBox(const UIImage& image) {
    cairo_surface_t* surface = image.cairoSurface();
    cairo_surface_flush(surface);
    const int width = image.pixelWidth(), height = image.pixelHeight();
    // The box starts inside out, so the first inked pixel sets all four edges, and x1 still at -1
    // afterwards means no ink was found.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                            y * cairo_image_surface_get_stride(surface));
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) < 32) continue;  // the faintest antialiasing fringe is not ink
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return std::nullopt;
    const double s = image.scale();
    // x1 and y1 are the last inked pixels themselves, hence the + 1. Columns 4 to 9 at scale 2
    // give x = 2 and a width of (9 + 1 - 4) / 2 = 3 points.
    return CGRectMake(x0 / s, y0 / s, (x1 + 1 - x0) / s, (y1 + 1 - y0) / s);
}

// What a drawing call claims to have covered, next to what it really inked.
struct Drawn {
    CGSize returned;
    std::optional<CGRect> ink;
};

template <class Draw>
Drawn drawText(CGSize canvas, double scale, Draw draw) {
    // The canvas is given in points and scale sets the pixels per point; inkedBox divides by the
    // scale again, so results at different scales compare directly.
    UIGraphicsBeginImageContext(canvas, scale);
    UIGraphicsGetCurrentContext()->setFillColor(UIColor::blackColor());
    // draw must run while the context is current, since the text functions take no context
    // argument.
    const CGSize returned = draw();
    // The picture has to be fetched before the context ends.
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return {returned, inkedBox(*image)};
}

// The letters' own side bearings leave a point or two between the ink and the measured box; more in
// large fonts.
constexpr double kBearing = 2.5;
// Up to 25 points the fixed 2.5 applies; a 40 point font is allowed 4.
double bearing(const UIFont& font) {
    return std::max(kBearing, font.pointSize() / 10);
}

// For each font, limit and break mode, the measured size must equal the size drawing returns, and
// the ink must fill that size without leaving it. A layout that measures and draws by different
// rules fails here.
TEST(UIStringDrawing, WhatIsMeasuredIsWhatIsDrawn) {
    struct Case {
        const char* what;
        std::string text;
        UIFont font;
        CGSize limit;
        UILineBreakMode mode;
    };
    const Case cases[] = {
        {"toast text",
         kSentence,
         UIFont::fontWithName("Helvetica-Oblique", 14),
         {160, 4000},
         UILineBreakModeWordWrap},
        {"loading message", kHundred, UIFont::systemFontOfSize(20), {280, 20000}, UILineBreakModeWordWrap},
        {"row title", kHundred, UIFont::boldSystemFontOfSize(12), {280, 4000}, UILineBreakModeWordWrap},
        {"price tag",
         "Buy For\n\u00a51,000",
         UIFont::boldSystemFontOfSize(10),
         {150, 30},
         UILineBreakModeTailTruncation},
        {"tail cut", kHundred, UIFont::systemFontOfSize(11), {100, 11}, UILineBreakModeTailTruncation},
        {"head cut", kHundred, UIFont::boldSystemFontOfSize(10), {80, 14}, UILineBreakModeHeadTruncation},
        {"middle cut", kHundred, UIFont::systemFontOfSize(16), {120, 40}, UILineBreakModeMiddleTruncation},
        {"characters", kHundred, UIFont::systemFontOfSize(13), {90, 60}, UILineBreakModeCharacterWrap},
        {"clipped", kHundred, UIFont::systemFontOfSize(13), {90, 60}, UILineBreakModeClip},
        {"big", "Level Up!", UIFont::boldSystemFontOfSize(40), {300, 100}, UILineBreakModeWordWrap},
    };
    for (const auto& c : cases) {
        const CGSize measured = sizeWithFont(c.text, c.font, c.limit, c.mode);
        EXPECT_LE(measured.width, c.limit.width) << c.what;
        // The size is measured once, outside this loop, so it must hold at both scales: rounding
        // to pixels may not change the layout.
        for (double scale : {1.0, 2.0}) {
            // The 10 point margin leaves canvas to the left and above, so ink that strays there is
            // seen instead of lost.
            const CGRect rect{{10, 10}, c.limit};
            const Drawn drawn =
                drawText({320, 400}, scale, [&] { return drawInRect(c.text, rect, c.font, c.mode); });
            const std::string what = std::string(c.what) + " at scale " + std::to_string(int(scale));
            // Exact equality: both calls have to reach the same layout, not merely a similar one.
            EXPECT_EQ(drawn.returned, measured) << what;
            ASSERT_TRUE(drawn.ink) << what;
            EXPECT_GE(drawn.ink->minX(), 10 - bearing(c.font)) << what;
            EXPECT_LE(drawn.ink->maxX(), 10 + measured.width + bearing(c.font)) << what;
            // The ink must also come close to the right edge, or a measured width that is far too
            // generous would pass.
            EXPECT_GE(drawn.ink->maxX(), 10 + measured.width - bearing(c.font)) << what;
            // No slack vertically: ink above the first line or below the last would run into
            // neighbouring content.
            EXPECT_GE(drawn.ink->minY(), 10) << what;
            EXPECT_LE(drawn.ink->maxY(), 10 + measured.height) << what;
            // The last line's letters reach into its lower half, so no measured line is left empty.
            EXPECT_GE(drawn.ink->maxY(), 10 + measured.height - c.font.lineHeight() / 2) << what;
        }
    }
}

TEST(UIStringDrawing, OneLineIsMeasuredAsDrawnAndPlacesWhatFollows) {
    const UIFont font = UIFont::boldSystemFontOfSize(16);
    for (const std::string& text : {std::string("Dragon"), kSentence, kHundred}) {
        const CGSize measured = sizeWithFont(text, font);
        // The canvas is 800 points wide to give the hundred-character text room on one line.
        const Drawn drawn = drawText({800, 40}, 1, [&] { return drawAtPoint(text, {5, 5}, font); });
        EXPECT_EQ(drawn.returned, measured) << text;
        EXPECT_EQ(measured.height, font.lineHeight()) << text;
        ASSERT_TRUE(drawn.ink);
        // Callers can place the next item at the start plus the measured width, so the ink has to
        // end about there.
        EXPECT_NEAR(drawn.ink->maxX(), 5 + measured.width, kBearing) << text;
    }
}

// Height is handed out in whole lines: room for 2.5 lines holds 2. The first line is kept even
// when the limit is lower than it, so a 3 point limit still measures one full line.
TEST(UIStringDrawing, LimitsKeepWholeLinesAndAlwaysTheFirst) {
    const UIFont font = UIFont::systemFontOfSize(12);
    const double line = font.lineHeight();
    struct Case {
        const char* what;
        std::string text;
        CGSize limit;
        UILineBreakMode mode;
        double lines;
    };
    const Case cases[] = {
        {"fits", "Short", {200, 100}, UILineBreakModeWordWrap, 1},
        {"room for two of four paragraphs",
         "One\nTwo\nThree\nFour",
         {200, 2.5 * line},
         UILineBreakModeWordWrap,
         2},
        {"lower than one line", kSentence, {60, 3}, UILineBreakModeWordWrap, 1},
        {"lower than one line, cut", kSentence, {60, 3}, UILineBreakModeTailTruncation, 1},
        {"three lines of a long text", kHundred, {100, 3 * line}, UILineBreakModeTailTruncation, 3},
        {"no height limit to speak of", kSentence, {60, 20000}, UILineBreakModeWordWrap, 5},
    };
    for (const auto& c : cases) {
        const CGSize measured = sizeWithFont(c.text, font, c.limit, c.mode);
        // Compared exactly, so the height is a plain multiple of the line height, with no extra
        // spacing between lines or paragraphs.
        EXPECT_EQ(measured.height, c.lines * line) << c.what;
        EXPECT_LE(measured.width, c.limit.width) << c.what;
    }
}

// Word wrap finds no space to break at here, so it must fall back to breaking inside the word; the
// height above one line shows that it did.
TEST(UIStringDrawing, AWordWiderThanTheLineIsBrokenNotLeftStickingOut) {
    const UIFont font = UIFont::systemFontOfSize(14);
    const std::string word = "Supercalifragilisticexpialidocious";
    const CGSize measured = sizeWithFont(word, font, {60, 4000}, UILineBreakModeWordWrap);
    EXPECT_LE(measured.width, 60);
    EXPECT_GT(measured.height, font.lineHeight());
    // In clip mode the word stays whole on its line and is cut at the edge instead.
    const CGSize clipped = sizeWithFont(word, font, {60, 4000}, UILineBreakModeClip);
    // The width reported is the limit of 60, not the full length of the word, because the rest is
    // cut off.
    EXPECT_EQ(clipped, CGSizeMake(60, font.lineHeight()));
    const Drawn drawn = drawText({200, 40}, 1, [&] {
        return drawInRect(word, CGRectMake(10, 10, 60, 4000), font, UILineBreakModeClip);
    });
    ASSERT_TRUE(drawn.ink);
    // The rectangle ends at 10 + 60 = 70, and clipping is a hard edge, so no bearing is allowed
    // for.
    EXPECT_LE(drawn.ink->maxX(), 70);
}

// With a width but no height, the text stays on one line in each mode listed, word wrap included.
TEST(UIStringDrawing, OneLineFormsTruncateToTheirWidth) {
    const UIFont font = UIFont::boldSystemFontOfSize(12);
    // The untruncated width is kept to confirm at the end that 100 points really are too few;
    // otherwise the loop would prove nothing.
    const double full = sizeWithFont(kSentence, font).width;
    for (UILineBreakMode mode :
         {UILineBreakModeHeadTruncation, UILineBreakModeTailTruncation, UILineBreakModeMiddleTruncation,
          UILineBreakModeClip, UILineBreakModeWordWrap}) {
        const CGSize measured = sizeWithFont(kSentence, font, 100, mode);
        EXPECT_LE(measured.width, 100) << mode;
        // The lower bound catches a cut that throws away more text than it needs to.
        EXPECT_GT(measured.width, 80) << mode;
        EXPECT_EQ(measured.height, font.lineHeight()) << mode;
        const Drawn drawn = drawText({300, 40}, 1, [&] {
            return drawAtPoint(kSentence, {10, 10}, 100, font, mode);
        });
        EXPECT_EQ(drawn.returned, measured) << mode;
        ASSERT_TRUE(drawn.ink);
        // The line ends at 10 + 100; the extra point allows for antialiasing at the edge.
        EXPECT_LE(drawn.ink->maxX(), 110 + 1) << mode;
    }
    EXPECT_GT(full, 100);
    // Text that already fits is left as it is, so the limit does not change its size.
    EXPECT_EQ(sizeWithFont("Dragon", font, 100, UILineBreakModeTailTruncation), sizeWithFont("Dragon", font));
}

TEST(UIStringDrawing, AlignmentPlacesLinesInTheRectangle) {
    const UIFont font = UIFont::systemFontOfSize(12);
    const CGRect rect = CGRectMake(20, 10, 200, 40);
    const CGSize measured = sizeWithFont("Dragon", font, rect.size);
    struct Case {
        UITextAlignment alignment;
        double expectedMidX;
    };
    // The rectangle runs from x = 20 to 220, so centred text has its middle at 120, while left and
    // right text sit half their own width in from an edge.
    const Case cases[] = {{UITextAlignmentLeft, rect.minX() + measured.width / 2},
                          {UITextAlignmentCenter, rect.midX()},
                          {UITextAlignmentRight, rect.maxX() - measured.width / 2}};
    for (const auto& c : cases) {
        const Drawn drawn = drawText({260, 60}, 1, [&] {
            return drawInRect("Dragon", rect, font, UILineBreakModeTailTruncation, c.alignment);
        });
        // The returned size is that of the text, not of the rectangle, whatever the alignment.
        EXPECT_EQ(drawn.returned, measured) << c.alignment;
        ASSERT_TRUE(drawn.ink);
        EXPECT_NEAR(drawn.ink->midX(), c.expectedMidX, kBearing) << c.alignment;
    }
}

// Builds a path, draws text, then fills the path. Text drawing that starts a new path or adds its
// glyphs to the current one would lose the triangle or spoil it.
TEST(UIStringDrawing, TextTakesTheFillColourAndLeavesAPathBeingBuilt) {
    UIGraphicsBeginImageContext({60, 30});
    CGContext& context = *UIGraphicsGetCurrentContext();
    context.moveToPoint(0, 0);
    context.addLineToPoint(60, 0);
    context.addLineToPoint(60, 30);
    // The triangle covers the area above the line y = x / 2, from the top left to the bottom right
    // corner.
    context.closePath();
    context.setFillColor(UIColor::colorWithRGB(141, 0, 0));
    drawInRect("MMMM", CGRectMake(0, 10, 60, 20), UIFont::boldSystemFontOfSize(20));
    // Set after the text, so letters in this blue would mean the text had not taken the colour in
    // force when it was drawn.
    context.setFillColor(UIColor::blueColor());
    context.fillPath();  // the triangle above the text, still there
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    cairo_surface_t* surface = image->cairoSurface();
    cairo_surface_flush(surface);
    auto pixel = [&](int x, int y) {
        return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                 y * cairo_image_surface_get_stride(surface))[x];
    };
    // Inside the triangle, since 2 is less than 55 / 2, and above the text, which starts at y =
    // 10.
    EXPECT_EQ(pixel(55, 2), 0xff0000ffu);
    int reddish = 0;
    // The blue triangle covers part of the letters, but those below the slope stay visible. 0x8d
    // is 141, the red set above; the exact match counts fully covered pixels and skips blended
    // edges. The count is a low minimum because letter shapes depend on the installed font.
    for (int y = 12; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (pixel(x, y) == 0xff8d0000u) ++reddish;
    EXPECT_GT(reddish, 20);
}

TEST(UIStringDrawing, AwkwardTextIsMeasuredNotRefused) {
    const UIFont font = UIFont::systemFontOfSize(12);
    EXPECT_EQ(sizeWithFont("", font).width, 0);
    // Empty text still has the height of a line, so a layout does not collapse when a string is
    // empty.
    EXPECT_EQ(sizeWithFont("", font).height, font.lineHeight());
    // Bytes that are no UTF-8 (a server answer cut in the middle of a letter) still show the rest.
    const CGSize cut = sizeWithFont("Caf\xc3", font);
    // Wider than "Ca" shows that the f before the broken byte survived. The check does not depend
    // on how the stray byte itself is shown.
    EXPECT_GT(cut.width, sizeWithFont("Ca", font).width);
    // One line: a line break counts as a space.
    EXPECT_EQ(sizeWithFont("Buy For\nNow", font), sizeWithFont("Buy For Now", font));
    // Nothing to draw into: the size is still the measured one.
    EXPECT_EQ(drawInRect(kSentence, CGRectMake(0, 0, 100, 100), font),
              sizeWithFont(kSentence, font, {100, 100}));
}

TEST(UIFont, NamesGiveFamilyWeightAndSlant) {
    struct Case {
        UIFont font;
        const char* family;
        bool bold, italic;
    };
    // The Helvetica suffixes are split into weight and slant. The Arial name is not taken apart:
    // it stays whole as the family, with neither flag set.
    const Case cases[] = {
        {UIFont::systemFontOfSize(12), "Helvetica", false, false},
        {UIFont::boldSystemFontOfSize(12), "Helvetica", true, false},
        {UIFont::fontWithName("Helvetica-Oblique", 14), "Helvetica", false, true},
        {UIFont::fontWithName("Helvetica-BoldOblique", 14), "Helvetica", true, true},
        {UIFont::fontWithName("Arial-BoldItalicMT", 14), "Arial-BoldItalicMT", false, false},
        {UIFont::fontWithName("Marker Felt", 14), "Marker Felt", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.font.familyName(), c.family) << c.font.fontName();
        EXPECT_EQ(c.font.isBold(), c.bold) << c.font.fontName();
        EXPECT_EQ(c.font.isItalic(), c.italic) << c.font.fontName();
    }
    // The weight reaches the drawing: bold letters are wider.
    EXPECT_GT(sizeWithFont(kSentence, UIFont::boldSystemFontOfSize(12)).width,
              sizeWithFont(kSentence, UIFont::systemFontOfSize(12)).width);
    // One point is one pixel at scale 1: lines grow with the size.
    EXPECT_NEAR(UIFont::systemFontOfSize(40).lineHeight(), 2 * UIFont::systemFontOfSize(20).lineHeight(), 2);
}

// Covers both starting points: with the variable unset, the call must set it to a file that
// exists; with a value present, the call must leave it alone.
TEST(UIFont, ApplicationFontConfigurationNamesOurFileAndKeepsAChosenOne) {
    // Saved because the environment outlives this test. An unset variable is held as an empty
    // string, as building a string from a null pointer is not allowed.
    const std::string chosen = std::getenv("FONTCONFIG_FILE") ? std::getenv("FONTCONFIG_FILE") : "";
    unsetenv("FONTCONFIG_FILE");
    UIFont::useApplicationFontConfiguration();
    // Copied into a string at once, because the pointer from getenv may stop being valid when the
    // variable is changed below.
    const std::string ours = std::getenv("FONTCONFIG_FILE");
    EXPECT_TRUE(std::filesystem::exists(ours)) << ours;
    // The path need not exist, as the check is just that the value comes back unchanged.
    setenv("FONTCONFIG_FILE", "/elsewhere/fonts.conf", 1);
    UIFont::useApplicationFontConfiguration();
    EXPECT_STREQ(std::getenv("FONTCONFIG_FILE"), "/elsewhere/fonts.conf");
    // Restores the starting state, so later tests look up fonts with the configuration the run
    // began with.
    if (chosen.empty())
        unsetenv("FONTCONFIG_FILE");
    else
        setenv("FONTCONFIG_FILE", chosen.c_str(), 1);
}

}  // namespace
