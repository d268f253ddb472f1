// The bars as a person sees them, against committed pictures: a blue-grey navigation bar with a way
// back and a button, a black one, and a tab bar with pictures and a badge.
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "platform/graphics/CGPath.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "support/ReferenceImage.h"

namespace {

// Gradients, antialiased edges and text shade a little differently from one Cairo or FreeType to
// another; a bar drawn in the wrong colour or a badge in the wrong place changes far more.
constexpr ReferenceTolerance kBarShades{24, 0.004};

std::shared_ptr<UIImage> starPicture() {
    UIGraphicsBeginImageContext(CGSizeMake(30, 30), 1);
    CGContext* context = UIGraphicsGetCurrentContext();
    CGPath star;
    star.moveToPoint(15, 2);
    star.addLineToPoint(19, 12);
    star.addLineToPoint(28, 12);
    star.addLineToPoint(21, 18);
    star.addLineToPoint(24, 28);
    star.addLineToPoint(15, 22);
    star.addLineToPoint(6, 28);
    star.addLineToPoint(9, 18);
    star.addLineToPoint(2, 12);
    star.addLineToPoint(11, 12);
    star.closeSubpath();
    context->setFillColor(UIColor::colorWithRGB(200, 120, 40));
    context->addPath(star);
    context->fillPath();
    auto picture = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return picture;
}

using BarsPictureTest = WindowTest;

TEST_F(BarsPictureTest, NavigationBarsInBothStyles) {
    CallLog log;
    auto pets = screen("Pets", log);
    auto pet = screen("Fluffy", log);
    pet->navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(
        "Feed", UIBarButtonItemStyle::bordered, UIBarButtonItemAction::unbound([](UIBarButtonItem&) {})));
    auto navigation = UINavigationController::create(pets);
    window->addSubview(navigation->view());
    navigation->pushViewController(pet, false);

    auto shop = screen("Shop", log);
    shop->navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(
        UIBarButtonSystemItem::done, UIBarButtonItemAction::unbound([](UIBarButtonItem&) {})));
    auto black = UINavigationController::create(shop);
    black->navigationBar()->setBarStyle(UIBarStyle::black);
    black->view()->setFrame(CGRectMake(0, 100, 320, 200));
    window->addSubview(black->view());

    auto picture = window->renderImage(1);
    EXPECT_TRUE(matchesReferenceImage(picture->cairoSurface(), "controllers/references/navigation-bars.png",
                                      kBarShades));
}

TEST_F(BarsPictureTest, ATabBarWithTintedPicturesAndABadge) {
    CallLog log;
    std::vector<std::shared_ptr<UIViewController>> screens;
    for (const char* title : {"Home", "Jobs", "Battle", "Invite"}) {
        auto tab = screen(title, log);
        tab->setTabBarItem(std::make_shared<UITabBarItem>(title, starPicture(), 0));
        screens.push_back(tab);
    }
    screens[2]->tabBarItem()->setBadgeValue("3");
    auto tabs = UITabBarController::create();
    tabs->setViewControllers(screens);
    window->addSubview(tabs->view());
    tabs->setSelectedIndex(1);

    auto picture = window->renderImage(1);
    EXPECT_TRUE(
        matchesReferenceImage(picture->cairoSurface(), "controllers/references/tab-bar.png", kBarShades));
}

}  // namespace
