/*
 * Draws small black squares through image views and measures where the ink lands for each content
 * mode, then checks the frame and touch setting of a view made straight from a picture.
 */
#include "platform/ui/UIImageView.h"

#include <gtest/gtest.h>

#include "ControlsTestSupport.h"

namespace {

std::shared_ptr<UIImage> blackSquare(double side) {
    UIGraphicsBeginImageContext(CGSizeMake(side, side), 1);
    // No fill colour is set, so the square gets the context's initial black. The image must be
    // fetched before the context is ended.
    UIGraphicsGetCurrentContext()->fillRect(CGRectMake(0, 0, side, side));
    auto picture = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return picture;
}

struct ModeCase {
    UIViewContentMode mode;
    CGRect expectedInk;
};
// For a 20 point square in a 100 by 60 view, centring gives x (100 - 20) / 2 = 40 and y 20. Aspect
// fit scales by the smaller of 5 and 3, giving 60 by 60 at x 20.
const ModeCase kModeCases[] = {
    {UIViewContentMode::bottom, CGRectMake(40, 40, 20, 20)},
    {UIViewContentMode::top, CGRectMake(40, 0, 20, 20)},
    {UIViewContentMode::center, CGRectMake(40, 20, 20, 20)},
    {UIViewContentMode::scaleAspectFit, CGRectMake(20, 0, 60, 60)},
};

TEST(UIImageView, PlacesItsPictureByTheContentMode) {
    for (const auto& c : kModeCases) {
        UIImageView view(CGRectMake(0, 0, 100, 60));
        view.setBackgroundColor(UIColor::whiteColor());
        view.setImage(blackSquare(20));
        view.setContentMode(c.mode);
        EXPECT_EQ(inkBox(*pictureOf(view)), c.expectedInk) << static_cast<int>(c.mode);
    }
}

TEST(UIImageView, MadeWithAPictureTakesItsSizeAndLetsTouchesThrough) {
    UIImageView view(blackSquare(35));
    EXPECT_EQ(view.frame(), CGRectMake(0, 0, 35, 35));
    EXPECT_FALSE(view.isUserInteractionEnabled());
}

}  // namespace
