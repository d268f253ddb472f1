/*
 * Gives the screens a common navigation bar, overlay calls and closing sound through one installed
 * category. A loaded screen becomes its navigation controller's delegate, and
 * willShowViewController hands that role to the screen coming next. On each appearance the bar is
 * styled before the logo is shown or hidden, because the logo is found by its tag and must have
 * been added by then. The overlay calls go on to the application and do nothing when there is
 * none.
 */
#include "ZPKestroViewControllerAdditions.h"

#include "SoundManager.h"
#include "UIViewController+KestroCategory.h"
#include "ZPAppDelegate.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"

namespace {

constexpr const char* kNavigationLogo = "navigation_bar_logo.png";
// Starts at 200 and is 120 wide, so it ends at 320, the right edge of a bar of that width.
constexpr CGRect kNavigationLogoFrame{{200, 0}, {120, 41}};

// Null for a screen outside a navigation controller; the functions below then leave the bar alone.
std::shared_ptr<UINavigationBar> navigationBarOf(KestroViewController& screen) {
    const auto navigationController = screen.navigationController();
    return navigationController ? navigationController->navigationBar() : nullptr;
}

std::shared_ptr<UIView> logoOf(KestroViewController& screen) {
    const auto bar = navigationBarOf(screen);
    return bar ? bar->viewWithTag(kNavigationLogoTag) : nullptr;
}

}  // namespace

void ZPCategory::install() {
    KestroViewController::installCategory(std::make_shared<ZPCategory>());
}

void ZPCategory::viewDidLoad(KestroViewController& screen) {
    if (const auto navigationController = screen.navigationController())
        navigationController->setDelegate(screen.sharedKestroViewController());
}

void ZPCategory::viewWillAppear(KestroViewController& screen, bool) {
    styleNavigationBar(screen);
    showRightNavigationLogo(screen, !screen.navigationItem()->rightBarButtonItem());
}

void ZPCategory::willShowViewController(KestroViewController&, UINavigationController& navigationController,
                                        UIViewController& viewController, bool) {
    auto* next = dynamic_cast<KestroViewController*>(&viewController);
    // A controller of another kind is shown without the call, and the delegate stays as it was.
    if (!next) return;
    next->willDisplayFromNavigation();
    navigationController.setDelegate(next->sharedKestroViewController());
}

void ZPCategory::showLoadingOverlayWithText(KestroViewController&, const std::string& text) {
    if (const auto application = ZPAppDelegate::sharedManager())
        application->showLoadingOverlayWithText(text);
}

void ZPCategory::hideLoadingOverlay(KestroViewController&) {
    if (const auto application = ZPAppDelegate::sharedManager()) application->hideLoadingOverlay();
}

void ZPCategory::leftCloseButtonTapped(KestroViewController& screen) {
    dismissTopMostModalViewControllerWithAnimationAndSound(screen);
}

void styleNavigationBar(KestroViewController& screen) {
    const auto bar = navigationBarOf(screen);
    if (!bar) return;
    bar->setBarStyle(UIBarStyle::black);
    // The tag marks a logo added for an earlier screen on the same bar; without this test each
    // appearance would stack another one.
    if (bar->viewWithTag(kNavigationLogoTag)) return;
    auto logo = std::make_shared<UIImageView>(UIImage::imageNamed(kNavigationLogo));
    logo->setFrame(kNavigationLogoFrame);
    logo->setTag(kNavigationLogoTag);
    bar->addSubview(logo);
}

void showRightNavigationLogo(KestroViewController& screen, bool show) {
    if (const auto logo = logoOf(screen)) logo->setHidden(!show);
}

// Also false when there is no bar, or when the bar has not been styled yet and so holds no logo.
bool isShowingLogo(KestroViewController& screen) {
    const auto logo = logoOf(screen);
    return logo && !logo->isHidden();
}

void dismissTopMostModalViewControllerWithAnimationAndSound(KestroViewController& screen) {
    SoundManager::sharedManager().playSoundWithType("close", false);
    dismissTopMostModalViewControllerWithAnimation(screen);
}
